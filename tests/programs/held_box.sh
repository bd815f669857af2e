# Shared steps of the tests that start the capture driver with a box held
# open and end it by a signal. Source it with the driver and the data tree as
# $1 and $2; it makes the scratch game folder $root and cleans it up.
set -u
driver=$1
data=$2
source "$(dirname "${BASH_SOURCE[0]}")/game_folder.sh"
root=$(mktemp -d)
pid=""
box=""
cleanup() {
  local status=$?
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$box" ] && kill -KILL "$box" 2>/dev/null
  leave_game_folder "$status"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The whole data tree: the main menu builds its background zoo at start.
link_game_data "$data" "$root" RESOURCE ANIM MODEL MUSIC SOUND TEXTURE ZOO
link_program "$driver" "$root/capture_driver"

# start_with_box MODE TEXT: starts the driver in MODE and waits until its box,
# which must say TEXT, has been shown for a second.
start_with_box() {
  (cd "$root" && exec ./capture_driver "$1") &
  pid=$!
  wait_for "its box was shown" test -s "$root/BOX.TXT"
  box=$(head -n 1 "$root/BOX.TXT")
  grep -q "$2" "$root/BOX.TXT" || fail "the box does not say \"$2\""
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "the program ended while its box was open"
}

# terminate_expecting CODE: sends SIGTERM, waits for the end, and checks the
# exit code and that the box went with the program.
terminate_expecting() {
  kill -TERM "$pid"
  wait_for "its end after SIGTERM" program_ended
  wait "$pid"
  local code=$?
  pid=""
  [ "$code" -eq "$1" ] || fail "the program ended with $code, expected $1"
  kill -0 "$box" 2>/dev/null && fail "the box outlived the program"
  box=""
}
