#!/usr/bin/env python3
"""Writes the NPCs' sound effects under assets/sounds/ as 16-bit mono WAV files at 22050 Hz:

  npc_marker    an NPC's marker going off: a lower, duller pop than the player's own
  npc_hurt      an NPC hit by paint: a short voiced "oof" (a falling buzz through two formants)
  npc_defeated  an NPC out of the game: a longer falling "aww"

Made from noise bursts and band-shaped tones with a fixed random seed, so every run writes the
same files; peaks are kept at 0.8 of full scale. Run: python3 tools/sounds/make_npc_sounds.py"""

import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).absolute().parent))

from synth import RATE, low_pass, normalise, resonator, samples, write_wav as write


def marker(rng):
    n = samples(0.22)
    burst = [rng.uniform(-1, 1) * math.exp(-i / (0.018 * RATE)) for i in range(n)]
    body = low_pass(burst, 1400)
    thump = [0.6 * math.sin(2 * math.pi * 140 * i / RATE) * math.exp(-i / (0.03 * RATE)) for i in range(n)]
    return normalise([b + t for b, t in zip(body, thump)], 0.7)


def voice(seconds, f0, f1, formants, rng, breath=0.15):
    """A buzz falling from f0 to f1 hertz, shaped by (centre, width) formants."""
    n = samples(seconds)
    phase, buzz = 0.0, []
    for i in range(n):
        t = i / n
        phase += 2 * math.pi * (f0 + (f1 - f0) * t) / RATE
        saw = 2 * (phase / (2 * math.pi) % 1.0) - 1
        buzz.append(saw + breath * rng.uniform(-1, 1))
    shaped = [0.0] * n
    for centre, width in formants:
        for i, y in enumerate(resonator(buzz, centre, width)):
            shaped[i] += y
    env = [min(1.0, i / samples(0.02)) * (1 - i / n) ** 1.5 for i in range(n)]
    return normalise([s * e for s, e in zip(shaped, env)])


def main():
    rng = random.Random(13)
    write("npc_marker", marker(rng))
    write("npc_hurt", voice(0.28, 190, 120, [(600, 120), (1000, 160)], rng))
    write("npc_defeated", voice(0.9, 210, 95, [(750, 130), (1150, 170), (2600, 300)], rng, breath=0.25))


if __name__ == "__main__":
    main()
