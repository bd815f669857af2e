#!/usr/bin/env bash
# The unit tests on a developer's desktop (DISPLAY set; here a virtual X
# server): the error reports of the death tests, which show a box in the
# game, must end their processes as where there is no display, not wait for
# a person to answer a box. Skipped (77) only when no X server can be started.
# Usage: no_real_box.sh UNIT_TEST_BINARY
set -u
command -v Xvfb >/dev/null || { echo "SKIP: no Xvfb"; exit 77; }
source "$(dirname "$0")/game_folder.sh"
root=$(mktemp -d)
xvfb=""
finish() {
  local status=$?
  [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null
  rm -rf "$root"
  exit "$status"
}
trap finish EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_xvfb 640x480x24
within_ceiling "$1" --gtest_brief=1 --gtest_filter='DbfTableDeathTest.*' ||
  fail "the death tests did not pass on a display (a box left waiting ends at the ceiling)"
echo "ok"
