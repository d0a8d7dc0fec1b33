# Pictures composed from the emoji art: every assets/art/**/*.svgin is an SVG of our own
# whose @EMOJI(CODE,#FROM=#TO,...)@ placeholders take an emoji's shapes, recoloured (the
# three kinds of Whack mice from one mouse, their hit looks, the coin stack). Each becomes
# art/**/NAME.png beside the plain SVG art. Included by Content.cmake.
file(GLOB_RECURSE QUIB_SVGINS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets/art
     ${CMAKE_SOURCE_DIR}/assets/art/*.svgin)
foreach(rel ${QUIB_SVGINS})
    set(in "${CMAKE_SOURCE_DIR}/assets/art/${rel}")
    string(REGEX REPLACE "\\.svgin$" ".png" out_rel ${rel})
    set(out "${QUIB_ASSET_DIR}/art/${out_rel}")
    set(mid "${CMAKE_BINARY_DIR}/composed-art/${rel}.svg")
    # The emoji it uses, read now; a changed template configures again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${in})
    file(READ ${in} text)
    string(REGEX MATCHALL "@EMOJI\\([0-9a-f-]+" codes "${text}")
    set(deps "")
    foreach(c ${codes})
        string(REPLACE "@EMOJI(" "" c "${c}")
        list(APPEND deps "${QUIB_EMOJI_DIR}/${c}.svg")
    endforeach()
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DIN=${in} -DOUT=${out} -DMID=${mid}
                -DEMOJI_DIR=${QUIB_EMOJI_DIR} -DRSVG=${RSVG_CONVERT}
                -P ${CMAKE_SOURCE_DIR}/cmake/ComposeEmoji.cmake
        DEPENDS ${in} ${deps} ${CMAKE_SOURCE_DIR}/cmake/ComposeEmoji.cmake
        COMMENT "Composed art ${rel}" VERBATIM)
    list(APPEND QUIB_CONTENT_OUTPUTS ${out})
endforeach()
