"""The player cars, the opponents and the relay opponents placed inside levels.

Every car is a physics body (1200 kg, continuous collision detection) whose box matches the
vehicle controller's chassis, with a body and four wheels to look at. References inside a car
are paths from its root, so a car written into a level gets the level's paths.
"""

from . import geometry as g
from .objects import MATERIALS, box_collider, component, material_color, mesh, obj

MASS = 1200
CHASSIS = (1.8, 0.7, 4.0)
CHASSIS_CENTER = (0, 0.45, 0)
WHEEL_RADIUS = 0.36
WHEELS = (("FL", (-0.8, 0.0, 1.3)), ("FR", (0.8, 0.0, 1.3)),
          ("RL", (-0.8, 0.0, -1.3)), ("RR", (0.8, 0.0, -1.3)))
# The game's generated car meshes: player car n has STYLES[n - 1], opponent n STYLES[(n + 1) % 4].
STYLES = ("car_sport", "car_muscle", "car_buggy", "car_van")

# Base values of the player cars 1 to 4: nitrous reserve, top speed (km/h), brake torque. The
# game adds the bought upgrades when a race creates the car.
PLAYER_BASE = {1: (50, 300, 4000), 2: (50, 400, 6000), 3: (60, 500, 8000), 4: (70, 580, 1000)}
PLAYER_ENGINE = {1: 9000, 2: 10000, 3: 11000, 4: 12000}
# The speed the autopilot asks of each car when it drives it with the AI driver: car 4, with
# the weakest brakes, keeps lower, or it cannot slow down enough for the sharp bends.
AUTOPILOT_CRUISE_KMH = {1: 200, 2: 200, 3: 200, 4: 150}

# Opponents 0 to 3, from the gentlest to the fastest: top speed, engine force, AI cruise speed.
OPPONENTS = {0: (220, 8500, 150), 1: (250, 9000, 165), 2: (280, 9500, 180), 3: (310, 10000, 195)}
# Relay opponents wake well ahead of the player and run faster than the autopilot and the
# main opponents, so that nothing runs into them from behind while they gather speed.
RELAY = (320, 11000, 235)

# Start cameras of the countdown (entries 1 to 3 of the car's list): where each stands and
# what it looks at, in the car's frame.
START_CAMERAS = (((-3.5, 1.2, 6.5), (0, 0.6, 0)),
                 ((5.0, 1.6, 0.5), (0, 0.6, 0)),
                 ((0.0, 3.5, -8.5), (0, 0.8, 2.0)))


# Where a player car carries its "Player" object.
PLAYER_MARK = (0, 0.9, -0.3)
# The turbo car's gun fires rockets between its bursts.
ROCKET_CARS = {3}
# The HYPER carries a fixed nose gun besides the turret.
NOSE_GUN_CARS = {4}


def player_car(n):
    name = f"player_{n}"
    nitrous, top, brake = PLAYER_BASE[n]
    cameras = [_start_camera(i + 1, eye, at) for i, (eye, at) in enumerate(START_CAMERAS)]
    looks, wheel_paths = _looks(name, STYLES[n - 1], MATERIALS["player_paint"][n - 1])
    effects, effect_refs = _effects(name)
    children = looks + effects + [
        obj("RampSensor", layer="Trigger", position=(0, -0.1, 0),
            components=[box_collider(size=(1.4, 0.5, 2.0), trigger=True),
                        component("checkRamp", isPlayer=True)]),
        obj("Front", tag="playerFront", layer="Trigger", position=(0, 0.5, 2.8),
            components=[box_collider(size=(10, 3, 1), trigger=True)]),
        obj("Back", tag="playerBack", layer="Trigger", position=(0, 0.5, -2.8),
            components=[box_collider(size=(10, 3, 1), trigger=True)]),
        obj("StartCameras", children=cameras),
        # The running sounds CarSounds levels and pitches every frame.
        obj("Sounds", children=[
            obj(part, components=[component("AudioSource", playOnAwake=False, volume=0,
                                            **({"clip": clip, "loop": True} if clip else {}))])
            for part, clip in (("Engine", "sounds/engine_loop"), ("Squeal", "sounds/tyre_squeal"),
                               ("Wind", "sounds/wind_loop"), ("Nitro", "sounds/nitro_loop"),
                               ("Thump", None))]),
        obj("Lights", children=[
            obj(f"Headlight{side}", position=(x, 0.6, 2.3),
                components=[component("Light", color=[1, 0.95, 0.8], intensity=1.5,
                                      range=14, **{"type": "Point"})])
            for side, x in (("L", -0.6), ("R", 0.6))]),
        _gun(name, rockets=n in ROCKET_CARS),
    ] + ([_nose_gun(name)] if n in NOSE_GUN_CARS else []) + [
        # Switched on 3 s after the car appears: the zone in which the car's gun picks the
        # opponent as its target, kept off through the countdown.
        obj("Colliders", active=False, children=[
            obj("TargetZone", layer="Trigger",
                components=[box_collider(size=(24, 6, 70), center=(0, 1, 30), trigger=True),
                            component("checkAI", playerWeapon=f"{name}/Gun")])]),
        # The object the race scene's components know the player by.
        obj("Player", tag="Player", position=PLAYER_MARK),
    ]
    components = _body_components(wheel_paths, top, brake, nitrous, PLAYER_ENGINE[n],
                                  player=True) + [
        component("CarStatus",
                  animation_Cameras=[None] + [f"{name}/StartCameras/{c['name']}" for c in cameras],
                  lights=f"{name}/Lights", colliders=f"{name}/Colliders",
                  checkRampCollider=f"{name}/RampSensor"),
        component("PlayerCarInput"),
        component("AiDriver", enabled=False, cruise_speed=AUTOPILOT_CRUISE_KMH[n], loop=False),
        component("VehicleEffects", **effect_refs),
        component("CarSounds", engine=f"{name}/Sounds/Engine", squeal=f"{name}/Sounds/Squeal",
                  wind=f"{name}/Sounds/Wind", nitro=f"{name}/Sounds/Nitro",
                  thump=f"{name}/Sounds/Thump", thumpClip="sounds/landing_thump"),
    ]
    return obj(name, tag="car", layer="Player", components=components, children=children)


