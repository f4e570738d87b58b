"""Writes templates as stable, compact JSON: the same data always gives the same bytes.

Numbers are rounded to millimetres (and thousandths of a degree), objects keep the order they
were built in, and every component, vector or small leaf object stays on one line so that a
diff shows which piece of a track moved; an object without children is one line.
"""

import json

DECIMALS = 3


def number(x):
    if isinstance(x, bool) or isinstance(x, int):
        return json.dumps(x)
    r = round(float(x), DECIMALS)
    if r == 0:
        r = 0.0  # no "-0"
    if r == int(r):
        return str(int(r))
    return f"{r:.{DECIMALS}f}".rstrip("0").rstrip(".")


def _is_leaf(value):
    if isinstance(value, dict):
        if "name" in value and "children" not in value:
            return True  # an object without children: one line
        return all(not isinstance(v, (dict, list)) or _is_short_list(v) for v in value.values())
    return _is_short_list(value) or not isinstance(value, (dict, list))


def _is_short_list(value):
    return isinstance(value, list) and all(not isinstance(v, (dict, list)) for v in value)


def _inline(value):
    if isinstance(value, dict):
        return "{" + ", ".join(f"{json.dumps(k)}: {_inline(v)}" for k, v in value.items()) + "}"
    if isinstance(value, list):
        return "[" + ", ".join(_inline(v) for v in value) + "]"
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return number(value)
    return json.dumps(value)


def _write(value, indent, out):
    pad = "  " * indent
    if _is_leaf(value):
        out.append(_inline(value))
        return
    if isinstance(value, list):
        out.append("[\n")
        for i, v in enumerate(value):
            out.append(pad + "  ")
            _write(v, indent + 1, out)
            out.append(",\n" if i + 1 < len(value) else "\n")
        out.append(pad + "]")
        return
    out.append("{\n")
    items = list(value.items())
    for i, (k, v) in enumerate(items):
        out.append(f"{pad}  {json.dumps(k)}: ")
        _write(v, indent + 1, out)
        out.append(",\n" if i + 1 < len(items) else "\n")
    out.append(pad + "}")


def dumps(value):
    out = []
    _write(value, 0, out)
    out.append("\n")
    return "".join(out)
