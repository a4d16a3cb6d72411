#!/usr/bin/env bash
# Builds, once, what the Windows build of the editors links and that Debian
# does not ship for MinGW: Qt 6.4.2 (Core, Gui, Widgets, Network, Concurrent,
# Test and the platform plugins) and libzstd, both from Debian's own source
# packages, with Debian's MinGW-w64 compilers and the host's Qt tools (moc,
# rcc, uic). zlib comes from Debian's libz-mingw-w64-dev. Nothing is fetched
# from outside Debian's archive.
#
#   packaging/windows/build-libraries.sh CACHE
#
# installs into CACHE/prefix and leaves CACHE/prefix/.complete behind when it
# is done, holding the checksum of this script and its patches; a second run
# with the same mark in place does nothing, one after a change of the recipe
# builds again what changed.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../deb-sources.sh
source "$HERE/../deb-sources.sh"
CACHE="$1"
PREFIX="$CACHE/prefix"
SRC="$CACHE/src"
JOBS="$(nproc 2>/dev/null || echo 2)"
QT_VERSION=6.4.2
ZSTD_VERSION=1.5.4

# Qt's own German texts (its dialogs' buttons, the command line's "Usage")
# are the same for every platform: Debian's, where the Windows Qt looks.
mkdir -p "$PREFIX/translations"
cp /usr/share/qt6/translations/qtbase_de.qm "$PREFIX/translations/"

built_by_recipe "$PREFIX" "$0" "$HERE/patches" && exit 0
mkdir -p "$SRC" "$PREFIX"

# The sources come through apt: a deb-src entry for bookworm main beside the
# binary one, any Debian revision of the upstream versions the steps and
# patches below were written for.
fetch_sources() {
    add_deb_sources
    cd "$SRC"
    fetch_source qt6-base "qt6-base-$QT_VERSION+dfsg"
    fetch_source libzstd "libzstd-$ZSTD_VERSION*"
}

build_zstd() {
    [ -f "$PREFIX/lib/libzstd.a" ] && return
    local source; source="$(ls -d "$SRC"/libzstd-$ZSTD_VERSION*/ | head -n 1)"
    cmake -S "$source/build/cmake" -B "$CACHE/zstd-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$HERE/mingw-toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DZSTD_BUILD_SHARED=OFF -DZSTD_BUILD_STATIC=ON \
        -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_TESTS=OFF -DZSTD_MULTITHREAD_SUPPORT=OFF
    cmake --build "$CACHE/zstd-build" -j "$JOBS"
    cmake --install "$CACHE/zstd-build"
}

# Debian's +dfsg tarball drops Qt's copy of the Wacom tablet headers (their
# licence forbids changes); Wine's LGPL headers of the same interface, from
# libwine-dev, take their place, behind a small wintab.h that gives them the
# two macros Wine's own headers would and Qt's the one Wacom's would (API).
# The patches of packaging/windows/patches: with OpenGL off, "dynamic OpenGL"
# is turned off too, which Qt 6.4 does not do by itself; and Qt 6.4 builds
# its DirectWrite font database only with Direct2D, yet the platform plugin
# asks for it whenever DirectWrite 3 is there.
prepare_qt() {
    local source="$SRC/qt6-base-$QT_VERSION+dfsg"
    local wintab="$source/src/3rdparty/wintab"
    mkdir -p "$wintab"
    cp /usr/include/wine/wine/windows/wintab.h "$wintab/wine_wintab.h"
    cp /usr/include/wine/wine/windows/pktdef.h "$wintab/"
    cat >"$wintab/wintab.h" <<'SHIM'
/* Wine's wintab.h (LGPL, Debian's libwine-dev) for a MinGW build. */
#ifndef TARNVEIL_WINTAB_SHIM_H
#define TARNVEIL_WINTAB_SHIM_H
#include <windows.h>
#ifndef WINELIB_NAME_AW
#ifdef UNICODE
#define WINELIB_NAME_AW(name) name##W
#else
#define WINELIB_NAME_AW(name) name##A
#endif
#endif
#ifndef DECL_WINELIB_TYPE_AW
#define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
#define API WINAPI
#endif
#include "wine_wintab.h"
#endif
SHIM
    apply_patches "$source" "$HERE/patches"
}

build_qt() {
    local source="$SRC/qt6-base-$QT_VERSION+dfsg"
    local features=()
    local f
    for f in sql printsupport opengl dynamicgl vulkan dbus icu openssl zstd direct2d \
        system_zlib system_png system_jpeg system_freetype system_harfbuzz system_pcre2 \
        system_doubleconversion pkg_config; do
        features+=("-DFEATURE_$f=OFF")
    done
    cmake -S "$source" -B "$CACHE/qt-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$HERE/mingw-toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=ON \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        "${features[@]}"
    cmake --build "$CACHE/qt-build" -j "$JOBS"
    cmake --install "$CACHE/qt-build"
}

fetch_sources
build_zstd
prepare_qt
build_qt
mark_built "$PREFIX"
