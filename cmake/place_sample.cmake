# Copies SOURCE to DESTINATION unless DESTINATION exists already.
if(NOT EXISTS "${DESTINATION}")
  file(COPY "${SOURCE}/" DESTINATION "${DESTINATION}")
  message(STATUS "Placed the sample content in ${DESTINATION}")
endif()
