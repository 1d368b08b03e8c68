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
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).absolute().parent))

from synth import RATE, delay, envelope, high_pass, low_pass, mix, noise, normalise, samples, scale, shape, tone, write_wav


def write(name, xs):
    write_wav(name, normalise(xs))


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
