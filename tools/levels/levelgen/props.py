"""The small race templates: the finish object, the checkpoint marker, the wreck of a destroyed
opponent, and the pieces of a broken crate. (The explosion is the combat items'.)"""

from . import cars
from .objects import MATERIALS, box_collider, component, mesh, obj, trigger

FINISH_HALF_SPAN = 10.0  # the arch's towers stand this far left and right of the driving line


def finish():
    """Placed on the road at a level's win position, facing along the road."""
    towers = [obj(f"Tower{side}", position=(x, -17, 0), scale=(1.2, 50, 1.2),
                  components=[mesh("box", MATERIALS["finish_tower"])])
              for side, x in (("L", -FINISH_HALF_SPAN), ("R", FINISH_HALF_SPAN))]
    return obj("finish", children=[
        obj("WinVolume", tag="win", layer="Trigger", position=(0, 4, 0),
            scale=(2 * FINISH_HALF_SPAN + 4, 10, 3), components=[trigger()]),
        obj("Arch", children=towers + [
            obj("Beam", position=(0, 8.6, 0), scale=(2 * FINISH_HALF_SPAN + 1.2, 1.4, 1.2),
                components=[mesh("box", MATERIALS["finish"])]),
            obj("Line", position=(0, 0.02, 0), scale=(2 * FINISH_HALF_SPAN - 2, 0.04, 1.6),
                components=[mesh("box", MATERIALS["finish_line"])]),
        ]),
    ])


def checkpoint_marker():
    """Made a child of every checkpoint volume, which stands on the road where a revived car
    is put back: a flat halo the car drives through and an orb above it."""
    halo = (3.0, 0.06, 3.0)
    orb = 1.4
    return obj("checkpoint_marker", scale=halo, components=[
        mesh("cylinder", MATERIALS["checkpoint"]),
        component("point_Checked", checkedMaterial=MATERIALS["checkpoint_passed"],
                  sphere="checkpoint_marker/Orb"),
    ], children=[
        # The halo's scale would squash the orb: its own scale undoes it.
        obj("Orb", position=(0, 3.2 / halo[1], 0),
            scale=(orb / halo[0], orb / halo[1], orb / halo[2]),
            components=[mesh("sphere", MATERIALS["checkpoint"])]),
    ])


def wreck():
    """What is left of a destroyed opponent; other cars drive through it. Its wheels and bonnet
    come off: the scatter throws them out from the middle of the wreck (about 1.3 m out, 4000
    to 8000 give a wheel 2 to 5 m/s over one physics step), clear of the road by the time the
    player gets there. They start outside the wreck's box, so nothing overlaps at the start."""
    loose = [(f"Wheel{side}{end}", (x, 0.35, z), (0, 0, 90), (0.7, 0.25, 0.7), "cylinder",
              MATERIALS["tyre"], 15)
             for side, x in (("L", -1.25), ("R", 1.25)) for end, z in (("F", 1.3), ("R", -1.3))]
    loose.append(("Bonnet", (0, 1.15, 1.1), (8, 0, 0), (1.5, 0.06, 1.1), "box",
                  MATERIALS["wreck"], 10))
    parts = [obj(name, layer="Opponent", position=at, rotation=turn, scale=size,
                 components=[component("Rigidbody", mass=mass, angularDrag=1),
                             mesh(shape, material)])
             for name, at, turn, size, shape, material, mass in loose]
    return obj("wreck", layer="Opponent", components=[
        component("Rigidbody", mass=900, collisionDetectionMode="Continuous"),
        box_collider(size=cars.CHASSIS, center=cars.CHASSIS_CENTER),
        component("ScatterParts", partsToScatter=[f"wreck/{p['name']}" for p in parts],
                  x=True, y=True, z=True, minimumForce=4000, maximumForce=8000),
    ], children=[
        obj("Body", position=(0, 0.55, 0), rotation=(0, 0, 8),
            components=[mesh("car_body", MATERIALS["wreck"])]),
    ] + parts)


def crate_broken():
    """The planks a crate breaks into, thrown apart by the breakable's blast. A plank is a
    physics body without a collider of its own (the physics gives it a small ball), on the
    opponents' layer: the player's car that broke the crate never meets its planks, and what
    is left on the road never trips an opponent. Breaking within 25 m of the camera jolts the
    view."""
    planks = []
    for i, (x, y, z, turn) in enumerate([(-0.3, -0.3, 0, 0), (0.3, -0.3, 0, 0),
                                         (0, -0.1, -0.3, 90), (0, -0.1, 0.3, 90),
                                         (-0.3, 0.2, 0, 30), (0.3, 0.3, 0, -30)]):
        planks.append(obj(f"Plank{i}", layer="Opponent", position=(x, y, z),
                          rotation=(0, turn, 0), scale=(0.22, 0.08, 0.8),
                          components=[component("Rigidbody", mass=3, angularDrag=1),
                                      mesh("box", MATERIALS["crate"])]))
    return obj("crate_broken", components=[component("ShakeCue", range=25)], children=planks)
