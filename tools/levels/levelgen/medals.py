"""Medal times: gold is the autopilot's own winning time on the level (car 1, rounded up to a
tenth of a second), silver and bronze a fixed margin slower. The autopilot's times are measured
by racing the built game (`zendrift --autoplay L`) and kept in autopilot-times.json, each with
a fingerprint of the level description it was measured on, so a new or changed level is timed
again."""

import hashlib
import json
import math
import os
import pathlib
import re
import subprocess
import tempfile

TIMES_FILE = pathlib.Path(__file__).resolve().parent.parent / "autopilot-times.json"
SILVER_MARGIN = 1.10
BRONZE_MARGIN = 1.25


def tenth_up(seconds):
    # The small offset keeps a time already on a tenth (19.6 measured as 19.6000001) there.
    return math.ceil(seconds * 10 - 1e-6) / 10


def medal_times(autopilot_seconds):
    gold = tenth_up(autopilot_seconds)
    return {"gold_time": gold, "silver_time": tenth_up(gold * SILVER_MARGIN),
            "bronze_time": tenth_up(gold * BRONZE_MARGIN)}


def fingerprint(desc):
    text = json.dumps(desc, sort_keys=True, separators=(",", ":"))
    return hashlib.sha1(text.encode()).hexdigest()[:12]


def load_times():
    if not TIMES_FILE.exists():
        return {}
    return json.loads(TIMES_FILE.read_text())


def save_times(times):
    ordered = {k: times[k] for k in sorted(times, key=int)}
    lines = ",\n".join(f'  "{k}": {json.dumps(v, sort_keys=True)}' for k, v in ordered.items())
    TIMES_FILE.write_text("{\n" + lines + "\n}\n")


def known_time(times, desc):
    """The autopilot's measured time of this level description, or None."""
    entry = times.get(str(desc["level"]))
    if entry and entry.get("track") == fingerprint(desc):
        return entry["seconds"]
    return None


def measure(game, level, root):
    """Races `level` with the autopilot in the built game; its winning time in seconds."""
    with tempfile.TemporaryDirectory(prefix="zd-medals-") as data:
        run = subprocess.run([str(game), "--headless", "--autoplay", str(level), "--data-dir", data],
                             cwd=root, capture_output=True, text=True, timeout=600,
                             env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    found = re.search(r"^finish time: ([0-9.]+)$", run.stdout, re.M)
    if run.returncode != 0 or not found:
        raise RuntimeError(f"level {level}: the autopilot did not win (exit {run.returncode})\n"
                           + run.stdout[-400:] + run.stderr[-400:])
    return float(found.group(1))
