#!/usr/bin/env bash
# Assembles the static page from the page's build: both editors' .js and
# .wasm, their pages, Qt's loader, the page's script, the icons, the web-app
# manifest and the service worker that keeps it all for offline use.
#
#   packaging/web/make-page.sh BUILD QT_PREFIX RENDER_ICON DIST
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
BUILD="$1"
QT_PREFIX="$2"
RENDER_ICON="$3"
DIST="$4"

rm -rf "$DIST"
mkdir -p "$DIST/icons"
cp "$HERE/page/index.html" "$HERE/page/manifest.webmanifest" "$HERE/page/tarnveil-page.js" "$DIST/"
cp "$QT_PREFIX/plugins/platforms/qtloader.js" "$DIST/"

page() { # PROGRAM ID TITLE PICTURE
    local program="$1" id="$2" title="$3" picture="$4"
    cp "$BUILD/bin/$program.js" "$BUILD/bin/$program.wasm" "$DIST/"
    sed -e "s|@PROGRAM@|$program|g" -e "s|@ID@|$id|g" -e "s|@TITLE@|$title|g" \
        "$HERE/page/editor.html.in" >"$DIST/$id.html"
    local size
    for size in 192 512; do
        "$RENDER_ICON" "$ROOT/$picture" "$size" "$DIST/icons/$id-$size.png"
    done
}
page Vessivar vessivar "Vessivar – Tarnveil party editor" party_editor/window/images/frmeditor_icon.xpm
page Ombrith ombrith "Ombrith – Tarnveil inventory editor" item_editor/window/images/ombrith.xpm

# The service worker keeps every file of the page under this build's name.
files="$(cd "$DIST" && find . -type f ! -name service-worker.js | sed 's|^\./||' | sort)"
build="$(cd "$DIST" && cat $files | sha256sum | cut -c1-16)"
list="'./'"
for file in $files; do list="$list, '$file'"; done
sed -e "s|@BUILD@|$build|" -e "s|@FILES@|$list|" "$HERE/page/service-worker.js.in" \
    >"$DIST/service-worker.js"
echo "The page is in $DIST (build $build)."
