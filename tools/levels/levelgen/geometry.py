"""The game's axes: y up, forward +z, right +x; a heading (yaw) in degrees turns forward from
+z toward +x; Euler rotations are (pitch, yaw, roll) degrees with a positive pitch tilting the
forward axis downward."""

import math


def add(*vs):
    return tuple(sum(c) for c in zip(*vs))


def scale(v, k):
    return tuple(c * k for c in v)


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def length(v):
    return math.sqrt(sum(c * c for c in v))


def forward(yaw):
    r = math.radians(yaw)
    return (math.sin(r), 0.0, math.cos(r))


def right(yaw):
    r = math.radians(yaw)
    return (math.cos(r), 0.0, -math.sin(r))


UP = (0.0, 1.0, 0.0)


def surface_normal(yaw, pitch):
    """The up axis of an object rotated by (pitch, yaw, 0)."""
    p, y = math.radians(pitch), math.radians(yaw)
    # Pitch about x turns up (0, 1, 0) into (0, cos p, sin p); the yaw then turns it about y.
    uz = math.sin(p)
    return (uz * math.sin(y), math.cos(p), uz * math.cos(y))


def look_angles(eye, target):
    """(pitch, yaw) of a camera at `eye` looking at `target`."""
    d = sub(target, eye)
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    return pitch, yaw


def flat_distance(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])
