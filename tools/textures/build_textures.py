#!/usr/bin/env python3
"""Writes the game's drawn textures under assets/textures/ (PNG, RGBA).

Run from anywhere: python3 tools/textures/build_textures.py. The PNG files are committed;
this script is how they are made and changed. Each texture is white with its shape in the
alpha channel, so the image that shows it tints it with its own colour.

  paint_splat.png   256 x 256: a paint splat (a lobed blob with droplets), the menu's logo,
                    tinted in the player's paint colour; also the paint marks shots leave
                    (with its material, assets/materials/paint_splat.json).
  splat_burst.png, splat_drops.png, splat_star.png, splat_ring.png
                    128 x 128: the decals paint splats are made of (a burst with spikes and
                    droplets, a spray of drops, a star, a ring), tinted by the decal colour.
  teddy_fur.png, teddy_fur_cutout.png, teddy_slice_guide.png
                    128 x 128: the paint-test scene's teddy-bear skins (the cut-out one with
                    transparent holes) and the custom-shader bear's slice guide.
  mouse_left.png, mouse_middle.png, mouse_right.png
                    64 x 64: the decal picker's mouse icons, one button lit on each.
  banner_stripes.png
                    128 x 32: the arenas' scrolling banner, paint-coloured stripes on a band.
The paint textures come from a fixed seed, so the files come out the same every time.

The heads-up display and the touch controls have colours of their own (drawn shapes with a
dark outline, averaged over 4 x 4 points per pixel):

  crosshair.png     64 x 64: four ticks round a gap
  PickUpHand.png    64 x 64: an open hand, the pick-up reticle shown over usable things
  hit_marker.png    64 x 64: four diagonal strokes, shown for a moment after a hit
  touch_ring.png    128 x 128: the on-screen joystick's ring
  touch_knob.png    64 x 64: the joystick's knob
  touch_button.png  96 x 96: a round on-screen button face"""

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


def write_png(path, width, height, rgba_rows):
    """rgba_rows: `height` rows (top first) of width * 4 bytes."""
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    replace_file(path, png)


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


def color_image(size, shade, samples=4):
    """Rows of pixels averaging shade(x, y) -> (r, g, b, a) floats 0..1 over `samples` x
    `samples` points per pixel (colours weighted by their alpha), x and y in -1..1 (y up)."""
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    x = ((px + (sx + 0.5) / samples) / size) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / samples) / size) * 2
                    r, g, b, a = shade(x, y)
                    acc = [acc[0] + r * a, acc[1] + g * a, acc[2] + b * a, acc[3] + a]
            if acc[3] > 0:
                row += bytes(round(min(1.0, c / acc[3]) * 255) for c in acc[:3])
                row += bytes((round(acc[3] / (samples * samples) * 255),))
            else:
                row += bytes(4)
        rows.append(row)
    return rows


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def strokes(segments, width, outline):
    def shade(x, y):
        d = min(segment_distance(x, y, *s) for s in segments)
        if d < width:
            return (1, 1, 1, 1)
        if d < width + outline:
            return (0, 0, 0, 0.75)
        return (0, 0, 0, 0)
    return shade


def crosshair():
    ticks = [(0.2, 0, 0.75, 0), (-0.2, 0, -0.75, 0), (0, 0.2, 0, 0.75), (0, -0.2, 0, -0.75)]
    return strokes(ticks, 0.07, 0.06)


def hit_marker():
    s = 0.7071
    marks = [(0.3 * s, 0.3 * s, 0.85 * s, 0.85 * s), (-0.3 * s, 0.3 * s, -0.85 * s, 0.85 * s),
             (0.3 * s, -0.3 * s, 0.85 * s, -0.85 * s), (-0.3 * s, -0.3 * s, -0.85 * s, -0.85 * s)]
    return strokes(marks, 0.08, 0.05)


