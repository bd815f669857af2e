#!/usr/bin/env bash
# One part of the career played as a newcomer plays it, over several
# sessions: a fresh game folder holding the data tree and, unless FROM is
# "-", every file the game wrote in the part before (its saves with their
# profile copies, the career profile, the options, the photos and exhibit
# designs), as a returning player's folder holds them. After a passing run
# the files this run's game left in the folder go to TO, for the next part;
# the pictures the driver checked go beside TO, in pictures/.
# Usage: career_run.sh DRIVER DATA_TREE WHAT FROM TO [DRIVER_ARGUMENT...];
# the driver's waits are on the game, its one ceiling in real time for a
# hung program DRIVER_SECONDS (game_folder.sh).
set -u
source "$(dirname "$0")/game_folder.sh"
driver=$1 data=$2 what=$3 from=$4 to=$5
shift 5
# A failed run leaves no folder for the next part.
rm -rf "$to"
make_game_folder "$data"
if [ "$from" != - ]; then
  [ -d "$from" ] || { echo "FAIL: $what: the part before left no game folder in $from" >&2; exit 1; }
  # A file the game replaced must not be written through a link into the data tree.
  cp -r --remove-destination "$from/." "$root/"
fi
name=$(basename "$driver")
link_program "$driver" "$root/$name"
(cd "$root" && within_ceiling "./$name" "$@") || { echo "FAIL: $what" >&2; exit 1; }
# What the game wrote (and what it was given) is newer than the linked data tree.
mkdir -p "$to" "$(dirname "$to")/pictures"
(cd "$root" && find . -type f -newer .data_linked ! -name "$name" -print0) |
  (cd "$root" && xargs -0 -r cp --parents -t "$to")
find "$to" -maxdepth 1 -name '*.PPM' -exec mv -t "$(dirname "$to")/pictures" {} +
echo "ok"
