#!/usr/bin/env bash
# Pictures of the game in its window: the main menu after a second, and a paused match
# played by a scenario; each must have the window's size and not be blank.
#   screenshot_test.sh PAINTBALL PNG_CHECK SOURCE_DIR WORK_DIR
# Exits 77 (skipped) when no display server can be had: neither xvfb-run nor a display.
set -euo pipefail
game=$1 check=$2 source=$3 work=$4
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
if command -v xvfb-run >/dev/null 2>&1; then
  run=(xvfb-run -a -s "-screen 0 1280x720x24")
elif [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  run=()
else
  echo "skipped: no display server (xvfb-run is not installed and neither DISPLAY nor WAYLAND_DISPLAY is set)"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work/menu-data" "$work/match-data"
cd "$work"
"${run[@]}" "$game" --width 1280 --height 720 --data-dir "$work/menu-data" --screenshot "$work/main_menu.png" --after 1
"${run[@]}" "$game" --width 1280 --height 720 --data-dir "$work/match-data" --script "$source/paused_match.txt"
"$check" "$work/main_menu.png" 1280 720
"$check" "$work/paused_match.png" 1280 720
