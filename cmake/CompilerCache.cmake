# Uses ccache when it is installed; separate build folders of the same tree then share objects.
find_program(TRAKVEL_CCACHE ccache)
if(TRAKVEL_CCACHE)
    get_filename_component(_ccache_base "${CMAKE_SOURCE_DIR}/.." ABSOLUTE)
    set(_launcher "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${_ccache_base}" CCACHE_NOHASHDIR=1 "${TRAKVEL_CCACHE}")
    set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()