def pickup_hand():
    """An open hand: a palm and five rounded fingers, white with a dark outline."""
    fingers = [(-0.42, 0.05, -0.42, 0.55), (-0.15, 0.15, -0.15, 0.8), (0.12, 0.15, 0.12, 0.85),
               (0.38, 0.1, 0.38, 0.68), (-0.45, -0.35, -0.78, 0.05)]

    def shade(x, y):
        palm = abs(x + 0.02) < 0.5 and -0.75 < y < 0.15 or math.hypot(x + 0.02, y + 0.72) < 0.5 and y < -0.5
        d = min(segment_distance(x, y, *f) for f in fingers)
        inside = palm or d < 0.13
        near = (abs(x + 0.02) < 0.58 and -0.83 < y < 0.23) or d < 0.2 or math.hypot(x + 0.02, y + 0.72) < 0.58
        if inside:
            return (1, 0.93, 0.8, 1)
        if near:
            return (0.1, 0.08, 0.05, 0.9)
        return (0, 0, 0, 0)
    return shade


def touch_ring(x, y):
    r = math.hypot(x, y)
    if 0.82 < r < 0.97:
        return (1, 1, 1, 1)
    if r <= 0.82:
        return (1, 1, 1, 0.18)
    return (0, 0, 0, 0)


def touch_knob(x, y):
    r = math.hypot(x, y)
    if r < 0.92:
        light = 0.85 + 0.15 * max(0.0, (y + 0.3))
        return (light, light, light, 1)
    if r < 1.0:
        return (0.2, 0.2, 0.2, 0.8)
    return (0, 0, 0, 0)


def touch_button(x, y):
    r = math.hypot(x, y)
    if r < 0.86:
        return (1, 1, 1, 0.55)
    if r < 0.98:
        return (1, 1, 1, 1)
    return (0, 0, 0, 0)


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


def write_pixels(path, width, height, pixel):
    """A texture from pixel(x, y) -> (r, g, b, a) in 0..255, y = 0 the top row."""
    write_png(path, width, height,
              [bytes(max(0, min(255, int(round(c)))) for x in range(width) for c in pixel(x, y))
               for y in range(height)])


def smooth(edge0, edge1, v):
    t = max(0.0, min(1.0, (v - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def splat(seed, lobes, spikes, drops, body=0.30):
    """A paint burst as a coverage function over -1..1: a lumpy blob, a few spikes flung out
    from it and round droplets around it."""
    rng = random.Random(seed)
    waves = [(rng.uniform(0.02, 0.06), n, rng.uniform(0, 2 * math.pi)) for n in lobes]
    flung = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.12, 0.3), rng.uniform(0.04, 0.08)) for _ in range(spikes)]
    dots = []
    for _ in range(drops):
        a, d = rng.uniform(0, 2 * math.pi), rng.uniform(body + 0.15, 0.9)
        dots.append((d * math.cos(a), d * math.sin(a), rng.uniform(0.025, 0.07)))

    def coverage(u, v):
        r, a = math.hypot(u, v), math.atan2(v, u)
        edge = body + sum(amp * math.sin(n * a + ph) for amp, n, ph in waves)
        for angle, length, width in flung:
            da = math.atan2(math.sin(a - angle), math.cos(a - angle))
            edge += length * max(0.0, 1 - abs(da) / width) ** 2
        c = 1 - smooth(edge - 0.02, edge + 0.02, r)
        for x, y, s in dots:
            c = max(c, 1 - smooth(s - 0.02, s + 0.01, math.hypot(u - x, v - y)))
        return c

    return coverage


def ring(u, v):
    r = math.hypot(u, v)
    return (1 - smooth(0.55, 0.62, r)) * smooth(0.3, 0.37, r)


def star(u, v):
    r, a = math.hypot(u, v), math.atan2(v, u)
    return 1 - smooth(0.0, 0.04, r - (0.35 + 0.45 * abs(math.cos(2.5 * a)) ** 3))


