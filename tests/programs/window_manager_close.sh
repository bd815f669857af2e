#!/usr/bin/env bash
# Runs the game on a virtual X server (Xvfb) and closes its window the way a
# window manager's forced close does: `xdotool windowclose` destroys the
# window under the program. That must be a normal quit through the game's own
# shut-down: exit code 1, a 91-byte CONFIG.DAT, no X error on the error output
# (Xlib's default handler would end the program on one, skipping the
# shut-down) and no sound device left open. The requests still naming the
# gone window race the close, so the close is tried three times. While the
# game runs, the desktop pointer must be free to leave the window. Skipped
# (77) only when no X server can be started.
set -u
exe=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "SKIP: no Xvfb or xdotool"; exit 77; }
source "$(dirname "$0")/game_folder.sh"
root=$(mktemp -d)
pid=""
xvfb=""
cleanup() {
  local status=$?
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null
  leave_game_folder "$status"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$root/game.log" ] && sed 's/^/game: /' "$root/game.log" >&2
  exit 1
}

start_xvfb 1280x1024x24

link_program "$exe" "$root/vantarra"
# The whole data tree: the main menu builds its background zoo at start.
link_game_data "$(dirname "$exe")" "$root" RESOURCE ANIM MODEL MUSIC SOUND TEXTURE ZOO
# The mode of an earlier start (1024 x 768, 32 bits, as the virtual screen
# reports it): no chooser.
printf '\x00\x04\x00\x00\x00\x03\x00\x00\x20\x00\x00\x00\x00\x00\x00\x00\x01' >"$root/VIDEO.DAT"
# The game's window is up and the game owns the lock.
window_shown() {
  window=$(xdotool search --name '^Vantarra$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && [ "$(cat "$root/VANTARRA.LCK" 2>/dev/null)" = "$pid" ]
}
close_once() {
  rm -f "$root/CONFIG.DAT" "$root/game.log"
  (cd "$root" && exec ./vantarra) >"$root/game.log" 2>&1 &
  pid=$!

  window=""
  # However long the sanitised start-up takes on a busy machine.
  wait_for "its window was shown" window_shown
  sleep 2
  kill -0 "$pid" 2>/dev/null || fail "the game ended on its own"

  # The window is at the screen's top left corner, 1024 x 768: the pointer
  # goes into it and out again past its corner.
  xdotool mousemove 500 400
  sleep 0.5
  xdotool mousemove 1200 1000
  sleep 0.5
  eval "$(xdotool getmouselocation --shell)"
  [ "$X" -eq 1200 ] && [ "$Y" -eq 1000 ] || fail "the pointer is held at $X,$Y inside the window"

  # xdotool reports its own X error once the window is gone.
  xdotool windowclose "$window" 2>/dev/null
  # A close during the start-up is taken once the tables are loaded, which
  # a loaded machine can draw out.
  wait_for "its end after its window was destroyed" program_ended
  wait "$pid"
  code=$?
  pid=""
  [ "$code" -eq 1 ] || fail "the game ended with $code, expected 1"
  [ -f "$root/CONFIG.DAT" ] || fail "no CONFIG.DAT after the close"
  size=$(stat -c %s "$root/CONFIG.DAT")
  [ "$size" -eq 91 ] || fail "CONFIG.DAT is $size bytes, expected 91"
  # The close went through the game's shut-down: no X error reached Xlib's
  # default handler, and the sound device was closed.
  if grep -E "X Error|BadWindow|X_DestroyWindow|X_SendEvent" "$root/game.log" >/dev/null; then
    fail "an X error on close (run $1)"
  fi
  grep -q "device not closed" "$root/game.log" && fail "the shut-down was skipped (run $1)"
  return 0
}

for run in 1 2 3; do close_once "$run"; done
echo "ok"
