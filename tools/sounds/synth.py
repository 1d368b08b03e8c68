"""The building blocks of the generated sound effects (make_player_sounds.py,
make_npc_sounds.py): 22050 Hz mono sample lists made from noise, tones and simple filters,
written as 16-bit WAV files under assets/sounds/."""

import io
import math
import struct
import sys
import wave
from pathlib import Path

# The tools folder holds the writer all the tools share.
sys.path.insert(0, str(Path(__file__).absolute().parents[1]))
from tool_files import replace_file  # noqa: E402

RATE = 22050
OUT = Path(__file__).absolute().parents[2] / "assets" / "sounds"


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


def resonator(xs, centre, width):
    """A two-pole band-pass: a formant of a voice around `centre` hertz."""
    r = math.exp(-math.pi * width / RATE)
    c = 2 * r * math.cos(2 * math.pi * centre / RATE)
    y1 = y2 = 0.0
    out = []
    for x in xs:
        y = (1 - r) * x + c * y1 - r * r * y2
        out.append(y)
        y2, y1 = y1, y
    return out


def envelope(n, attack, decay):
    """Rises over `attack` seconds, then falls exponentially with time constant `decay`."""
    a = max(1, samples(attack))
    return [(i / a) if i < a else math.exp(-(i - a) / (decay * RATE)) for i in range(n)]


def tone(n, f0, f1=None):
    """A sine sweeping from f0 to f1 hertz over n samples."""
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
    """Scaled so the loudest sample is `peak` of full scale (no sound clips)."""
    top = max(abs(x) for x in xs) or 1.0
    return [x / top * peak for x in xs]


def write_wav(name, xs):
    """assets/sounds/NAME.wav: 16-bit mono at RATE, each sample clamped to full scale."""
    data = io.BytesIO()
    with wave.open(data, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, x)) * 32767)) for x in xs))
    replace_file(OUT / f"{name}.wav", data.getvalue())
