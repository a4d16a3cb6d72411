#!/usr/bin/env bash
# Makes the pictures of both editors on Windows: the portable folder that
# `./dev windows` leaves in build/windows/dist, run under Wine on a virtual X
# display (Xvfb), each editor with one of the real files beside the clone
# open, grabbed by the Linux build's screen_grab.
#   tools/screenshots-windows.sh          writes docs/screenshots/windows/vessivar.png, ombrith.png
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${1:-$ROOT/docs/screenshots/windows}"
STAGE="$(ls -d "$ROOT"/build/windows/dist/Tarnveil-editors-*-windows-x64 | head -n 1)"
SAMPLES="$ROOT/../shared/samples"
CACHE="${TARNVEIL_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnveil-windows}"
# A prefix of its own, as a user's: the tests' runs no display.
export WINEPREFIX="$CACHE/wineprefix-screens" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cmake --build "$ROOT/build/release" --target screen_grab

display=":96"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
export DISPLAY="$display"
# Wine has no Arial: the tests' stand-in takes its place, so that the
# windows keep their proportions. (Wine 8's GDI leaves out the capital I of
# it, and of its own MS Sans Serif; Windows has neither fault.)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    /usr/bin/python3 "$ROOT/packaging/windows/arial_stand_in.py" "$WINEPREFIX/drive_c/windows/Fonts"
    wineserver -w
fi
trap 'kill $xvfb 2>/dev/null || true; DISPLAY=$display wineserver -k 2>/dev/null || true' EXIT
sleep 1
work="$(mktemp -d)"
cp "$SAMPLES/retroarch-rzip.state.auto" "$work/Tarnveil.state"
cp "$SAMPLES/snes9x.000" "$work/Tarnveil.000"
chmod u+w "$work"/*

shoot() {
    local program="$1" file="$2" out="$3"
    DISPLAY="$display" wine "$STAGE/$program.exe" "$(winepath -w "$file")" &
    local pid=$!
    sleep 15
    DISPLAY="$display" QT_QPA_PLATFORM=xcb "$ROOT/build/release/bin/screen_grab" "$out"
    kill "$pid" 2>/dev/null || true
    DISPLAY="$display" wineserver -k 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "wrote $out"
}
mkdir -p "$OUT"
shoot Vessivar "$work/Tarnveil.state" "$OUT/vessivar.png"
shoot Ombrith "$work/Tarnveil.000" "$OUT/ombrith.png"
rm -rf "$work"
