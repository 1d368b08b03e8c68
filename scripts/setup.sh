# Shared set-up for scripts/play and scripts/test (sourced, not run): makes sure the Debian
# packages the build needs are installed, then configures and builds one CMake preset.

PACKAGES=(
  g++ cmake ninja-build pkg-config git
  libsqlite3-dev nlohmann-json3-dev libglm-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev libsdl2-dev libepoxy-dev libgles-dev libstb-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri python3
  clang libclang-rt-14-dev clang-format  # clang-format: the style check (tests/format_check.sh)
  desktop-file-utils appstream lintian dpkg-dev file  # tests/install: the packages and their checks
  espeak-ng sox  # tools/sounds: the spoken lines (assets are committed; only rerunning the script needs them)
)

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

# build PRESET: configures (once) and builds with every core.
build_preset() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$(nproc)"
}
