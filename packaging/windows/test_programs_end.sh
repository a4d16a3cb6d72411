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

# The CLI with the slow name, started by Wine.
bash "$(dirname "$0")/../../tests/exit_while_looking_up.sh" "$cli" "$resolver" "$wine_run" || failed=1
exit $failed
