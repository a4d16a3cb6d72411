#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks that both programs,
# their desktop entries, themed icons, AppStream files and manual pages, and
# the package's copyright and changelog land where desktops, software centres,
# man and dpkg look.
#   test_install.sh <build dir> <desktop-file-validate> <appstreamcli>
set -euo pipefail
build="$1"
validate="$2"
appstreamcli="$3"
dest="$(mktemp -d)"
trap 'rm -rf "$dest"' EXIT

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null

fail=0
expect() {
    if [ ! -e "$dest/$1" ]; then echo "missing: /$1"; fail=1; fi
}
# A gzip file made with -9n: maximum compression, no name and no time stamp
# in the header (bytes 4 to 7 are the time, byte 8 is 2 for -9).
expect_gzip() {
    expect "$1"
    [ -e "$dest/$1" ] || return 0
    local header
    header="$(od -An -tx1 -N10 "$dest/$1" | tr -d ' \n')"
    [ "$header" = "1f8b0800000000000203" ] || { echo "not gzip -9n: /$1 ($header)"; fail=1; }
}
for program in Vessivar Ombrith; do
    expect "usr/bin/$program"
    [ -x "$dest/usr/bin/$program" ] || { echo "not executable: $program"; fail=1; }
    id="org.example.tarnveil_tools.$program"
    expect "usr/share/applications/$id.desktop"
    [ -e "$dest/usr/share/applications/$id.desktop" ] \
        && { "$validate" "$dest/usr/share/applications/$id.desktop" || fail=1; }
    expect "usr/share/metainfo/$id.metainfo.xml"
    expect_gzip "usr/share/man/man1/$program.1.gz"
done
for name in vessivar ombrith; do
    for size in 16 32 48 256; do
        png="usr/share/icons/hicolor/${size}x${size}/apps/$name.png"
        expect "$png"
        if [ -e "$dest/$png" ]; then
            file "$dest/$png" | grep -q "PNG image data, $size x $size" \
                || { echo "wrong size: /$png"; fail=1; }
        fi
    done
done
expect "usr/bin/tarnveil-cli"
[ -x "$dest/usr/bin/tarnveil-cli" ] || { echo "not executable: tarnveil-cli"; fail=1; }
expect_gzip "usr/share/man/man1/tarnveil-cli.1.gz"
expect "usr/share/bash-completion/completions/tarnveil-cli"
expect "usr/share/mime/packages/tarnveil-editors.xml"
expect "usr/share/doc/tarnveil-editors/copyright"
expect "usr/share/lintian/overrides/tarnveil-editors"
expect_gzip "usr/share/doc/tarnveil-editors/changelog.gz"

# The installed tree as a software centre sees it: each AppStream file with
# its desktop entry and icons.
"$appstreamcli" validate-tree --no-net --strict "$dest/usr" || { echo "appstreamcli validate-tree failed"; fail=1; }

# Nothing else.
unexpected="$(cd "$dest" && find . -type f | grep -v -E '^\./usr/(bin/(Vessivar|Ombrith|tarnveil-cli)|share/(bash-completion/completions/tarnveil-cli|applications/org\.example\.tarnveil_tools\.(Vessivar|Ombrith)\.desktop|metainfo/org\.example\.tarnveil_tools\.(Vessivar|Ombrith)\.metainfo\.xml|man/man1/(Vessivar|Ombrith|tarnveil-cli)\.1\.gz|doc/tarnveil-editors/(copyright|changelog\.gz)|mime/packages/tarnveil-editors\.xml|lintian/overrides/tarnveil-editors|icons/hicolor/[0-9]+x[0-9]+/apps/(vessivar|ombrith)\.png))$' || true)"
if [ -n "$unexpected" ]; then echo "unexpected files:"; echo "$unexpected"; fail=1; fi
[ "$fail" = 0 ] && echo "install layout OK"
exit "$fail"
