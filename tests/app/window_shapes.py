#!/usr/bin/env python3
"""The game in real windows of several shapes on the virtual screen this runs on: for each,
the menu, the level page, a level and back to the menu are reached by pressing their buttons,
the window's picture has the asked size, and the last place and size of the window are what
the next start opens with. Usage: window_shapes.py PROGRAM OUTDIR"""
import json
import os
import struct
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

SHAPES = [(540, 960), (1080, 1920), (1920, 1080), (960, 540), (1280, 400)]

# Waits just past each fade: the opening one, the page swap, the scene fades out and in.
SCRIPT = """frames 20
state
tap playButton
wait 0.65
tap level 1
wait 0.75
tap menuPanel
frames 3
state
screenshot {shot}
tap menuButton
wait 0.45
state
"""


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    return struct.unpack(">II", head[16:24])


def run(program, data, script, extra):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script)
    try:
        done = subprocess.run([program, "--data-dir", data, "--seed", "1", "--script", f.name] + extra,
                              capture_output=True, text=True, timeout=240)
    finally:
        os.unlink(f.name)
    if done.returncode != 0:
        sys.exit(f"{' '.join(extra)}: status {done.returncode}\n{done.stderr}")
    return [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]


def check(program, out, width, height):
    name = f"{width}x{height}"
    failures = []
    with tempfile.TemporaryDirectory() as data:
        shot = os.path.join(out, f"window-{name}.png")
        states = run(program, data, SCRIPT.format(shot=shot), ["--window", name])
        scenes = [s["scene"] for s in states]
        if scenes != ["Menu", "Game", "Menu"]:
            failures.append(f"{name}: went through {scenes}")
        for s in states:
            if s["screen"] != [width, height]:
                failures.append(f"{name}: the screen was {s['screen']}")
        if len(states) > 1 and not {"menuButton", "reloadButton", "skipButton"} <= set(states[1]["active"]):
            failures.append(f"{name}: the level shows {states[1]['active']}")
        if png_size(shot) != (width, height):
            failures.append(f"{name}: the picture is {png_size(shot)}")

        # The next start, without --window, opens where this one closed.
        again = run(program, data, "frames 2\nstate\n", [])
        if again[0]["screen"] != [width, height]:
            failures.append(f"{name}: reopened at {again[0]['screen']}")
        with open(os.path.join(data, "window.json")) as f:
            place = json.load(f)
        if (place["width"], place["height"]) != (width, height):
            failures.append(f"{name}: remembered {place}")
    print(f"{name}: {'failed' if failures else 'done'}", flush=True)
    return failures


def main():
    program, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    # Every window on the one virtual screen at once: the software renderer is the slow part.
    with ThreadPoolExecutor(len(SHAPES)) as pool:
        results = pool.map(lambda shape: check(program, out, *shape), SHAPES)
        failures = [f for r in results for f in r]
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
