#pragma once
// For fuzz targets whose readers take a game path: one folder per run serves
// as the game root, and message boxes are answered at once without showing.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/files/path_resolver.h"
#ifdef VANTARRA_GAME_TREE
#include "engine/core/resource_sets.h"
#include "game/flow/game.h"
#endif
#include "platform/window/message_box.h"

namespace fuzz {

inline platform::BoxAnswer answer_no(const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; }

// Where the run's game root is made: the folder scripts/fuzz gives each
// target (VANTARRA_FUZZ_SCRATCH), else memory where there is such a folder,
// as the game's safe writes sync every file and a disk would make them slow.
inline std::filesystem::path scratch_parent() {
  if (const char* given = std::getenv("VANTARRA_FUZZ_SCRATCH"); given && *given) return given;
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path(ec);
}

constexpr std::string_view ROOT_PREFIX = "vantarra-fuzz-root-";

// Roots of earlier runs that have ended. A crash or libFuzzer's -timeout ends
// a run with _Exit and a SIGKILL runs nothing, so such a run leaves its root
// (a copy of the data tree is over 100 MB). scripts/fuzz removes its folder
// after every target; a run by hand sweeps here. A live run holds a lock on
// its root, which the kernel drops however the process ends; the age covers
// the moment between making a root and locking it.
inline void remove_ended_runs_roots(const std::filesystem::path& parent) {
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (const auto& entry : std::filesystem::directory_iterator(parent, ec)) {
    if (entry.path().filename().string().rfind(ROOT_PREFIX, 0) != 0 || !entry.is_directory(ec)) continue;
    if (now - entry.last_write_time(ec) < std::chrono::minutes(1)) continue;
    const int fd = open(entry.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) std::filesystem::remove_all(entry.path(), ec);
    close(fd);
  }
}

// The run's own scratch folder, made and locked on first use (the sweep
// above skips it while the run lives), removed when the run ends normally.
inline const std::filesystem::path& run_folder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path parent = scratch_parent();
    remove_ended_runs_roots(parent);
    std::string pattern = (parent / (std::string(ROOT_PREFIX) + "XXXXXX")).string();
    const char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    // Held open until the process ends.
    const int lock = open(made, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) std::abort();
    static const std::filesystem::path kept = made;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(kept, ec);
    });
    return kept;
  }();
  return folder;
}

// The run's game root: its scratch folder, with message boxes answered.
inline const std::filesystem::path& game_root() {
  static const std::filesystem::path& root = [&]() -> const std::filesystem::path& {
    const std::filesystem::path& made = run_folder();
    platform::set_game_root(made.string());
    platform::set_message_box_hook(answer_no);
    return made;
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
