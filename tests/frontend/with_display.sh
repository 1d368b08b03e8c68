#!/usr/bin/env bash
# Runs a program that needs a display: under a private Xvfb server when xvfb-run is there
# (with Mesa's software renderer), else on the display of the session; the program itself
# falls back to SDL's offscreen driver and exits 77 (skipped) when no window can be opened.
set -u
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
fi
exec "$@"
