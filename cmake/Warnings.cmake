# Strict warnings for the project's own targets (not for third-party headers).
# The fuzz build uses another compiler for its instrumentation only; its warnings are shown
# there but do not stop it.
function(paintball_warnings target)
  if(PAINTBALL_FUZZ)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  endif()
endfunction()
