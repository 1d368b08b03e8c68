#!/usr/bin/env python3
"""The player's paint stands out on what the tutorial asks them to shoot: for every paint colour
the menu offers, the practice targets take a colour whose contrast with the splats the player's
painter leaves is at least 3:1 (the contrast asked of graphics a player must make out), read
from the shipped tutorial scene."""

import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
MIN_CONTRAST = 3.0


def luminance(rgba):
    def channel(v):
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgba[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    dark, light = sorted((luminance(a), luminance(b)))
    return (light + 0.05) / (dark + 0.05)


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


def components(scene, kind):
    for root in scene["objects"]:
        for o in walk(root):
            for c in o.get("components", []):
                if c.get("type") == kind:
                    yield o["name"], c


def main():
    scene = json.loads((ROOT / "scenes" / "tutorial.json").read_text())
    failures = []
    painters = [c for _, c in components(scene, "Painter")]
    targets = [(name, c) for name, c in components(scene, "PaintColor") if name.startswith("PaintedTarget")]
    if not painters or not targets:
        failures.append(f"the tutorial has {len(painters)} painters and {len(targets)} practice targets")
    for painter in painters:
        paints = painter["colors"]
        for name, target in targets:
            boards = target["colors"]
            if len(boards) < len(paints):
                failures.append(f"{name}: {len(boards)} colours for {len(paints)} paint colours")
                continue
            # Entry 0 is "no choice"; the menu turns it into 1 before any match, but it is sized
            # and checked as well.
            for index, (paint, board) in enumerate(zip(paints, boards)):
                ratio = contrast(paint, board)
                if ratio < MIN_CONTRAST:
                    failures.append(f"{name}, colour {index}: paint {paint} on {board} is {ratio:.2f}:1")
    for line in failures:
        print(line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
