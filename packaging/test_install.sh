#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks that both programs,
# their desktop entries and their themed icons land where desktops look.
set -euo pipefail
build="$1"
validate="$2"
dest="$(mktemp -d)"
trap 'rm -rf "$dest"' EXIT

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null

fail=0
expect() {
    if [ ! -e "$dest/$1" ]; then echo "missing: /$1"; fail=1; fi
}
for program in Vessivar Ombrith; do
    expect "usr/bin/$program"
    [ -x "$dest/usr/bin/$program" ] || { echo "not executable: $program"; fail=1; }
done
for name in vessivar ombrith; do
    expect "usr/share/applications/$name.desktop"
    "$validate" "$dest/usr/share/applications/$name.desktop" || fail=1
    for size in 16 32 48 256; do
        png="usr/share/icons/hicolor/${size}x${size}/apps/$name.png"
        expect "$png"
        if [ -e "$dest/$png" ]; then
            file "$dest/$png" | grep -q "PNG image data, $size x $size" \
                || { echo "wrong size: /$png"; fail=1; }
        fi
    done
done
# Nothing but programs, entries and icons.
unexpected="$(cd "$dest" && find . -type f | grep -v -E '^\./usr/(bin/(Vessivar|Ombrith)|share/applications/(vessivar|ombrith)\.desktop|share/icons/hicolor/[0-9]+x[0-9]+/apps/(vessivar|ombrith)\.png)$' || true)"
if [ -n "$unexpected" ]; then echo "unexpected files:"; echo "$unexpected"; fail=1; fi
[ "$fail" = 0 ] && echo "install layout OK"
exit "$fail"
