#!/usr/bin/env bash
# Takes the pictures of this folder in a virtual display (xvfb-run): screenshots.txt played
# at 1280x720 (here), 800x480 and 540x1170 (in the folders of those names), and the
# first-person views of first_person.txt, the bombs of bombs.txt and the paint on an enemy of
# paint_on_fighters.txt, the fight cues of fight_cues.txt, the mouse player's FIRE icon of
# tutorial_mouse.txt and the High and Low graphics qualities of quality.txt at 1280x720.
#   docs/screenshots/take.sh [PAINTBALL]     default: build/default/app/paintball
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "${1:-$here/../../build/default/app/paintball}")
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
for size in 1280x720 800x480 540x1170; do
  width=${size%x*} height=${size#*x}
  dir=$here
  [ "$size" = 1280x720 ] || dir=$here/$size
  mkdir -p "$dir"
  (cd "$dir" && xvfb-run -a -s "-screen 0 ${width}x${height}x24" \
     "$game" --width "$width" --height "$height" --script "$here/screenshots.txt" | tail -n 1)
done
for script in first_person.txt bombs.txt paint_on_fighters.txt fight_cues.txt tutorial_mouse.txt quality.txt; do
  (cd "$here" && xvfb-run -a -s "-screen 0 1280x720x24" \
     "$game" --width 1280 --height 720 --script "$here/$script" | tail -n 1)
done
