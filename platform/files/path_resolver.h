#pragma once
// Maps the game's Windows-style paths ("RESOURCE\ITEM.RES") onto the real
// file system below one root folder, matching each component without case.
#include <string>
#include <string_view>

namespace platform {

// Longest path the game accepts, as on its original platform.
constexpr std::size_t MAX_GAME_PATH = 260;

struct ResolvedPath {
  bool ok = false;
  std::string path;   // real path when ok
  std::string error;  // reason when not ok
};

// The root folder every game path lies below. Defaults to the folder that
// holds the executable; tests point it at a fixture folder.
void set_game_root(const std::string& root);
const std::string& game_root();

// A path written by the game's own code. Components are found without case;
// missing trailing components keep their spelling so files can be created.
// Absolute paths, drive letters and ".." are refused: nothing leaves the root.
ResolvedPath resolve_path(std::string_view game_path);

// A name from data or from the player, which must stay inside `folder`
// (itself a game path). The name may hold sub-folders but never "..",
// a drive letter or an absolute path.
ResolvedPath resolve_in_folder(std::string_view folder, std::string_view name);

// True when `name` is safe to use below a folder (see resolve_in_folder).
bool is_contained_name(std::string_view name, std::string* why = nullptr);

}  // namespace platform
