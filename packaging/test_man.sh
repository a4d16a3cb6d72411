#!/usr/bin/env bash
# Renders each manual page with man -l and checks that groff has nothing to
# warn about, that the page has its sections, and that its NAME line gives
# mandb a whatis entry.
#   test_man.sh <man> <page>...
set -euo pipefail
man="$1"
shift

fail=0
for page in "$@"; do
    name="$(basename "$page")"
    warnings="$(MANWIDTH=80 "$man" --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)" || {
        echo "$name: man -l failed"; fail=1; continue; }
    if [ -n "$warnings" ]; then
        echo "$name: warnings from man:"; echo "$warnings"; fail=1
    fi
    text="$(MANWIDTH=80 "$man" -E UTF-8 -l "$page" 2>/dev/null)"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES LIMITATIONS "SEE ALSO"; do
        grep -q "^$section\$" <<<"$text" || { echo "$name: no $section section"; fail=1; }
    done
    # The synopsis names the file and both options.
    synopsis="$(sed -n '/^SYNOPSIS$/,/^DESCRIPTION$/p' <<<"$text")"
    for word in FILE --help --version; do
        grep -q -- "$word" <<<"$synopsis" || { echo "$name: SYNOPSIS lacks $word"; fail=1; }
    done
    # The whatis entry that "man -k" and lintian read.
    if ! whatis="$(lexgrog "$page" 2>&1)"; then
        echo "$name: lexgrog finds no NAME entry: $whatis"; fail=1
    fi
done
[ "$fail" = 0 ] && echo "manual pages OK: $*"
exit "$fail"
