#!/usr/bin/env bash
# Runs lintian on the package that the debian_package test built, with the
# informational and pedantic tags shown too, and fails on any tag at all.
#   test_lintian.sh <lintian> <package dir>
set -euo pipefail
lintian="$1"
dir="$2"

shopt -s nullglob
debs=("$dir"/*.deb)
[ "${#debs[@]}" = 1 ] || { echo "lintian: expected one package in $dir, found ${#debs[@]}" >&2; exit 1; }

# lintian warns on its standard error when it runs as root, as CI does; that
# says nothing about the package, so only that line is dropped. The tags come
# on standard output.
status=0
tags="$("$lintian" --display-info --pedantic --tag-display-limit 0 "${debs[0]}" 2>"$dir/lintian.err")" \
    || status=$?
errors="$(grep -v -e 'running with root privileges is not recommended' "$dir/lintian.err" || true)"
[ -z "$errors" ] || { echo "$errors" >&2; }
if [ -n "$tags" ] || [ "$status" != 0 ]; then
    echo "$tags"
    echo "lintian: tags on $(basename "${debs[0]}") (exit status $status)" >&2
    exit 1
fi
echo "lintian: no tags on $(basename "${debs[0]}")"
