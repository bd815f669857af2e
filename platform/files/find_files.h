#pragma once
// Finding files by DOS wildcard below the game root, in name order so that
// every listing repeats from run to run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// File times are 100-nanosecond units since 1 January 1601 (UTC).
using FileTime = std::uint64_t;

struct FileEntry {
  std::string name;  // the entry's own name, as stored on disk
  bool is_folder = false;
  std::uint64_t size = 0;
  FileTime write_time = 0;
};

// DOS wildcard match without case: '*' and '?' as usual, "*.*" matches every
// name and a pattern ending in '.' ("*.") matches only names without a dot.
bool wildcard_match(std::string_view pattern, std::string_view name);

// Every entry matching the last component of `game_pattern` (for example
// "RESOURCE\*.SET") in the folder it names; "." and ".." are never listed.
std::vector<FileEntry> find_files(std::string_view game_pattern);
// The same entries with names and kinds only (size and time 0): the kind
// comes with the listing, so a walk over many files stats none of them.
std::vector<FileEntry> find_names(std::string_view game_pattern);

// Details of one existing file or folder; false when it does not exist.
bool stat_game_path(std::string_view game_path, FileEntry& out);

FileTime file_time_from_unix(std::int64_t seconds, std::int64_t nanoseconds);
std::int64_t unix_seconds_from_file_time(FileTime t);

}  // namespace platform
