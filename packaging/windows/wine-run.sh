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

# CTest starts tests side by side: the first makes the prefix, the others wait.
mkdir -p "$CACHE"
(
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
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
