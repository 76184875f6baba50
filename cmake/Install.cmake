# `cmake --install build/release [--prefix DIR]` puts the game under the prefix the usual way:
#   bin/plankton                                  the game
#   share/plankton/assets/                        its shipped data, found from the program's place
#   share/applications/plankton.desktop           the application menu's entry
#   share/icons/hicolor/<N>x<N>/apps/plankton.png the entry's icon in three sizes
# The entry names the program by its installed path under the prefix given at install time.
include(GNUInstallDirs)

set(PLANKTON_ICON_SIZES 48 128 256)
set(PLANKTON_ICONS "")
foreach(size ${PLANKTON_ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}/plankton.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
                     COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:plankton-tool> icon ${icon} --size ${size}
                     DEPENDS plankton-tool ${PROJECT_SOURCE_DIR}/content/textures/app_icon.cpp
                     COMMENT "The application icon at ${size} pixels" VERBATIM)
  list(APPEND PLANKTON_ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(plankton-icons ALL DEPENDS ${PLANKTON_ICONS})

install(TARGETS plankton RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/plankton/assets)
set(PLANKTON_DESKTOP_TEMPLATE ${PROJECT_SOURCE_DIR}/cmake/plankton.desktop.in)
install(CODE "
  set(PLANKTON_INSTALLED_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/plankton\")
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/plankton.desktop\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${PLANKTON_DESKTOP_TEMPLATE}\" \"\${entry}\" @ONLY)
")
