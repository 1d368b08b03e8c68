#!/usr/bin/env bash
# The log of a person's game, started in the window (under Xvfb): one file per start in
# $XDG_STATE_HOME/paintball, each line after its time, the first naming the version, the
# latest five starts kept; saved progress in $XDG_DATA_HOME/paintball. With --data-dir the log
# is paintball.log in that folder. Skipped (77) without xvfb-run.
#   window_log.sh PROGRAM VERSION
set -euo pipefail
program=$1 version=$2
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed: skipped"; exit 77; }
work=$(mktemp -d /tmp/paintball-window-log.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "window_log: $*" >&2; exit 1; }
start() {
  env HOME="$work/home" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" \
    xvfb-run -a -s "-screen 0 1280x720x24" "$program" --screenshot "$work/menu.png" --after 0 "$@" \
    >"$work/out.txt" 2>&1 || { cat "$work/out.txt"; fail "the game did not start in the window"; }
}

logs=$work/state/paintball
for n in 1 2 3 4 5 6; do
  start
  [ "$n" = 1 ] && first=$(ls "$logs")
  sleep 0.01
done
count=$(ls "$logs" | grep -c '^paintball-.*\.log$' || true)
[ "$count" = 5 ] || fail "$count log files kept after 6 starts, not 5: $(ls "$logs")"
ls "$logs" | grep -qx "$first" && fail "the oldest log ($first) was kept"
newest=$logs/$(ls "$logs" | sort | tail -1)
head -1 "$newest" | grep -Eq "^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} paintball $version, launch 1" \
  || fail "the first line does not name the version: $(head -1 "$newest")"
grep -Evq "^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} " "$newest" \
  && fail "a line has no time: $(grep -Ev '^[0-9]{4}-' "$newest" | head -1)"
[ -f "$work/data/paintball/progress.db" ] || fail "saved progress is not in \$XDG_DATA_HOME/paintball"
[ -e "$work/data/paintball/paintball.log" ] && fail "the log is still written beside the saved progress"

start --data-dir "$work/mine"
[ -f "$work/mine/paintball.log" ] || fail "with --data-dir the log is not paintball.log in that folder"
[ "$(ls "$logs" | grep -c '^paintball-')" = 5 ] || fail "a --data-dir start wrote to the state folder"
echo "window_log: ok"
