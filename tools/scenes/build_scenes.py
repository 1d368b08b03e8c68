#!/usr/bin/env python3
"""Writes the game's scene files under scenes/ from the descriptions in this folder
(menu_scene.py, arena_scenes.py, ...).

Run from anywhere: python3 tools/scenes/build_scenes.py. The JSON files are the game's data
and are committed; these scripts keep them consistent (every button named after the text it
passes, the same panel layout in every arena)."""

from pathlib import Path

from arena_scenes import ARENAS, arena
from menu_scene import menu
from scene_kit import write_scene
from tutorial_scene import tutorial

ROOT = Path(__file__).resolve().parents[2]
SCENES = ROOT / "scenes"


def main():
    SCENES.mkdir(exist_ok=True)
    write_scene(SCENES / "Menu.json", "Menu", menu())
    write_scene(SCENES / "tutorial.json", "tutorial", tutorial())
    for name, looks in ARENAS:
        write_scene(SCENES / f"{name}.json", name, arena(name, **looks))


if __name__ == "__main__":
    main()
