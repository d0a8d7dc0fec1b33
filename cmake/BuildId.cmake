# Writes the build id (the version and the source's commit) into a header, touching the
# header only when the id changes, so that a build after a new commit knows itself.
#   cmake -DSRC=<source root> -DOUT=<header> -DVERSION=<x.y.z> -P BuildId.cmake
execute_process(COMMAND git -C ${SRC} rev-parse --short=12 HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
    set(commit "unknown")
else()
    execute_process(COMMAND git -C ${SRC} diff --quiet HEAD -- RESULT_VARIABLE dirty ERROR_QUIET)
    if(dirty)
        set(commit "${commit}-changed")
    endif()
endif()
set(text "#define QUIB_BUILD_ID \"${VERSION}+${commit}\"\n")
if(EXISTS ${OUT})
    file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
    file(WRITE ${OUT} "${text}")
endif()
