#!/usr/bin/env bash
# The program and the shared libraries it loads take no inexact elementary function from
# glibc's libm: each one either is exact by IEEE 754 (sqrt, floor, fmod, ...: the same bits in
# every C library) or is defined in the program (platform/musl_math), where the dynamic linker
# binds the shared Bullet libraries' calls too. Checked on the symbol tables, then on the
# bindings the dynamic linker makes.
#   one_implementation.sh PAINTBALL
set -euo pipefail
program=$1
libm=$(ldd "$program" | awk '$1 ~ /^libm\.so/ {print $3}')
[ -n "$libm" ] || { echo "ldd names no libm for $program"; exit 1; }
exact=" sqrt floor ceil trunc round lround llround lrint llrint rint nearbyint fmod remainder remquo
  frexp ldexp scalbn scalbln modf fabs copysign fmin fmax fdim ilogb logb nextafter "
is_exact() { local name=${1%f}; [[ "$exact" == *" $1 "* || "$exact" == *" $name "* ]]; }

libm_names=$(nm -D --defined-only "$libm" | awk '{print $3}' | sed 's/@.*//' | sort -u)
ours=$(nm -D --defined-only "$program" | awk '{print $3}' | sort -u)
objects=("$program" $(ldd "$program" | awk '$3 ~ /lib(Bullet|LinearMath)/ {print $3}'))
[ "${#objects[@]}" -ge 3 ] || { echo "ldd names no Bullet library for $program"; exit 1; }
faults=0
checked=0
for object in "${objects[@]}"; do
  for name in $(nm -D --undefined-only "$object" | awk '{print $2}' | sed 's/@.*//' | sort -u | comm -12 - <(echo "$libm_names")); do
    checked=$((checked + 1))
    is_exact "$name" && continue
    if [ "$object" != "$program" ] && grep -qx "$name" <<<"$ours"; then
      continue
    fi
    echo "$(basename "$object") takes $name from glibc's libm"
    faults=$((faults + 1))
  done
done

# The bindings as the dynamic linker makes them, every one at start (LD_BIND_NOW).
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
LD_BIND_NOW=1 LD_DEBUG=bindings LD_DEBUG_OUTPUT="$log/ld" "$program" --help >/dev/null 2>&1 || true
bound=$(cat "$log"/ld.* | grep -E 'binding file .*lib(Bullet|LinearMath)' | grep -E "to [^ ]*$(basename "$libm") " |
        sed -E "s/.*symbol \`([^']*)'.*/\1/" | sort -u || true)
for name in $bound; do
  is_exact "$name" && continue
  echo "the dynamic linker binds Bullet's $name to glibc's libm"
  faults=$((faults + 1))
done
ours_bound=$(cat "$log"/ld.* | grep -E 'binding file .*lib(Bullet|LinearMath)' | grep -Ec "to [^ ]*$(basename "$program") .*symbol \`(sin|cos|acos|asin|atan2|pow)f?'" || true)
if [ "$ours_bound" -eq 0 ]; then
  echo "the dynamic linker binds none of Bullet's sinf, cosf, acosf, asinf, atan2f, powf to the program"
  faults=$((faults + 1))
fi
[ "$faults" -eq 0 ] || exit 1
echo "$checked libm imports checked: exact or the program's own; $ours_bound of Bullet's calls bound to the program"
