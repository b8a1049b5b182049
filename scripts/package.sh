#!/usr/bin/env bash
# Makes the release packages from a fresh machine: installs what building and packaging need,
# builds the plug-ins and tools (Release, ./build, as scripts/build.sh does) and packages them
# into build/packages/.
#
#   scripts/package.sh          every package this platform makes
#   scripts/package.sh deb      the Debian package: trakvel-qx7215_<version>_amd64.deb
#   scripts/package.sh windows  the Windows installer: trakvel-qx7215_<version>_win64.exe
#                               (cross-built in ./build-windows, scripts/build-windows.sh)
#
# One function per package kind; the kinds a platform makes are listed in default_kinds.
# The version is the plug-in's own (kVersionString in source/core/PluginIdentity.h, read through
# cmake/PluginIdentity.cmake); no file here repeats it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
packages="$build/packages"

fail() { echo "package: $*" >&2; exit 1; }

# TRAKVEL_VERSION, TRAKVEL_PLUGIN_NAME, TRAKVEL_EMAIL, ... as cmake/PluginIdentity.cmake reads them.
read_identity() {
  local line
  while IFS= read -r line; do
    case "$line" in
      TRAKVEL_*=*) printf -v "${line%%=*}" '%s' "${line#*=}" ;;
    esac
  done < <(cmake -P "$root/cmake/PrintIdentity.cmake")
  [ -n "${TRAKVEL_VERSION:-}" ] || fail "cmake/PrintIdentity.cmake gave no TRAKVEL_VERSION"
}

# The time every packaged file carries: the last commit's, so that packaging the same build again
# gives the same bytes (outside a git checkout, now).
source_date_epoch() {
  git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s
}

