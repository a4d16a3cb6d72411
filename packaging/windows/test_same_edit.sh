#!/usr/bin/env bash
# The same edits saved by the Linux build's tarnveil-cli and by the Windows
# build's tarnveil-cli.exe (under Wine) give byte-identical files: a ZSNES
# state, and each real emulator file in the samples' folder that the editors
# write (packed ones too: the two builds pack with the same zlib and libzstd).
#
#   test_same_edit.sh LINUX_CLI WINDOWS_CLI WINE_RUN SAMPLES
set -uo pipefail
linux_cli="$1" windows_cli="$2" wine_run="$3" samples="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/linux" "$work/windows"

# A ZSNES state: its header, then a pattern to the size of a real one.
{
    printf 'ZSNES Save State File V143\x1a\x8f'
    head -c 275000 /dev/zero | tr '\0' '\133'
} >"$work/slot.zst"
files=(slot.zst)
for name in snes9x.000 retroarch-rzip.state.auto retroarch-bsnes-8k.state.auto \
    retroarch-mercury-balanced-8k.state.auto mesen2-snes.mss mednafen-snes-faust.mca \
    ares126-8k.bs1 ares148-8k.bs1; do
    if [ -f "$samples/$name" ]; then
        cp "$samples/$name" "$work/$name"
        files+=("$name")
    else
        echo "(no $samples/$name: left out)"
    fi
done

failed=0
for name in "${files[@]}"; do
    for side in linux windows; do
        cp "$work/$name" "$work/$side/$name"
        chmod u+w "$work/$side/$name"
    done
    edits=(set "FILE" gold=1234567 corwyn.level=77 feyl.hp=432 --no-backup)
    items=(items "FILE" --slot 1=1:3 --slot 9=2:5 --no-backup)
    for command in edits items; do
        declare -n args="$command"
        (cd "$work/linux" && "$linux_cli" "${args[@]/FILE/$name}") >/dev/null || {
            echo "FAIL: the Linux build refused $command on $name"
            failed=1
        }
        (cd "$work/windows" && "$wine_run" "$windows_cli" "${args[@]/FILE/$name}") >/dev/null 2>&1 || {
            echo "FAIL: the Windows build refused $command on $name"
            failed=1
        }
    done
    if cmp -s "$work/linux/$name" "$work/windows/$name" && ! cmp -s "$work/$name" "$work/linux/$name"; then
        echo "same: $name ($(stat -c %s "$work/linux/$name") bytes, edited alike by both builds)"
    else
        echo "FAIL: $name differs between the builds, or was not edited"
        cmp "$work/linux/$name" "$work/windows/$name" | head -n 3
        failed=1
    fi
done
exit $failed
