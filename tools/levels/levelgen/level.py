"""One level template: the track of a level description, its start and finish markers, its
losing volumes, the AI route, and the level descriptor on the root."""

from . import cars
from . import checks
from . import geometry as g
from .objects import MATERIALS, component, group, obj, trigger
from .track import CAR_CLEARANCE, FINISH_RUNOUT, START_DISTANCE, Track, TrackError

ELEVATION = 40.0       # road height at the start, above the environments' ground
LANE = 2.5             # player and opponent start this far left and right of the middle
LOSE_BELOW = 10.0      # the losing floor's top, under the lowest road
LOSE_MARGIN = 45.0     # the losing volumes reach this far beyond the road on every side
LOSE_THICKNESS = 20.0


def build_level(number, desc, defaults, medals=None):
    name = f"level_{number:02d}"
    env = desc["env"]
    if env not in (1, 2, 3, 4):
        raise TrackError(f"{name}: environment {env} is not 1 to 4")
    if desc["opponent"] not in cars.OPPONENTS:
        raise TrackError(f"{name}: no opponent {desc['opponent']}")
    track = Track(name, (0.0, ELEVATION, 0.0), float(desc.get("width", defaults["width"])),
                  MATERIALS["env_edge"][env])
    segments = desc["segments"]
    if not segments or segments[0][0] != "straight" or segments[0][1] < START_DISTANCE + 20:
        raise TrackError(f"{name}: the track must open with a straight of at least "
                         f"{START_DISTANCE + 20:.0f} m")
    if segments[-1][0] != "straight" or segments[-1][1] < 20:
        raise TrackError(f"{name}: the track must end with a straight of at least 20 m")
    for seg in segments:
        lay(track, seg, name)
    finish_at, finish_yaw = track.pos, track.yaw
    track.straight(FINISH_RUNOUT)
    checks.check_jumps(track)
    checks.check_crossings(track)
    if not track.checkpoints:
        raise TrackError(f"{name}: a level needs at least one checkpoint")

    start, start_yaw = track.spot(START_DISTANCE)
    left = g.scale(g.right(start_yaw), -LANE)
    lift = (0, CAR_CLEARANCE, 0)
    player_start = g.add(start, left, lift)
    markers = [
        obj("PlayerStart", position=player_start, rotation=(0, start_yaw, 0)),
        # Where the car's "Player" object stands when the car is at its start.
        obj("PlayerMark", position=g.add(player_start, g.scale(g.forward(start_yaw), cars.PLAYER_MARK[2]),
                                         (0, cars.PLAYER_MARK[1], 0)),
            rotation=(0, start_yaw, 0)),
        obj("OpponentStart", position=g.add(start, g.scale(left, -1), lift),
            rotation=(0, start_yaw, 0)),
        obj("WinPosition", position=finish_at, rotation=(0, finish_yaw, 0)),
    ]
    route = [obj(f"P{i:03d}", position=p) for i, p in enumerate(track.route)]
    relays, zones = _relays(name, track, route)
    parades = _parades(name, track)

    # Every checkpoint is also a numbered waypoint that announces the cars passing it.
    for point in track.checkpoints:
        point["components"].append(component("WayPoint"))
    checkpoints = group("CheckPoints", track.checkpoints)
    checkpoints["components"] = [component(
        "wayPoints_Container", wayPoints=[f"{name}/CheckPoints/{p['name']}" for p in track.checkpoints])]

    root = obj(name, tag="Car_Level", components=[component(
        "array_start_pos", player_start_pos=f"{name}/Markers/PlayerMark", isFlyLevel=False), component(
        "Vehicle_LevelScript",
        player_start_pos=f"{name}/Markers/PlayerStart",
        env_Num=env,
        ai_CarNum=desc["opponent"],
        Level_Win_Position=f"{name}/Markers/WinPosition",
        ai_Car_spawnPos=f"{name}/Markers/OpponentStart",
        Level_Ai_Cars=[f"{name}/Relays/{r['name']}" for r in relays],
        **(medals or {}))])
    root["children"] = [c for c in (
        group("Track", track.pieces),
        group("Volumes", track.volumes),
        checkpoints,
        group("Props", track.props + parades),
        group("RelayZones", zones),
        group("Relays", relays),
        group("Lose", _lose_volumes(track)),
        group("Markers", markers),
        obj("Route", children=route),
    ) if c]
    return name, root, summary(track)


