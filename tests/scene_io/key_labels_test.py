#!/usr/bin/env python3
"""Every on-screen control of the touch controls names its keys for a desktop player: each
button and the stick of the tutorial and of every arena carries a key label (a text shown only
with a keyboard), read from the shipped scenes."""

import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONTROLS = {"TouchButton", "TouchJoystick"}


def kinds(node):
    return {c.get("type") for c in node.get("components", [])}


def key_labels(node):
    for child in node.get("children", []):
        found = kinds(child)
        if "KeyboardHint" in found:
            texts = [c.get("text", "") for c in child["components"] if c.get("type") == "TextWidget"]
            if any(t.strip() for t in texts):
                yield texts[0]
        yield from key_labels(child)


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


def main():
    failures = []
    scenes = [ROOT / "scenes" / "tutorial.json"] + sorted((ROOT / "scenes").glob("PaintballArea*.json"))
    for path in scenes:
        scene = json.loads(path.read_text())
        controls = [o for root in scene["objects"] for o in walk(root) if kinds(o) & CONTROLS]
        if not controls:
            failures.append(f"{path.name}: no on-screen controls")
        for control in controls:
            if not list(key_labels(control)):
                failures.append(f"{path.name}: {control['name']} shows no key on the desktop")
    for line in failures:
        print(line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
