# The browser build, configured with emcmake (web.sh does it all): the same sources as the
# desktop's, the browser's backend from platform/web/ and the page from web/, the libraries
# that web/deps.sh built (QUIB_WEB_DEPS), and the content that the host build made
# (QUIB_WEB_HOST_BUILD; the content tools must run on the host, not in a browser). The
# download carries the sound as its recipes, which the game synthesises (QUIB_WEB_SYNTH_SOUND;
# off: the Ogg files, the music packed at QUIB_WEB_MUSIC_QUALITY through the same packer and
# its checks), and quantises the art's colours.
#
# Targets: quib_browser_site (the game in site/) and quib_browser_test_site (the same with the
# page's test hook, in site-test/), each with its page, packages, manifest and service worker.

set(QUIB_WEB_DEPS "" CACHE PATH "The prefix folder that web/deps.sh filled")
set(QUIB_WEB_HOST_BUILD "" CACHE PATH "A host build whose content to ship (its quib_content target)")
option(QUIB_WEB_SYNTH_SOUND "Ship the sound as its recipes, synthesised in the page (off: as Ogg Vorbis)" ON)
set(QUIB_WEB_MUSIC_QUALITY "-0.05" CACHE STRING "Without QUIB_WEB_SYNTH_SOUND: the music's Vorbis quality in the download (empty: as shipped on the desktop)")
set(QUIB_WEB_ASSETS "${QUIB_WEB_HOST_BUILD}/assets")
option(QUIB_WEB_SQUEEZE_ART "Quantise the art's PNG colours for the download (pngquant)" ON)
option(QUIB_WEB_RECOMPRESS_ART "Recompress the download's PNGs losslessly (zopflipng, the pixels checked)" ON)
if(NOT EXISTS "${QUIB_WEB_DEPS}/lib/libSDL2.a")
    message(FATAL_ERROR "No web libraries in '${QUIB_WEB_DEPS}': run ./web.sh build")
endif()
if(NOT EXISTS "${QUIB_WEB_ASSETS}/fonts" OR NOT EXISTS "${QUIB_WEB_HOST_BUILD}/quib_sound_pack")
    message(FATAL_ERROR "No host-built content in '${QUIB_WEB_HOST_BUILD}': run ./web.sh build")
endif()

