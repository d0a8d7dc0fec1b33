# The build's proof that every CrazyArrow level can be won: quib_crazyarrow_levelcheck
# (tools/crazyarrow_levelcheck.cpp, with the game's own level reader and rules) plays each
# level file of assets/levels/CrazyArrow as a patient player would; a level that does not
# read, cannot be won, or a gap in the numbering fails the build. Included by Content.cmake.
add_executable(quib_crazyarrow_levelcheck
    ${CMAKE_SOURCE_DIR}/tools/crazyarrow_levelcheck.cpp
    ${CMAKE_SOURCE_DIR}/minigames/crazyarrow/level_data.cpp
    ${CMAKE_SOURCE_DIR}/minigames/crazyarrow/level_check.cpp
    ${CMAKE_SOURCE_DIR}/minigames/common/level_fields.cpp)
target_include_directories(quib_crazyarrow_levelcheck PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(quib_crazyarrow_levelcheck PRIVATE nlohmann_json::nlohmann_json)

set(QUIB_CRAZYARROW_LEVEL_DIR ${CMAKE_SOURCE_DIR}/assets/levels/CrazyArrow)
file(GLOB QUIB_CRAZYARROW_LEVELS CONFIGURE_DEPENDS ${QUIB_CRAZYARROW_LEVEL_DIR}/*.json)
set(stamp ${CMAKE_BINARY_DIR}/crazyarrow_levels.checked)
add_custom_command(OUTPUT ${stamp}
    COMMAND quib_crazyarrow_levelcheck ${QUIB_CRAZYARROW_LEVEL_DIR} ${stamp} 40
    DEPENDS ${QUIB_CRAZYARROW_LEVELS} quib_crazyarrow_levelcheck
    COMMENT "Checking that every CrazyArrow level can be won" VERBATIM)
list(APPEND QUIB_CONTENT_OUTPUTS ${stamp})
