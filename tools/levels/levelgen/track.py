"""Turns a level's list of segments into track pieces, trigger volumes and the AI route.

A cursor walks along the driving line on the road surface: each segment lays what it needs in
front of the cursor and moves it on. Distances along the driving line (`s`) place the things
that only mark a spot (checkpoints, stunt gates, crates, relay zones).
"""

import math

from . import geometry as g
from .objects import MATERIALS, box_collider, component, mesh, obj, trigger

THICKNESS = 1.0         # of a solid track slab
GROUND_BAND = (-0.2, 0.6)  # the "Ground" volume, below and above the road surface
RAMP_BAND = (-0.2, 1.2)    # the "ramp" volume above a ramp's slope
ROUTE_STEP = 12.0       # at most this far between two route points
ARC_STEP_DEG = 8.0      # at most this much turn per piece of a bend
SAMPLE_STEP = 4.0       # spacing of the samples the checks look at
START_DISTANCE = 10.0   # the start line, from the beginning of the track
FINISH_RUNOUT = 60.0    # track left after the finish line
CAR_CLEARANCE = 0.6     # a car placed at a marker drops this far onto the road
SEAM = 0.1              # how far neighbouring slabs overlap


class TrackError(Exception):
    pass


class Track:
    def __init__(self, name, start, width, edge_material):
        self.name = name
        self.pos = start
        self.yaw = 0.0
        self.width = width
        self.narrowest = width
        self.sharpest = None  # radius of the sharpest bend
        self.s = 0.0
        self.edge_material = edge_material
        self.counter = {}
        self.pieces = []      # solid slabs, ramps and what makes them visible
        self.slabs = 0
        self.volumes = []     # "Ground", "ramp", "time1"/"time2", "XP"
        self.checkpoints = []
        self.props = []       # breakables and show-car platforms
        self.relay_zones = []
        self.parades = []     # (name, points) of the show cars' paths
        self.relay_spots = []  # (s, lane) of the relay opponents, placed once the track is known
        self.route = []       # route points (position)
        self.samples = []     # (s, position, yaw, width, on_road) along the driving line
        self.beside = []      # the same for platforms beside the road
        self.layout = []      # (kind, length, extra) of the segments that have length
        self.spans = []       # (s_start, s_end, kind) of road, ramp and gap

    # ---- names --------------------------------------------------------------------------

    def next_name(self, prefix):
        n = self.counter.get(prefix, 0)
        self.counter[prefix] = n + 1
        return f"{prefix}_{n:03d}"

    # ---- segments ---------------------------------------------------------------------------

    def straight(self, length, width=None):
        if width is not None:
            self.width = float(width)
            self.narrowest = min(self.narrowest, self.width)
        self._surface("Road", length, 0.0)
        self.layout.append(("straight", length, None))

    def slope(self, length, rise):
        if abs(math.degrees(math.atan2(rise, length))) > 10:
            raise TrackError(f"slope at s={self.s:.0f}: steeper than 10 degrees")
        self._surface("Slope", length, rise)
        self.layout.append(("slope", length, rise))

    def speed(self, length):
        start, yaw = self.pos, self.yaw
        self._surface("Road", length, 0.0)
        self.layout.append(("straight", length, None))
        self._gate("time2", start, yaw, "Fast")
        self._gate("time1", self.pos, self.yaw, "Normal")
        mid = g.add(start, g.scale(g.forward(yaw), length / 2), (0, 0.02, 0))
        self.pieces.append(obj(self.next_name("BoostPad"), position=mid, rotation=(0, yaw, 0),
                               scale=(self.width * 0.5, 0.04, length),
                               components=[mesh("box", MATERIALS["boost"])]))

    def ramp(self, length, rise):
        """A kicker: a wedge on a flat slab that lifts the road by `rise` over `length`."""
        if rise <= 0:
            raise TrackError(f"ramp at s={self.s:.0f}: it must rise")
        start, yaw, w = self.pos, self.yaw, self.width
        fwd = g.forward(yaw)
        self._slab(self.next_name("RampBase"), start, yaw, length, 0.0)
        pitch = -math.degrees(math.atan2(rise, length))
        slope_length = math.hypot(length, rise)
        top_mid = g.add(start, g.scale(fwd, length / 2), (0, rise / 2, 0))
        normal = g.surface_normal(yaw, pitch)
        name = self.next_name("Ramp")
        self.pieces.append(obj(name, layer="Ground",
                               position=g.add(top_mid, g.scale(normal, -0.3)),
                               rotation=(pitch, yaw, 0), scale=(w, 0.6, slope_length),
                               components=[box_collider()]))
        self.pieces.append(obj(name + "_Look", position=top_mid, rotation=(0, yaw, 0),
                               scale=(w, rise, length),
                               components=[mesh("ramp", MATERIALS["ramp"])]))
        self._band("ramp", "RampVolume", top_mid, yaw, pitch, slope_length, RAMP_BAND)
        self._band("Ground", "Ground", top_mid, yaw, pitch, slope_length, GROUND_BAND)
        self._advance(length, rise, on_road=True, kind="ramp")
        self.layout.append(("ramp", length, rise))

    def gap(self, length, drop=0.0):
        """Nothing to drive on for `length`; the road goes on `drop` lower."""
        self._advance(length, -drop, on_road=False, kind="gap")
        self.layout.append(("gap", length, drop))

    def turn(self, angle, radius):
        if radius < self.width:
            raise TrackError(f"turn at s={self.s:.0f}: radius {radius} under the road width")
        self.sharpest = radius if self.sharpest is None else min(self.sharpest, radius)
        arc = math.radians(abs(angle)) * radius
        n = max(math.ceil(abs(angle) / ARC_STEP_DEG), math.ceil(arc / ROUTE_STEP))
        step = angle / n
        chord = 2 * radius * math.sin(math.radians(abs(step)) / 2)
        # Each slab is lengthened so that the outer edges of neighbours meet.
        overlap = self.width * math.tan(math.radians(abs(step)) / 2)
        for _ in range(n):
            self.yaw += step / 2
            end = g.add(self.pos, g.scale(g.forward(self.yaw), chord))
            mid = g.scale(g.add(self.pos, end), 0.5)
            self._slab(self.next_name("Bend"), self.pos, self.yaw, chord, 0.0, extra=overlap,
                       center=mid)
            self._band("Ground", "Ground", mid, self.yaw, 0.0, chord + overlap, GROUND_BAND)
            self._sample_line(self.pos, end, chord, on_road=True)
            self.pos = end
            self.yaw += step / 2
            self.s += chord
            self.route.append(g.add(self.pos, (0, 0.5, 0)))
        self.spans.append((self.s - chord * n, self.s, "road"))
        self.layout.append(("turn", arc, angle))

    # ---- markers ----------------------------------------------------------------------------

    def checkpoint(self):
        name = self.next_name("CheckPoint")
        self.checkpoints.append(obj(
            name, tag="checkPoint", layer="Trigger",
            position=g.add(self.pos, (0, CAR_CLEARANCE, 0)), rotation=(0, self.yaw, 0),
            components=[box_collider(size=(self.width + 2, 6, 1.5), center=(0, 2.4, 0),
                                     trigger=True)]))

    def stunt_gate(self):
        name = self.next_name("XP")
        self.volumes.append(obj(name, tag="XP", layer="Trigger",
                                position=g.add(self.pos, (0, 6, 0)), rotation=(0, self.yaw, 0),
                                scale=(self.width + 4, 12, 2), components=[trigger()]))

    def breakable(self, offset):
        at = g.add(self.pos, g.scale(g.right(self.yaw), offset), (0, 0.6, 0))
        self.props.append(obj(self.next_name("Crate"), layer="Trigger", position=at,
                              rotation=(0, self.yaw, 0), scale=(1.2, 1.2, 1.2),
                              components=[trigger(), mesh("box", MATERIALS["crate"]),
                                          component("Break", brokenObject="race/crate_broken",
                                                    radius=5, power=3000, upwards=1)]))

    def relay(self, ahead, lane):
        """A relay zone here that wakes the next relay opponent, waiting on the first flat road
        at least `ahead` further on, `lane` to the right of the driving line."""
        index = len(self.relay_spots)
        self.relay_spots.append((self.s + ahead, lane))
        name = self.next_name("RelayZone")
        self.relay_zones.append((index, obj(
            name, layer="Trigger", position=g.add(self.pos, (0, 3, 0)),
            rotation=(0, self.yaw, 0), scale=(self.width + 2, 6, 2),
            components=[trigger()])))

    def parade(self, side, length):
        """A platform beside the road on which a show car glides round and round."""
        w = 14.0
        offset = (self.width / 2 + 8 + w / 2) * (1 if side > 0 else -1)
        rgt, fwd = g.right(self.yaw), g.forward(self.yaw)
        center = g.add(self.pos, g.scale(rgt, offset), g.scale(fwd, length / 2))
        name = self.next_name("Parade")
        self.props.append(obj(f"{name}_Floor", layer="Ground",
                              position=g.add(center, (0, -THICKNESS / 2, 0)),
                              rotation=(0, self.yaw, 0), scale=(w, THICKNESS, length),
                              components=[box_collider(), mesh("box", MATERIALS["track"])]))
        corners = [(-1, -1), (-1, 1), (1, 1), (1, -1)]
        points = []
        for i, (x, z) in enumerate(corners):
            at = g.add(center, g.scale(rgt, x * (w / 2 - 3)), g.scale(fwd, z * (length / 2 - 4)))
            points.append(obj(f"Point{i}", position=g.add(at, (0, 0.36, 0))))
        self.parades.append((name, points))
        for k in range(int(length // SAMPLE_STEP) + 1):
            at = g.add(center, g.scale(fwd, k * SAMPLE_STEP - length / 2))
            self.beside.append((self.s, at, self.yaw, w, False))

    # ---- building blocks --------------------------------------------------------------------

    def _surface(self, prefix, length, rise):
        start, yaw = self.pos, self.yaw
        pitch = -math.degrees(math.atan2(rise, length))
        slope_length = math.hypot(length, rise)
        mid = g.add(start, g.scale(g.forward(yaw), length / 2), (0, rise / 2, 0))
        self._slab(self.next_name(prefix), start, yaw, length, rise)
        self._band("Ground", "Ground", mid, yaw, pitch, slope_length, GROUND_BAND)
        self._advance(length, rise, on_road=True, kind="road")

    def _slab(self, name, start, yaw, length, rise, extra=0.0, center=None):
        """A solid slab with its edges; the top face runs from `start` along the heading. It
        reaches a little into its neighbours, so that no ray falls through a seam."""
        w = self.width
        pitch = -math.degrees(math.atan2(rise, length))
        slope_length = math.hypot(length, rise) + extra + SEAM
        if center is None:
            center = g.add(start, g.scale(g.forward(yaw), length / 2), (0, rise / 2, 0))
        normal = g.surface_normal(yaw, pitch)
        # Neighbours overlap by the seam with their tops in one plane: every other slab is
        # drawn a depth step nearer, so the overlap shows one of them instead of stripes.
        self.slabs += 1
        lift = {"depthOffset": 1} if self.slabs % 2 == 0 else {}
        road = mesh("box", MATERIALS["track"])
        road.update(lift)
        self.pieces.append(obj(name, layer="Ground",
                               position=g.add(center, g.scale(normal, -THICKNESS / 2)),
                               rotation=(pitch, yaw, 0), scale=(w, THICKNESS, slope_length),
                               components=[box_collider(), road]))
        for side, sign in (("L", -1), ("R", 1)):
            at = g.add(center, g.scale(g.right(yaw), sign * (w / 2 - 0.3)),
                       g.scale(normal, -THICKNESS / 2 + 0.02))
            self.pieces.append(obj(f"{name}_Edge{side}", position=at, rotation=(pitch, yaw, 0),
                                   scale=(0.64, THICKNESS + 0.06, slope_length),
                                   components=[dict(mesh("box", self.edge_material), **lift)]))

    def _band(self, tag, prefix, mid, yaw, pitch, slope_length, band):
        low, high = band
        normal = g.surface_normal(yaw, pitch)
        self.volumes.append(obj(self.next_name(prefix), tag=tag, layer="Trigger",
                                position=g.add(mid, g.scale(normal, (low + high) / 2)),
                                rotation=(pitch, yaw, 0),
                                scale=(self.width, high - low, slope_length),
                                components=[trigger()]))

    def _gate(self, tag, at, yaw, prefix):
        self.volumes.append(obj(self.next_name(prefix), tag=tag, layer="Trigger",
                                position=g.add(at, (0, 2.5, 0)), rotation=(0, yaw, 0),
                                scale=(self.width + 2, 6, 1.5), components=[trigger()]))

    def _advance(self, length, rise, on_road, kind):
        start = self.pos
        end = g.add(start, g.scale(g.forward(self.yaw), length), (0, rise, 0))
        self._sample_line(start, end, length, on_road)
        self.spans.append((self.s, self.s + length, kind))
        if length > 0:
            n = max(1, math.ceil(length / ROUTE_STEP))
            for k in range(1, n + 1):
                p = g.add(start, g.scale(g.sub(end, start), k / n))
                self.route.append(g.add(p, (0, 0.5, 0)))
        self.pos = end
        self.s += length

    def _sample_line(self, start, end, length, on_road):
        n = max(1, math.ceil(length / SAMPLE_STEP))
        for k in range(n):
            p = g.add(start, g.scale(g.sub(end, start), k / n))
            self.samples.append((self.s + length * k / n, p, self.yaw, self.width, on_road))

    # ---- look-ups ---------------------------------------------------------------------------

    def spot(self, s):
        """Position and heading of the driving line at distance `s`, or at the first flat road
        after it when `s` falls on a ramp or a gap."""
        for start, end, kind in self.spans:
            if start <= s < end and kind != "road":
                s = end + 2
        for a, b in zip(self.samples, self.samples[1:]):
            if a[0] <= s < b[0]:
                t = (s - a[0]) / (b[0] - a[0])
                return g.add(a[1], g.scale(g.sub(b[1], a[1]), t)), a[2]
        raise TrackError(f"{self.name}: s={s:.0f} is past the end of the track")
