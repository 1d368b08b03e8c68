#!/usr/bin/env python3
"""Writes the game's drawn textures under assets/textures/ (PNG, RGBA).

Run from anywhere: python3 tools/textures/build_textures.py. The PNG files are committed;
this script is how they are made and changed. Each texture is white with its shape in the
alpha channel, so the image that shows it tints it with its own colour.

  paint_splat.png   256 x 256: a paint splat (a lobed blob with droplets), the menu's logo,
                    tinted in the player's paint colour."""

import math
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TEXTURES = ROOT / "assets" / "textures"


def write_png(path, width, height, rgba_rows):
    """rgba_rows: `height` rows (top first) of width * 4 bytes."""
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(png)


def coverage_image(size, inside, samples=4):
    """Rows of white pixels whose alpha is the share of `samples` x `samples` points per pixel
    for which inside(x, y) holds, x and y in -1..1 (y up)."""
    rows = []
    step = 2.0 / size
    for py in range(size):
        row = bytearray()
        for px in range(size):
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = -1 + (px + (sx + 0.5) / samples) * step
                    y = 1 - (py + (sy + 0.5) / samples) * step
                    hits += inside(x, y)
            row += bytes((255, 255, 255, round(255 * hits / (samples * samples))))
        rows.append(row)
    return rows


def paint_splat(x, y):
    # The blob: a disc whose edge swells into lobes.
    r = math.hypot(x, y)
    a = math.atan2(y, x)
    edge = 0.5 * (1 + 0.16 * math.sin(5 * a + 0.7) + 0.07 * math.sin(11 * a + 2.1) + 0.04 * math.sin(17 * a))
    if r <= edge:
        return True
    # Droplets thrown out around it, and a short streak joining the largest ones to the blob.
    for angle, distance, radius, streak in ((0.4, 0.72, 0.09, True), (1.5, 0.8, 0.06, False),
                                            (2.3, 0.7, 0.08, True), (3.3, 0.84, 0.05, False),
                                            (4.1, 0.74, 0.1, True), (5.2, 0.86, 0.055, False),
                                            (5.8, 0.66, 0.045, False)):
        cx, cy = distance * math.cos(angle), distance * math.sin(angle)
        if math.hypot(x - cx, y - cy) <= radius:
            return True
        if streak:
            # Distance from the point to the segment blob-centre -> droplet, within the width
            # that narrows toward the droplet.
            t = max(0.0, min(1.0, (x * cx + y * cy) / (cx * cx + cy * cy)))
            if t > 0.5 and math.hypot(x - t * cx, y - t * cy) <= radius * (1.6 - t) * 0.55:
                return True
    return False


def main():
    TEXTURES.mkdir(parents=True, exist_ok=True)
    size = 256
    write_png(TEXTURES / "paint_splat.png", size, size, coverage_image(size, paint_splat))


if __name__ == "__main__":
    main()
