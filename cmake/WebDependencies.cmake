# The WebAssembly build (the `web` preset, emscripten): every library comes from
# build/web/deps/prefix, compiled there from Debian's source packages or copied from Debian's
# header-only packages by scripts/web (nothing is downloaded at build time, no emscripten port).
set(PAINTBALL_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web/deps/prefix" CACHE PATH
    "The libraries of the WebAssembly build (scripts/web builds them)")
foreach(stamp headers sqlite bullet)
  if(NOT EXISTS "${PAINTBALL_WEB_PREFIX}/.${stamp}")
    message(FATAL_ERROR "The WebAssembly libraries are not built in ${PAINTBALL_WEB_PREFIX} "
                        "(missing: ${stamp}); run scripts/web build")
  endif()
endforeach()

# Libraries are looked for in the prefix as in the emscripten system root (the .pc files name
# their folder in full).
list(APPEND CMAKE_FIND_ROOT_PATH "${PAINTBALL_WEB_PREFIX}")
# pkg-config reads the prefix's own .pc files (bullet, stb, sdl2), never the machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${PAINTBALL_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

function(paintball_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} INTERFACE "${PAINTBALL_WEB_PREFIX}/include")
  if(ARGN)
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()
paintball_web_library(nlohmann_json::nlohmann_json)
paintball_web_library(glm::glm)
paintball_web_library(CLI11::CLI11)
paintball_web_library(SQLite::SQLite3 "${PAINTBALL_WEB_PREFIX}/lib/libsqlite3.a")
