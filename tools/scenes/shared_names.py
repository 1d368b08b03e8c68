"""The names the scene files share with the game's code (scenes, objects found by name, tags,
layers, the settings' store keys), read from their one definition in names/scene_names.h (the
layers from platform/shooter_kit/shooter_layers.h, the keys from names/settings_keys.h): `names.kAdManager` here is `game::names::kAdManager`
there, `names.kNpcLayer` is `eng::kNpcLayer`."""

import re
from pathlib import Path

ROOT = Path(__file__).absolute().parents[2]
HEADER = ROOT / "names" / "scene_names.h"
LAYERS = ROOT / "platform" / "shooter_kit" / "shooter_layers.h"
SETTINGS = ROOT / "names" / "settings_keys.h"
_ENTRY = re.compile(r'^inline constexpr (const char\*|int) (k\w+) = ("(?:[^"\\]|\\.)*"|-?\d+);')


def _read(header):
    found = {}
    for line in header.read_text(encoding="utf-8").splitlines():
        match = _ENTRY.match(line.strip())
        if match:
            kind, name, value = match.groups()
            found[name] = value[1:-1] if kind == "const char*" else int(value)
        elif line.strip().startswith("inline constexpr"):
            raise ValueError(f"{header}: an entry this mirror cannot read: {line.strip()}")
    if not found:
        raise ValueError(f"{header}: no names found")
    return found


globals().update(_read(HEADER))
globals().update(_read(LAYERS))
globals().update(_read(SETTINGS))
