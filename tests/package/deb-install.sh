#!/usr/bin/env bash
# Installs the Debian package into a clean Debian 12 root, as a user would, and checks it there:
#   - apt installs it with its dependencies (and without Recommends) from the Debian archive,
#     and every installed binary finds its libraries;
#   - lilv (lv2ls) lists the LV2 plug-in's URI from /usr/lib/lv2;
#   - the host-level tests (build/tests/host) load the VST3 from /usr/lib/vst3 and the LV2 from
#     /usr/lib/lv2, through the environment variables TRAKVEL_VST3_BUNDLE and TRAKVEL_LV2_BUNDLE;
#   - /usr/bin/trakvel-render renders its demo, and the desktop entry passes desktop-file-validate;
#   - after dpkg --purge (and apt's autoremove of the dependencies it pulled in) no file is left
#     that was not there before the install.
#
# Usage (as root, after scripts/package.sh and a build of trakvel_host_tests, which
# scripts/test.sh makes):
#   tests/package/deb-install.sh [PACKAGE.deb]
# The root is made by debootstrap (minbase) under build/package-test/ and kept as a tarball in
# $TRAKVEL_PACKAGE_TEST_CACHE (default /var/cache/trakvel-package-test), keyed by the month and the
# packages it holds, so later runs unpack it instead of downloading it again. Nothing outside
# build/package-test/ and that cache folder is written; the machine's own /usr is not touched.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$repo/build"
work="$build/package-test"
root="$work/root"
cache="${TRAKVEL_PACKAGE_TEST_CACHE:-/var/cache/trakvel-package-test}"
mirror="${TRAKVEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
security_mirror="${TRAKVEL_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}"
suite=bookworm
# What the checks run in the root besides the package itself.
base_packages=(lilv-utils desktop-file-utils)

name=trakvel-qx7215
vst3_bundle=/usr/lib/vst3/TrakvelQx7215.vst3
lv2_bundle=/usr/lib/lv2/TrakvelQx7215.lv2
lv2_uri="https://www.orvika.example.com/plugins/trakvel-qx7215"
host_tests="$build/tests/host/trakvel_host_tests_artefacts/Release/trakvel_host_tests"

started=$SECONDS
fail() { echo "deb-install: FAILED: $*" >&2; exit 1; }
step() { echo "deb-install: [$((SECONDS - started)) s] $*"; }

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot and mount)"

if [ $# -ge 1 ]; then
  deb="$(realpath "$1")"
else
  version="$(cmake -P "$repo/cmake/PrintIdentity.cmake" | sed -n 's/^TRAKVEL_VERSION=//p')"
  deb="$build/packages/${name}_${version}_$(dpkg --print-architecture).deb"
fi
[ -f "$deb" ] || fail "no package at $deb (run scripts/package.sh first)"
[ -x "$host_tests" ] || fail "no host-level tests at $host_tests (cmake --build build --target trakvel_host_tests)"

bash "$repo/scripts/install-deps.sh" debootstrap dpkg-dev

in_root() { chroot "$root" /usr/bin/env -i HOME=/root LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
  PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"; }

unmount_all() {
  local mount_point
  [ -d "$root" ] || return 0
  # Deepest first; a failure to unmount stops everything before anything is deleted.
  while read -r mount_point; do
    umount "$mount_point" || umount -l "$mount_point"
  done < <(findmnt -rn -o TARGET | grep -F "$root" | sort -r)
  if findmnt -rn -o TARGET | grep -qF "$root"; then
    echo "deb-install: could not unmount everything under $root" >&2
    return 1
  fi
}
trap unmount_all EXIT

remove_root() {
  unmount_all
  rm -rf --one-file-system "$root"
}

# Every path in the root, except the pseudo file systems and what apt, dpkg and the checks
# themselves write (package lists, logs, caches, the temporary and home folders).
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./run -o -path ./tmp \
      -o -path ./root -o -path ./var/lib/apt/lists -o -path ./var/cache -o -path ./var/log \) -prune \
      -o -print | sort) > "$1"
}

# ---------------------------------------------------------------------------------------------
# The clean root: from the cache, or made now and cached.
mkdir -p "$work" "$cache"
remove_root
key="$(printf '%s\n' "$suite" "$mirror" "$security_mirror" "${base_packages[@]}" | sha256sum | cut -c1-12)"
tarball="$cache/debian-$suite-minbase-$(date -u +%Y-%m)-$key.tar.gz"

if [ -f "$tarball" ]; then
  step "unpacking the cached root $(basename "$tarball")"
  mkdir -p "$root"
  tar -xzf "$tarball" -C "$root" --numeric-owner
else
  step "making a Debian 12 root with debootstrap (minbase; cached afterwards as $(basename "$tarball"))"
  debootstrap --variant=minbase "$suite" "$root" "$mirror" > "$work/debootstrap.log" 2>&1 \
    || { tail -20 "$work/debootstrap.log" >&2; fail "debootstrap (log: $work/debootstrap.log)"; }
  cat > "$root/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security_mirror $suite-security main
EOF
  # No service starts inside the root, and dpkg writes its output without a terminal of its own.
  printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
  echo 'Dpkg::Use-Pty "0";' > "$root/etc/apt/apt.conf.d/90no-pty"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc"
  in_root apt-get update -qq
  in_root apt-get install -y -qq --no-install-recommends "${base_packages[@]}" > "$work/base-packages.log" 2>&1 \
    || { tail -20 "$work/base-packages.log" >&2; fail "installing ${base_packages[*]} in the root"; }
  in_root apt-get clean
  unmount_all
  rm -f "$cache"/debian-"$suite"-minbase-*-"$key".tar.gz
  tar -czf "$tarball.partial" -C "$root" --numeric-owner .
  mv "$tarball.partial" "$tarball"
