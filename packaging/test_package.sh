#!/usr/bin/env bash
# Builds the Debian package with CPack and checks that it is one installable
# package holding both programs. Every failing check says which one failed;
# outputs are read whole into variables before they are searched, so no
# "cmd | grep -q" pipeline can fail on a broken pipe under pipefail.
set -euo pipefail
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

fail() {
    echo "debian_package: $*" >&2
    exit 1
}

if ! (cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake") >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log" >&2
    fail "cpack -G DEB failed"
fi
shopt -s nullglob
debs=("$out"/*.deb)
[ "${#debs[@]}" = 1 ] || { cat "$out/cpack.log" >&2; fail "expected one package, found ${#debs[@]}"; }
deb="${debs[0]}"

info="$(dpkg-deb --info "$deb")" || fail "dpkg-deb --info cannot read $deb"
grep -q "^ Package: tarnveil-editors$" <<<"$info" || { echo "$info" >&2; fail "wrong package name"; }
grep -q "^ Depends:.*libqt6widgets6" <<<"$info" || { echo "$info" >&2; fail "no dependency on libqt6widgets6"; }

contents="$(dpkg-deb --contents "$deb")" || fail "dpkg-deb --contents cannot read $deb"
for f in ./usr/bin/Vessivar ./usr/bin/Ombrith ./usr/share/applications/vessivar.desktop \
         ./usr/share/applications/ombrith.desktop \
         ./usr/share/icons/hicolor/48x48/apps/vessivar.png; do
    grep -q " $f\$" <<<"$contents" || fail "package lacks $f"
done
echo "package OK: $(basename "$deb")"