def lay(track, seg, name):
    kind, args = seg[0], seg[1:]
    makers = {
        "straight": track.straight, "slope": track.slope, "speed": track.speed,
        "ramp": track.ramp, "gap": track.gap, "turn": track.turn,
        "checkpoint": track.checkpoint, "xp": track.stunt_gate, "break": track.breakable,
        "relay": track.relay, "parade": track.parade,
    }
    if kind not in makers:
        raise TrackError(f"{name}: unknown segment {seg!r}")
    try:
        makers[kind](*args)
    except TypeError as e:
        raise TrackError(f"{name}: segment {seg!r}: {e}") from None


def _relays(name, track, route):
    """Relay opponents waiting on the road, and the zones that wake them."""
    relays, waypoints = [], []
    for index, (s, lane) in enumerate(track.relay_spots):
        at, yaw = track.spot(s)
        at = g.add(at, g.scale(g.right(yaw), lane), (0, CAR_CLEARANCE, 0))
        car_name = f"Relay_{index}"
        relays.append(cars.relay_opponent(car_name, f"{name}/Relays/{car_name}", index % 4,
                                          at, yaw))
        waypoints.append(_next_route_point(route, at, yaw))
    zones = []
    for index, zone in track.relay_zones:
        zone["components"].append(component("whatToDo", collider_Id=index,
                                            newAI_WayPoint=waypoints[index]))
        zones.append(zone)
    return relays, zones


def _parades(name, track):
    """The show cars on the platforms beside the road, each gliding round its four points."""
    out = []
    for index, (parade, points) in enumerate(track.parades):
        path = f"{name}/Props/{parade}"
        car = cars.show_car("Car", f"{path}/Car", index % 4, points[0]["position"])
        car["components"] = [component("Custom_AI_Car", speed=10, can_run=True,
                                       points=[f"{path}/{p['name']}" for p in points])]
        out.append(obj(parade, children=points + [car]))
    return out


def _next_route_point(route, at, yaw):
    """The first route point in front of a car standing at `at`, facing `yaw`."""
    fwd = g.forward(yaw)
    best, best_d = 0, None
    for i, p in enumerate(route):
        d = g.sub(p["position"], at)
        along = d[0] * fwd[0] + d[2] * fwd[2]
        if along > 3 and (best_d is None or g.length(d) < best_d):
            best, best_d = i, g.length(d)
    return best


def _lose_volumes(track):
    everywhere = track.samples + track.beside
    xs = [p[0] for _, p, *_ in everywhere]
    zs = [p[2] for _, p, *_ in everywhere]
    ys = [p[1] for _, p, *_ in everywhere]
    x0, x1 = min(xs) - LOSE_MARGIN, max(xs) + LOSE_MARGIN
    z0, z1 = min(zs) - LOSE_MARGIN, max(zs) + LOSE_MARGIN
    top = min(ys) - LOSE_BELOW
    bottom = top - LOSE_THICKNESS
    ceiling = max(ys) + 40
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    wx, wz = x1 - x0, z1 - z0
    wall_h = ceiling - bottom
    wall_y = (ceiling + bottom) / 2
    t = LOSE_THICKNESS

    def volume(n, position, size):
        return obj(n, tag="lose", layer="Trigger", position=position, scale=size,
                   components=[trigger()])

    return [
        volume("LoseFloor", (cx, top - t / 2, cz), (wx + 2 * t, t, wz + 2 * t)),
        volume("LoseLeft", (x0 - t / 2, wall_y, cz), (t, wall_h, wz + 2 * t)),
        volume("LoseRight", (x1 + t / 2, wall_y, cz), (t, wall_h, wz + 2 * t)),
        volume("LoseBack", (cx, wall_y, z0 - t / 2), (wx, wall_h, t)),
        volume("LoseFront", (cx, wall_y, z1 + t / 2), (wx, wall_h, t)),
    ]


def summary(track):
    turns = [abs(extra) for kind, _, extra in track.layout if kind == "turn"]
    return {
        "length": round(track.s),
        "min_width": track.narrowest,
        "ramps": sum(1 for kind, *_ in track.layout if kind == "ramp"),
        "gaps": sum(1 for kind, length, _ in track.layout if kind == "gap" and length > 0),
        "turning": round(sum(turns)),
        "min_radius": track.sharpest,
        "checkpoints": len(track.checkpoints),
    }
