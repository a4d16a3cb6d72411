#!/usr/bin/env bash
# Builds the Debian package with CPack and checks that it is one installable
# package holding both programs.
set -euo pipefail
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
debs=("$out"/*.deb)
[ "${#debs[@]}" = 1 ] || { echo "expected one package, found ${#debs[@]}"; exit 1; }
deb="${debs[0]}"
dpkg-deb --info "$deb" | grep -q "Package: tarnveil-editors"
dpkg-deb --info "$deb" | grep -q "Depends:.*libqt6widgets6"
contents="$(dpkg-deb --contents "$deb")"
for f in ./usr/bin/Vessivar ./usr/bin/Ombrith ./usr/share/applications/vessivar.desktop \
         ./usr/share/applications/ombrith.desktop \
         ./usr/share/icons/hicolor/48x48/apps/vessivar.png; do
    grep -q " $f\$" <<<"$contents" || { echo "package lacks $f"; exit 1; }
done
echo "package OK: $(basename "$deb")"
