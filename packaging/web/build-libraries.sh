#!/usr/bin/env bash
# Builds, once, what the page's build links and that Debian does not ship for
# WebAssembly: Qt 6.4.2 (Core, Gui, Widgets, Test, OpenGL and the wasm
# platform plugin: static, without threads), zlib and libzstd, all from
# Debian's own source packages, with Debian's emscripten and the host's Qt
# tools (moc, rcc, uic). Nothing is fetched from outside Debian's archive.
#
#   packaging/web/build-libraries.sh CACHE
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
TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

built_by_recipe "$PREFIX" "$0" "$HERE/patches" && exit 0
mkdir -p "$SRC" "$PREFIX"

# emscripten's optimiser loads Debian's acorn, which a Node.js from another
# vendor does not look for by itself.
export NODE_PATH=/usr/share/nodejs

# The sources come through apt: a deb-src entry for bookworm main beside the
# binary one. The versions are checked, not assumed: a later source package
# may need other steps, and says so here rather than building something else.
fetch_sources() {
    add_deb_sources
    cd "$SRC"
    fetch_source qt6-base "qt6-base-$QT_VERSION+dfsg"
    fetch_source zlib "zlib-1.2.*"
    fetch_source libzstd "libzstd-1.5.*"
}

build_zlib() {
    [ -f "$PREFIX/lib/libz.a" ] && return
    local source; source="$(ls -d "$SRC"/zlib-1.2.*/ | head -n 1)"
    # Its CMake file names a Windows resource Debian's tarball leaves out; its
    # own configure script works.
    (cd "$source" && CFLAGS=-Os emconfigure ./configure --static --prefix="$PREFIX" \
        && emmake make -j "$JOBS" libz.a)
    mkdir -p "$PREFIX/lib" "$PREFIX/include"
    cp "$source/libz.a" "$PREFIX/lib/"
    cp "$source/zlib.h" "$source/zconf.h" "$PREFIX/include/"
}

build_zstd() {
    [ -f "$PREFIX/lib/libzstd.a" ] && return
    local source; source="$(ls -d "$SRC"/libzstd-1.5.*/ | head -n 1)"
    emcmake cmake -S "$source/build/cmake" -B "$CACHE/zstd-build" -G Ninja \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_SHARED=OFF -DZSTD_BUILD_STATIC=ON \
        -DZSTD_BUILD_TESTS=OFF -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF
    cmake --build "$CACHE/zstd-build" -j "$JOBS"
    cmake --install "$CACHE/zstd-build"
}

# Qt's configure finds emscripten through an SDK folder named by EMSDK: its
# .emscripten says where emcc lives. Debian's emscripten is no SDK; a folder
# that looks like one, pointing at Debian's emcc, satisfies it.
make_sdk_folder() {
    local sdk="$CACHE/emsdk"
    mkdir -p "$sdk/upstream/emscripten"
    # Qt reads the root as relative to the SDK folder.
    echo "EMSCRIPTEN_ROOT = '/upstream/emscripten'" >"$sdk/.emscripten"
    ln -sfn /usr/bin/emcc "$sdk/upstream/emscripten/emcc"
    ln -sfn /usr/bin/em++ "$sdk/upstream/emscripten/em++"
    export EMSDK="$sdk"
}

build_qt() {
    local source="$SRC/qt6-base-$QT_VERSION+dfsg"
    apply_patches "$source" "$HERE/patches"
    local off=() f
    # What the editors do not use on a page, or what a page cannot have:
    # threads, sockets of its own (a page talks through the browser's
    # WebSocket), printers, D-Bus.
    for f in sql network printsupport dbus concurrent xml vulkan jpeg zstd thread \
        system_zlib system_png system_freetype system_harfbuzz system_pcre2 \
        system_doubleconversion pkg_config; do
        off+=("-DFEATURE_$f=OFF")
    done
    cmake -S "$source" -B "$CACHE/qt-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX/qt" -DBUILD_SHARED_LIBS=OFF \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_optimize_size=ON -DFEATURE_opengles2=ON -DFEATURE_testlib=ON \
        -DFEATURE_widgets=ON -DFEATURE_gui=ON \
        "${off[@]}"
    cmake --build "$CACHE/qt-build" -j "$JOBS"
    cmake --install "$CACHE/qt-build"
}

fetch_sources
build_zlib
build_zstd
make_sdk_folder
build_qt
mark_built "$PREFIX"
