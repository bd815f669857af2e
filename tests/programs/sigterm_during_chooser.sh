#!/usr/bin/env bash
# Runs the first start (no VIDEO.DAT) through the capture driver with the
# display-mode chooser held open: SIGTERM while it is shown must end the box
# and then the program as the chooser's Cancel does (exit code 0, nothing
# remembered in VIDEO.DAT).
set -u
driver=$1
data=$2
root=$(mktemp -d)
pid=""
box=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$box" ] && kill -KILL "$box" 2>/dev/null
  rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The whole data tree: the main menu builds its background zoo at start.
for folder in RESOURCE ANIM MODEL MUSIC SOUND TEXTURE ZOO; do cp -r "$data/$folder" "$root/"; done
cp "$driver" "$root/capture_driver"
rm -f "$root/VIDEO.DAT"
(cd "$root" && exec ./capture_driver hold-chooser) &
pid=$!
for _ in $(seq 600); do
  [ -s "$root/BOX.TXT" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before its chooser was shown"
  sleep 0.1
done
[ -s "$root/BOX.TXT" ] || fail "no chooser was shown"
box=$(head -n 1 "$root/BOX.TXT")
grep -q "Select Device" "$root/BOX.TXT" || fail "the box is not the chooser"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended while its chooser was open"

kill -TERM "$pid"
for _ in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs 20 s after SIGTERM"
wait "$pid"
code=$?
pid=""
[ "$code" -eq 0 ] || fail "the program ended with $code, expected 0"
kill -0 "$box" 2>/dev/null && fail "the chooser outlived the program"
box=""
[ -e "$root/VIDEO.DAT" ] && fail "a mode was remembered though none was chosen"
echo "ok"
