# Where an installed Roseheart keeps its parts (GNU layout under the prefix), and how each program
# is installed: the binary in bin/ and its manual page in section 1, made from its --help and
# --version by help2man when that is at hand. Everything belongs to one install component,
# `roseheart`, which is also the Debian package of that name; a later program can name another.
include(GNUInstallDirs)
set(ROSEHEART_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/roseheart)
find_program(ROSEHEART_HELP2MAN help2man)

# roseheart_install_program(TARGET SUMMARY [COMPONENT name]): SUMMARY is the one line of the
# manual page's NAME section.
function(roseheart_install_program target summary)
  cmake_parse_arguments(P "" "COMPONENT" "" ${ARGN})
  if(NOT P_COMPONENT)
    set(P_COMPONENT roseheart)
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${P_COMPONENT})
  if(NOT ROSEHEART_HELP2MAN)
    return()
  endif()
  # Compressed, as Debian keeps manual pages; the same bytes on every build.
  set(page ${CMAKE_BINARY_DIR}/man/${target}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${ROSEHEART_HELP2MAN} --no-info --section=1 --name=${summary}
            --output=${page} $<TARGET_FILE:${target}>
    COMMAND gzip -9 -n -f ${page}
    DEPENDS ${target}
    COMMENT "Manual page of ${target}"
    VERBATIM)
  add_custom_target(${target}-man ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${P_COMPONENT})
endfunction()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/sample/Default
        DESTINATION ${CMAKE_INSTALL_DATADIR}/roseheart/sample COMPONENT roseheart)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/preview.md
              ${CMAKE_SOURCE_DIR}/docs/screenshot-heart.png
        DESTINATION ${ROSEHEART_DOC_DIR} COMPONENT roseheart)
