#!/usr/bin/env bash
# The bot's attract mode in a window of 800x480 (not the 1280x720 reference), recorded: it
# must play on past the first full-screen advert (closing it with its close button), and the
# recording must replay headless with every checksum - the window's size and the advert's
# close are in it.
#   window_autoplay_test.sh PAINTBALL WORK_DIR
# Exits 77 (skipped) when no display server can be had.
set -euo pipefail
game=$1 work=$2
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
rm -rf "$work"
mkdir -p "$work"
recording="$work/window.txt"
# Ten seconds of play; a bot that stands still under an advert never gets there.
code=0
timeout 150 "${run[@]}" "$game" --width 800 --height 480 --autoplay --record "$recording" \
  --screenshot "$work/window.png" --after 10 > "$work/window.log" 2>&1 || code=$?
if [ "$code" -ne 0 ]; then
  echo "the window's attract mode did not reach 10 s of play (exit $code):"; tail -5 "$work/window.log"; exit 1
fi
for wanted in "screen 800 480" "ads interstitial close" "recording ends"; do
  if ! grep -qx "$wanted" "$recording"; then echo "the recording has no line \"$wanted\""; exit 1; fi
done
count=$(grep -c '^expect checksum ' "$recording")
if [ "$count" -lt 8 ]; then echo "the recording holds $count checksums; 10 s of play hold more"; exit 1; fi
if ! "$game" --headless --script "$recording" > "$work/replay.log" 2>/dev/null ||
   ! grep -Eq "(^|[^0-9])$count passed, 0 failed" "$work/replay.log"; then
  echo "the window's recording did not replay headless:"; tail -3 "$work/replay.log"; exit 1
fi
echo "the window's attract mode closed the advert; $count checksums replayed headless"
