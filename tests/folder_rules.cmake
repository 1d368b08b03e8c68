# Checks the one-way rules between folders by their #include lines:
#   cmake -DSOURCE=DIR -P folder_rules.cmake
# Each rule is a folder and the folders its files may not include; a breach names the file
# and the line.
set(rules
  "platform|app,frontend,common,ads,match,flow,shop,arena,shooter,paint"
  "frontend|app,common,ads,match,flow,shop,arena,shooter,paint"
  "common|app,frontend,ads,match,flow,shop,arena,shooter,paint"
  "ads|app,frontend,match,flow,shop,arena"
  "shop|app,frontend,match,flow,arena"
  "flow|app,frontend,match,arena"
  "match|app,frontend,arena"
  "arena|app,frontend"
  "shooter|app,frontend"
)
set(breaches "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 banned)
  string(REPLACE "," "|" banned "${banned}")
  file(GLOB_RECURSE files "${SOURCE}/${folder}/*.h" "${SOURCE}/${folder}/*.cpp")
  foreach(f IN LISTS files)
    file(STRINGS "${f}" lines REGEX "^#include \"(${banned})/")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH rel "${SOURCE}" "${f}")
      list(APPEND breaches "${rel}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(breaches)
  list(JOIN breaches "\n  " text)
  message(FATAL_ERROR "includes against the direction of the folders:\n  ${text}")
endif()
message(STATUS "every folder includes only the folders below it")