# ---------------------------------------------------------------------------------------------
# Debian 12: the VST3 and LV2 bundles, the Standalone app and trakvel-render, with a desktop entry,
# icons, manual pages, copyright and changelog. Dependencies from dpkg-shlibdeps; checked with lintian.
package_deb() {
  bash "$root/scripts/install-deps.sh" dpkg-dev lintian desktop-file-utils
  bash "$root/scripts/build.sh" --target TrakvelQx7215_VST3 TrakvelQx7215_LV2 TrakvelQx7215_Standalone trakvel-render

  local name=trakvel-qx7215
  local arch
  arch="$(dpkg --print-architecture)"
  local deb="$packages/${name}_${TRAKVEL_VERSION}_${arch}.deb"
  local artefacts="$build/TrakvelQx7215_artefacts/Release"
  local files="$root/packaging/linux"
  local work="$packages/deb-work"
  local stage="$work/stage"
  local epoch
  epoch="$(source_date_epoch)"
  export SOURCE_DATE_EPOCH="$epoch"

  rm -rf "$work"
  mkdir -p "$stage/DEBIAN" "$work/debian"
  umask 022

  # The plug-ins keep their bundle names; the programs get Debian-style lower-case names.
  install -d "$stage/usr/lib/vst3" "$stage/usr/lib/lv2" "$stage/usr/bin"
  cp -R "$artefacts/VST3/TrakvelQx7215.vst3" "$stage/usr/lib/vst3/"
  cp -R "$artefacts/LV2/TrakvelQx7215.lv2" "$stage/usr/lib/lv2/"
  install -m 755 "$artefacts/Standalone/TrakvelQx7215" "$stage/usr/bin/$name"
  install -m 755 "$build/bin/trakvel-render" "$stage/usr/bin/trakvel-render"

  install -D -m 644 "$files/$name.desktop" "$stage/usr/share/applications/$name.desktop"
  desktop-file-validate "$stage/usr/share/applications/$name.desktop" || fail "$name.desktop is not a valid desktop entry"
  local icon size
  for icon in "$root"/resources/icons/"$name"-*.png; do
    size="${icon##*-}"
    size="${size%.png}"
    install -D -m 644 "$icon" "$stage/usr/share/icons/hicolor/${size}x${size}/apps/$name.png"
  done

  # Manual pages: the version and the date of this commit written into the templates.
  local page month
  month="$(LC_ALL=C date -u -d "@$epoch" '+%B %Y')"
  install -d "$stage/usr/share/man/man1"
  for page in "$files"/*.1; do
    sed -e "s/@VERSION@/$TRAKVEL_VERSION/g" -e "s/@DATE@/$month/g" "$page" \
      | gzip -9n > "$stage/usr/share/man/man1/$(basename "$page").gz"
  done

  # The changelog, generated for this version (a native package: the version has no Debian revision,
  # so Policy 12.7 names the file changelog.gz).
  local doc="$stage/usr/share/doc/$name"
  install -d "$doc"
  install -m 644 "$files/copyright" "$doc/copyright"
  {
    echo "$name ($TRAKVEL_VERSION) bookworm; urgency=medium"
    echo
    echo "  * $TRAKVEL_PLUGIN_NAME $TRAKVEL_VERSION: the VST3 and LV2 plug-ins, the standalone"
    echo "    application and trakvel-render, built for Debian 12."
    echo
    echo " -- $TRAKVEL_MANUFACTURER_NAME <$TRAKVEL_EMAIL>  $(LC_ALL=C date -u -R -d "@$epoch")"
  } > "$work/debian/changelog"
  gzip -9n < "$work/debian/changelog" > "$doc/changelog.gz"
  install -D -m 644 "$files/lintian-overrides" "$stage/usr/share/lintian/overrides/$name"

  # Binaries as Debian ships them: without symbols or the compiler's notes; the plug-ins' shared
  # objects are loaded, not run, so they are not executable.
  local elf
  local elves=()
  while IFS= read -r -d '' elf; do
    if [ "$(head -c 4 "$elf" | od -An -c | tr -d ' ')" = '177ELF' ]; then
      elves+=("$elf")
    fi
  done < <(find "$stage/usr" -type f -print0 | sort -z)
  [ ${#elves[@]} -eq 4 ] || fail "expected 4 binaries (VST3, LV2, Standalone, renderer), found ${#elves[@]}"
  for elf in "${elves[@]}"; do
    strip --strip-unneeded --remove-section=.comment --remove-section=.note "$elf"
    case "$elf" in *.so) chmod 644 "$elf" ;; esac
  done

  # Control file: Depends from what the binaries link; Version from the changelog above.
  sed -e "s|\${trakvel:Maintainer}|$TRAKVEL_MANUFACTURER_NAME <$TRAKVEL_EMAIL>|" \
      -e "s|\${trakvel:Homepage}|$TRAKVEL_WEBSITE|" "$files/control" > "$work/debian/control"
  (cd "$work" && dpkg-shlibdeps -Tdebian/substvars "${elves[@]}")
  (cd "$work" && dpkg-gencontrol -p"$name" -P"$stage" -Tdebian/substvars -fdebian/files)
  (cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum > DEBIAN/md5sums)
  chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

  find "$stage" -type d -exec chmod 755 {} +
  find "$stage" -exec touch --no-dereference -d "@$epoch" {} +
  rm -f "$deb"
  dpkg-deb --root-owner-group --build "$stage" "$deb"

  # lintian reads the package only; as root it runs as nobody, as it asks.
  local as_user=()
  [ "$(id -u)" -ne 0 ] || as_user=(runuser -u nobody --)
  echo "package: $(lintian --version) on $(basename "$deb")"
  "${as_user[@]}" lintian --fail-on error --display-info "$deb" || fail "lintian found errors in $deb"
  echo "package: $deb"
}

# ---------------------------------------------------------------------------------------------
# Windows x86-64: an NSIS installer (packaging/windows/installer.nsi) with the VST3 bundle, the
# Standalone app and trakvel-render.exe, a Start-menu entry and an uninstaller registered with the
# system; /S runs either silently.
package_windows() {
  bash "$root/scripts/build-windows.sh" --target TrakvelQx7215_VST3 TrakvelQx7215_Standalone trakvel-render

  local artefacts="$root/build-windows/TrakvelQx7215_artefacts/Release"
  local work="$packages/windows-work"
  local setup="$packages/trakvel-qx7215_${TRAKVEL_VERSION}_win64.exe"
  rm -rf "$work"
  mkdir -p "$work"
  cp -R "$artefacts/VST3/TrakvelQx7215.vst3" "$work/"
  cp "$artefacts/Standalone/TrakvelQx7215.exe" "$root/build-windows/bin/trakvel-render.exe" "$work/"
  x86_64-w64-mingw32-strip --strip-unneeded "$work/TrakvelQx7215.exe" "$work/trakvel-render.exe" \
    "$work/TrakvelQx7215.vst3/Contents/x86_64-win/TrakvelQx7215.vst3"
  convert "$root"/resources/icons/trakvel-qx7215-{16,24,32,48,64,256}.png "$work/trakvel-qx7215.ico"

  rm -f "$setup"
  makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$TRAKVEL_VERSION" -DPRODUCT="$TRAKVEL_PLUGIN_NAME" -DCOMPANY="$TRAKVEL_MANUFACTURER_NAME" \
    -DWEBSITE="$TRAKVEL_WEBSITE" -DOUTFILE="$setup" -DICON="$work/trakvel-qx7215.ico" \
    -DVST3_BUNDLE="$work/TrakvelQx7215.vst3" -DSTANDALONE="$work/TrakvelQx7215.exe" \
    -DRENDERER="$work/trakvel-render.exe" "$root/packaging/windows/installer.nsi"
  [ -s "$setup" ] || fail "makensis wrote no installer"
  echo "package: $setup"
}

default_kinds=(deb windows)

main() {
  local kinds=("$@")
  [ ${#kinds[@]} -gt 0 ] || kinds=("${default_kinds[@]}")
  local kind
  for kind in "${kinds[@]}"; do
    declare -F "package_$kind" > /dev/null || fail "unknown package kind \"$kind\" (this platform makes: ${default_kinds[*]})"
  done

  cd "$root"
  bash "$root/scripts/install-deps.sh"
  read_identity
  mkdir -p "$packages"
  for kind in "${kinds[@]}"; do
    "package_$kind"
  done
}

main "$@"
