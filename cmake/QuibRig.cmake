# Quib's rig. quib_rig writes every skeleton (the house's four and the gym's looks) into the
# build's assets from the boxes of the committed SVG pieces in assets/art/quib; the art itself
# is rewritten by a developer with `quib_rig art assets/art/quib rsvg-convert`.
file(GLOB QUIB_RIG_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/quibrig/*.cpp)
add_executable(quib_rig ${QUIB_RIG_SOURCES})
target_include_directories(quib_rig PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(quib_rig PRIVATE nlohmann_json::nlohmann_json PkgConfig::STB)

file(GLOB QUIB_RIG_ART CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/quib/*.svg)
set(QUIB_RIG_STAMP ${CMAKE_BINARY_DIR}/quib_rig.stamp)
add_custom_command(OUTPUT ${QUIB_RIG_STAMP}
    COMMAND quib_rig skeletons ${CMAKE_SOURCE_DIR}/assets/art/quib ${QUIB_ASSET_DIR}/skeletons
    COMMAND ${CMAKE_COMMAND} -E touch ${QUIB_RIG_STAMP}
    DEPENDS quib_rig ${QUIB_RIG_ART}
    COMMENT "Quib's skeletons" VERBATIM)
add_custom_target(quib_skeletons DEPENDS ${QUIB_RIG_STAMP})
add_dependencies(quib_content quib_skeletons)

# The strip viewer (a developer's tool, not run by the build): one animation at several
# moments in one PNG.
add_executable(quib_rigstrip ${CMAKE_SOURCE_DIR}/tools/rigstrip/main.cpp)
target_link_libraries(quib_rigstrip PRIVATE quib_game)
