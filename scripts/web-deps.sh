# The libraries of the WebAssembly build (sourced by scripts/web, not run): Bullet, SQLite and
# SDL2 compiled with emscripten from Debian's source packages, and the header-only libraries
# copied from their Debian packages, all into build/web/deps/prefix. Each library is built
# once; a stamp file marks it done. apt-get reads a sources list and package lists of the
# build's own (build/web/deps/apt), never the machine's.

WEB_DEPS=${WEB_DEPS:-$PWD/build/web/deps}
WEB_PREFIX=$WEB_DEPS/prefix

# The versions Debian 12 ships as -dev packages: the native build links these same sources.
BULLET_SOURCE=bullet=3.24+dfsg-2
SQLITE_SOURCE=sqlite3=3.40.1-2+deb12u2
SDL2_SOURCE=libsdl2=2.26.5+dfsg-1

web_apt() {
  local apt=$WEB_DEPS/apt
  "$@" -o Dir::Etc::sourcelist="$apt/sources.list" -o Dir::Etc::sourceparts="$apt/sources.list.d" \
       -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" \
       -o APT::Get::List-Cleanup=0
}

# fetch_source PACKAGE=VERSION: the unpacked source tree (Debian's patches applied) under
# $WEB_DEPS/src; prints its folder.
fetch_source() {
  local wanted=$1 apt=$WEB_DEPS/apt
  local name=${wanted%%=*} version=${wanted#*=}
  local upstream=${version%-*}; upstream=${upstream#*:}
  local dir=$WEB_DEPS/src/$name-$upstream
  if [ ! -d "$dir" ]; then
    if [ ! -f "$apt/lists/.updated" ]; then
      mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
      cat > "$apt/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
      web_apt apt-get -q update >&2 || return 1
      touch "$apt/lists/.updated"
    fi
    mkdir -p "$WEB_DEPS/src"
    (cd "$WEB_DEPS/src" && web_apt apt-get -q source --download-only "$wanted" >&2 &&
       dpkg-source --no-check -x "${name}_${version#*:}.dsc" "$name-$upstream" >&2) || return 1
  fi
  echo "$dir"
}

# The header-only libraries: their Debian packages' include folders, copied so that the
# emscripten compiler never sees the machine's own /usr/include.
web_headers() {
  local inc=$WEB_PREFIX/include
  [ -f "$WEB_PREFIX/.headers" ] && return 0
  mkdir -p "$inc/stb"
  cp -r /usr/include/nlohmann /usr/include/glm /usr/include/CLI "$inc/"
  cp /usr/include/stb/*.h "$inc/stb/"
  mkdir -p "$WEB_PREFIX/lib/pkgconfig"
  # The sources include <stb/...>, as from the machine's /usr/include.
  cat > "$WEB_PREFIX/lib/pkgconfig/stb.pc" <<EOF
prefix=$WEB_PREFIX
includedir=\${prefix}/include/stb

Name: stb
Description: single-file image and font libraries (headers from Debian's libstb-dev)
Version: 0.0
Cflags: -I\${includedir} -I\${prefix}/include
EOF
  touch "$WEB_PREFIX/.headers"
}

web_bullet() {
  [ -f "$WEB_PREFIX/.bullet" ] && return 0
  local src; src=$(fetch_source "$BULLET_SOURCE") || return 1
  # Single precision, like Debian's libbullet-dev that the native build links.
  emcmake cmake -S "$src" -B "$WEB_DEPS/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
    -DINSTALL_CMAKE_FILES=OFF >/dev/null
  cmake --build "$WEB_DEPS/build/bullet" -j"$WEB_JOBS" --target install >/dev/null
  touch "$WEB_PREFIX/.bullet"
}

# SQLite: the amalgamation is generated from the source tree by its own native tools (tclsh),
# then compiled once for WebAssembly. Threads and extension loading are left out: the game
# opens its store from one thread.
web_sqlite() {
  [ -f "$WEB_PREFIX/.sqlite" ] && return 0
  local src; src=$(fetch_source "$SQLITE_SOURCE") || return 1
  local build=$WEB_DEPS/build/sqlite
  mkdir -p "$build" "$WEB_PREFIX/lib/pkgconfig"
  if [ ! -f "$build/sqlite3.c" ]; then
    (cd "$build" && "$src/configure" --disable-tcl >/dev/null && make -j"$WEB_JOBS" sqlite3.c >/dev/null) || return 1
  fi
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$build/sqlite3.c" -o "$build/sqlite3.o"
  emar rcs "$WEB_PREFIX/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$WEB_PREFIX/include/"
  touch "$WEB_PREFIX/.sqlite"
}

web_sdl2() {
  [ -f "$WEB_PREFIX/.sdl2" ] && return 0
  local src; src=$(fetch_source "$SDL2_SOURCE") || return 1
  emcmake cmake -S "$src" -B "$WEB_DEPS/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF >/dev/null
  cmake --build "$WEB_DEPS/build/sdl2" -j"$WEB_JOBS" --target install >/dev/null
  touch "$WEB_PREFIX/.sdl2"
}
