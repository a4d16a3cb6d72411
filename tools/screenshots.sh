#!/usr/bin/env bash
# Makes the README's screenshots: starts each editor on a virtual X display
# (Xvfb), with the platform's real rendering, and saves what it shows.
# Vessivar's picture is a scene (screenshot_scene): a value typed that a save
# would refuse, its box marked and its tool tip showing.
#   tools/screenshots.sh            writes docs/screenshots/vessivar.png, ombrith.png
#                                   (and the Edit menu's and the question's pictures)
#   tools/screenshots.sh FOLDER     writes them into FOLDER; the editors speak
#                                   the language LANG and LANGUAGE name, so
#   LANG=de_DE.UTF-8 LANGUAGE=de tools/screenshots.sh docs/screenshots/de
#                                   makes the German pictures
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BIN="$ROOT/build/release/bin"
OUT="${1:-$ROOT/docs/screenshots}"

if ! command -v Xvfb >/dev/null; then
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends xvfb xauth
fi
cmake -S "$ROOT" -B "$ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ROOT/build/release" --target Ombrith screen_grab screenshot_scene screenshot_undo

display=":97"
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1

shoot() {
    local program="$1" out="$2"
    DISPLAY="$display" QT_QPA_PLATFORM=xcb "$BIN/$program" &
    local pid=$!
    sleep 2
    DISPLAY="$display" QT_QPA_PLATFORM=xcb "$BIN/screen_grab" "$out"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "wrote $out"
}
mkdir -p "$OUT"
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$BIN/screenshot_scene" "$OUT/vessivar.png"
echo "wrote $OUT/vessivar.png"
shoot Ombrith "$OUT/ombrith.png"
# The Edit menu on a named step, and Exit's question listing the changes, over
# one of the real files beside the clone when it is there.
sample="$ROOT/../shared/samples/snes9x.000"
if [ -f "$sample" ]; then
    work="$(mktemp -d)"
    cp "$sample" "$work/party.000"
    DISPLAY="$display" QT_QPA_PLATFORM=xcb "$BIN/screenshot_undo" "$work/party.000" \
        "$OUT/vessivar-edit-menu.png" "$OUT/vessivar-unsaved-changes.png"
    rm -r "$work"
    echo "wrote $OUT/vessivar-edit-menu.png and vessivar-unsaved-changes.png"
fi
