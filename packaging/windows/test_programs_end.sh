#!/usr/bin/env bash
# The Windows programs as a terminal user meets them, under Wine: the
# editors' --help and --version read through a pipe (a windowed program has
# no console of its own), and tarnveil-cli.exe asked for a running game
# behind a name the resolver takes half a minute to answer for (the host's
# slow_resolver, preloaded into Wine) ends within its wait, not the
# resolver's.
#
#   test_programs_end.sh WINE_RUN VESSIVAR OMBRITH CLI SLOW_RESOLVER
set -uo pipefail
wine_run="$1" vessivar="$2" ombrith="$3" cli="$4" resolver="$5"
failed=0

for program in "$vessivar" "$ombrith"; do
    name="$(basename "$program" .exe)"
    help="$("$wine_run" "$program" --help 2>/dev/null | cat)"
    version="$("$wine_run" "$program" --version 2>/dev/null | cat)"
    echo "$name --help through a pipe: $(echo "$help" | head -n 2 | tr '\n' ' ')"
    echo "$name --version through a pipe: $version"
    if ! grep -q "^Usage: .*$name" <<<"$help" || ! grep -q "usb2snes://" <<<"$help" \
        || ! grep -q "^$name [0-9]" <<<"$version"; then
        echo "FAIL: $name printed no help or version through a pipe" >&2
        failed=1
    fi
done

# Wine's own start takes a second or two: its time alone, then the same
# program with the slow name, which may take its wait (a second for
# RetroArch, two for a bridge) and a second more.
started=$(date +%s%N)
"$wine_run" "$cli" --help >/dev/null 2>&1
baseline=$((($(date +%s%N) - started) / 1000000))
for address in retroarch://game.never-answers.test:55355 usb2snes://game.never-answers.test:23074; do
    started=$(date +%s%N)
    output="$(LD_PRELOAD="$resolver" "$wine_run" "$cli" show "$address" txtGP 2>&1)"
    status=$?
    elapsed=$((($(date +%s%N) - started) / 1000000))
    echo "$address: status $status after $elapsed ms (Wine alone: $baseline ms): $output"
    if [ "$status" -eq 0 ] || [ "$elapsed" -gt $((baseline + 3500)) ]; then
        echo "FAIL: $address should fail within its wait" >&2
        failed=1
    fi
done
exit $failed
