#!/usr/bin/env bash
# Runs the zoo view's picture driver in a fresh game folder holding the data
# tree; the driver checks the frames it reads back.
set -u
driver=$1
data=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for folder in RESOURCE ANIM MODEL MUSIC SOUND TEXTURE ZOO; do cp -r "$data/$folder" "$root/"; done
cp "$driver" "$root/zoo_view_picture_driver"
(cd "$root" && timeout 120 ./zoo_view_picture_driver) || { echo "FAIL: the zoo view's picture" >&2; exit 1; }
echo "ok"
