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
