# The build-time content pipeline: SVG art to PNG, emoji item art to PNG, sound recipes to
# WAV (kept in the build folder) and on to checked Ogg Vorbis, JSON content checked and copied,
# and the font copied. Everything lands in
# ${QUIB_ASSET_DIR}, which the game finds beside its executable.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(OPTIPNG optipng)  # lossless PNG recompression; without it the art is bigger
if(NOT OPTIPNG)
    message(WARNING "optipng not found (scripts/setup.sh installs it): the art ships uncompressed")
    set(OPTIPNG "")
endif()
set(QUIB_FONT_FILE "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf" CACHE FILEPATH "The interface font")
set(QUIB_EMOJI_DIR "${CMAKE_SOURCE_DIR}/node_modules/@twemoji/svg" CACHE PATH "The @twemoji/svg package")
if(NOT EXISTS "${QUIB_FONT_FILE}")
    message(FATAL_ERROR "The font ${QUIB_FONT_FILE} is missing: run scripts/setup.sh")
endif()
if(NOT EXISTS "${QUIB_EMOJI_DIR}/package.json")
    message(FATAL_ERROR "The emoji art package is missing at ${QUIB_EMOJI_DIR}: run scripts/setup.sh")
endif()

# The tools' own files (WAV and Ogg Vorbis) over the synthesiser's layer (platform/synth/),
# which the game links too.
file(GLOB QUIB_SYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/synth/*.cpp)
list(REMOVE_ITEM QUIB_SYNTH_SOURCES ${CMAKE_SOURCE_DIR}/tools/synth/main.cpp)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
add_library(quib_synth_lib STATIC ${QUIB_SYNTH_SOURCES})
target_link_libraries(quib_synth_lib PUBLIC quib_synthesiser PkgConfig::VORBISENC PkgConfig::STB)
target_include_directories(quib_synth_lib PUBLIC ${CMAKE_SOURCE_DIR})
add_executable(quib_synth ${CMAKE_SOURCE_DIR}/tools/synth/main.cpp)
target_link_libraries(quib_synth PRIVATE quib_synth_lib)

add_executable(quib_sound_pack ${CMAKE_SOURCE_DIR}/tools/sound_pack.cpp)
target_link_libraries(quib_sound_pack PRIVATE quib_synth_lib)

# Whether two PNG files hold the same pixels (the browser's site checks its recompressed art).
add_executable(quib_png_same ${CMAKE_SOURCE_DIR}/tools/png_same.cpp)
target_link_libraries(quib_png_same PRIVATE PkgConfig::STB)

add_executable(quib_jsoncheck ${CMAKE_SOURCE_DIR}/tools/jsoncheck.cpp)
target_link_libraries(quib_jsoncheck PRIVATE nlohmann_json::nlohmann_json)

set(QUIB_CONTENT_OUTPUTS "")

# Our own art: assets/art/**/*.svg -> assets/art/**/*.png at the reference scale.
file(GLOB_RECURSE QUIB_SVGS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets/art ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
foreach(rel ${QUIB_SVGS})
    string(REGEX REPLACE "\\.svg$" ".png" out_rel ${rel})
    set(out "${QUIB_ASSET_DIR}/art/${out_rel}")
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/assets/art/${rel} -DOUT=${out} -DRSVG=${RSVG_CONVERT} -DOPTIPNG=${OPTIPNG}
                -P ${CMAKE_SOURCE_DIR}/cmake/RasteriseSvg.cmake
        DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/${rel} ${CMAKE_SOURCE_DIR}/cmake/RasteriseSvg.cmake
        COMMENT "Art ${rel}" VERBATIM)
    list(APPEND QUIB_CONTENT_OUTPUTS ${out})
endforeach()

# Thumbnails: parts of backdrops at the size they are drawn, listed in assets/art/thumbs.list.
set(QUIB_THUMBS_LIST ${CMAKE_SOURCE_DIR}/assets/art/thumbs.list)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUIB_THUMBS_LIST})
file(STRINGS ${QUIB_THUMBS_LIST} thumb_lines REGEX "^[^#]")
foreach(line ${thumb_lines})
    string(REGEX MATCHALL "[^ \t]+" f "${line}")
    list(LENGTH f n)
    if(NOT n EQUAL 8)
        message(FATAL_ERROR "assets/art/thumbs.list: malformed line '${line}' (want OUTPUT SOURCE WIDTH HEIGHT X Y W H)")
    endif()
    list(GET f 0 out_rel)
    list(GET f 1 src)
    list(GET f 2 w)
    list(GET f 3 h)
    list(SUBLIST f 4 4 box)
    string(REPLACE ";" " " box "${box}")
    if(NOT EXISTS "${CMAKE_SOURCE_DIR}/assets/art/${src}")
        message(FATAL_ERROR "assets/art/thumbs.list: ${out_rel} names ${src}, which is not in assets/art")
    endif()
    set(out "${QUIB_ASSET_DIR}/art/${out_rel}")
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/assets/art/${src} -DOUT=${out}
                -DW=${w} -DH=${h} "-DVIEWBOX=${box}" -DWORK=${CMAKE_BINARY_DIR}/thumbs
                -DRSVG=${RSVG_CONVERT} -DOPTIPNG=${OPTIPNG}
                -P ${CMAKE_SOURCE_DIR}/cmake/Thumbnail.cmake
        DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/${src} ${QUIB_THUMBS_LIST}
                ${CMAKE_SOURCE_DIR}/cmake/Thumbnail.cmake ${CMAKE_SOURCE_DIR}/cmake/RasteriseSvg.cmake
        COMMENT "Thumbnail ${out_rel}" VERBATIM)
    list(APPEND QUIB_CONTENT_OUTPUTS ${out})
