#!/usr/bin/env bash
# Runs the game's start-up through the capture driver in a fresh game folder
# holding the data tree: Alt+C must write QV000.BMP of 2,359,350 bytes, and
# with output_jpg.sys a JPEG; the driver checks size and content.
set -u
driver=$1
data=$2
source "$(dirname "$0")/game_folder.sh"
root=$(mktemp -d)
trap leave_game_folder EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The whole data tree: the main menu builds its background zoo at start.
link_game_data "$data" "$root" RESOURCE ANIM MODEL MUSIC SOUND TEXTURE ZOO
link_program "$driver" "$root/capture_driver"
(cd "$root" && within_ceiling ./capture_driver) || fail "the BMP run failed"
[ -f "$root/QV000.BMP" ] || fail "no QV000.BMP"
size=$(stat -c %s "$root/QV000.BMP")
[ "$size" -eq 2359350 ] || fail "QV000.BMP is $size bytes, expected 2359350"

touch "$root/output_jpg.sys"
(cd "$root" && within_ceiling ./capture_driver) || fail "the JPEG run failed"
[ -f "$root/QV000.JPG" ] || fail "no QV000.JPG"
[ -f "$root/QV001.BMP" ] && fail "a BMP was written in JPEG mode"
ls "$root" | grep -qi '\.tmp$' && fail "a temporary file was left behind"
echo "ok"
