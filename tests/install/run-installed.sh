#!/usr/bin/env bash
# Runs the programs installed under ROOT/usr as a user would; needs neither
# the source nor the build tree.
# usage: run-installed.sh ROOT VERSION [EXAMPLES_MENU_TEST]  (the test program already in ROOT/usr/bin)
set -u
root=$1 version=$2 menu_test=${3:-}
bin=$root/usr/bin
fail=0
check() { # DESCRIPTION COMMAND...: reports a failure and goes on
  local what=$1; shift
  if ! "$@"; then echo "FAILED: $what" >&2; fail=1; fi
}

check "ewaldlab --version" test "$("$bin/ewaldlab" --version)" = "ewaldlab $version"
check "ewaldlab --help" bash -c '"$1" --help | grep -q "^Usage: ewaldlab \[FILE.ewx\]"' _ "$bin/ewaldlab"
# Refused before a window opens.
check "ewaldlab refuses two files" \
  bash -c 'said=$(env QT_QPA_PLATFORM=offscreen "$1" a.ewx b.ewx 2>&1 >/dev/null); status=$?
           [ $status -eq 2 ] && grep -q "not one experiment file" <<<"$said"' _ "$bin/ewaldlab"
check "ewaldlab-cli --version" test "$("$bin/ewaldlab-cli" --version)" = "ewaldlab-cli $version"
check "ewaldlab-cli --example list names rock-salt" \
  bash -c '"$1" --example list | grep -qx rock-salt' _ "$bin/ewaldlab-cli"
if report=$("$bin/ewaldlab-cli" --example rock-salt --generate --json -); then
  check "the report names the installed example" grep -q '"structure": "rock-salt.cif"' <<<"$report"
  check "the report has the example's space group" grep -q '"space_group": "F m -3 m"' <<<"$report"
else
  echo "FAILED: ewaldlab-cli --example rock-salt --generate --json -" >&2
  fail=1
fi
if [ -n "$menu_test" ]; then
  check "the Examples menu loads every installed example" \
    env QT_QPA_PLATFORM=offscreen "$bin/$menu_test" --gtest_brief=1
fi
exit $fail
