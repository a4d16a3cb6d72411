# Sourced by the scripts that build libraries from Debian's own source
# packages (packaging/windows/, packaging/web/): apt learns of bookworm
# main's sources through a deb-src entry beside the binary one, once.
add_deb_sources() {
    local sources=/etc/apt/sources.list.d/tarnveil-deb-src.sources
    if ! apt-get indextargets 2>/dev/null | grep -q 'Identifier: Sources'; then
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
            'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' \
            | $sudo tee "$sources" >/dev/null
        $sudo apt-get update -q
    fi
}

# Applies one patch to a source tree, once: a tree it was applied to before
# is left alone, and one it no longer fits (a later source package) stops the
# build with the patch's name instead of building something else.
apply_patch() {
    local source="$1" patch="$2"
    if patch -d "$source" -p1 --reverse --dry-run --silent <"$patch" >/dev/null 2>&1; then
        return
    fi
    if ! patch -d "$source" -p1 --forward --silent <"$patch"; then
        echo "$patch does not apply to $source: check it against this version." >&2
        exit 1
    fi
}

# Fetches a source package by name, whatever Debian revision bookworm has,
# and checks that it unpacked as the upstream version the build's steps were
# written for (a glob such as "qt6-base-6.4.2+dfsg"); another one stops the
# build, naming what to check.
fetch_source() {
    local package="$1" expected="$2"
    # shellcheck disable=SC2086
    ls -d $expected >/dev/null 2>&1 || apt-get source -q "$package"
    # shellcheck disable=SC2086
    if ! ls -d $expected >/dev/null 2>&1; then
        echo "Debian's source package $package did not unpack as $expected: check the" \
            "build's steps and patches against its version (apt-cache showsrc $package)." >&2
        exit 1
    fi
}

# Applies each patch of a folder to a source tree (apply_patch).
apply_patches() {
    local source="$1" patch
    for patch in "$2"/*.patch; do
        apply_patch "$source" "$patch"
    done
}

# Whether the cache's install prefix was built by this recipe: a build script
# and its folder of patches, by checksum, which the prefix's .complete holds.
# When not, the mark goes until mark_built writes the new one at the end, so
# a changed recipe builds again what changed.
built_by_recipe() {
    local prefix="$1" script="$2" patches="$3"
    RECIPE="$(cat "$script" "$patches"/*.patch | sha256sum | cut -d' ' -f1)"
    [ "$(cat "$prefix/.complete" 2>/dev/null)" = "$RECIPE" ] && return 0
    rm -f "$prefix/.complete"
    return 1
}

mark_built() {
    echo "$RECIPE" >"$1/.complete"
}
