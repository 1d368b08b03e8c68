#!/usr/bin/env bash
# The elementary functions' digests (math_digest) of two builds are the same, line by line.
#   same_digest.sh NATIVE_DIGEST COMMAND... (the other build's math_digest, e.g. node FILE.js)
# Exits 77 (skipped) when the native program is not built.
set -euo pipefail
native=$1; shift
if [ ! -x "$native" ]; then
  echo "skipped: no native math_digest at $native (cmake --build --preset default builds it)"
  exit 77
fi
expected=$("$native")
found=$("$@")
if [ "$expected" != "$found" ]; then
  echo "the two builds' elementary functions differ (function, arguments, digest):"
  diff <(echo "$expected") <(echo "$found") || true
  exit 1
fi
echo "$(wc -l <<<"$expected") functions give the same bits in both builds"
