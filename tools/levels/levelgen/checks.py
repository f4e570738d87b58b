"""Checks that a laid-out track can be driven: it never runs into itself, and every jump is
cleared, and landed on straight road, by a car reaching the ramp anywhere in the speed window
below. The race test then drives every level with real physics."""

import math

from . import geometry as g
from .track import TrackError

JUMP_SPEED_KMH = (80.0, 260.0)  # the window of speeds at a ramp that every jump allows for
GRAVITY = 9.81
LANDING_MARGIN = 5.0   # the car lands this far past the far edge of a gap at the slowest
ROLL_OUT = 15.0        # straight road left after the farthest landing
RUN_UP = 40.0          # straight road before a ramp, so the car meets it square


def flight_distance(speed_kmh, angle_deg, drop):
    """How far a car leaving a lip at this speed and angle flies before meeting road `drop`
    lower."""
    v = speed_kmh / 3.6
    a = math.radians(angle_deg)
    vy = v * math.sin(a)
    t = (vy + math.sqrt(vy * vy + 2 * GRAVITY * max(drop, 0.0))) / GRAVITY
    return v * math.cos(a) * t


def check_jumps(track):
    layout = track.layout
    for i, (kind, length, drop) in enumerate(layout):
        if kind != "gap":
            continue
        where = f"{track.name}: gap {i}"
        if i > 0 and layout[i - 1][0] == "ramp":
            _, ramp_length, rise = layout[i - 1]
            angle = math.degrees(math.atan2(rise, ramp_length))
            run_up = _straight_run(layout[i - 2::-1] if i >= 2 else [])
        else:
            angle, run_up = 0.0, _straight_run(layout[i - 1::-1])
            if drop <= 0:
                raise TrackError(f"{where}: a gap without a ramp before it needs a drop")
        if run_up < RUN_UP:
            raise TrackError(f"{where}: only {run_up:.0f} m of straight road before the jump "
                             f"(needs {RUN_UP:.0f})")
        slow = flight_distance(JUMP_SPEED_KMH[0], angle, drop)
        fast = flight_distance(JUMP_SPEED_KMH[1], angle, drop)
        if slow < length + LANDING_MARGIN:
            raise TrackError(f"{where}: {length} m is too long; at {JUMP_SPEED_KMH[0]:.0f} km/h "
                             f"a car flies only {slow:.1f} m")
        landing = _straight_run(layout[i + 1:])
        needed = fast - length + ROLL_OUT
        if landing < needed:
            raise TrackError(f"{where}: {landing:.0f} m of straight road after it, a car at "
                             f"{JUMP_SPEED_KMH[1]:.0f} km/h needs {needed:.0f}")


def _straight_run(segments):
    total = 0.0
    for kind, length, _ in segments:
        if kind != "straight":
            break
        total += length
    return total


def check_crossings(track, clearance=8.0):
    """No two parts of the road far apart along the track come close on the map."""
    cell = 24.0
    grid = {}
    for sample in track.samples + track.beside:
        key = (math.floor(sample[1][0] / cell), math.floor(sample[1][2] / cell))
        grid.setdefault(key, []).append(sample)
    for (cx, cz), here in grid.items():
        near = [s for dx in (-1, 0, 1) for dz in (-1, 0, 1)
                for s in grid.get((cx + dx, cz + dz), [])]
        for a in here:
            for b in near:
                if b[0] <= a[0]:
                    continue
                reach = (a[3] + b[3]) / 2 + clearance
                if b[0] - a[0] < 3 * reach + 20:
                    continue  # neighbours along the road, or the two sides of one bend
                if g.flat_distance(a[1], b[1]) < reach:
                    raise TrackError(f"{track.name}: the road at s={a[0]:.0f} and s={b[0]:.0f} "
                                     f"comes within {g.flat_distance(a[1], b[1]):.0f} m")
