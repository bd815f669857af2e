#!/usr/bin/env bash
# Runs the top bar's driver on a virtual X server (Xvfb), on a window as a
# person sees it, clicked by xdotool; the driver checks what it reads back.
# Skipped (77) only when no X server can be started.
# Usage: top_bar_run.sh DRIVER DATA_TREE
set -u
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "SKIP: no Xvfb or xdotool"; exit 77; }
source "$(dirname "$0")/game_folder.sh"
make_game_folder "$2"
xvfb=""
stop_xvfb() {
  local status=$?
  [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null
  leave_game_folder "$status"
}
trap stop_xvfb EXIT

start_xvfb 1024x768x24

link_program "$1" "$root/top_bar_run_driver"
# The mode of an earlier start (1024 x 768, 32 bits): no chooser.
printf '\x00\x04\x00\x00\x00\x03\x00\x00\x20\x00\x00\x00\x00\x00\x00\x00\x01' >"$root/VIDEO.DAT"
(cd "$root" && within_ceiling ./top_bar_run_driver ${3:-}) || { echo "FAIL: the top bar's recording and mini map" >&2; exit 1; }
echo "ok"
