#!/usr/bin/env python3
"""Writes the spoken lines of the arenas under assets/sounds/ as 16-bit mono WAV files at
22050 Hz: the squad's start call, the officer's line of the first level and the bystanders'
chatter. Each line is synthesised with espeak-ng and shaped with sox (a radio band for the
calls, a quieter, farther voice for the chatter), then peak-normalised below full scale.
Beside each sound it writes NAME.txt, the caption the game shows while the line is heard: who
speaks and the words.

Run from anywhere: python3 tools/sounds/arena_voices.py (needs the Debian packages
espeak-ng and sox); with --captions it writes only the captions. The files are committed;
rerun this after changing a line."""

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

# The tools folder holds the writer all the tools share.
sys.path.insert(0, str(Path(__file__).absolute().parents[1]))
from tool_files import replace_file  # noqa: E402

ROOT = Path(__file__).absolute().parents[2]
SOUNDS = ROOT / "assets" / "sounds"

# Who speaks each line, as its caption names them.
SPEAKERS = {"voice_go": "Squad", "voice_officer": "Officer", "talk_bystander_a": "Bystander",
            "talk_bystander_b": "Bystander"}

# name: (text, espeak voice, words per minute, pitch 0..99, sox shaping effects)
RADIO = ["highpass", "300", "lowpass", "3400", "overdrive", "6", "reverb", "10"]
CHATTER = ["lowpass", "2800", "reverb", "30", "vol", "0.6"]
LINES = {
    "voice_go": ("Go, go, go!", "en-us+m3", 190, 40, RADIO),
    "voice_officer": ("Attention, all players. This field is now live. Marshal on the field, "
                      "keep your masks on at all times.", "en-us+m7", 160, 30, RADIO),
    "talk_bystander_a": ("Look at them go! Did you see that shot? Blue team is in trouble. "
                         "I want a turn next.", "en+f3", 150, 60, CHATTER),
    "talk_bystander_b": ("Stay behind the net. That bunker took a lot of paint. "
                         "My money is on the red side.", "en+m2", 145, 45, CHATTER),
}


def render(name, text, voice, speed, pitch, effects, work):
    raw = work / f"{name}_raw.wav"
    subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-w", str(raw), text],
                   check=True)
    shaped = work / f"{name}.wav"
    # Mono, 22050 Hz, 16-bit; shaped, then normalised to -3 dB so nothing clips.
    subprocess.run(["sox", str(raw), "-r", "22050", "-c", "1", "-b", "16", str(shaped), *effects, "norm", "-3"],
                   check=True)
    out = SOUNDS / f"{name}.wav"
    replace_file(out, shaped.read_bytes())
    return out


def write_captions():
    for name, (text, *_rest) in LINES.items():
        out = SOUNDS / f"{name}.txt"
        replace_file(out, f"{SPEAKERS[name]}: {text}\n".encode("utf-8"))
        print(out.relative_to(ROOT))


def main():
    write_captions()
    if "--captions" in sys.argv[1:]:
        return
    for tool in ("espeak-ng", "sox"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: apt-get install espeak-ng sox")
    with tempfile.TemporaryDirectory() as tmp:
        for name, (text, voice, speed, pitch, effects) in LINES.items():
            print(render(name, text, voice, speed, pitch, effects, Path(tmp)).relative_to(ROOT))


if __name__ == "__main__":
    main()
