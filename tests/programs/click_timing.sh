#!/usr/bin/env bash
# Real pointer clicks on an X display (Xvfb) through xdotool, held 0, 60, 150
# and 400 ms, with the program's frames held to 200 ms (5 a second) and to
# 33 ms (30 a second): a click is accepted when the X server measured its
# hold within 200 ms and refused when it measured more, however the frames cut
# the press from its release. The server's measure decides, not the hold asked
# of xdotool: a busy machine can hold the button longer than asked.
# Usage: click_timing.sh DRIVER DATA_TREE; CLICK_HOLDS ("0 0.06 ...", in
# seconds) tries other holds. Skipped (77) without Xvfb or xdotool.
set -u
driver=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "SKIP: no Xvfb or xdotool"; exit 77; }
source "$(dirname "$0")/game_folder.sh"
make_game_folder "$2"
pid=""
xvfb=""
finish() {
  local status=$?
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null
  leave_game_folder "$status"
}
trap finish EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_xvfb 1024x768x24
link_program "$driver" "$root/click_timing_driver"
# The mode of an earlier start: no chooser.
printf '\x00\x04\x00\x00\x00\x03\x00\x00\x20\x00\x00\x00\x00\x00\x00\x00\x01' >"$root/VIDEO.DAT"

# The game takes a press released within this as a click (CLICK_TIME).
click_time_ms=200
clicks() { [ -f "$root/CLICKS.TXT" ] && wc -l <"$root/CLICKS.TXT" || echo 0; }
server_lines() { [ -f "$root/HOLDS.TXT" ] && wc -l <"$root/HOLDS.TXT" || echo 0; }
# The holds the server measured, in ms, of the presses and releases noted
# after line $1 of HOLDS.TXT.
server_holds() { tail -n +"$(($1 + 1))" "$root/HOLDS.TXT" | awk '/^press/ { p = $2 } /^release/ && p != "" { print $2 - p; p = "" }'; }
# The frames the program has drawn, and whether it has drawn N.
frames() { cat "$root/FRAMES.TXT" 2>/dev/null || echo 0; }
drawn() { [ "$(frames)" -ge "$1" ] 2>/dev/null; }

# run FRAME_MS: the driver with frames of that length, four holds of three clicks each.
run() {
  rm -f "$root/READY.TXT" "$root/CLICKS.TXT" "$root/FRAMES.TXT" "$root/HOLDS.TXT"
  (cd "$root" && exec ./click_timing_driver "$1") >"$root/game.log" 2>&1 &
  pid=$!
  wait_for "its menu was up ($1 ms frames)" test -f "$root/READY.TXT"
  # An empty stretch of the menu's zoo, away from its buttons.
  xdotool mousemove 150 300
  sleep 1
  local hold want before got noted holds short=0 long=0
  for hold in ${CLICK_HOLDS:-0 0.06 0.15 0.40}; do
    before=$(clicks)
    noted=$(server_lines)
    for _ in 1 2 3; do
      xdotool mousedown 1 sleep "$hold" mouseup 1
      sleep 0.5
    done
    # The game takes one press or release a frame: ten frames after the last
    # release it has taken all six, however slowly it draws them.
    local seen
    seen=$(frames)
    wait_for "ten frames after the clicks" drawn $((seen + 10))
    got=$(($(clicks) - before))
    holds=$(server_holds "$noted" | tr '\n' ' ')
    [ "$(echo $holds | wc -w)" -eq 3 ] || fail "the server's times of 3 clicks held $hold s were not all seen: ${holds:-none}"
    want=0
    for ms in $holds; do
      if [ "$ms" -le "$click_time_ms" ]; then want=$((want + 1)) short=$((short + 1)); else long=$((long + 1)); fi
    done
    echo "frames of $1 ms, clicks held ${hold} s (the server measured ${holds% } ms): $got of 3 accepted"
    [ "$got" -eq "$want" ] || fail "$got of 3 clicks held $hold s accepted with $1 ms frames, expected $want"
  done
  # Both sides of the limit were tried, or the run showed nothing.
  [ "$short" -gt 0 ] && [ "$long" -gt 0 ] || fail "with $1 ms frames, $short clicks were held within ${click_time_ms} ms and $long longer"
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null
  pid=""
}

run 200
run 33
echo "ok"