def opponent_car(n):
    name = f"opponent_{n}"
    car = _opponent(name, name, OPPONENTS[n], n, tag="AI_Car", layer="Opponent",
                    dormant=False)
    # Leaves wooden boxes on the road behind it for the player to dodge.
    car["children"].append(obj("BoxDropper", position=(0, 0.25, -3.6), components=[
        component("woodenBoxSpawn", woodenBox="combat/wooden_box")]))
    return car


def relay_opponent(name, path, n, position, yaw):
    """A relay opponent waiting in a level, ahead of the zone that wakes it (so it starts in
    front of the player)."""
    car = _opponent(name, path, RELAY, n, tag="car", layer="Opponent", dormant=True,
                    in_front=True)
    car["position"] = list(position)
    car["rotation"] = [0, yaw, 0]
    return car


def show_car(name, path, n, position):
    """A car to look at only: no physics, no controller."""
    looks, _ = _looks(path, STYLES[(n + 1) % 4], MATERIALS["opponent_paint"][n])
    return obj(name, layer="Opponent", position=position, children=looks)


def _opponent(name, path, values, n, tag, layer, dormant, in_front=False):
    """An opponent materialises when it is released or woken: its parts are drawn with the
    dissolve material, tinted to the opponent's paint and the tyres' colour."""
    top, engine_force, cruise = values
    looks, wheel_paths = _looks(path, STYLES[(n + 1) % 4], MATERIALS["dissolve"],
                                body_tint=_tint(MATERIALS["opponent_paint"][n]),
                                wheel_tint=_white_tint(),
                                trim_tint=_white_tint())
    for part in looks:
        part["components"].append(component("Beam"))
    effects, effect_refs = _effects(path)
    looks += effects
    looks.append(obj("BeamSound", components=[
        component("AudioSource", playOnAwake=False), component("AudioVolume"),
        component("Beam", EffectSource=f"{path}/BeamSound", EffectSound="sounds/beam")]))
    components = _body_components(wheel_paths, top, 5000, 0, engine_force, dormant) + [
        component("CarStatus", enabled=not dormant, Is_AiCar=True,
                  Explosion="combat/explosion", Destroyed_Car="race/wreck",
                  Hit_Effect=f"{path}/Body", **({"in_FrontOfPlayer": True} if in_front else {})),
        component("AiDriver", enabled=False, cruise_speed=cruise, loop=False),
        component("BeamController"),
        component("VehicleEffects", **effect_refs),
    ]
    return obj(name, tag=tag, layer=layer, components=components, children=looks)


def _tint(material):
    """The tint that turns the dissolve material's colour into `material`'s."""
    paint = material_color(material)
    base = material_color(MATERIALS["dissolve"])
    return [p / b for p, b in zip(paint, base)] + [1]


def _effects(path):
    """The particle emitters a car drives (see VehicleEffects) and the component's fields."""
    emitter = lambda preset, **f: component("ParticleEmitter", preset=preset, **f)
    parts = [
        obj("ExhaustL", position=(-0.35, 0.3, -2.3),
            components=[emitter("nitro_flame", rate=90, capacity=40, direction=(0, 0, -1))]),
        obj("ExhaustR", position=(0.35, 0.3, -2.3),
            components=[emitter("nitro_flame", rate=90, capacity=40, direction=(0, 0, -1))]),
        obj("SmokeL", position=(-0.8, -0.3, -1.3),
            components=[emitter("tyre_smoke", rate=30, capacity=60, direction=(0, 0.6, -1))]),
        obj("SmokeR", position=(0.8, -0.3, -1.3),
            components=[emitter("tyre_smoke", rate=30, capacity=60, direction=(0, 0.6, -1))]),
        obj("LandingDust", position=(0, -0.3, 0),
            components=[emitter("dust", burst=40, capacity=50, direction=(0, 0.3, 0))]),
        obj("LandingSparks", position=(0, -0.3, 0.5),
            components=[emitter("sparks", burst=50, capacity=60, direction=(0, 0.6, 1))]),
        obj("KerbSparksL", position=(-0.9, -0.35, 0),
            components=[emitter("sparks", rate=70, capacity=50, direction=(-0.4, 0.5, -1))]),
        obj("KerbSparksR", position=(0.9, -0.35, 0),
            components=[emitter("sparks", rate=70, capacity=50, direction=(0.4, 0.5, -1))]),
    ]
    refs = {"nitroFlames": [f"{path}/ExhaustL", f"{path}/ExhaustR"],
            "tyreSmoke": [f"{path}/SmokeL", f"{path}/SmokeR"],
            "landingDust": f"{path}/LandingDust", "landingSparks": f"{path}/LandingSparks",
            "kerbSparks": [f"{path}/KerbSparksL", f"{path}/KerbSparksR"]}
    return parts, refs


