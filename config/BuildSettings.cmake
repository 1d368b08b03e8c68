# The build settings of the game: advert unit identifiers, the video service's game
# identifier and the two web pages. Placeholders of the right form; a release sets real ones
# with -D on the cmake command line.
set(PAINTBALL_LEFT_BANNER_UNIT "ca-app-pub-0000000000000000/0000000001" CACHE STRING "Left banner ad unit")
set(PAINTBALL_RIGHT_BANNER_UNIT "ca-app-pub-0000000000000000/0000000002" CACHE STRING "Right banner ad unit")
set(PAINTBALL_INTERSTITIAL_UNIT "ca-app-pub-0000000000000000/0000000003" CACHE STRING "Interstitial ad unit")
set(PAINTBALL_VIDEO_GAME_ID "1000000" CACHE STRING "Video ad service game identifier (7 digits)")
set(PAINTBALL_STORE_PAGE_URL "https://example.com/paintball/store" CACHE STRING "Store page address")
set(PAINTBALL_PRIVACY_POLICY_URL "https://example.com/paintball/privacy" CACHE STRING "Privacy policy address")

foreach(unit PAINTBALL_LEFT_BANNER_UNIT PAINTBALL_RIGHT_BANNER_UNIT PAINTBALL_INTERSTITIAL_UNIT)
  if(NOT "${${unit}}" MATCHES "^ca-app-pub-[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]/[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
    message(FATAL_ERROR "${unit} must look like ca-app-pub-<16 digits>/<10 digits>, not '${${unit}}'")
  endif()
endforeach()
if(NOT PAINTBALL_VIDEO_GAME_ID MATCHES "^[0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
  message(FATAL_ERROR "PAINTBALL_VIDEO_GAME_ID must be 7 digits, not '${PAINTBALL_VIDEO_GAME_ID}'")
endif()
foreach(url PAINTBALL_STORE_PAGE_URL PAINTBALL_PRIVACY_POLICY_URL)
  if(NOT "${${url}}" MATCHES "^https?://[^ ]+$")
    message(FATAL_ERROR "${url} must be an http or https address, not '${${url}}'")
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${PROJECT_BINARY_DIR}/generated/config/build_settings.h @ONLY)
