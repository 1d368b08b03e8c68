#!/usr/bin/env bash
# Every C++ file of ours is in .clang-format's style (scripts/tidy --fix-format rewrites them).
# Skipped (77) where clang-format or the git checkout is missing.
set -euo pipefail
cd "${1:?the source folder}"
command -v clang-format >/dev/null && [ -d .git ] || exit 77
sources=(platform game names session scenario replay bot app frontend)
git ls-files -z -- $(printf '%s/*.cpp %s/*.h ' "${sources[@]}" "${sources[@]}") \
    'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' ':!platform/musl_math' |
  xargs -0 clang-format --dry-run -Werror
