# The Debian package: `cpack -G DEB` in a Release build makes roseheart_<version>_<arch>.deb.
# Each install component is a package of its own name; the show and its tools are `roseheart`.
set(CPACK_PACKAGE_NAME roseheart)
set(CPACK_PACKAGE_VENDOR "The Roseheart developers")
set(CPACK_PACKAGE_CONTACT "The Roseheart developers <roseheart@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen greeting show of roses on a heart")
# Below the summary line, as Debian lays a description out: lines of fewer than 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Roseheart plays a greeting prepared in a content folder: a background\n"
    "picture and music, a rising subtitle, then 30 roses placed one by one on a\n"
    "heart and a name in the middle. A click on a rose shows its message.\n"
    "roseheart-check reports what the show makes of a folder, and\n"
    "roseheart-preview plays it on a virtual screen with screenshots.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_COMPONENT_ROSEHEART_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL roseheart)
if(ROSEHEART_EXPORT)
  list(APPEND CPACK_COMPONENTS_ALL export)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ROSEHEART_PACKAGE_NAME roseheart)
# The music's libraries (the MP3 decoder, the sound server's client, ALSA) are opened at run time,
# so the computed dependencies cannot see them; the show's texts need a Chinese Song face.
set(CPACK_DEBIAN_ROSEHEART_PACKAGE_DEPENDS
    "libmpg123-0, libpulse0, libasound2, fonts-arphic-uming")
# The exporter links FFmpeg's libraries, which the computed dependencies name; it draws the same
# texts as the show.
set(CPACK_DEBIAN_EXPORT_PACKAGE_NAME roseheart-export)
set(CPACK_DEBIAN_EXPORT_PACKAGE_DEPENDS "fonts-arphic-uming")
set(CPACK_COMPONENT_EXPORT_DESCRIPTION
    "roseheart-export plays a Roseheart content folder on a virtual screen and\n"
    "writes it as an .mp4 (H.264, AAC) or .webm (VP9, Opus) video with its music.")
string(REPLACE ";" "" CPACK_COMPONENT_EXPORT_DESCRIPTION "${CPACK_COMPONENT_EXPORT_DESCRIPTION}")

# A Debian package carries its copyright and a compressed changelog with its documentation.
# The changelog takes its version from the project's.
configure_file(${CMAKE_SOURCE_DIR}/docs/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
set(ROSEHEART_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${ROSEHEART_CHANGELOG}
  COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/changelog > ${ROSEHEART_CHANGELOG}
  DEPENDS ${CMAKE_BINARY_DIR}/changelog)
add_custom_target(roseheart-changelog ALL DEPENDS ${ROSEHEART_CHANGELOG})
install(FILES ${CMAKE_SOURCE_DIR}/docs/copyright ${ROSEHEART_CHANGELOG}
        DESTINATION ${ROSEHEART_DOC_DIR} COMPONENT roseheart)
install(FILES ${CMAKE_SOURCE_DIR}/docs/copyright ${ROSEHEART_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/roseheart-export COMPONENT export)

include(CPack)
