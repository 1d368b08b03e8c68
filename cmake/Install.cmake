# What `cmake --install` puts where (GNU folder names below the prefix), and the packages
# CPack makes from it: a .deb and a .tar.gz (scripts/package). Only the game is installed:
# tests, benchmarks and fuzz targets stay in the build tree.

set(PAINTBALL_APP_ID "com.example.Paintball")

install(TARGETS paintball RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The content, found by the program at <bin>/../share/paintball.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/scenes ${PROJECT_SOURCE_DIR}/assets
        DESTINATION ${PAINTBALL_INSTALL_CONTENT_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/scenarios/demo.txt DESTINATION ${PAINTBALL_INSTALL_CONTENT_DIR}/scenarios)

# The desktop: menu entry, icons, software-centre description, manual page.
install(FILES ${PROJECT_SOURCE_DIR}/dist/linux/${PAINTBALL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/linux/${PAINTBALL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/dist/icons/${size}x${size}/paintball.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${PAINTBALL_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/dist/icons/scalable/paintball.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${PAINTBALL_APP_ID}.svg)

# The manual page, compressed as Debian keeps them (gzip -n: no time stamp, the same bytes
# from every build).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(paintball_man_page ${PROJECT_BINARY_DIR}/dist/paintball.6.gz)
add_custom_command(OUTPUT ${paintball_man_page}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/dist
  COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/dist/linux/paintball.6 > ${paintball_man_page}
  DEPENDS ${PROJECT_SOURCE_DIR}/dist/linux/paintball.6 VERBATIM)
add_custom_target(paintball_man_page ALL DEPENDS ${paintball_man_page})
install(FILES ${paintball_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Licences: the project's code (MIT), musl's in the program, and, beside the font in assets/fonts/, the font's own.
# Debian's place for them is the copyright file of the package's doc folder.
set(paintball_copyright ${PROJECT_BINARY_DIR}/dist/copyright)
# The MIT text as a copyright-file paragraph: each line indented, blank lines written " .".
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE paintball_license_lines)
set(paintball_license_indented "")
foreach(line IN LISTS paintball_license_lines)
  if(line STREQUAL "")
    set(line ".")
  endif()
  string(APPEND paintball_license_indented " ${line}\n")
endforeach()
string(STRIP "${paintball_license_indented}" paintball_license_indented)
set(paintball_license_indented " ${paintball_license_indented}")
configure_file(${PROJECT_SOURCE_DIR}/dist/linux/copyright.in ${paintball_copyright} @ONLY)
install(FILES ${paintball_copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# musl's copyright file, for the elementary functions compiled into the program (platform/musl_math).
install(FILES ${PROJECT_SOURCE_DIR}/platform/musl_math/musl/COPYRIGHT DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME musl.COPYRIGHT)
set(paintball_changelog ${PROJECT_BINARY_DIR}/dist/changelog.gz)
add_custom_command(OUTPUT ${paintball_changelog}
  COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/dist/linux/changelog > ${paintball_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/dist/linux/changelog VERBATIM)
add_custom_target(paintball_changelog ALL DEPENDS ${paintball_changelog})
install(FILES ${paintball_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Packages.
set(CPACK_PACKAGE_NAME paintball)
set(CPACK_PACKAGE_VENDOR "The Paintball developers")
set(CPACK_PACKAGE_CONTACT "The Paintball developers <paintball@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person paintball shooter")
set(CPACK_PACKAGE_DESCRIPTION
    "A first-person paintball shooter: capture the flag, defuse the bomb or survive\n the waves on three arenas, against teams of computer players.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME "paintball-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's section "games" expects the program in /usr/games; ours is in bin/ like every
# install of it, so the package sits in "misc".
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Directories are 0755 and files 0644 (the program 0755), whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
