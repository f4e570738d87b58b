"""Helpers that build the objects and components of a template as plain dictionaries, in the
form the game's content loader reads (see src/platform/core/content.h)."""

import json
import pathlib

ASSETS = pathlib.Path(__file__).resolve().parents[3] / "assets"

# Materials of assets/materials by what they are used for; one place to rename them.
MATERIALS = {
    "track": "materials/asphalt",
    "edge": "materials/track_edge",
    "ramp": "materials/ramp",
    "boost": "materials/boost_pad",
    "checkpoint": "materials/checkpoint_marker",
    "checkpoint_passed": "materials/checkpoint_passed",
    "finish": "materials/finish_arch",
    "finish_tower": "materials/finish_tower",
    "finish_line": "materials/finish_line",
    "fireworks": "materials/fireworks",
    "dissolve": "materials/dissolve",
    "crate": "materials/wood_box",
    "glass": "materials/glass",
    "tyre": "materials/tyre",
    "wheel": "materials/wheel",
    "car_trim": "materials/car_trim",
    "wreck": "materials/wreck",
    "player_paint": ["materials/car_paint_1", "materials/car_paint_2", "materials/car_paint_3",
                     "materials/car_paint_4"],
    "opponent_paint": ["materials/opponent_paint_0", "materials/opponent_paint_1",
                       "materials/opponent_paint_2", "materials/opponent_paint_3"],
    # Track edges by environment number (entry 0 unused).
    "env_edge": [None, "materials/track_edge", "materials/track_edge_sand",
                 "materials/track_edge_city", "materials/track_edge_snow"],
}


def material_color(name):
    """The [r, g, b] colour of a material of assets/materials."""
    color = json.loads((ASSETS / f"{name}.json").read_text()).get("color", [1, 1, 1])
    return color[:3]


def obj(name, *, tag=None, layer=None, active=None, position=None, rotation=None, scale=None,
        components=None, children=None):
    o = {"name": name}
    if tag is not None and tag != "Untagged":
        o["tag"] = tag
    if layer is not None and layer != "Default":
        o["layer"] = layer
    if active is False:
        o["active"] = False
    if position is not None:
        o["position"] = list(position)
    if rotation is not None and any(abs(c) > 1e-9 for c in rotation):
        o["rotation"] = list(rotation)
    if scale is not None:
        o["scale"] = list(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def component(kind, enabled=True, **fields):
    c = {"type": kind}
    if not enabled:
        c["enabled"] = False
    # A field named like the component keys goes into a nested "fields" object.
    nested = {k: v for k, v in fields.items() if k in ("type", "enabled")}
    for k, v in fields.items():
        if k not in nested:
            c[k] = list(v) if isinstance(v, tuple) else v
    if nested:
        c["fields"] = nested
    return c


def box_collider(size=None, center=None, trigger=False, enabled=True):
    fields = {}
    if trigger:
        fields["isTrigger"] = True
    if size is not None:
        fields["size"] = size
    if center is not None:
        fields["center"] = center
    return component("BoxCollider", enabled, **fields)


def trigger():
    return box_collider(trigger=True)


def mesh(shape, material, color=None):
    fields = {"mesh": shape, "material": material}
    if color is not None:
        fields["color"] = color
    return component("MeshRenderer", **fields)


def group(name, children):
    """A plain parent that only holds other objects (left out when empty)."""
    return obj(name, children=children) if children else None
