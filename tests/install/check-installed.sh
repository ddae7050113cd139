#!/usr/bin/env bash
# Checks the files installed under ROOT/usr, then runs the installed programs
# with the source and build trees out of reach: hidden behind empty folders
# where the system allows a private mount namespace, and in any case compiled
# into no installed program.
# usage: check-installed.sh ROOT SOURCE_DIR BUILD_DIR VERSION [EXAMPLES_MENU_TEST]
set -u
root=$(realpath "$1") source=$(realpath "$2") build=$(realpath "$3") version=$4 menu_test=${5:-}
here=$(dirname "$(realpath "$0")")
fail=0
check() { # DESCRIPTION COMMAND...: reports a failure and goes on
  local what=$1; shift
  if ! "$@"; then echo "FAILED: $what" >&2; fail=1; fi
}

for tree in "$source" "$build"; do
  case "$root/" in "$tree/"*) echo "FAILED: $root lies in $tree, which is to be out of reach" >&2; exit 1 ;; esac
done
for program in ewaldlab ewaldlab-cli; do
  check "$program is installed" test -x "$root/usr/bin/$program"
  # A sanitizer build names its source files in its reports, as the compiler was given them.
  [ -n "${EWALD_SANITIZED:-}" ] || check "no path of the source tree is compiled into $program" \
    bash -c '! strings -a "$1" | grep -F -- "$2"' _ "$root/usr/bin/$program" "$source"
done
for path in share/ewaldlab/examples/rock-salt.cif share/man/man1/ewaldlab.1.gz share/man/man1/ewaldlab-cli.1.gz \
            share/icons/hicolor/scalable/apps share/icons/hicolor/48x48/apps share/doc/ewaldlab/copyright \
            share/mime/packages; do
  check "/usr/$path is installed" test -e "$root/usr/$path"
done
check "the desktop entry validates" desktop-file-validate "$root"/usr/share/applications/*.desktop
check "the desktop entry opens experiment files" \
  bash -c 'grep -qx "Exec=ewaldlab %f" "$1" && grep -qx "MimeType=application/x-ewaldlab-experiment;" "$1"' \
  _ "$root"/usr/share/applications/*.desktop
check "the MIME type names experiment files" \
  grep -q '<glob pattern="\*.ewx"/>' "$root"/usr/share/mime/packages/*.xml
check "the copyright file gives the BSD-3-Clause terms" \
  grep -q "^License: BSD-3-Clause" "$root/usr/share/doc/ewaldlab/copyright"
check "the AppStream metadata validates" \
  appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.metainfo.xml

# What the run needs is copied out of the trees before they go.
work=$(mktemp -d "${TMPDIR:-/tmp}/ewaldlab-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$here/run-installed.sh" "$work/"
cp "$source/scripts/lsan.supp" "$work/" # read by a sanitizer build
export LSAN_OPTIONS="suppressions=$work/lsan.supp"
run=("$work/run-installed.sh" "$root" "$version")
if [ -n "$menu_test" ]; then
  cp "$menu_test" "$root/usr/bin/"
  run+=("$(basename "$menu_test")")
fi
# The probe mounts over a folder of its own, inside a namespace that ends with it.
if unshare --mount --map-root-user mount -t tmpfs none "$work" 2>/dev/null; then
  check "the installed programs run with the trees hidden" \
    unshare --mount --map-root-user bash -c \
    'mount -t tmpfs none "$1" && mount -t tmpfs none "$2" && test ! -e "$3" && shift 3 && exec "$@"' \
    _ "$build" "$source" "$build/CMakeCache.txt" "${run[@]}"
else
  echo "no private mount namespace here: the trees stay in sight, but no installed program names them"
  check "the installed programs run" "${run[@]}"
fi
exit $fail
