#!/usr/bin/env bash
# Runs the game's start-up through the capture driver with the capture
# notice held open: SIGTERM while the box is shown must end the box and then
# the program as a normal quit (exit code 1, a 91-byte CONFIG.DAT).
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
(cd "$root" && exec ./capture_driver hold-box) &
pid=$!
for _ in $(seq 600); do
  [ -s "$root/BOX.TXT" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before its box was shown"
  sleep 0.1
done
[ -s "$root/BOX.TXT" ] || fail "no box was shown"
box=$(head -n 1 "$root/BOX.TXT")
grep -q "has been captured to file QV000.BMP" "$root/BOX.TXT" || fail "the box is not the capture notice"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended while its box was open"
[ -e "$root/CONFIG.DAT" ] && fail "CONFIG.DAT written before shut-down"

kill -TERM "$pid"
for _ in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs 20 s after SIGTERM"
wait "$pid"
code=$?
pid=""
[ "$code" -eq 1 ] || fail "the program ended with $code, expected 1"
kill -0 "$box" 2>/dev/null && fail "the box outlived the program"
box=""
[ -f "$root/CONFIG.DAT" ] || fail "no CONFIG.DAT after the quit"
size=$(stat -c %s "$root/CONFIG.DAT")
[ "$size" -eq 91 ] || fail "CONFIG.DAT is $size bytes, expected 91"
echo "ok"
