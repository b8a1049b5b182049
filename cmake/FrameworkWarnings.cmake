# GCC 12 reports -Wdangling-pointer inside the framework's ListenerList for every JUCE module that
# uses it (a known false alarm of that compiler version). The framework's own sources are compiled
# without that one warning, so that the build output shows only what our code can act on.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    file(GLOB_RECURSE _framework_sources "${JUCE_MODULES_DIR}/*.cpp")
    set(_framework_directories "${CMAKE_SOURCE_DIR}")
    if(TARGET trakvel_host_tests)
        list(APPEND _framework_directories "${CMAKE_SOURCE_DIR}/tests/host")
    endif()
    set_source_files_properties(${_framework_sources}
        DIRECTORY ${_framework_directories}
        PROPERTIES COMPILE_OPTIONS "-Wno-dangling-pointer")
endif()