def decal(name, coverage, side=128):
    def pixel(x, y):
        u = (x + 0.5) / side * 2 - 1
        v = 1 - (y + 0.5) / side * 2
        return (255, 255, 255, 255 * coverage(u, v))
    write_pixels(TEXTURES / f"{name}.png", side, side, pixel)


def fur(x, y, rng_table, base, dark):
    n = rng_table[(x * 7 + y * 13) % len(rng_table)]
    t = 0.75 + 0.25 * n
    return tuple(b * t + d * (1 - t) for b, d in zip(base, dark)) + (255,)


def paint_textures():
    decal("splat_burst", splat(11, lobes=(3, 5, 8), spikes=7, drops=12))
    decal("splat_drops", splat(23, lobes=(2, 4, 7), spikes=3, drops=20, body=0.22))
    decal("splat_star", star)
    decal("splat_ring", ring)

    rng = random.Random(5)
    noise = [rng.random() for _ in range(997)]
    write_pixels(TEXTURES / "teddy_fur.png", 128, 128, lambda x, y: fur(x, y, noise, (205, 150, 95), (120, 75, 40)))
    # The cut-out bear: fur with round holes (fully transparent) in a grid.
    write_pixels(TEXTURES / "teddy_fur_cutout.png", 128, 128,
              lambda x, y: fur(x, y, noise, (230, 190, 120), (150, 100, 60))[:3] +
              ((0,) if math.hypot(x % 32 - 16, y % 32 - 16) < 6 else (255,)))
    # The slice guide: thin cyan lines every 16 pixels on transparent black.
    write_pixels(TEXTURES / "teddy_slice_guide.png", 128, 128,
              lambda x, y: (0, 220, 255, 255) if x % 16 == 0 or y % 16 == 0 else (0, 0, 0, 0))

    def mouse(held):
        def pixel(x, y):
            u, v = (x + 0.5) / 64 * 2 - 1, (y + 0.5) / 64 * 2 - 1
            inside = (u / 0.62) ** 2 + (v / 0.9) ** 2 <= 1
            if not inside:
                return (0, 0, 0, 0)
            outline = (u / 0.62) ** 2 + (v / 0.9) ** 2 > 0.8
            part = "left" if v < -0.1 and u < -0.04 else "right" if v < -0.1 and u > 0.04 else \
                "middle" if v < -0.1 or abs(u) < 0.12 and v < 0.1 else "body"
            if outline or (v < -0.1 and abs(u) <= 0.04):
                return (30, 30, 40, 255)
            if part == held:
                return (255, 200, 40, 255)
            return (235, 235, 240, 255)
        return pixel
    for held in ("left", "right", "middle"):
        write_pixels(TEXTURES / f"mouse_{held}.png", 64, 64, mouse(held))

    # The arena banner: diagonal stripes in paint colours with a white band, repeating in u.
    stripes = [(230, 30, 30), (250, 215, 25), (25, 80, 240), (25, 200, 60)]
    def banner(x, y):
        if 12 <= y < 20:
            return (250, 250, 250, 255)
        return stripes[((x + y) // 16) % len(stripes)] + (255,)
    write_pixels(TEXTURES / "banner_stripes.png", 128, 32, banner)


def main():
    TEXTURES.mkdir(parents=True, exist_ok=True)
    size = 256
    write_png(TEXTURES / "paint_splat.png", size, size, coverage_image(size, paint_splat))
    paint_textures()
    for name, side, shade in [("crosshair", 64, crosshair()), ("hit_marker", 64, hit_marker()),
                              ("PickUpHand", 64, pickup_hand()), ("touch_ring", 128, touch_ring),
                              ("touch_knob", 64, touch_knob), ("touch_button", 96, touch_button)]:
        write_png(TEXTURES / f"{name}.png", side, side, color_image(side, shade))
    materials = ROOT / "assets" / "materials"
    replace_file(materials / "paint_splat.json", '{ "color": [1, 1, 1, 1], "textures": { "_MainTex": "paint_splat" } }\n')


if __name__ == "__main__":
    main()
