#!/usr/bin/env bash
# Runs the loading screens' driver twice in a fresh game folder holding the
# data tree: a free game started from the menu, then the program left from it.
set -u
source "$(dirname "$0")/game_folder.sh"
make_game_folder "$2"
link_program "$1" "$root/loading_screens_driver"
for run in play exit; do
  (cd "$root" && within_ceiling ./loading_screens_driver "$run") || { echo "FAIL: the loading screens ($run)" >&2; exit 1; }
done
echo "ok"
