#!/usr/bin/env bash
# Builds the Debian package and checks that it holds exactly the files the
# install rules install, and that its dependencies were worked out from the
# libraries the programs link.
# usage: package-manifest.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/ewaldlab-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
sed "s|^$work/root||" "$build/install_manifest.txt" | sort >"$work/manifest"
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" || { cat "$work/cpack.log"; exit 1; }
deb=$(echo "$work"/package/*.deb)
# Files and links, not folders: "-rwxr-xr-x root/root 933112 2026-12-16 00:34 ./usr/bin/ewaldlab-cli"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print substr($6, 2) }' | sort >"$work/packaged"
if ! diff -u "$work/manifest" "$work/packaged"; then
  echo "FAILED: the package's files differ from the install manifest (- manifest, + package)" >&2
  exit 1
fi
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
  if ! tr ',' '\n' <<<"$depends" | awk '{ print $1 }' | grep -Fqx "$library"; then
    echo "FAILED: the package does not depend on $library: Depends: $depends" >&2
    exit 1
  fi
done
