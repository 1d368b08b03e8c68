#!/usr/bin/env python3
"""Writes the game's desktop icon: a paintball burst into a splat of orange-red paint, the
ball itself yellow with a white shine, each shape ringed in dark red so it stands out on a
light or a dark panel. dist/icons/scalable/paintball.svg and dist/icons/<N>x<N>/paintball.png
for the hicolor sizes 16 to 512. Pure Python (zlib for the PNG data); the shapes are a list
of circles, drawn the same way into both formats, so every run writes the same files.

Run from anywhere: python3 tools/icons/build_icons.py. The files are committed."""

import math
import struct
import sys
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).absolute().parents[1]))
from tool_files import replace_file  # noqa: E402

ROOT = Path(__file__).absolute().parents[2]
ICONS = ROOT / "dist" / "icons"
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)

PAINT = (232, 70, 42)
BALL = (255, 206, 48)
RIM = (110, 22, 12)
SHINE = (255, 255, 255)
RIM_WIDTH = 0.035  # of the icon's side; at 16 px still more than half a pixel


def splat_circles():
    """The splat as circles (x, y, r) in a unit square, y down: a body, lobes round it and
    droplets thrown further out, at fixed irregular angles so it reads as paint, not a flower."""
    circles = [(0.5, 0.5, 0.27)]
    lobes = [(10, 0.13), (58, 0.10), (105, 0.12), (150, 0.09), (200, 0.13), (250, 0.10), (300, 0.12)]
    for angle, r in lobes:
        a = math.radians(angle)
        circles.append((0.5 + 0.25 * math.cos(a), 0.5 + 0.25 * math.sin(a), r))
    drops = [(35, 0.43, 0.045), (128, 0.42, 0.04), (225, 0.43, 0.05), (330, 0.42, 0.035)]
    for angle, d, r in drops:
        a = math.radians(angle)
        circles.append((0.5 + d * math.cos(a), 0.5 + d * math.sin(a), r))
    return circles


SPLAT = splat_circles()
BALL_CIRCLE = (0.47, 0.47, 0.16)
SHINE_CIRCLE = (0.42, 0.41, 0.05)


def distance(circles, x, y):
    """Signed distance to the union of the circles (negative inside)."""
    return min(math.hypot(x - cx, y - cy) - r for cx, cy, r in circles)


def over(dst, colour, alpha):
    """Paints `colour` with coverage `alpha` over the premultiplied-free pixel `dst`."""
    r, g, b, a = dst
    out_a = alpha + a * (1 - alpha)
    if out_a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    mix = [(c * alpha + d * a * (1 - alpha)) / out_a for c, d in zip(colour, (r, g, b))]
    return (mix[0], mix[1], mix[2], out_a)


def coverage(d, pixel):
    """How much of a pixel `pixel` wide a shape at signed distance `d` covers."""
    return max(0.0, min(1.0, 0.5 - d / pixel))


def render(size):
    pixel = 1.0 / size
    rows = bytearray()
    for j in range(size):
        rows.append(0)
        y = (j + 0.5) * pixel
        for i in range(size):
            x = (i + 0.5) * pixel
            px = (0.0, 0.0, 0.0, 0.0)
            d_splat = distance(SPLAT, x, y)
            if d_splat - RIM_WIDTH < pixel:
                px = over(px, RIM, coverage(d_splat - RIM_WIDTH, pixel))
                px = over(px, PAINT, coverage(d_splat, pixel))
                d_ball = distance([BALL_CIRCLE], x, y)
                px = over(px, RIM, coverage(d_ball - RIM_WIDTH * 0.8, pixel))
                px = over(px, BALL, coverage(d_ball, pixel))
                px = over(px, SHINE, 0.9 * coverage(distance([SHINE_CIRCLE], x, y), pixel))
            rows += bytes((round(px[0]), round(px[1]), round(px[2]), round(px[3] * 255)))
    return png(size, size, bytes(rows))


def png(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def svg():
    def hexc(c):
        return "#%02x%02x%02x" % c

    def circles(shapes, scale_r=0.0):
        return "".join(
            f'<circle cx="{cx * 512:.2f}" cy="{cy * 512:.2f}" r="{(r + scale_r) * 512:.2f}"/>' for cx, cy, r in shapes
        )

    # The rim is the same circles grown by the rim's width under the filled ones: only the
    # outer edge of the union shows.
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">\n'
        f'<g fill="{hexc(RIM)}">{circles(SPLAT, RIM_WIDTH)}</g>\n'
        f'<g fill="{hexc(PAINT)}">{circles(SPLAT)}</g>\n'
        f'<g fill="{hexc(RIM)}">{circles([BALL_CIRCLE], RIM_WIDTH * 0.8)}</g>\n'
        f'<g fill="{hexc(BALL)}">{circles([BALL_CIRCLE])}</g>\n'
        f'<g fill="{hexc(SHINE)}" fill-opacity="0.9">{circles([SHINE_CIRCLE])}</g>\n'
        "</svg>\n"
    )


def main():
    replace_file(ICONS / "scalable" / "paintball.svg", svg())
    for size in SIZES:
        replace_file(ICONS / f"{size}x{size}" / "paintball.png", render(size))
    print(f"wrote {len(SIZES)} PNG sizes and the SVG under {ICONS.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
