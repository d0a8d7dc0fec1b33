# The build's proof that every Hungry level is solved by its own hint path:
# quib_hungry_levelcheck (tools/hungry_levelcheck.cpp, with the game's own level reader and
# stroke rule) follows each level's hint through the chickens; a level that does not read,
# whose chickens overlap, whose path passes over another chicken, or that its path does not
# solve fails the build. Included by Content.cmake.
add_executable(quib_hungry_levelcheck
    ${CMAKE_SOURCE_DIR}/tools/hungry_levelcheck.cpp
    ${CMAKE_SOURCE_DIR}/minigames/hungry/level_data.cpp
    ${CMAKE_SOURCE_DIR}/minigames/hungry/level_check.cpp
    ${CMAKE_SOURCE_DIR}/minigames/common/level_fields.cpp)
target_include_directories(quib_hungry_levelcheck PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(quib_hungry_levelcheck PRIVATE nlohmann_json::nlohmann_json)

set(QUIB_HUNGRY_LEVEL_FILE ${CMAKE_SOURCE_DIR}/assets/levels/Hungry.json)
set(stamp ${CMAKE_BINARY_DIR}/hungry_levels.checked)
add_custom_command(OUTPUT ${stamp}
    COMMAND quib_hungry_levelcheck ${QUIB_HUNGRY_LEVEL_FILE} ${stamp} 40
    DEPENDS ${QUIB_HUNGRY_LEVEL_FILE} quib_hungry_levelcheck
    COMMENT "Checking that every Hungry level is solved by its hint path" VERBATIM)
list(APPEND QUIB_CONTENT_OUTPUTS ${stamp})
