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
# Wine keeps the QT_ variables of Linux's Qt from Windows programs; the same
# name with WINE before it reaches them (the tests' offscreen platform and
# scale factor).
while IFS='=' read -r name _; do
    case "$name" in QT_*) export "WINE$name=${!name}" ;; esac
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
    # Started by a program, Wine's server ends the moment its last program
    # does, and starts again for the next: between tests one after the
    # other, it stays for thirty seconds instead (nothing if one runs; it
    # does not hold the lock).
    wineserver -p30 >/dev/null 2>&1 9>&-
    # The first program of a server starts Wine's own services, which keep
    # that program's output open as long as the server stays: a test's, and
    # CTest would wait for it until the test timed out. Started here, with
    # nothing of ours open, they hold nothing.
    wine cmd /c exit >/dev/null 2>&1 9>&-
    # Qt's offscreen platform on Windows reads its fonts from Qt's own folder.
    if [ ! -f "$CACHE/prefix/lib/fonts/arial.ttf" ]; then
        /usr/bin/python3 "$(dirname "$0")/arial_stand_in.py" "$CACHE/prefix/lib/fonts"
    fi
) 9>"$CACHE/wineprefix.lock"

# Only now, with the server and its services running apart from this
# script's output (winepath is a Wine program too).
runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
export WINEPATH="$(winepath -w "$CACHE/prefix/bin");$(winepath -w "$runtime");$(winepath -w /usr/x86_64-w64-mingw32/lib)"
export QT_PLUGIN_PATH="$(winepath -w "$CACHE/prefix/plugins")"

program="$1"
shift
case "$(basename "$program")" in
    tst_*)
        # A test program that finished its tests and then does not exit is
        # a failure, as a window that stays in the task list after it closed
        # would be: once its log says it finished, it gets five seconds to
        # exit, then it is ended and fails, and says so. Wine now and then
        # ends a program before its first line (an empty log within a
        # second, status 53: Windows' "DLL not found", 0xC0000135, cut to a
        # byte; seen once in a few hundred starts): that start, and only
        # that, is tried once more, and said so.
        run_test() {
            log="$(mktemp --suffix=.txt)"
            errors="$(mktemp)"
            wine "$program" "$@" -o "$(winepath -w "$log"),txt" 2>"$errors" &
            pid=$!
            finished=""
            hung=""
            while kill -0 "$pid" 2>/dev/null; do
                if [ -z "$finished" ] && grep -q '^\*\*\*\*\*\*\*\*\* Finished testing' "$log" 2>/dev/null; then
                    finished=$SECONDS
                fi
                if [ -n "$finished" ] && [ $((SECONDS - finished)) -ge 5 ]; then
                    hung=1
                    kill "$pid" 2>/dev/null
                    for _ in $(seq 25); do
                        kill -0 "$pid" 2>/dev/null || break
                        sleep 0.2
                    done
                    kill -KILL "$pid" 2>/dev/null
                    break
                fi
                sleep 0.2
            done
            wait "$pid"
            status=$?
            if [ -n "$hung" ]; then
                echo "FAIL!  : the program finished its tests and did not exit within five seconds" >>"$log"
                status=1
            fi
        }
        run_test "$@"
        if [ "$status" -eq 53 ] && ! grep -q '^\*\*\*\*\*\*\*\*\* Start testing' "$log" 2>/dev/null; then
            echo "(Wine ended the program before its first line, status 53; started once more)"
            sed -n '1,20p' "$errors"
            rm -f "$log" "$errors"
            sleep 2
            run_test "$@"
        fi
        # A failing test's own lines come first: a long log is often cut
        # in the middle where it is read.
        if [ "$status" -ne 0 ]; then
            echo "(status $status; what failed, then the whole log:)"
            grep -A 1 -E '^(FAIL!|XPASS|QFATAL|QWARN)' "$log" | head -n 40
            tail -n 3 "$log"
            sed -n '1,20p' "$errors"
        fi
        cat "$log"
        rm -f "$log" "$errors"
        exit $status
        ;;
    *)
        exec wine "$program" "$@"
        ;;
esac
