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
