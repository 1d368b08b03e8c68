#!/usr/bin/env bash
# The same frames drawn with a desktop OpenGL 3.3 context and with an OpenGL ES 3.0 one
# (--gles): the main menu, and a view of the first arena with fresh paint on a bunker, at
# full resolution and with the 3D view drawn at half of it. The two pictures of each must
# agree on at least 99.9% of their pixels to within 3 of 255 in every channel (Mesa's
# software renderer rounds a few edges and blends of the two APIs apart; a wrong shader, a
# missing texture or a lost text changes far more).
#   gles_screenshot_test.sh PAINTBALL PNG_COMPARE SOURCE_DIR WORK_DIR
# Exits 77 (skipped) when no display server can be had: neither xvfb-run nor a display.
set -euo pipefail
game=$1 compare=$2 source=$3 work=$4
tolerance=3 share=0.999
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
rm -rf "$work"
mkdir -p "$work"
# Scenario time goes by frames, so both contexts draw the very same moments.
cat > "$work/pictures.txt" <<'SCRIPT'
pref str tutorial "watched"
launch
wait 3.5
screenshot main_menu.png
launch PaintballArea01
wait 1.5
aim Bunker05
tap Fire
wait 0.2
tap Fire
frames 3
screenshot arena.png
SCRIPT
# take NAME FLAGS...: the pictures drawn with FLAGS, into $work/NAME/.
take() {
  local name=$1
  shift
  mkdir -p "$work/$name/screenshots"
  cp "$work/pictures.txt" "$work/$name/pictures.txt"
  (cd "$work/$name" && "${run[@]}" "$game" --width 1280 --height 720 --data-dir "$work/$name/data" "$@" \
     --script "$work/$name/pictures.txt" > "$work/$name/log.txt" 2>&1) || { cat "$work/$name/log.txt"; exit 1; }
}
take gl
take gles --gles
take gl_half --render-scale 0.5
take gles_half --gles --render-scale 0.5
failed=0
for pair in "gl gles" "gl_half gles_half"; do
  set -- $pair
  for picture in main_menu.png arena.png; do
    "$compare" "$work/$1/$picture" "$work/$2/$picture" "$tolerance" "$share" || failed=1
  done
done
[ "$failed" = 0 ] || { echo "the OpenGL ES pictures differ from the desktop OpenGL ones"; exit 1; }
echo "gles screenshots: done"
