#pragma once
// For fuzz targets whose readers take a game path: one folder per run serves
// as the game root, and message boxes are answered at once without showing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/path_resolver.h"
#ifdef VANTARRA_GAME_TREE
#include "engine/core/resource_sets.h"
#include "game/flow/game.h"
#endif
#include "platform/window/message_box.h"

namespace fuzz {

inline platform::BoxAnswer answer_no(const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; }

// The run's game root, made on first use and removed when the run ends.
inline const std::filesystem::path& game_root() {
  static const std::filesystem::path root = [] {
    // In memory where there is such a folder: the game's safe writes sync
    // every file, which a disk would make slow.
    char in_memory[] = "/dev/shm/vantarra-fuzz-XXXXXX";
    char on_disk[] = "/tmp/vantarra-fuzz-XXXXXX";
    const char* made = mkdtemp(in_memory);
    if (!made) made = mkdtemp(on_disk);
    if (!made) std::abort();
    platform::set_game_root(made);
    platform::set_message_box_hook(answer_no);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(platform::game_root(), ec);
    });
    return std::filesystem::path(made);
  }();
  return root;
}

// Writes the input as the file `relative` below the root ('/' separated);
// returns its real path.
inline std::string put_file(const std::string& relative, const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path path = game_root() / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path.string();
}

#ifdef VANTARRA_GAME_TREE
// The data folders of the tree the build made, copied into the run's game
// root, then the game's tables loaded from it as the game starts them.
inline void load_game_tables() {
  for (const auto& entry : std::filesystem::directory_iterator(VANTARRA_GAME_TREE))
    if (entry.is_directory())
      std::filesystem::copy(
          entry.path(), game_root() / entry.path().filename(),
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  resource_sets.load();
  game.init();
  game.load_resources();
}
#endif

}  // namespace fuzz