fi
step "root ready"

cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
snapshot "$work/files-before.txt"

# ---------------------------------------------------------------------------------------------
step "installing $(basename "$deb") with apt (Depends only)"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root apt-get install -y -q --no-install-recommends "/tmp/$(basename "$deb")" > "$work/install.log" 2>&1 \
  || { tail -30 "$work/install.log" >&2; fail "apt could not install the package (log: $work/install.log)"; }
[ "$(in_root dpkg-query -W -f='${Status}' "$name")" = "install ok installed" ] || fail "$name is not installed"
in_root dpkg-query -L "$name" > "$work/package-files.txt"

step "every binary finds its libraries"
for binary in /usr/bin/trakvel-qx7215 /usr/bin/trakvel-render \
              "$vst3_bundle/Contents/x86_64-linux/TrakvelQx7215.so" "$lv2_bundle/libTrakvelQx7215.so"; do
  [ -f "$root$binary" ] || fail "$binary is not installed"
  missing="$(in_root ldd "$binary" | grep 'not found' || true)"
  [ -z "$missing" ] || fail "$binary: libraries the package does not pull in:"$'\n'"$missing"
done

step "lv2ls lists $lv2_uri"
in_root lv2ls > "$work/lv2ls.txt" || fail "lv2ls failed"
grep -qxF "$lv2_uri" "$work/lv2ls.txt" || fail "lv2ls does not list $lv2_uri; it lists: $(cat "$work/lv2ls.txt")"

step "trakvel-render --demo from /usr/bin"
in_root trakvel-render --demo /tmp/demo > "$work/demo.log" 2>&1 || { cat "$work/demo.log" >&2; fail "trakvel-render --demo"; }
[ -s "$root/tmp/demo/demo-input.wav" ] || fail "trakvel-render --demo wrote no demo-input.wav"
for pedal in classic heavy lead metal pro; do
  for extension in wav png; do
    [ -s "$root/tmp/demo/$pedal.$extension" ] || fail "trakvel-render --demo wrote no $pedal.$extension"
  done
done

step "desktop entry and icons"
in_root desktop-file-validate /usr/share/applications/$name.desktop || fail "desktop-file-validate"
grep -qx "Exec=$name" "$root/usr/share/applications/$name.desktop" || fail "the desktop entry does not start $name"
[ -x "$root/usr/bin/$name" ] || fail "/usr/bin/$name is not executable"
for size in 16 22 24 32 48 64 128 256; do
  [ -s "$root/usr/share/icons/hicolor/${size}x$size/apps/$name.png" ] || fail "no ${size}x$size icon"
done

# The host-level tests compiled against the build tree's bundles; the environment points them at
# the installed ones. The build tree does not exist inside the root, so a test that ignored the
# variables would fail to find any plug-in. Libraries the test program needs beyond the package's
# are installed as automatic, so that autoremove takes them away again.
step "host-level tests on $vst3_bundle and $lv2_bundle"
test_depends="$(cd "$work" && mkdir -p debian && : > debian/control \
  && dpkg-shlibdeps -O "$host_tests" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')"
test_packages=()
IFS=',' read -ra alternatives <<< "$test_depends"
for alternative in "${alternatives[@]}"; do
  package="$(echo "$alternative" | awk '{print $1}')"
  [ "$(in_root dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" = "install ok installed" ] || test_packages+=("$package")
done
if [ ${#test_packages[@]} -gt 0 ]; then
  in_root apt-get install -y -qq --no-install-recommends "${test_packages[@]}" > "$work/test-packages.log"
  in_root apt-mark auto "${test_packages[@]}" > /dev/null
fi
cp "$host_tests" "$root/tmp/trakvel_host_tests"
[ ! -e "$root$build" ] || fail "the build tree is visible inside the root"
in_root TRAKVEL_VST3_BUNDLE="$vst3_bundle" TRAKVEL_LV2_BUNDLE="$lv2_bundle" TRAKVEL_RENDER_EXE=/usr/bin/trakvel-render \
  /tmp/trakvel_host_tests --gtest_brief=1 > "$work/host-tests.log" 2>&1 \
  || { cat "$work/host-tests.log" >&2; fail "host-level tests on the installed plug-ins"; }
grep -E '^\[  PASSED  \]' "$work/host-tests.log"

# ---------------------------------------------------------------------------------------------
step "dpkg --purge $name"
in_root dpkg --purge "$name" > "$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "dpkg --purge"; }
left=()
while read -r path; do
  [ "$path" != "/." ] || continue
  if [ -e "$root$path" ] && ! grep -qxF ".$path" "$work/files-before.txt"; then
    left+=("$path")
  fi
done < "$work/package-files.txt"
[ ${#left[@]} -eq 0 ] || fail "files of the package left after purge: ${left[*]}"

in_root apt-get autoremove --purge -y -qq > "$work/autoremove.log" 2>&1 || { cat "$work/autoremove.log" >&2; fail "apt-get autoremove"; }
rm -rf "$root/tmp/demo" "$root/tmp/trakvel_host_tests" "$root/tmp/$(basename "$deb")"
snapshot "$work/files-after.txt"
if ! diff -u "$work/files-before.txt" "$work/files-after.txt" > "$work/files.diff"; then
  cat "$work/files.diff" >&2
  fail "the root differs from before the install (above)"
fi

remove_root
step "passed"
