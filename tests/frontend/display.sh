# Sourced by the window tests: software GL, silent audio, and `run`, the command prefix that
# gives the program a display — a private Xvfb server when xvfb-run is there, else the session's
# own display. Exits 77 (skipped) when no display server can be had.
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
