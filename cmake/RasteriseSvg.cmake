# Rasterises one SVG (IN) to PNG (OUT) at its own size; a failure names the file.
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${RSVG} -o ${OUT} ${IN} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    file(REMOVE ${OUT})
    message(FATAL_ERROR "Cannot rasterise art file ${IN}: ${err}")
endif()
