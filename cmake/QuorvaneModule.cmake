# quorvane_module(<ModuleName> [SOURCES ...] [DIRS ...])
# Builds one extension module of the package from the listed sources plus every
# .cpp file under the listed folders, links the shared helpers and installs the
# module into the package folder.
function(quorvane_module name)
    cmake_parse_arguments(QM "" "" "SOURCES;DIRS;LIBS" ${ARGN})
    set(srcs ${QM_SOURCES})
    foreach(dir ${QM_DIRS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
        list(APPEND srcs ${found})
    endforeach()
    set(target "qv_module${name}")
    pybind11_add_module(${target} MODULE ${srcs})
    set_target_properties(${target} PROPERTIES OUTPUT_NAME "${name}")
    target_link_libraries(${target} PRIVATE qv_common ${QM_LIBS})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    install(TARGETS ${target} LIBRARY DESTINATION quorvane)
endfunction()
