# Encoders for the pictures that the image tests and benchmarks decode: included from the top, as
# either may be built without the other.
add_library(rh_image_fixtures STATIC ${CMAKE_CURRENT_LIST_DIR}/fixture_encoders.cpp)
target_include_directories(rh_image_fixtures PRIVATE ${RH_GIF_INCLUDE_DIR})
target_link_libraries(rh_image_fixtures PUBLIC rh_gfx
                      PRIVATE PkgConfig::RH_JPEG PkgConfig::RH_PNG ${RH_GIF_LIBRARY})