def _white_tint():
    """The tint that shows the dissolve material as white, so vertex colours show as made."""
    return [round(1 / b, 3) for b in material_color(MATERIALS["dissolve"])] + [1]


def _body_components(wheel_paths, top, brake, nitrous, engine_force, dormant=False,
                     player=False):
    # A player car's set-up hook wakes before its controller: the controller then starts from
    # the selected car's base values and bought upgrades instead of the values written here.
    setup = [component("PlayerCarSetup")] if player else []
    return [
        component("Rigidbody", mass=MASS, isKinematic=dormant,
                  collisionDetectionMode="Continuous"),
        box_collider(size=CHASSIS, center=CHASSIS_CENTER, enabled=not dormant),
    ] + setup + [
        component("VehicleController", enabled=not dormant, top_speed=top, brake_torque=brake,
                  nitrous_reserve=nitrous, engine_force=engine_force, mass=MASS,
                  chassis_size=CHASSIS, wheel_radius=WHEEL_RADIUS, wheel_models=wheel_paths),
    ]


def _looks(path, style, paint, body_tint=None, wheel_tint=None, trim_tint=None):
    """The car body, its trim (glass, lights, bumpers) and its wheels; the wheels' paths for
    the vehicle controller. The meshes are drawn in the car's frame."""
    wheel = MATERIALS["wheel"] if wheel_tint is None else paint
    trim = MATERIALS["car_trim"] if trim_tint is None else paint
    parts = [obj("Body", components=[mesh(style, paint, body_tint)]),
             obj("Trim", components=[mesh(style + "_trim", trim, trim_tint)])]
    wheel_paths = []
    for name, at in WHEELS:
        parts.append(obj(f"Wheel{name}", position=at,
                         components=[mesh("racing_wheel", wheel, wheel_tint)]))
        wheel_paths.append(f"{path}/Wheel{name}")
    return parts, wheel_paths


def _gun(car, rockets=False):
    """The player's automatic gun on the roof: a turret that turns toward its target."""
    extra = {"has_rocket": True, "rocket": "combat/rocket"} if rockets else {}
    dark = MATERIALS["tyre"]
    turret = obj("Turret", position=(0, 0.2, 0), children=[
        obj("Housing", scale=(0.3, 0.22, 0.4), components=[mesh("box", dark)]),
        obj("Barrel", position=(0, 0, 0.55), scale=(0.1, 0.1, 0.9), components=[mesh("box", dark)]),
        obj("Muzzle", position=(0, 0, 1.05)),
    ])
    muzzle = f"{car}/Gun/Turret/Muzzle"
    return obj("Gun", position=(0, 1.4, -0.35), components=[
        component("enemy_weapon_controller", bullet_pos=[muzzle], bullet="combat/bullet",
                  muzzle="combat/muzzle_flash", MuzzleOuter=muzzle,
                  Turret_gun_lookat=f"{car}/Gun/Turret", **extra),
    ], children=[
        obj("Base", position=(0, 0.05, 0), scale=(0.5, 0.1, 0.5),
            components=[mesh("cylinder", dark)]),
        turret,
    ])


def _nose_gun(car):
    """A fixed gun in the nose that fires straight down the road while the race runs. It aims
    along its holder's back, so the holder is mounted turned round, facing the car's rear."""
    dark = MATERIALS["tyre"]
    return obj("NoseGun", position=(0, 0.55, 2.2), rotation=(0, 180, 0), components=[
        component("GoForwardDirection", bullet="combat/bullet", spawnPoint=f"{car}/NoseGun/Muzzle",
                  fire_rate=0.3),
    ], children=[
        obj("Barrel", position=(0, 0, -0.2), scale=(0.08, 0.08, 0.5), components=[mesh("box", dark)]),
        obj("Muzzle", position=(0, 0, -0.5), rotation=(0, 180, 0)),
    ])


def _start_camera(number, eye, at):
    pitch, yaw = g.look_angles(eye, at)
    return obj(f"Camera{number}", active=False, position=eye, rotation=(pitch, yaw, 0),
               components=[component("Camera", fieldOfView=50, depth=5)])
