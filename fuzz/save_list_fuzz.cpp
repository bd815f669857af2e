// The save list's walk of SAVE\ and its sub-folders from arbitrary bytes:
// a tree of folders and files (saves, the left-overs of interrupted saves
// and loads, other names, odd cases and lengths) built below SAVE\, the
// start-up listing with its clean-up, then the player's moves between
// folders. The list never leaves SAVE\, every entry is a file of the listed
// folder within the path limit, and nothing outside SAVE\ is removed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "engine/core/compare_text.h"
#include "fuzz/fuzz_files.h"
#include "game/flow/game_file_array.h"

namespace {

constexpr int MOST_FILES = 48, MOST_DEPTH = 6;

const std::string LONG_NAME = std::string(200, 'L');
const std::string FILE_NAMES[] = {"QV0000.SAV", "a.sav", "COLLECT.SAV", "X.SAV.BDY", "X.SAV.BDY.LZW", "X.SAV.TMP",
                                  "rescue.TMP", "loadgame.TMP", "NOTES.TXT", ".SAV", LONG_NAME + ".SAV", "B.SAV"};
const std::string FOLDER_NAMES[] = {"SUB", "sub", "A.SAV", "Deep", LONG_NAME, "..."};
// What a player's typing may hand the list besides the listed folders.
const char* const ODD_MOVES[] = {"..\\", ".\\", "\\", "SUB\\..\\", "/tmp\\", "C:\\", "SUB\\sub\\", "..\\..\\", ""};

template <std::size_t N>
const std::string& pick(const std::string (&names)[N], std::uint8_t b) {
  return names[b % N];
}

// Builds the tree; returns where the moves begin.
const std::uint8_t* build_tree(const std::uint8_t* at, const std::uint8_t* end) {
  std::filesystem::path folder = "SAVE";
  int depth = 0, files = 0;
  while (at < end) {
    const std::uint8_t op = *at++ % 4;
    if (op == 3) break;
    if (op == 2) {
      if (depth > 0) folder = folder.parent_path(), --depth;
      continue;
    }
    if (at >= end) break;
    const std::uint8_t which = *at++;
    std::error_code ec;
    if (op == 1) {
      if (depth == MOST_DEPTH) continue;
      folder /= pick(FOLDER_NAMES, which);
      ++depth;
      std::filesystem::create_directories(fuzz::game_root() / folder, ec);
      continue;
    }
    if (files++ == MOST_FILES) break;
    std::size_t length = at < end ? *at++ % 64 : 0;
    length = std::min(length, static_cast<std::size_t>(end - at));
    const std::filesystem::path file = folder / pick(FILE_NAMES, which);
    if (!std::filesystem::is_directory(fuzz::game_root() / file, ec))
      fuzz::put_file(file.string(), at, length);
    at += length;
  }
  return at;
}

bool starts_with_top(const char* folder) {
  const std::size_t n = std::strlen(GameFileArray::TOP_FOLDER);
  return std::strlen(folder) >= n && compare_ignore_case(std::string(folder, n).c_str(), GameFileArray::TOP_FOLDER) == 0;
}

void check_list() {
  const char* folder = game_file_array.current_folder;
  if (!starts_with_top(folder) || std::strstr(folder, "\\..\\") || folder[std::strlen(folder) - 1] != '\\')
    __builtin_trap();
  const std::size_t n = std::strlen(folder);
  for (int i = 1; i <= game_file_array.count(); ++i) {
    const GameFile* entry = game_file_array.entry(i);
    if (entry->id != i || std::strlen(entry->path) > GameFile::PATH_CHARS) __builtin_trap();
    if (std::strncmp(entry->path, folder, n) != 0 || std::strchr(entry->path + n, '\\')) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& root = fuzz::game_root();
  std::error_code ec;
  std::filesystem::remove_all(root / "SAVE", ec);
  // Left-overs by name, but outside SAVE\: they stay.
  const std::uint8_t kept[] = {'k'};
  fuzz::put_file("X.SAV.BDY", kept, 1);
  fuzz::put_file("KEEP/rescue.TMP", kept, 1);

  const std::uint8_t* moves = build_tree(data, data + size);
  game_file_array.init();
  check_list();
  for (const std::uint8_t* at = moves; at < data + size; ++at) {
    const std::uint8_t b = *at;
    std::string move;
    if (b % 2 == 0)
      move = ODD_MOVES[b / 2 % std::size(ODD_MOVES)];
    else
      move = pick(FOLDER_NAMES, b / 2) + "\\";
    game_file_array.list_folder(move.c_str(), true);
    check_list();
  }
  if (!std::filesystem::exists(root / "X.SAV.BDY") || !std::filesystem::exists(root / "KEEP/rescue.TMP"))
    __builtin_trap();
  game_file_array.clear();
  return 0;
}
