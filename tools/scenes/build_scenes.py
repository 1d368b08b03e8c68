#!/usr/bin/env python3
"""Writes the game's scene files under scenes/ (and their templates under scenes/templates/)
from the descriptions in this folder (menu_scene.py, arena_scenes.py, ...), which are their
source. The names the scenes share with the code come from names/scene_names.h through
shared_names.py.

    python3 tools/scenes/build_scenes.py            rewrite scenes/ from the descriptions
    python3 tools/scenes/build_scenes.py --out DIR  write them into DIR instead
    python3 tools/scenes/build_scenes.py --check    write them into a temporary folder and
                                                    name every file of scenes/ that differs
                                                    (exit 1), as the test "scenes.from_sources" does

The JSON files are the game's data and are committed; these scripts keep them consistent
(every button named after the text it passes, the same panel layout in every arena)."""

import argparse
import filecmp
import sys
import tempfile
from pathlib import Path

# The scene descriptions import one another from this folder; put it on the path
# explicitly so the tool runs from anywhere and under `python3 -P` / PYTHONSAFEPATH.
sys.path.insert(0, str(Path(__file__).absolute().parent))

import shared_names as names
from arena_scenes import ARENAS, TEMPLATES, arena
from menu_scene import menu
from paint_test_scene import paint_test
from loadout import pain_flash_template
from player_rig import templates as rig_templates
from scene_kit import write_scene, write_template
from tutorial_scene import tutorial

ROOT = Path(__file__).absolute().parents[2]
SCENES = ROOT / "scenes"


def build(out):
    (out / "templates").mkdir(parents=True, exist_ok=True)
    for name, make in TEMPLATES.items():
        write_template(out / "templates" / f"{name}.json", name, make())
    for name, root in rig_templates() + [pain_flash_template()]:
        write_template(out / "templates" / f"{name}.json", name, root)
    write_scene(out / f"{names.kMenuScene}.json", names.kMenuScene, menu())
    write_scene(out / f"{names.kTutorialScene}.json", names.kTutorialScene, tutorial())
    write_scene(out / f"{names.kPaintTestScene}.json", names.kPaintTestScene, paint_test())
    for name in ARENAS:
        write_scene(out / f"{name}.json", name, arena(name))


def scene_files(folder):
    return {p.relative_to(folder).as_posix() for p in folder.rglob("*.json")}


def differences(built, shipped):
    """Lines naming every scene file that differs between the two folders."""
    lines = []
    made, have = scene_files(built), scene_files(shipped)
    for f in sorted(made - have):
        lines.append(f"scenes/{f}: missing (its source writes it)")
    for f in sorted(have - made):
        lines.append(f"scenes/{f}: no source writes it")
    for f in sorted(made & have):
        if not filecmp.cmp(built / f, shipped / f, shallow=False):
            lines.append(f"scenes/{f}: differs from what its source writes")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, help="write the scenes into this folder")
    parser.add_argument("--check", action="store_true", help="compare scenes/ with what the sources write")
    parser.add_argument("--against", type=Path, default=SCENES, help="with --check: the folder to compare (scenes/)")
    args = parser.parse_args()
    if args.check:
        with tempfile.TemporaryDirectory(prefix="scenes-") as tmp:
            build(Path(tmp))
            lines = differences(Path(tmp), args.against)
        for line in lines:
            print(line)
        if lines:
            print("scenes/ does not match tools/scenes/: change the sources, then run "
                  "python3 tools/scenes/build_scenes.py")
            return 1
        print("scenes/ matches tools/scenes/")
        return 0
    try:
        build(args.out or SCENES)
    except OSError as e:
        print(f"build_scenes: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
