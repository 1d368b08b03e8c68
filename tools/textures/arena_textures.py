#!/usr/bin/env python3
"""Writes the arenas' textures (assets/textures/*.png) and materials
(assets/materials/*.json): mown grass, artificial turf and raked sand for the three grounds,
the netting along the field's edges (see-through between its cords), the band that runs round
every inflatable bunker, and the sky's gradients. Pure Python (zlib for the PNG data), seeded
noise, so every run writes the same files.

Run from anywhere: python3 tools/textures/arena_textures.py. The files are committed."""

import json
import math
import random
import struct
import sys
import zlib
from pathlib import Path

# The tools folder holds the writer all the tools share.
sys.path.insert(0, str(Path(__file__).absolute().parents[1]))
from tool_files import replace_file  # noqa: E402

ROOT = Path(__file__).absolute().parents[2]
TEXTURES = ROOT / "assets" / "textures"
MATERIALS = ROOT / "assets" / "materials"


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255; y = 0 is the top row."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(max(0, min(255, int(round(c)))) for c in pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    replace_file(path, png)


def noise_field(size, seed, cells=8):
    """Smooth value noise in 0..1 that tiles across the texture's edges."""
    rnd = random.Random(seed)
    grid = [[rnd.random() for _ in range(cells)] for _ in range(cells)]

    def at(x, y):
        fx, fy = x / size * cells, y / size * cells
        x0, y0 = int(fx) % cells, int(fy) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        tx, ty = fx - int(fx), fy - int(fy)
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        top = grid[y0][x0] * (1 - tx) + grid[y0][x1] * tx
        bottom = grid[y1][x0] * (1 - tx) + grid[y1][x1] * tx
        return top * (1 - ty) + bottom * ty
    return at


def grass(x, y, _fine=random.Random(1), _n=noise_field(128, 2)):
    # Mown stripes (two shades along x) with blotches and blades of noise.
    stripe = 1.0 if (x // 32) % 2 == 0 else 0.86
    v = stripe * (0.82 + 0.18 * _n(x, y)) * (0.9 + 0.1 * _fine.random())
    return (70 * v, 150 * v, 55 * v, 255)


def turf(x, y, _fine=random.Random(3), _n=noise_field(128, 4, 4)):
    # Even artificial turf: fine grain and faint rows.
    row = 0.94 if y % 8 < 2 else 1.0
    v = row * (0.9 + 0.1 * _n(x, y)) * (0.88 + 0.12 * _fine.random())
    return (40 * v, 125 * v, 95 * v, 255)


def sand(x, y, _fine=random.Random(5), _n=noise_field(128, 6)):
    # Raked sand: ridges along x, warm noise.
    ridge = 0.93 + 0.07 * math.sin(y / 128 * 2 * math.pi * 10)
    v = ridge * (0.85 + 0.15 * _n(x, y)) * (0.92 + 0.08 * _fine.random())
    return (225 * v, 195 * v, 140 * v, 255)


def net(x, y):
    # Cords every 8 pixels, 2 wide, dark and nearly opaque; clear between them.
    cord = x % 8 < 2 or y % 8 < 2
    return (25, 25, 28, 235) if cord else (0, 0, 0, 0)


def bunker_band(x, y):
    # An inflatable's skin: its colour (the material's) with a light band two thirds up and
    # faint seams; u runs round the bunker, v from the bottom (row 63) to the top (row 0).
    v = 1.0 - y / 63.0
    if 0.62 < v < 0.76:
        return (255, 255, 255, 255)
    seam = 0.78 if x % 16 == 0 else 1.0
    shade = (0.72 + 0.1 * v) * seam
    return (255 * shade, 255 * shade, 255 * shade, 255)


def sky(top, horizon):
    """A sky dome's gradient: v runs from the horizon (row 63) to the zenith (row 0)."""
    def pixel(_x, y):
        t = (1.0 - y / 63.0) ** 0.6
        return tuple(h + (t_ - h) * t for h, t_ in zip(horizon, top)) + (255,)
    return pixel


def material(name, color=(1, 1, 1, 1), texture=None, scale=None):
    doc = {"color": list(color)}
    if texture:
        doc["textures"] = {"_MainTex": texture}
        if scale:
            doc["scales"] = {"_MainTex": list(scale)}
    replace_file(MATERIALS / f"{name}.json", json.dumps(doc) + "\n")


# The bunker colours the layouts name (saturated, distinct from the grounds and the paint).
BUNKER_COLORS = {
    "red": (0.86, 0.16, 0.14, 1), "blue": (0.12, 0.35, 0.85, 1), "yellow": (0.98, 0.8, 0.1, 1),
    "orange": (0.98, 0.5, 0.08, 1), "purple": (0.55, 0.2, 0.75, 1), "black": (0.16, 0.16, 0.18, 1),
    "white": (0.92, 0.92, 0.9, 1), "teal": (0.05, 0.62, 0.6, 1),
}

SKIES = {
    "sky_meadow": ((70, 130, 225), (200, 225, 245)),
    "sky_city": ((95, 110, 140), (205, 200, 195)),
    "sky_dust": ((120, 150, 200), (250, 215, 160)),
}


def main():
    TEXTURES.mkdir(parents=True, exist_ok=True)
    MATERIALS.mkdir(parents=True, exist_ok=True)
    write_png(TEXTURES / "grass.png", 128, 128, grass)
    write_png(TEXTURES / "turf.png", 128, 128, turf)
    write_png(TEXTURES / "sand.png", 128, 128, sand)
    write_png(TEXTURES / "net.png", 32, 32, net)
    write_png(TEXTURES / "bunker_band.png", 64, 64, bunker_band)
    for name, (top, horizon) in SKIES.items():
        write_png(TEXTURES / f"{name}.png", 4, 64, sky(top, horizon))
        material(name, texture=name)
    # Grounds tile every 4 world units over an 80 x 90 site.
    material("ground_grass", texture="grass", scale=(20, 22))
    material("ground_turf", texture="turf", scale=(20, 22))
    material("ground_sand", texture="sand", scale=(20, 22))
    # Netting panels are 5 x 3 world units; a mesh 10 cm across.
    material("netting", texture="net", scale=(12, 7))
    for name, color in BUNKER_COLORS.items():
        material(f"bunker_{name}", color, texture="bunker_band")
    print("wrote", len(list(TEXTURES.glob("*.png"))), "textures and", len(list(MATERIALS.glob("*.json"))), "materials")


if __name__ == "__main__":
    main()
