#!/usr/bin/env bash
# Plays the demo from an installed copy of the game that cannot reach the source tree.
#   installed_copy.sh install BUILD_DIR SOURCE_DIR   cmake --install into a temporary prefix
#   installed_copy.sh tgz BUILD_DIR SOURCE_DIR       the .tar.gz CPack makes, unpacked
#   installed_copy.sh deb BUILD_DIR SOURCE_DIR       the .deb, unpacked with dpkg-deb -x; its
#                                                    desktop entry, metainfo and lintian checked
# The copy is moved after it is made (so no path known at build time leads to it) and run from
# a working folder elsewhere with a fresh home. Where the kernel allows a private mount
# namespace, the source tree is covered by an empty folder while the game runs, so it truly
# cannot be read; elsewhere PAINTBALL_NO_SOURCE_TREE leaves it out of the lookup.
set -euo pipefail
mode=$1 build=$(realpath "$2") source=$(realpath "$3")
work=$(mktemp -d /tmp/paintball-installed.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "installed_copy $mode: $*" >&2; exit 1; }

made=$work/made
case $mode in
  install)
    cmake --install "$build" --prefix "$made" >/dev/null
    ;;
  tgz|deb)
    generator=$([ "$mode" = tgz ] && echo TGZ || echo DEB)
    (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G "$generator" -B "$work/packages" >/dev/null) \
      || fail "cpack -G $generator failed"
    package=$(ls "$work"/packages/*."$([ "$mode" = tgz ] && echo tar.gz || echo deb)")
    echo "package: $(basename "$package") $(stat -c %s "$package") bytes"
    mkdir -p "$made"
    if [ "$mode" = tgz ]; then
      tar -xzf "$package" -C "$made" --strip-components=1
    else
      dpkg-deb -x "$package" "$made"
      made=$made/usr
    fi
    ;;
  *) fail "unknown mode" ;;
esac

# Where things are installed.
for f in bin/paintball share/paintball/scenes/Menu.json share/paintball/assets/fonts/DejaVuSans.ttf \
         share/paintball/assets/fonts/DejaVuSans.LICENSE share/paintball/scenarios/demo.txt \
         share/applications/com.example.Paintball.desktop share/metainfo/com.example.Paintball.metainfo.xml \
         share/icons/hicolor/16x16/apps/com.example.Paintball.png share/icons/hicolor/512x512/apps/com.example.Paintball.png \
         share/icons/hicolor/scalable/apps/com.example.Paintball.svg share/man/man6/paintball.6.gz \
         share/doc/paintball/copyright; do
  [ -f "$made/$f" ] || fail "$f is not installed"
done
# The game is the only program: no test, benchmark or fuzz target comes along.
programs=$(cd "$made" && find . -type f -perm -u+x | sort | tr '\n' ' ')
[ "$programs" = "./bin/paintball " ] || fail "programs installed besides the game: $programs"
echo "installed size: $(du -sk "$made" | cut -f1) KiB"

moved=$work/moved
mv "$made" "$moved"
mkdir -p "$work/elsewhere" "$work/home"
run() {
  local env=(env -u PAINTBALL_CONTENT -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$work/home")
  if unshare -rm true 2>/dev/null; then
    "${env[@]}" unshare -rm sh -c 'mount -t tmpfs none "$1" && [ ! -e "$1/scenes" ] && cd "$2" && shift 2 && exec "$@"' sh \
      "$source" "$work/elsewhere" "$@"
  else
    (cd "$work/elsewhere" && "${env[@]}" PAINTBALL_NO_SOURCE_TREE=1 "$@")
  fi
}

"$moved/bin/paintball" --version | grep -qx "paintball [0-9]*\.[0-9]*\.[0-9]*" || fail "--version does not print the version"
output=$(run "$moved/bin/paintball" --headless 2>&1) || { echo "$output" | tail -20; fail "the demo failed"; }
echo "$output" | grep -q "content folder $moved/share/paintball" || { echo "$output" | head -5; fail "the content was not read from the copy"; }
echo "$output" | grep -q "^demo: " || fail "the demo printed no summary"
echo "$output" | grep "^demo: "

if [ "$mode" = install ]; then
  # The program alone, with no content anywhere it looks: one line naming every place, exit 1.
  mkdir -p "$work/lonely/bin"
  cp "$moved/bin/paintball" "$work/lonely/bin/"
  set +e
  message=$(run "$work/lonely/bin/paintball" --headless 2>&1)
  code=$?
  set -e
  [ "$code" = 1 ] || fail "without content the exit code is $code, not 1"
  [ "$(echo "$message" | wc -l)" = 1 ] || fail "without content more than one line: $message"
  for place in "$work/lonely/share/paintball (beside the program)" "(install folder)"; do
    echo "$message" | grep -qF "$place" || fail "the message does not name $place: $message"
  done
  echo "$message"
fi

if [ "$mode" = deb ]; then
  desktop-file-validate "$moved/share/applications/com.example.Paintball.desktop" || fail "the desktop entry is not valid"
  appstreamcli validate --no-net "$moved/share/metainfo/com.example.Paintball.metainfo.xml" >/dev/null \
    || fail "the metainfo is not valid"
  lintian_out=$(lintian --tag-display-limit 0 "$package" 2>&1 || true)
  echo "$lintian_out"
  if echo "$lintian_out" | grep -q "^E: "; then fail "lintian reports errors"; fi
fi
echo "installed_copy $mode: ok"
