#!/usr/bin/env bash
# Runs the photo's picture driver in a fresh game folder holding the data
# tree; the driver checks the frames and the photo files it reads back.
set -u
driver=$1
data=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for folder in RESOURCE ANIM MODEL MUSIC SOUND TEXTURE ZOO; do cp -r "$data/$folder" "$root/"; done
cp "$driver" "$root/photo_picture_driver"
(cd "$root" && timeout 120 ./photo_picture_driver) || { echo "FAIL: a photo with the P key" >&2; exit 1; }
echo "ok"
