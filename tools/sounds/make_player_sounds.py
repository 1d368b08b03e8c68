#!/usr/bin/env python3
"""Writes the player's sound effects under assets/sounds/ as 16-bit mono WAV files at 22050 Hz:

  marker_pop   a paintball marker's shot: a sharp pneumatic pop with a short hiss
  paint_splat  a paintball bursting where it lands
  hit_tick     the tick heard when a shot hits someone
  hurt         the player being hit: a dull thump and a short groan-like tone falling away
  reload       a reload: a hopper rattle and two clicks
  empty_click  the trigger of an empty marker
  footstep     one step on grass: a soft low thud
  knife_swish  a melee swing

Made from noise bursts, filtered clicks and tones with a fixed random seed, so every run writes
the same files; peaks are kept at 0.8 of full scale. Run: python3 tools/sounds/make_player_sounds.py"""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "sounds"


def samples(seconds):
    return int(seconds * RATE)


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def low_pass(xs, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for x in xs:
        y += a * (x - y)
        out.append(y)
    return out


def high_pass(xs, cutoff):
    lows = low_pass(xs, cutoff)
    return [x - l for x, l in zip(xs, lows)]


def envelope(n, attack, decay):
    """Rises over `attack` seconds, then falls exponentially with time constant `decay`."""
    a = max(1, samples(attack))
    return [(i / a) if i < a else math.exp(-(i - a) / (decay * RATE)) for i in range(n)]


def tone(n, f0, f1=None):
    f1 = f0 if f1 is None else f1
    phase, out = 0.0, []
    for i in range(n):
        f = f0 + (f1 - f0) * i / max(1, n - 1)
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def scale(xs, k):
    return [x * k for x in xs]


def shape(xs, env):
    return [x * e for x, e in zip(xs, env)]


def delay(xs, seconds):
    return [0.0] * samples(seconds) + xs


def normalise(xs, peak=0.8):
    top = max(abs(x) for x in xs) or 1.0
    return [x / top * peak for x in xs]


def write(name, xs):
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, x)) * 32767)) for x in normalise(xs)))


def click(rng, seconds=0.012, cutoff=3000):
    n = samples(seconds)
    return shape(high_pass(noise(n, rng), cutoff), envelope(n, 0.0005, seconds / 4))


def main():
    rng = random.Random(20261224)
    n = samples(0.22)
    pop = mix(shape(low_pass(noise(n, rng), 2500), envelope(n, 0.001, 0.025)),
              scale(shape(tone(n, 180, 70), envelope(n, 0.001, 0.03)), 0.8),
              scale(shape(high_pass(noise(n, rng), 4000), envelope(n, 0.004, 0.06)), 0.25))
    write("marker_pop", pop)

    n = samples(0.3)
    write("paint_splat", mix(shape(low_pass(noise(n, rng), 1200), envelope(n, 0.002, 0.05)),
                             scale(shape(low_pass(noise(n, rng), 500), envelope(n, 0.02, 0.08)), 0.6)))

    n = samples(0.12)
    write("hit_tick", mix(click(rng, 0.01, 5000), scale(shape(tone(n, 1800), envelope(n, 0.001, 0.03)), 0.5)))

    n = samples(0.45)
    write("hurt", mix(shape(low_pass(noise(n, rng), 300), envelope(n, 0.002, 0.05)),
                      scale(shape(tone(n, 230, 140), envelope(n, 0.03, 0.15)), 0.7),
                      scale(shape(tone(n, 460, 280), envelope(n, 0.03, 0.1)), 0.2)))

    n = samples(0.5)
    rattle = shape(low_pass(noise(n, rng), 1800), [0.3 * (0.5 + 0.5 * math.sin(i / RATE * 2 * math.pi * 38))
                                                   * math.exp(-i / (0.25 * RATE)) for i in range(n)])
    write("reload", mix(rattle, delay(click(rng, 0.02, 1500), 0.28), delay(click(rng, 0.02, 2500), 0.42)))

    write("empty_click", mix(click(rng, 0.015, 2000), delay(scale(click(rng, 0.01, 4000), 0.5), 0.02)))

    n = samples(0.16)
    write("footstep", mix(shape(low_pass(noise(n, rng), 250), envelope(n, 0.01, 0.04)),
                          scale(shape(low_pass(noise(n, rng), 1500), envelope(n, 0.005, 0.02)), 0.2)))

    n = samples(0.25)
    write("knife_swish", shape(high_pass(low_pass(noise(n, rng), 3000), 600),
                               [math.sin(math.pi * i / n) ** 2 for i in range(n)]))


if __name__ == "__main__":
    main()
