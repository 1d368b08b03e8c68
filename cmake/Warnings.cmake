# Strict warnings for the project's own targets (not for third-party headers). Warnings stop
# the build when PAINTBALL_WERROR is on: the presets CI and releases build with turn it on; a
# build configured by hand (a newer compiler, say) warns and goes on.
# The fuzz build uses another compiler for its instrumentation only; its warnings are shown
# there but do not stop it.
option(PAINTBALL_WERROR "Treat the project's warnings as errors" OFF)

function(paintball_warnings target)
  if(PAINTBALL_FUZZ)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Woverloaded-virtual -Wnon-virtual-dtor
                         # A value that may not fit where it goes (float to int, 64 to 32 bits)
                         # is converted in writing; signedness alone is not reported.
                         -Wconversion -Wno-sign-conversion)
  if(PAINTBALL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
