# Sourced by the whole-program tests. A test's game folder holds the data
# tree as hard links, not copies (about 230 MB a test, and as much removed
# after): the game writes its files through a temporary name, which leaves a
# shared file alone. A file written in place would change the build's tree
# for every later test, so a test whose game did that fails
# (check_shared_data). On another file system than the build's: copies.

# The programs under test compile their shaders afresh: with the driver's
# shader cache on, its writer thread was started at a time that depends on
# what the cache already held, and a thread ending while the leak checker
# stopped the process to scan it crashed the checker's tracer at exit
# ("Tracer caught signal 11") once the cache was warm.
export MESA_SHADER_CACHE_DISABLE=true

# The test's one ceiling in real time, for a hung program: DRIVER_SECONDS
# (programs.cmake) from the script's start. Every other wait is on the
# program's state, which a busy machine only delays.

# within_ceiling COMMAND...: runs it, ending it at the ceiling as a closed
# window does (SIGTERM, and SIGKILL 30 s later): a driver then names the
# step it waited on.
within_ceiling() {
  local left=$((${DRIVER_SECONDS:-600} - SECONDS))
  [ "$left" -gt 0 ] || left=1
  timeout -k 30 "$left" "$@"
}

# wait_for WHAT TEST...: polls TEST until it holds. Fails (the script's
# `fail`) naming WHAT once the program $pid has ended without it, or at the
# ceiling.
wait_for() {
  local what=$1
  shift
  until "$@"; do
    if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
      "$@" && return 0
      fail "the program ended before $what"
    fi
    [ "$SECONDS" -lt "${DRIVER_SECONDS:-600}" ] || fail "$what: not seen by the test's ceiling"
    sleep 0.1
  done
}

# program_ended: the program $pid has ended.
program_ended() { ! kill -0 "$pid" 2>/dev/null; }

# start_xvfb SIZE: a virtual X server of SIZE (e.g. 1024x768x24) on a free
# display, its process in `xvfb` for the caller to end; the game then opens a
# window a person could see. Skips (77) where no X server can be started.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$root/display" 2>"$root/xvfb.log" &
  xvfb=$!
  # However long a busy machine takes to start it: only a server that ended skips.
  until [ -s "$root/display" ]; do
    kill -0 "$xvfb" 2>/dev/null || break
    [ "$SECONDS" -lt "${DRIVER_SECONDS:-600}" ] || break
    sleep 0.1
  done
  [ -s "$root/display" ] || { echo "SKIP: no X server could be started"; exit 77; }
  export DISPLAY=":$(head -n 1 "$root/display")"
  unset SDL_VIDEODRIVER
}

# link_game_data FROM TO FOLDER...: the folders of FROM's tree into TO.
link_game_data() {
  local from=$1 to=$2 folder
  shift 2
  for folder in "$@"; do
    cp -rl "$from/$folder" "$to/" 2>/dev/null || { rm -rf "${to:?}/$folder"; cp -r "$from/$folder" "$to/"; }
  done
  touch "$to/.data_linked"
}

# link_program FROM TO: a program into a game folder.
link_program() { cp -l "$1" "$2" 2>/dev/null || cp "$1" "$2"; }

# check_shared_data DIR: fails (1) when a file DIR shares with the build's
# tree was written after it was linked.
check_shared_data() {
  [ -e "$1/.data_linked" ] || return 0
  local written
  written=$(find "$1" -type f -links +1 -newer "$1/.data_linked" -print -quit)
  [ -z "$written" ] && return 0
  echo "FAIL: the game wrote into a shared data file in place: ${written#"$1"/}" >&2
  return 1
}

# leave_game_folder [STATUS]: at exit, checks and removes $root and exits
# with STATUS (by default the script's), or 1 for a written shared file.
leave_game_folder() {
  local status=${1:-$?}
  check_shared_data "$root" || status=1
  rm -rf "$root"
  exit "$status"
}

# make_game_folder DATA: a fresh game folder holding the data tree in $root,
# removed when the script ends.
make_game_folder() {
  root=$(mktemp -d)
  trap leave_game_folder EXIT
  link_game_data "$1" "$root" RESOURCE ANIM MODEL MUSIC SOUND TEXTURE TUTORIAL ZOO
}
