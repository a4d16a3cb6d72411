#!/usr/bin/env bash
# Makes what a Windows user downloads from the Windows build: a portable
# folder (the three programs, the Qt and MinGW DLLs they load, found by
# walking their imports, the platform and style plugins, Qt's German texts,
# a read-me), zipped, and an installer of the same files made with NSIS.
#
#   packaging/windows/make-dist.sh BUILD CACHE DIST VERSION OPEN_WITH_TYPES
#
# OPEN_WITH_TYPES is the host's open_with_types, which writes the installer's
# list of state types from the format table.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
BUILD="$1" CACHE="$2" VERSION="$4" OPEN_WITH_TYPES="$5"
DIST="$(mkdir -p "$3" && cd "$3" && pwd)"
NAME="Tarnveil-editors-$VERSION-windows-x64"
STAGE="$BUILD/dist/$NAME"
LISTS="$BUILD/dist/lists"
RUNTIME="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
DLL_DIRS=("$CACHE/prefix/bin" "$RUNTIME" /usr/x86_64-w64-mingw32/lib)

rm -rf "$BUILD/dist"
mkdir -p "$STAGE/plugins/platforms" "$STAGE/plugins/styles" "$STAGE/translations" "$LISTS" "$DIST"
cp "$BUILD"/bin/Vessivar.exe "$BUILD"/bin/Ombrith.exe "$BUILD"/bin/tarnveil-cli.exe "$STAGE/"
cp "$CACHE/prefix/plugins/platforms/qwindows.dll" "$STAGE/plugins/platforms/"
cp "$CACHE/prefix/plugins/styles/qwindowsvistastyle.dll" "$STAGE/plugins/styles/"
# Qt's own texts (its dialogs' buttons) in German; the editors' own are
# built into the programs.
cp "$CACHE/prefix/translations/qtbase_de.qm" "$STAGE/translations/"
printf '[Paths]\r\nPrefix = .\r\nPlugins = plugins\r\nTranslations = translations\r\n' >"$STAGE/qt.conf"
sed "s/@VERSION@/$VERSION/g" "$HERE/README.txt" | sed 's/$/\r/' >"$STAGE/README.txt"
sed 's/$/\r/' "$ROOT/LICENSE" >"$STAGE/LICENSE.txt"

# Every DLL a program or plugin imports that is ours to ship (not Windows's
# own), and then theirs, until nothing new is named.
imports_of() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'
}
while :; do
    added=0
    while read -r dll; do
        [ -e "$STAGE/$dll" ] && continue
        for dir in "${DLL_DIRS[@]}"; do
            if [ -f "$dir/$dll" ]; then
                cp "$dir/$dll" "$STAGE/"
                added=1
                break
            fi
        done
    done < <(find "$STAGE" -name '*.exe' -o -name '*.dll' | while read -r file; do imports_of "$file"; done | sort -u)
    [ $added -eq 0 ] && break
done
find "$STAGE" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# The same files for the installer: put in place, and removed again.
: >"$LISTS/files.nsh"
: >"$LISTS/unfiles.nsh"
(cd "$STAGE" && find . -type d | sort) | while read -r dir; do
    rel="${dir#./}"; rel="${rel#.}"
    win="\$INSTDIR${rel:+\\${rel//\//\\}}"
    echo "SetOutPath \"$win\"" >>"$LISTS/files.nsh"
    find "$STAGE/$rel" -maxdepth 1 -type f | sort | while read -r file; do
        echo "File \"$file\"" >>"$LISTS/files.nsh"
        echo "Delete \"$win\\$(basename "$file")\"" >>"$LISTS/unfiles.nsh"
    done
done
echo 'SetOutPath "$INSTDIR"' >>"$LISTS/files.nsh"
(cd "$STAGE" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
    rel="${dir#./}"
    echo "RMDir \"\$INSTDIR\\${rel//\//\\}\"" >>"$LISTS/unfiles.nsh"
done

"$OPEN_WITH_TYPES" >"$LISTS/open-with-types.nsh"

rm -f "$DIST/$NAME.zip" "$DIST/Tarnveil-editors-$VERSION-setup.exe"
(cd "$BUILD/dist" && TZ=UTC zip -q -r -X "$DIST/$NAME.zip" "$NAME")
makensis -V2 -DVERSION="$VERSION" -DICON="$BUILD/party_editor/window/Vessivar.ico" \
    -DLISTS="$LISTS" -DOUTFILE="$DIST/Tarnveil-editors-$VERSION-setup.exe" "$HERE/installer.nsi"
echo "In $DIST: $NAME.zip, Tarnveil-editors-$VERSION-setup.exe"
