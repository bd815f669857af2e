# Sourced by the whole-program tests: make_game_folder DATA makes a fresh
# game folder holding the data tree in $root, removed when the script ends.
make_game_folder() {
  root=$(mktemp -d)
  trap 'rm -rf "$root"' EXIT
  for folder in RESOURCE ANIM MODEL MUSIC SOUND TEXTURE TUTORIAL ZOO; do cp -r "$1/$folder" "$root/"; done
}
