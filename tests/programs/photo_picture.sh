#!/usr/bin/env bash
# Runs the photo's picture driver in a fresh game folder holding the data
# tree; the driver checks the frames and the photo files it reads back.
set -u
source "$(dirname "$0")/game_folder.sh"
make_game_folder "$2"
link_program "$1" "$root/photo_picture_driver"
(cd "$root" && within_ceiling ./photo_picture_driver) || { echo "FAIL: a photo with the P key" >&2; exit 1; }
echo "ok"
