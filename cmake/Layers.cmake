# The layers of the program, each one target that sees only what it may (docs/layers.md).
#
#   quib_layer(<target> DIRS <folder>... [EXCLUDE <folder>...] [SEES <layer>...]
#              [FORBID <folder>...] [BACKEND] [PROGRAM <name> <main file>])
#
# makes the library <target> from every source and header under its folders (minus
# EXCLUDE), globbed so that a new file is picked up on the next build, and links it to the
# layers it SEES. PROGRAM also makes the executable <name> of the main file (kept out of the
# library, so that benchmarks and tests can link the layer), checked with the layer.
# Folders are relative to the source root. Then quib_layer_checks() adds to every layer a
# build step that reads each of its files' #include lines and fails the build when one
# reaches a file of a layer it does not see, a FORBID folder, or (unless BACKEND) an SDL,
# OpenGL or Emscripten header. Include folders alone cannot do this: every layer includes
# from the source root, so "platform/sdl/x.h" would otherwise be found from anywhere. An
# include through a macro (#include NAME) is followed to the header the file defines NAME as,
# and refused when the file does not define it so.
#
# Each layer is also linked on its own: a program of every object of the layer (whole
# archive) and of the layers it sees, nothing else, so that a call into a layer it does not
# see (through a declaration written by hand, which no include check can notice) leaves an
# undefined symbol and fails the build, the linker naming the symbol and the file.

option(QUIB_LAYER_CHECKS "Fail the build on an include that crosses the layers the wrong way" ON)
if(EMSCRIPTEN)
    set(link_checks_default OFF)  # the desktop build checks the same table
else()
    set(link_checks_default ON)
endif()
option(QUIB_LAYER_LINK_CHECKS "Link each layer alone against what it sees, refusing undefined symbols"
    ${link_checks_default})
set(QUIB_LAYER_SOURCE_PATTERNS *.cpp *.cc *.c *.h *.hpp *.inl)

# One layer: a static library (or with EXECUTABLE the program) of its folders' files.
function(quib_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 L "BACKEND" "" "DIRS;EXCLUDE;SEES;FORBID;PROGRAM")
    if(NOT L_DIRS)
        message(FATAL_ERROR "quib_layer(${name}): no DIRS")
    endif()
    set(files "")
    foreach(dir ${L_DIRS})
        foreach(pattern ${QUIB_LAYER_SOURCE_PATTERNS})
            file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/${pattern})
            list(APPEND files ${found})
        endforeach()
    endforeach()
    foreach(dir ${L_EXCLUDE})
        list(FILTER files EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
    endforeach()
    list(REMOVE_DUPLICATES files)
    list(SORT files)
    set(main "")
    if(L_PROGRAM)
        list(GET L_PROGRAM 0 program)
        list(GET L_PROGRAM 1 main)
        set(main ${CMAKE_SOURCE_DIR}/${main})
        list(REMOVE_ITEM files ${main})
    endif()
    set(sources ${files})
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|c)$")
    if(NOT sources)
        # A folder that holds no code yet still makes a target others can link to.
        set(empty ${CMAKE_BINARY_DIR}/layers/${name}_empty.cpp)
        if(NOT EXISTS ${empty})
            file(WRITE ${empty} "// ${name} has no sources yet.\n")
        endif()
        list(APPEND files ${empty})
    endif()
    add_library(${name} STATIC ${files})
    target_link_libraries(${name} PUBLIC ${L_SEES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    if(main)
        add_executable(${program} ${main})
        target_link_libraries(${program} PRIVATE ${name})
        list(APPEND files ${main})
    endif()

    set_property(GLOBAL APPEND PROPERTY QUIB_LAYERS ${name})
    string(REPLACE ";" " " dirs "${L_DIRS}")
    string(REPLACE ";" " " exclude "${L_EXCLUDE}")
    string(REPLACE ";" " " sees "${L_SEES}")
    string(REPLACE ";" " " forbid "${L_FORBID}")
    string(CONCAT rules
        "set(QUIB_LAYER_${name}_DIRS ${dirs})\n"
        "set(QUIB_LAYER_${name}_EXCLUDE ${exclude})\n"
        "set(QUIB_LAYER_${name}_SEES ${sees})\n"
        "set(QUIB_LAYER_${name}_FORBID ${forbid})\n"
        "set(QUIB_LAYER_${name}_BACKEND ${L_BACKEND})\n")
    set_property(GLOBAL APPEND_STRING PROPERTY QUIB_LAYER_RULES "${rules}")
    set_property(GLOBAL PROPERTY QUIB_LAYER_${name}_FILES ${files})
endfunction()

# The include check of every layer declared so far; call once, after the last quib_layer.
function(quib_layer_checks)
    if(NOT QUIB_LAYER_CHECKS)
        return()
    endif()
    get_property(layers GLOBAL PROPERTY QUIB_LAYERS)
    get_property(rules GLOBAL PROPERTY QUIB_LAYER_RULES)
    set(dir ${CMAKE_BINARY_DIR}/layers)
    string(REPLACE ";" " " all "${layers}")
    set(text "# Written by cmake/Layers.cmake: the layers and what each may see.\n")
    string(APPEND text "set(QUIB_LAYERS ${all})\n${rules}")
    foreach(name ${layers})
        get_property(files GLOBAL PROPERTY QUIB_LAYER_${name}_FILES)
        string(APPEND text "set(QUIB_LAYER_${name}_FILES\n")
        foreach(f ${files})
            string(APPEND text "    \"${f}\"\n")
        endforeach()
        string(APPEND text ")\n")
    endforeach()
    # Rewritten only when it changes, so that a configure alone re-runs no check.
    file(WRITE ${dir}/rules.cmake.new "${text}")
    file(COPY_FILE ${dir}/rules.cmake.new ${dir}/rules.cmake ONLY_IF_DIFFERENT)
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckIncludes.cmake)
    foreach(name ${layers})
        get_property(files GLOBAL PROPERTY QUIB_LAYER_${name}_FILES)
        set(stamp ${dir}/${name}.checked)
        add_custom_command(OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DRULES=${dir}/rules.cmake
                    -DLAYER=${name} -DSTAMP=${stamp} -P ${script}
            DEPENDS ${files} ${dir}/rules.cmake ${script}
            COMMENT "Checking the includes of layer ${name}" VERBATIM)
        add_custom_target(${name}_includes DEPENDS ${stamp})
        add_dependencies(${name} ${name}_includes)
    endforeach()
    quib_layer_link_checks()
endfunction()

# The link of every layer alone (see the top of this file): <layer>_linked, built with the rest.
function(quib_layer_link_checks)
    if(NOT QUIB_LAYER_LINK_CHECKS)
        return()
    endif()
    get_property(layers GLOBAL PROPERTY QUIB_LAYERS)
    set(main ${CMAKE_BINARY_DIR}/layers/link_check_main.cpp)
    if(NOT EXISTS ${main})
        file(WRITE ${main} "// The entry of a layer's link check; the program is never run.\n"
                           "int main() { return 0; }\n")
    endif()
    foreach(name ${layers})
        add_executable(${name}_linked ${main})
        target_link_libraries(${name}_linked PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
        target_link_options(${name}_linked PRIVATE LINKER:--no-undefined)
        set_target_properties(${name}_linked PROPERTIES
            RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layers)
    endforeach()
endfunction()
