#!/usr/bin/env python3
"""The scene check catches what it is for: a scene file edited by hand, one missing and one no
source writes are each named, and the shared names are read from their one C++ header."""

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TOOL = ROOT / "tools" / "scenes" / "build_scenes.py"
sys.path.insert(0, str(TOOL.parent))


def check(folder):
    run = subprocess.run([sys.executable, str(TOOL), "--check", "--against", str(folder)],
                         capture_output=True, text=True)
    return run.returncode, run.stdout


def main():
    failures = []

    def expect(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory(prefix="scene-check-") as tmp:
        copy = Path(tmp) / "scenes"
        subprocess.run([sys.executable, str(TOOL), "--out", str(copy)], check=True)
        code, out = check(copy)
        expect(code == 0, f"freshly written scenes do not match: {out}")

        arena = copy / "PaintballArea02.json"
        arena.write_text(arena.read_text().replace('"Bunker02"', '"Bunker99"'))
        (copy / "templates" / "Enemy.json").unlink()
        shutil.copy(copy / "Menu.json", copy / "Stray.json")
        code, out = check(copy)
        expect(code == 1, "a changed folder passed the check")
        for line in ("scenes/PaintballArea02.json: differs", "scenes/templates/Enemy.json: missing",
                     "scenes/Stray.json: no source writes it"):
            expect(line in out, f"the check does not say {line!r}:\n{out}")
        expect("scenes/Menu.json" not in out, f"an unchanged file is named:\n{out}")

    import shared_names
    header = (ROOT / "names" / "scene_names.h").read_text() + \
        (ROOT / "platform" / "shooter_kit" / "shooter_layers.h").read_text()
    for name in ("kAdManager", "kEnemyTag", "kNpcLayer", "kMenuScene"):
        value = getattr(shared_names, name)
        written = f'"{value}"' if isinstance(value, str) else str(value)
        expect(f"{name} = {written};" in header, f"{name} is not read from the header as written there")
    try:
        with tempfile.NamedTemporaryFile("w", suffix=".h", delete=False) as bad:
            bad.write("inline constexpr auto kOdd = 3;\n")
        shared_names._read(Path(bad.name))
        failures.append("a header entry the mirror cannot read was accepted")
    except ValueError:
        pass
    finally:
        Path(bad.name).unlink()

    for f in failures:
        print("FAILED:", f)
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
