#!/usr/bin/env bash
# A running game named by a host name the resolver takes half a minute to
# answer for (tests/support/slow_resolver.cpp, preloaded): tarnveil-cli says
# it is not answering after its one wait and exits at once; nothing holds it
# until the resolver answers. RUNNER, when given, starts the program (Wine's
# packaging/windows/wine-run.sh): its own start is timed first and allowed.
#
#   exit_while_looking_up.sh TARNVEIL_CLI SLOW_RESOLVER_LIBRARY [RUNNER]
set -uo pipefail
cli="$1"
resolver="$2"
run=("${@:3}")
# An ASan build loads its runtime first; the preloaded resolver goes after it.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"

milliseconds() { echo $(($(date +%s%N) / 1000000)); }

started=$(milliseconds)
"${run[@]}" "$cli" --help >/dev/null 2>&1
start=$(($(milliseconds) - started))
failed=0
for address in retroarch://game.never-answers.test:55355 usb2snes://game.never-answers.test:23074; do
    started=$(milliseconds)
    output="$(LD_PRELOAD="$resolver" "${run[@]}" "$cli" show "$address" txtGP 2>&1)"
    status=$?
    elapsed=$(($(milliseconds) - started))
    echo "$address: exit status $status after $elapsed ms (the program's start alone: $start ms): $output"
    # One wait for the lookup (a second for RetroArch, two for a bridge),
    # and room for a busy machine: far from the resolver's half minute.
    if [ "$status" -eq 0 ] || [ "$elapsed" -gt $((start + 5000)) ]; then
        echo "FAIL: $address should fail within its wait" >&2
        failed=1
    fi
done
exit $failed
