#!/usr/bin/env python3
"""The view about the horizon stays open on the right, where the look area is: no on-screen
button of the touch controls right of the screen's middle reaches into the band of the view
where distant enemies stand, in the tutorial and in every arena (read from the shipped scenes,
on the 1280x720 reference canvas)."""

import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CANVAS = (1280.0, 720.0)
# Reference pixels from the bottom: the horizon at the middle, and the enemies of the far half
# of a field standing on it (a fighter 20 m off spans some 60 pixels below it).
HORIZON_BAND = (300, 440)
CONTROLS = {"TouchButton", "TouchJoystick"}


def rect_of(layout):
    """(left, bottom, right, top) of a rectangle anchored at one point of the canvas."""
    if layout["anchor_min"] != layout["anchor_max"]:
        return None  # stretched: the look area itself
    ax, ay = layout["anchor_min"]
    px, py = layout.get("pivot", [0.5, 0.5])
    w, h = layout["size"]
    x = ax * CANVAS[0] + layout["position"][0] - px * w
    y = ay * CANVAS[1] + layout["position"][1] - py * h
    return (x, y, x + w, y + h)


def main():
    failures = []
    low, high = HORIZON_BAND
    if not (low < CANVAS[1] / 2 < high):
        failures.append(f"the band {HORIZON_BAND} does not hold the horizon at {CANVAS[1] / 2}")
    scenes = [ROOT / "scenes" / "tutorial.json"] + sorted((ROOT / "scenes").glob("PaintballArea*.json"))
    for path in scenes:
        scene = json.loads(path.read_text())
        roots = [o for o in scene["objects"] if o["name"] == "TouchControls"]
        if len(roots) != 1:
            failures.append(f"{path.name}: {len(roots)} touch-control canvases")
            continue
        checked = 0
        for control in roots[0].get("children", []):
            kinds = {c.get("type"): c for c in control.get("components", [])}
            if not kinds.keys() & CONTROLS or "RectLayout" not in kinds:
                continue
            box = rect_of(kinds["RectLayout"])
            if box is None or box[2] <= CANVAS[0] / 2:
                continue
            checked += 1
            if box[1] < high and box[3] > low:
                failures.append(f"{path.name}: {control['name']} spans {box[1]:.0f}-{box[3]:.0f}, "
                                f"into the band {low}-{high}")
        if checked < 5:
            failures.append(f"{path.name}: only {checked} buttons right of the middle were found")
    for line in failures:
        print(line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
