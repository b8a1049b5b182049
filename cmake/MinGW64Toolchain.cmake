# Cross-compiles for Windows x86-64 with Debian's MinGW-w64 (GCC, posix threads). Programs built for
# Windows run on this machine through Wine (the emulator below), which the build uses to solve the
# nonlinearity tables and CTest uses to run the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${_triplet}-windres)

# Headers and libraries come from the MinGW sysroot and the folder of libraries built for it
# (TRAKVEL_WINDOWS_DEPS, see scripts/build-windows-deps.sh); build tools from this machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${_triplet} "${TRAKVEL_WINDOWS_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh")

# No runtime DLLs beside the binaries: the C and C++ runtimes and winpthreads are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's framework package installs its CMake package under the build machine's multiarch folder,
# which the search for a Windows target does not look in.
if(NOT JUCE_DIR)
    file(GLOB _juce_package_dirs "/usr/lib/*/cmake/JUCE-*")
    if(_juce_package_dirs)
        list(GET _juce_package_dirs 0 _juce_package_dir)
        set(JUCE_DIR "${_juce_package_dir}" CACHE PATH "The framework's CMake package")
    endif()
endif()
