# Rasterises one SVG (IN) to PNG (OUT) at its own size; a failure names the file. With OPTIPNG
# (the optipng program) the PNG is then recompressed losslessly: the same pixels in about a
# fifth fewer bytes, which keeps the shipped game small.
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${RSVG} -o ${OUT} ${IN} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    file(REMOVE ${OUT})
    message(FATAL_ERROR "Cannot rasterise art file ${IN}: ${err}")
endif()
if(OPTIPNG)
    execute_process(COMMAND ${OPTIPNG} -quiet -o2 ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "Cannot recompress art file ${OUT} (from ${IN}): ${err}")
    endif()
endif()
