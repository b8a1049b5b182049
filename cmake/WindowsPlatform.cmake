# What the product needs on Windows x86-64 (the MinGW-w64 cross build, cmake/MinGW64Toolchain.cmake).

# Debian's framework leaves out its bundled image and compression libraries; on Windows they are
# linked statically from the libraries that scripts/install-windows-deps.sh builds, into every
# target that compiles the framework (the product and the host test).
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
add_library(trakvel_framework_libraries INTERFACE)
target_link_libraries(trakvel_framework_libraries INTERFACE PNG::PNG JPEG::JPEG ZLIB::ZLIB)
target_link_libraries(TrakvelQx7215 PRIVATE trakvel_framework_libraries)

# 64-bit Windows aligns the stack to 16 bytes and GCC cannot realign it for the 32- and 64-byte
# vectors of the wide filter steps, so their spills must not use aligned moves.
target_compile_options(TrakvelQx7215 PUBLIC -Wa,-muse-unaligned-vector-move)

# The tests find the sources, fixtures and built programs through paths compiled into them; the
# Windows programs see this machine's root as drive Z: (Wine's default mapping).
function(trakvel_runtime_path out_var path)
    set(${out_var} "Z:${path}" PARENT_SCOPE)
endfunction()
