# The build id a session record carries: the version and the source's commit, looked up at
# every build (the header changes only when the commit does). The desktop and the browser
# builds both include this once their quib_app layer exists.
set(QUIB_BUILD_ID_HEADER ${CMAKE_BINARY_DIR}/generated/quib_build_id.h)
add_custom_target(quib_build_id
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR} -DOUT=${QUIB_BUILD_ID_HEADER}
        -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/BuildId.cmake
    BYPRODUCTS ${QUIB_BUILD_ID_HEADER} VERBATIM)
add_dependencies(quib_app quib_build_id)
target_include_directories(quib_app PRIVATE ${CMAKE_BINARY_DIR}/generated)