endforeach()

# Item art from the emoji package: each line of assets/art/emoji.list is "NAME CODEPOINT SIZE".
set(QUIB_EMOJI_LIST ${CMAKE_SOURCE_DIR}/assets/art/emoji.list)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUIB_EMOJI_LIST})
if(EXISTS ${QUIB_EMOJI_LIST})
    file(STRINGS ${QUIB_EMOJI_LIST} emoji_lines REGEX "^[^#]")
    foreach(line ${emoji_lines})
        string(REGEX MATCHALL "[^ \t]+" f "${line}")
        list(LENGTH f n)
        if(NOT n EQUAL 3)
            message(FATAL_ERROR "assets/art/emoji.list: malformed line '${line}' (want NAME CODEPOINT SIZE)")
        endif()
        list(GET f 0 name)
        list(GET f 1 cp)
        list(GET f 2 size)
        if(NOT EXISTS "${QUIB_EMOJI_DIR}/${cp}.svg")
            message(FATAL_ERROR "assets/art/emoji.list: ${name} names emoji ${cp}, which the emoji package lacks")
        endif()
        set(out "${QUIB_ASSET_DIR}/art/items/${name}.png")
        set(recompress "")
        if(OPTIPNG)
            set(recompress COMMAND ${OPTIPNG} -quiet -o2 ${out})
        endif()
        add_custom_command(OUTPUT ${out}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${QUIB_ASSET_DIR}/art/items
            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${out} ${QUIB_EMOJI_DIR}/${cp}.svg
            ${recompress}
            DEPENDS ${QUIB_EMOJI_DIR}/${cp}.svg ${QUIB_EMOJI_LIST}
            COMMENT "Item art ${name}" VERBATIM)
        list(APPEND QUIB_CONTENT_OUTPUTS ${out})
    endforeach()
endif()

# Sound: assets/audio/**/*.json recipes -> <build>/sound/**/*.wav (the synthesiser's output, not
# shipped) -> assets/audio/**/*.ogg, each checked against the mix's targets on the way.
set(QUIB_SOUND_DIR "${CMAKE_BINARY_DIR}/sound")
file(GLOB_RECURSE stale_wavs ${QUIB_ASSET_DIR}/audio/*.wav)  # from builds that shipped WAV
if(stale_wavs)
    file(REMOVE ${stale_wavs})
endif()
file(GLOB_RECURSE QUIB_RECIPES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets/audio ${CMAKE_SOURCE_DIR}/assets/audio/*.json)
foreach(rel ${QUIB_RECIPES})
    string(REGEX REPLACE "\\.json$" ".wav" wav_rel ${rel})
    string(REGEX REPLACE "\\.json$" ".ogg" ogg_rel ${rel})
    set(recipe "${CMAKE_SOURCE_DIR}/assets/audio/${rel}")
    set(wav "${QUIB_SOUND_DIR}/${wav_rel}")
    set(out "${QUIB_ASSET_DIR}/audio/${ogg_rel}")
    get_filename_component(wav_dir ${wav} DIRECTORY)
    get_filename_component(out_dir ${out} DIRECTORY)
    add_custom_command(OUTPUT ${wav}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${wav_dir}
        COMMAND quib_synth ${recipe} ${wav}
        DEPENDS ${recipe} quib_synth
        COMMENT "Sound ${rel}" VERBATIM)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        COMMAND quib_sound_pack ${recipe} ${wav} ${out}
        DEPENDS ${wav} quib_sound_pack
        COMMENT "Sound ${ogg_rel} (checked, encoded)" VERBATIM)
    list(APPEND QUIB_CONTENT_OUTPUTS ${out})
endforeach()

# JSON content (skeletons, levels, layouts, settings): checked, then copied.
foreach(kind skeletons levels layouts config)
    file(GLOB_RECURSE jsons CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets/${kind} ${CMAKE_SOURCE_DIR}/assets/${kind}/*)
    foreach(rel ${jsons})
        set(out "${QUIB_ASSET_DIR}/${kind}/${rel}")
        add_custom_command(OUTPUT ${out}
            COMMAND quib_jsoncheck ${CMAKE_SOURCE_DIR}/assets/${kind}/${rel} ${out}
            DEPENDS ${CMAKE_SOURCE_DIR}/assets/${kind}/${rel} quib_jsoncheck
            COMMENT "Content ${kind}/${rel}" VERBATIM)
        list(APPEND QUIB_CONTENT_OUTPUTS ${out})
    endforeach()
endforeach()

set(out "${QUIB_ASSET_DIR}/fonts/Quicksand-Bold.ttf")
add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${QUIB_FONT_FILE} ${out}
    DEPENDS ${QUIB_FONT_FILE} COMMENT "Font" VERBATIM)
list(APPEND QUIB_CONTENT_OUTPUTS ${out})

include(${CMAKE_SOURCE_DIR}/cmake/ComposedArt.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/CrazyArrowLevels.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/HungryLevels.cmake)

add_custom_target(quib_content ALL DEPENDS ${QUIB_CONTENT_OUTPUTS})
