#!/usr/bin/env bash
# Runs the game in a fresh game folder: a second copy started meanwhile must
# end at once with 0; SIGTERM must end the first with 1 after writing a
# 91-byte CONFIG.DAT.
set -u
exe=$1
source "$(dirname "$0")/game_folder.sh"
root=$(mktemp -d)
pid=""
cleanup() {
  local status=$?
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  leave_game_folder "$status"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The game root is the executable's folder.
link_program "$exe" "$root/vantarra"
# The whole data tree: the main menu builds its background zoo at start.
link_game_data "$(dirname "$exe")" "$root" RESOURCE ANIM MODEL MUSIC SOUND TEXTURE ZOO
"$root/vantarra" &
pid=$!

# The lock file holds the first copy's process id once it owns the lock.
holds_lock() { [ "$(cat "$root/VANTARRA.LCK" 2>/dev/null)" = "$pid" ]; }
wait_for "the first copy took the lock" holds_lock
sleep 1

within_ceiling "$root/vantarra"
second=$?
[ "$second" -eq 0 ] || fail "the second copy ended with $second, expected 0"
kill -0 "$pid" 2>/dev/null || fail "the first copy ended when the second started"
[ -e "$root/CONFIG.DAT" ] && fail "CONFIG.DAT written before shut-down"

kill -TERM "$pid"
wait "$pid"
first=$?
pid=""
[ "$first" -eq 1 ] || fail "SIGTERM ended the first copy with $first, expected 1"
[ -f "$root/CONFIG.DAT" ] || fail "no CONFIG.DAT after shut-down"
size=$(stat -c %s "$root/CONFIG.DAT")
[ "$size" -eq 91 ] || fail "CONFIG.DAT is $size bytes, expected 91"
echo "ok"
