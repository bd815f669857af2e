#!/usr/bin/env bash
# Runs the map and terrain run driver in a fresh game folder holding the data
# tree; the driver checks the frames it reads back.
set -u
driver=$1
data=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for folder in RESOURCE ANIM MODEL MUSIC SOUND TEXTURE ZOO; do cp -r "$data/$folder" "$root/"; done
cp "$driver" "$root/map_terrain_run_driver"
(cd "$root" && timeout 120 ./map_terrain_run_driver) || { echo "FAIL: the map and terrain run" >&2; exit 1; }
echo "ok"
