# Installing Quarlow as a desktop game: the executable, the files it reads by name, the desktop
# entry, the AppStream metadata, the icons and the manual page; and a Debian package of the same
# files (cpack -G DEB in the build folder).
#
# The game finds its files beside its executable (a build tree) or in ../share/quarlow relative
# to it, so the data folder must stay DATADIR/quarlow next to BINDIR: any prefix works.
include(GNUInstallDirs)

set(QUARLOW_APP_ID org.example.quarlow)
# The date of the release named by the project version; set it with the version at each release.
set(QUARLOW_RELEASE_DATE 2026-12-13)
set(QUARLOW_RELEASE_RFC2822 "Sun, 13 Dec 2026 12:00:00 +0000")
set(QUARLOW_DATA ${CMAKE_CURRENT_SOURCE_DIR}/data)
set(QUARLOW_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/data)

# Files made from the templates in data/ when configuring; the compressed ones with gzip -9n, so the
# same input always gives the same bytes.
configure_file(${QUARLOW_DATA}/${QUARLOW_APP_ID}.metainfo.xml.in
  ${QUARLOW_GENERATED}/${QUARLOW_APP_ID}.metainfo.xml @ONLY)
configure_file(${QUARLOW_DATA}/quarlow.6.in ${QUARLOW_GENERATED}/quarlow.6 @ONLY)
configure_file(${QUARLOW_DATA}/changelog.in ${QUARLOW_GENERATED}/changelog @ONLY)
foreach(file quarlow.6 changelog)
  execute_process(COMMAND gzip -9n -c ${QUARLOW_GENERATED}/${file}
    OUTPUT_FILE ${QUARLOW_GENERATED}/${file}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# Symbols resolved at start-up, so the relocations can be made read-only (Debian's hardening).
target_link_options(quarlow PRIVATE -Wl,-z,relro -Wl,-z,now)
install(TARGETS quarlow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/SOUND DESTINATION ${CMAKE_INSTALL_DATADIR}/quarlow)
install(FILES ${RUNTIME_TEXT_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/quarlow)
install(FILES ${SPLASH_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/quarlow)
install(FILES ${QUARLOW_DATA}/${QUARLOW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUARLOW_GENERATED}/${QUARLOW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${QUARLOW_DATA}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${QUARLOW_GENERATED}/quarlow.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${QUARLOW_DATA}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quarlow)

# Draws the icons in data/icons from the game's own artwork: make_icons data/icons
add_executable(make_icons tools/make_icons.cpp)
target_link_libraries(make_icons PRIVATE quarlow_art)

# The Debian package. Its executable goes to /usr/games as Debian has it for games; the move
# happens in the package's staging folder only, so cmake --install keeps BINDIR.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarlow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Quarlow team <team@quarlow.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "card game of horse racing and betting")
# The extended description; CPack puts the summary above it and indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quarlow is a card game for one player against three computer players. The
four aces of a deck race as horses; seven track cards dealt before each race
set the odds. Bet play money on a horse, press GO and watch the cards turn.
Five races make a game.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quarlow.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Added to what shlibdeps finds: the fonts the artwork and dialogs ask for by name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-liberation2")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianLayout.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/QuarlowCPackConfig.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
  "set(QUARLOW_DEBIAN_CHANGELOG \"${QUARLOW_GENERATED}/changelog.gz\")\n"
  "set(QUARLOW_LINTIAN_OVERRIDES \"${QUARLOW_DATA}/lintian-overrides\")\n"
  "set(QUARLOW_STRIP \"${CMAKE_STRIP}\")\n")
include(CPack)
