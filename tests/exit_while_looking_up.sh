#!/usr/bin/env bash
# A running game named by a host name the resolver takes half a minute to
# answer for (tests/support/slow_resolver.cpp): tarnveil-cli says it is not
# answering after its one wait and exits at once; nothing holds it until the
# resolver answers.
#
#   exit_while_looking_up.sh TARNVEIL_CLI SLOW_RESOLVER_LIBRARY
set -uo pipefail
cli="$1"
resolver="$2"
# An ASan build loads its runtime first; the preloaded resolver goes after it.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"
failed=0
for address in retroarch://game.never-answers.test:55355 usb2snes://game.never-answers.test:23074; do
    started=$(date +%s%N)
    output="$(LD_PRELOAD="$resolver" "$cli" show "$address" txtGP 2>&1)"
    status=$?
    elapsed=$((($(date +%s%N) - started) / 1000000))
    echo "$address: exit status $status after $elapsed ms: $output"
    # One wait for the lookup (a second for RetroArch, two for a bridge),
    # and a second for start and end.
    if [ "$status" -eq 0 ] || [ "$elapsed" -gt 3500 ]; then
        echo "FAIL: $address should fail within 3.5 s" >&2
        failed=1
    fi
done
exit $failed
