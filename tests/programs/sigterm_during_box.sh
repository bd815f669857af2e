#!/usr/bin/env bash
# Runs the game's start-up through the capture driver with the capture
# notice held open: SIGTERM while the box is shown must end the box and then
# the program as a normal quit (exit code 1, a 91-byte CONFIG.DAT).
. "$(dirname "$0")/held_box.sh"
start_with_box hold-box "has been captured to file QV000.BMP"
[ -e "$root/CONFIG.DAT" ] && fail "CONFIG.DAT written before shut-down"
terminate_expecting 1
[ -f "$root/CONFIG.DAT" ] || fail "no CONFIG.DAT after the quit"
size=$(stat -c %s "$root/CONFIG.DAT")
[ "$size" -eq 91 ] || fail "CONFIG.DAT is $size bytes, expected 91"
echo "ok"
