#!/usr/bin/env bash
# Runs a whole-program driver in a fresh game folder holding the data tree;
# the driver checks the frames it reads back.
# Usage: driver_run.sh DRIVER DATA_TREE WHAT [DRIVER_ARGUMENT...]; the
# driver's waits are on the game, its one ceiling in real time for a hung
# program DRIVER_SECONDS (game_folder.sh).
set -u
source "$(dirname "$0")/game_folder.sh"
make_game_folder "$2"
name=$(basename "$1")
link_program "$1" "$root/$name"
(cd "$root" && within_ceiling "./$name" "${@:4}") || { echo "FAIL: $3" >&2; exit 1; }
echo "ok"
