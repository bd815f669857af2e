#!/usr/bin/env bash
# Runs the visitor-run driver in a fresh game folder holding the data
# tree; the driver checks the frames it reads back.
set -u
driver=$1
data=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for folder in RESOURCE ANIM MODEL MUSIC SOUND TEXTURE ZOO; do cp -r "$data/$folder" "$root/"; done
cp "$driver" "$root/visitor_run_driver"
(cd "$root" && timeout 120 ./visitor_run_driver) || { echo "FAIL: the visitor run" >&2; exit 1; }
echo "ok"
