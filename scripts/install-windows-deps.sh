#!/usr/bin/env bash
# Installs what the Windows cross build needs and builds the libraries Debian does not ship for
# MinGW. Idempotent. Run as root on Debian 12.
#  - Debian packages: the MinGW-w64 compilers (posix threads), zlib for MinGW, Wine, NSIS, and
#    dpkg-dev for `apt-get source`.
#  - libpng and libjpeg-turbo from Debian's own source packages, and GoogleTest from Debian's
#    googletest sources, built as static MinGW libraries into build-windows/deps (about 2 minutes).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  libz-mingw-w64-dev wine wine64 nsis dpkg-dev googletest
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

export DEBIAN_FRONTEND=noninteractive
if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
sources_list=/etc/apt/sources.list.d/trakvel-debian-sources.sources
need_update=
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  # The source packages come from the same archive and suites as the binary ones.
  $sudo tee "$sources_list" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ -n "$need_update" ]; then
  $sudo apt-get update
fi
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

deps="$PWD/build-windows/deps"
stamp="$deps/.built-1"
if [ -f "$stamp" ]; then
  echo "install-windows-deps: MinGW libraries present in $deps"
  exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
toolchain="$PWD/cmake/MinGW64Toolchain.cmake"
configure() { # source-dir build-dir cmake-options...
  local src="$1" bld="$2"; shift 2
  cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTRAKVEL_WINDOWS_DEPS="$deps" \
        -DCMAKE_CROSSCOMPILING_EMULATOR= -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" "$@" >/dev/null
  cmake --build "$bld" --target install >/dev/null
}

(cd "$work" && apt-get source -qq libpng1.6 libjpeg-turbo >/dev/null 2>&1)
configure "$work"/libpng1.6-*/ "$work/png" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
configure "$work"/libjpeg-turbo-*/ "$work/jpeg" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
# The framework's JPEG reader includes the library's internal header and declares the library in a
# namespace of its own, where `boolean` must be declared even when windows.h declared a global one.
cp "$work"/libjpeg-turbo-*/jpegint.h "$deps/include/"
sed -i 's|^#ifndef __RPCNDR_H__ .*|#if 1 /* declared inside the including namespace */|' "$deps/include/jconfig.h"
configure /usr/src/googletest "$work/gtest" -Dgtest_disable_pthreads=OFF

touch "$stamp"
echo "install-windows-deps: built libpng, libjpeg-turbo and GoogleTest for MinGW into $deps"
