#!/usr/bin/env bash
# Runs a program of the Windows build under Wine, as CTest's emulator: in the
# prefix the Windows build keeps (made on first use), with Qt's and MinGW's
# DLLs on its path and no window unless one is asked for. Qt Test writes its
# plain-text log to the debugger under Windows, where Wine shows none, so a
# test's log goes through a file and is printed here.
set -uo pipefail

CACHE="${TARNVEIL_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnveil-windows}"
export WINEPREFIX="${WINEPREFIX:-$CACHE/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
export WINEPATH="$(winepath -w "$CACHE/prefix/bin");$(winepath -w "$runtime");$(winepath -w /usr/x86_64-w64-mingw32/lib)"
export QT_PLUGIN_PATH="$(winepath -w "$CACHE/prefix/plugins")"
# Wine keeps the QT_ variables of Linux's Qt from Windows programs; the same
# name with WINE before it reaches them (the tests' scale factor). On a
# display (./dev test windows gives one) the programs use Windows's own
# platform, as on Windows, and not the offscreen one the tests ask for.
while IFS='=' read -r name _; do
    case "$name" in
        QT_QPA_PLATFORM) [ -n "${DISPLAY:-}" ] || export "WINE$name=${!name}" ;;
        QT_*) export "WINE$name=${!name}" ;;
    esac
done < <(env)

# CTest starts tests side by side: the first makes the prefix, the others wait.
mkdir -p "$CACHE"
(
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        # Wine has no Arial, which every Windows has: Liberation Sans, made to
        # Arial's metrics (fonts-liberation, as on Linux), takes its name,
        # so that text measures as it does on Windows.
        /usr/bin/python3 "$(dirname "$0")/arial_stand_in.py" "$WINEPREFIX/drive_c/windows/Fonts"
        wineserver -w
    fi
) 9>"$CACHE/wineprefix.lock"

program="$1"
shift
case "$(basename "$program")" in
    tst_*)
        log="$(mktemp --suffix=.txt)"
        wine "$program" "$@" -o "$(winepath -w "$log"),txt" 2>/dev/null
        status=$?
        cat "$log"
        rm -f "$log"
        exit $status
        ;;
    *)
        exec wine "$program" "$@"
        ;;
esac
