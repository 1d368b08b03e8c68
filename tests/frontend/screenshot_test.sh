#!/usr/bin/env bash
# Pictures of the game in its window: the main menu after a second, and a paused match
# played by a scenario; each must have the window's size and not be blank.
#   screenshot_test.sh PAINTBALL PNG_CHECK SOURCE_DIR WORK_DIR
# Exits 77 (skipped) when no display server can be had: neither xvfb-run nor a display.
set -euo pipefail
game=$1 check=$2 source=$3 work=$4
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
rm -rf "$work"
mkdir -p "$work/menu-data" "$work/match-data"
cd "$work"
"${run[@]}" "$game" --width 1280 --height 720 --data-dir "$work/menu-data" --screenshot "$work/main_menu.png" --after 1
# The script's picture goes to the data folder's screenshots/ (the working folder here).
mkdir -p "$work/match-data/screenshots"
(cd "$work/match-data/screenshots" &&
  "${run[@]}" "$game" --width 1280 --height 720 --data-dir "$work/match-data" --script "$source/paused_match.txt")
"$check" "$work/main_menu.png" 1280 720
"$check" "$work/match-data/screenshots/paused_match.png" 1280 720
# A script may not write its picture outside those folders: refused with one line, nothing written.
printf 'launch\nframes 1\nscreenshot ../escape.png\n' > "$work/escape.txt"
rm -f "$work/../escape.png"
if "${run[@]}" "$game" --width 1280 --height 720 --data-dir "$work/match-data" --script "$work/escape.txt" > "$work/escape.out" 2>&1; then
  echo "a screenshot outside the script's folder and the data folder was taken"; exit 1
fi
grep -q 'screenshot "../escape.png": refused' "$work/escape.out" || { cat "$work/escape.out"; exit 1; }
[ ! -e "$work/../escape.png" ] || { echo "escape.png was written"; exit 1; }
echo "screenshots: done"
