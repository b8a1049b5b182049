# GCC 12 reports -Wdangling-pointer inside the framework's ListenerList for every JUCE module that
# uses it (a known false alarm of that compiler version). The framework's own sources are compiled
# without that one warning, so that the build output shows only what our code can act on.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    file(GLOB_RECURSE _framework_sources "${JUCE_MODULES_DIR}/*.cpp")
    set_source_files_properties(${_framework_sources}
        DIRECTORY "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests/host"
        PROPERTIES COMPILE_OPTIONS "-Wno-dangling-pointer")
endif()
