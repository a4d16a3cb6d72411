#!/usr/bin/env bash
# Builds the Debian package with CPack into <package dir> and checks that it
# is one installable package holding both programs and everything that goes
# with them, owned by root with Debian's usual modes. The lintian test reads
# the package this test leaves in <package dir>.
# Every failing check says which one failed; outputs are read whole into
# variables before they are searched, so no "cmd | grep -q" pipeline can fail
# on a broken pipe under pipefail.
#   test_package.sh <build dir> <package dir>
set -euo pipefail
build="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"

fail() {
    echo "debian_package: $*" >&2
    exit 1
}

if ! (cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake") >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log" >&2
    fail "cpack -G DEB failed"
fi
rm -rf "$out/_CPack_Packages"
shopt -s nullglob
debs=("$out"/*.deb)
[ "${#debs[@]}" = 1 ] || { cat "$out/cpack.log" >&2; fail "expected one package, found ${#debs[@]}"; }
deb="${debs[0]}"

info="$(dpkg-deb --info "$deb")" || fail "dpkg-deb --info cannot read $deb"
grep -q "^ Package: tarnveil-editors$" <<<"$info" || { echo "$info" >&2; fail "wrong package name"; }
grep -q "^ Section: utils$" <<<"$info" || { echo "$info" >&2; fail "section is not utils"; }
grep -q "^ Depends:.*libqt6widgets6" <<<"$info" || { echo "$info" >&2; fail "no dependency on libqt6widgets6"; }
grep -q "^ Recommends:.*qt6-translations-l10n" <<<"$info" \
    || { echo "$info" >&2; fail "Qt's own translations are not recommended"; }
# The extended description follows the one-line summary.
description="$(dpkg-deb --field "$deb" Description)"
[ "$(wc -l <<<"$description")" -gt 5 ] || { echo "$description" >&2; fail "no extended description"; }
for word in Vessivar Ombrith ZSNES '\*\.zs\*'; do
    grep -q "$word" <<<"$description" || { echo "$description" >&2; fail "description does not name $word"; }
done

contents="$(dpkg-deb --contents "$deb")" || fail "dpkg-deb --contents cannot read $deb"
for f in ./usr/bin/Vessivar ./usr/bin/Ombrith ./usr/bin/tarnveil-cli \
         ./usr/share/man/man1/tarnveil-cli.1.gz \
         ./usr/share/bash-completion/completions/tarnveil-cli \
         ./usr/share/applications/org.example.tarnveil_tools.Vessivar.desktop \
         ./usr/share/applications/org.example.tarnveil_tools.Ombrith.desktop \
         ./usr/share/metainfo/org.example.tarnveil_tools.Vessivar.metainfo.xml \
         ./usr/share/metainfo/org.example.tarnveil_tools.Ombrith.metainfo.xml \
         ./usr/share/man/man1/Vessivar.1.gz ./usr/share/man/man1/Ombrith.1.gz \
         ./usr/share/doc/tarnveil-editors/copyright ./usr/share/doc/tarnveil-editors/changelog.gz \
         ./usr/share/mime/packages/tarnveil-editors.xml \
         ./usr/share/icons/hicolor/48x48/apps/vessivar.png; do
    grep -q " $f\$" <<<"$contents" || fail "package lacks $f"
done
# Owner root/root everywhere; folders and programs 0755, other files 0644.
while read -r mode owner _ _ _ path _; do
    [ "$owner" = root/root ] || fail "$path is owned by $owner"
    case "$mode" in
        d*) want=drwxr-xr-x ;;
        *) case "$path" in ./usr/bin/*) want=-rwxr-xr-x ;; *) want=-rw-r--r-- ;; esac ;;
    esac
    [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
done <<<"$contents"

# The programs are stripped: no symbol table, no debug information.
extracted="$out/extracted"
dpkg-deb --extract "$deb" "$extracted"
for program in Vessivar Ombrith tarnveil-cli; do
    kind="$(file -b "$extracted/usr/bin/$program")"
    grep -q ", stripped" <<<"$kind" || fail "/usr/bin/$program is not stripped: $kind"
done
rm -rf "$extracted"
echo "package OK: $(basename "$deb")"
