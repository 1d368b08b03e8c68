# Checks the one-way rules between folders by their #include lines:
#   cmake -DSOURCE=DIR -P folder_rules.cmake
# Each row is a folder and the folders its files may include besides its own. A file belongs
# to the longest row its path starts with (scenario/commands/ before scenario/); an include
# names the longest row its path starts with. `platform` stands for every platform folder.
# A breach names the file and the line.
cmake_minimum_required(VERSION 3.25)
set(models platform/store platform/scene_io platform/physics platform/render platform/audio
           platform/animation platform/input platform/ad_services)
set(rows
  "platform/musl_math|"
  "platform/engine|"
  "platform/store|platform/engine"
  "platform/scene_io|platform/engine"
  "platform/physics|platform/engine"
  "platform/render|platform/engine"
  "platform/audio|platform/engine"
  "platform/animation|platform/engine"
  "platform/input|platform/engine"
  "platform/ad_services|platform/engine"
  "platform/ui|platform/engine,platform/input"
  "platform/kit_hooks|platform/engine"
  "platform/decal_kit|platform/engine,platform/render"
  "platform/touch_kit|platform/engine,platform/input,platform/ui,platform/kit_hooks"
  "platform/shooter_kit|platform/engine,models,platform/ui,platform/kit_hooks,platform/touch_kit,platform/decal_kit"
  "names|"
  "config|"
  "game/common|names,platform"
  "game/settings|names,platform,game/common"
  "game/ads|names,config,platform,game/common"
  "game/shop|names,config,platform,game/common,game/ads"
  "game/paint|names,config,platform,game/common,game/ads,game/shop"
  "game/flow|names,config,platform,game/common,game/ads,game/shop"
  "game/match|names,config,platform,game/common,game/ads,game/shop"
  "game/arena|names,config,platform,game/common,game/ads,game/shop,game/match"
  "game/shooter|names,config,platform,game/common,game/ads,game/shop,game/paint,game/match,game/arena"
  "frontend|platform"
  "session|names,config,platform"
  "scenario|session,platform"
  "replay|scenario,session,platform"
  "bot|names,session,platform"
  "scenario/commands|scenario,replay,bot,session,platform"
  "app|names,config,platform,game,frontend,session,scenario,replay,bot,scenario/commands"
)

set(folders "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "\\|.*" "" folder "${row}")
  list(APPEND folders "${folder}")
endforeach()

# The longest row folder `path` starts with, or "" (in `out`).
function(row_of path out)
  set(best "")
  string(LENGTH "${best}" best_length)
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" length)
    string(SUBSTRING "${path}/" 0 ${length} head)
    if(head STREQUAL folder AND length GREATER best_length)
      string(SUBSTRING "${path}/" ${length} 1 next)
      if(next STREQUAL "/")
        set(best "${folder}")
        set(best_length ${length})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(breaches "")
set(missing "")
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 folder)
  list(LENGTH parts n)
  set(allowed "${folder}")
  if(n GREATER 1)
    list(GET parts 1 list)
    string(REPLACE "," ";" list "${list}")
    foreach(a IN LISTS list)
      if(a STREQUAL "platform")
        foreach(f IN LISTS folders)
          if(f MATCHES "^platform/")
            list(APPEND allowed "${f}")
          endif()
        endforeach()
      elseif(a STREQUAL "models")
        list(APPEND allowed ${models})
      elseif(a STREQUAL "game")
        foreach(f IN LISTS folders)
          if(f MATCHES "^game/")
            list(APPEND allowed "${f}")
          endif()
        endforeach()
      else()
        list(APPEND allowed "${a}")
      endif()
    endforeach()
  endif()
  if(NOT folder STREQUAL "config" AND NOT IS_DIRECTORY "${SOURCE}/${folder}")
    list(APPEND missing "${folder}")
    continue()
  endif()
  file(GLOB_RECURSE files "${SOURCE}/${folder}/*.h" "${SOURCE}/${folder}/*.cpp")
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel "${SOURCE}" "${f}")
    get_filename_component(dir "${rel}" DIRECTORY)
    row_of("${dir}" owner)
    if(NOT owner STREQUAL folder)
      continue()  # checked under its own, longer row
    endif()
    file(STRINGS "${f}" lines REGEX "^#include \"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" target "${line}")
      get_filename_component(target_dir "${target}" DIRECTORY)
      row_of("${target_dir}" named)
      if(named STREQUAL "")
        if(target_dir STREQUAL "")
          continue()  # a file beside it or a generated one
        endif()
        list(APPEND breaches "${rel}: ${line} (a folder the rules do not name)")
      elseif(NOT named IN_LIST allowed)
        list(APPEND breaches "${rel}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(missing)
  message(FATAL_ERROR "folders the rules name are missing: ${missing}")
endif()
if(breaches)
  list(JOIN breaches "\n  " text)
  message(FATAL_ERROR "includes against the direction of the folders:\n  ${text}")
endif()
list(LENGTH rows row_count)
message(STATUS "every folder includes only the folders below it (${row_count} rows)")
