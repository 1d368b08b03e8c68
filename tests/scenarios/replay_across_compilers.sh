#!/usr/bin/env bash
# A recording made by one compiler's build replays, every checksum, on another compiler's
# build of the same code (the game's random draws happen in one order everywhere, the
# elementary functions are musl's in every build), both ways. The web tests run it with the
# native program and the WebAssembly runner under node.
#   replay_across_compilers.sh PAINTBALL OTHER_PAINTBALL WORK_DIR
# Exits 77 (skipped) when the other build is not there: scripts/replay-across-compilers builds
# it with clang (the `clang` preset) and runs this test.
set -euo pipefail
this=$1 other=$2 work=$3
for program in "$this" "$other"; do
  if [ ! -x "$program" ]; then
    echo "skipped: no build at $program (scripts/replay-across-compilers makes the clang one)"
    exit 77
  fi
done
rm -rf "$work"
mkdir -p "$work"
# Two matches of the bot: the enemies shoot, hit and miss for well over a minute of play.
record_and_replay() {
  local recorder=$1 player=$2 name=$3
  local code=0
  "$recorder" --headless --autoplay --matches 2 --seed 3 --record "$work/$name.txt" > "$work/$name.record.log" 2>&1 || code=$?
  if [ "$code" -ne 0 ] && [ "$code" -ne 1 ]; then
    echo "recording with $recorder ended with $code:"; cat "$work/$name.record.log"; exit 1
  fi
  local count
  count=$(grep -c '^expect checksum ' "$work/$name.txt")
  if [ "$count" -lt 30 ]; then
    echo "the recording $name.txt holds $count checksums; two matches hold more"; exit 1
  fi
  if ! "$player" --headless --script "$work/$name.txt" > "$work/$name.replay.log" 2> /dev/null ||
     ! grep -Eq "(^|[^0-9])$count passed, 0 failed" "$work/$name.replay.log"; then
    echo "the recording made by $recorder did not replay on $player:"; tail -3 "$work/$name.replay.log"; exit 1
  fi
  echo "$name: $count checksums made by $recorder replayed on $player"
}
record_and_replay "$this" "$other" this_to_other
record_and_replay "$other" "$this" other_to_this
