#!/usr/bin/env bash
# Installs the build into a staging root (DESTDIR) and checks it with the
# source and build trees out of reach.
# usage: staged-install.sh SOURCE_DIR BUILD_DIR VERSION EXAMPLES_MENU_TEST
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/ewaldlab-staged.XXXXXX")
trap 'rm -rf "$work"' EXIT
DESTDIR=$work/root cmake --install "$2" --prefix /usr >/dev/null
"$(dirname "$0")/check-installed.sh" "$work/root" "$1" "$2" "$3" "$4"