# Header-only libraries come from the host's Debian packages, copied so that no other host
# header is in reach of the browser's compiler.
set(QUIB_WEB_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
foreach(dir /usr/include/nlohmann /usr/include/stb)
    if(NOT EXISTS ${dir})
        message(FATAL_ERROR "${dir} is missing: run scripts/setup.sh")
    endif()
    file(COPY ${dir} DESTINATION ${QUIB_WEB_HEADERS})
endforeach()

# The toolchain warns that its coroutine header is on the way out: known (platform/coroutine.h).
set(QUIB_WEB_COMPILE -fwasm-exceptions -Wno-deprecated-experimental-coroutine)
set(QUIB_WEB_INCLUDES ${QUIB_WEB_DEPS}/include ${QUIB_WEB_DEPS}/include/SDL2
    ${QUIB_WEB_DEPS}/include/soundtouch ${QUIB_WEB_HEADERS} ${QUIB_WEB_HEADERS}/stb)

# ---------------------------------------------------------------- the layers, as on the desktop
# The same table and globs as the desktop build (docs/layers.md), with platform/web/ as the
# backend layer quib_web beside platform/sdl/ (SDL2 draws, plays and reads touches in the
# browser too).
include(cmake/Layers.cmake)
include(cmake/LayerTable.cmake)
include(cmake/BuildIdTarget.cmake)
foreach(layer quib_synthesiser quib_engine quib_sdl quib_web quib_foundation quib_simulation quib_services
        quib_talkback quib_home quib_gym quib_minigames quib_scenes quib_app quib)
    target_include_directories(${layer} PUBLIC ${QUIB_WEB_INCLUDES})
    target_compile_options(${layer} PUBLIC ${QUIB_WEB_COMPILE})
endforeach()
target_compile_definitions(quib_engine PUBLIC
    QUIB_APP_ID="${QUIB_APP_ID}" QUIB_VERSION="${PROJECT_VERSION}" QUIB_BUILD_ASSET_DIR="/assets")
set_source_files_properties(${CMAKE_SOURCE_DIR}/platform/web/stb_implementations.c
    PROPERTIES COMPILE_OPTIONS "-w")
# The scene builders run once as a scene loads, never in a frame: compiled for size (a
# hundred KB less code before gzip, about a tenth of it gzipped). The text balancing and the
# screen fit, which run as the game draws, keep the release's speed.
file(GLOB QUIB_WEB_BUILDERS ${CMAKE_SOURCE_DIR}/scenes/*.cpp)
list(REMOVE_ITEM QUIB_WEB_BUILDERS ${CMAKE_SOURCE_DIR}/scenes/balanced_text.cpp
    ${CMAKE_SOURCE_DIR}/scenes/screen_fit.cpp)
set_source_files_properties(${QUIB_WEB_BUILDERS} PROPERTIES COMPILE_OPTIONS "-Oz")
# The desktop program's main() blocks in its window loop; the browser's is app/web/main.cpp.
set_target_properties(quib PROPERTIES EXCLUDE_FROM_ALL ON)

set(QUIB_WEB_LINK
    -fwasm-exceptions -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    # SDL's renderer draws with WebGL 2's core alone: turning on every extension the browser
    # offers (emscripten's default) took 30-60 ms of the start in software WebGL.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sENVIRONMENT=web
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    "-sEXPORTED_RUNTIME_METHODS=['FS_createPath','FS_createDataFile','addRunDependency','removeRunDependency','UTF8ToString','stringToNewUTF8']")
# SDL's audio needs two of emscripten's library functions, and our page code a third (a
# file: CMake would mangle their dollar signs on a command line).
file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json
    "[\"$autoResumeAudioContext\", \"$dynCall\", \"$stringToNewUTF8\"]\n")
set(QUIB_WEB_LIBS
    ${QUIB_WEB_DEPS}/lib/libSDL2.a ${QUIB_WEB_DEPS}/lib/libbox2d.a
    ${QUIB_WEB_DEPS}/lib/libSoundTouch.a ${QUIB_WEB_DEPS}/lib/libsqlite3.a)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PNGQUANT pngquant)
if(QUIB_WEB_SQUEEZE_ART AND NOT PNGQUANT)
    message(FATAL_ERROR "pngquant is missing (web.sh installs it), or configure with -DQUIB_WEB_SQUEEZE_ART=OFF")
endif()
find_program(ZOPFLIPNG zopflipng)
find_program(ZOPFLI zopfli)  # the served .gz files; without it zlib's level 9
if(QUIB_WEB_RECOMPRESS_ART AND (NOT ZOPFLIPNG OR NOT EXISTS "${QUIB_WEB_HOST_BUILD}/quib_png_same"))
    message(FATAL_ERROR "zopflipng (web.sh installs it) or the host build's quib_png_same is missing, or configure with -DQUIB_WEB_RECOMPRESS_ART=OFF")
endif()
file(GLOB_RECURSE QUIB_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)

# One game program and its site: NAME, the folder, and extra sources (the test hook).
function(quib_web_site name folder)
    add_executable(${name} ${CMAKE_SOURCE_DIR}/app/web/main.cpp ${ARGN})
    target_link_libraries(${name} PRIVATE quib_app quib_web ${QUIB_WEB_LIBS})
    target_link_options(${name} PRIVATE ${QUIB_WEB_LINK})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME quib SUFFIX ".js"
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${folder}/code)
    set(site ${CMAKE_BINARY_DIR}/${folder})
    add_custom_command(OUTPUT ${site}/index.html ${site}/sizes.json
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/site.py
            --code ${site}/code --assets ${QUIB_WEB_ASSETS} --page ${CMAKE_SOURCE_DIR}/web/page
            --art-src ${CMAKE_SOURCE_DIR}/assets/art
            --boot ${CMAKE_SOURCE_DIR}/web/boot-files.txt --out ${site}
            --art-cache ${CMAKE_BINARY_DIR}/art-squeezed --rsvg ${RSVG_CONVERT}
            --pngquant "$<$<BOOL:${QUIB_WEB_SQUEEZE_ART}>:${PNGQUANT}>"
            --zopflipng "$<$<BOOL:${QUIB_WEB_RECOMPRESS_ART}>:${ZOPFLIPNG}>"
            --png-same ${QUIB_WEB_HOST_BUILD}/quib_png_same --zopfli "$<$<BOOL:${ZOPFLI}>:${ZOPFLI}>"
            --emscripten "${EMSCRIPTEN_ROOT_PATH}" --version ${PROJECT_VERSION}
            --sound-pack ${QUIB_WEB_HOST_BUILD}/quib_sound_pack --sound-wavs ${QUIB_WEB_HOST_BUILD}/sound
            --recipes ${CMAKE_SOURCE_DIR}/assets/audio --music-quality "${QUIB_WEB_MUSIC_QUALITY}"
            $<$<BOOL:${QUIB_WEB_SYNTH_SOUND}>:--sound-as-recipes>
        DEPENDS ${name} ${CMAKE_SOURCE_DIR}/web/site.py ${CMAKE_SOURCE_DIR}/web/boot-files.txt
            ${QUIB_WEB_PAGE} ${QUIB_WEB_ASSETS}/.stamp
        COMMENT "Site ${folder}/" VERBATIM)
    add_custom_target(${name}_site ALL DEPENDS ${site}/index.html)
endfunction()

quib_web_site(quib_browser site)
quib_web_site(quib_browser_test site-test ${CMAKE_SOURCE_DIR}/app/web/test_hook.cpp)
