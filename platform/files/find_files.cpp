/*
 * Lists a folder by splitting the pattern at its last separator, resolving the folder part below
 * the game root and matching each entry's name against the rest. find_files and find_names share
 * that walk and differ only in the function that fills an entry. A folder that is refused, missing
 * or unreadable gives an empty list, just as no match does.
 */
#include "platform/files/find_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "platform/files/path_resolver.h"

namespace platform {
namespace {

constexpr std::int64_t SECONDS_1601_TO_1970 = 11644473600LL;

// Remembers only the latest '*' and, on a mismatch, lets it swallow one more character before
// trying again. With "*.SET" and "a.b.set" the first dot matches, 'S' fails against 'b', and the
// star grows until it covers "a.b".
bool glob_nocase(std::string_view p, std::string_view s) {
  std::size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
  auto same = [](char a, char b) {
    // tolower is undefined for negative values, which a plain char above 127 can have.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (si < s.size()) {
    if (pi < p.size() && (p[pi] == '?' || same(p[pi], s[si]))) {
      ++pi;
      ++si;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = si;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      si = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

bool fill_entry(const std::string& real, const std::string& name, FileEntry& out) {
  struct stat st {};
  // stat follows links, so a link is described by its target and a broken one is left out.
  if (stat(real.c_str(), &st) != 0) return false;
  out.name = name;
  out.is_folder = S_ISDIR(st.st_mode);
  out.size = out.is_folder ? 0 : static_cast<std::uint64_t>(st.st_size);
  out.write_time = file_time_from_unix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  return true;
}

// The kind from the listing itself; a link or a file system that does not
// tell is asked by stat, which also drops a broken link as find_files does.
bool fill_kind(const std::string& folder, const dirent& e, FileEntry& out) {
  if (e.d_type == DT_DIR || e.d_type == DT_REG) {
    out.name = e.d_name;
    out.is_folder = e.d_type == DT_DIR;
    return true;
  }
  if (!fill_entry(folder + "/" + e.d_name, e.d_name, out)) return false;
  // Cleared so that entries look alike whether or not stat was needed.
  out.size = 0;
  out.write_time = 0;
  return true;
}

template <class Fill>
std::vector<FileEntry> list_matching(std::string_view game_pattern, Fill fill) {
  std::vector<FileEntry> found;
  auto cut = game_pattern.find_last_of("\\/");
  // "RESOURCE\*.SET" splits into "RESOURCE" and "*.SET"; without a separator the folder is empty,
  // which means the game root.
  std::string_view folder = cut == std::string_view::npos ? std::string_view() : game_pattern.substr(0, cut);
  std::string_view pattern = cut == std::string_view::npos ? game_pattern : game_pattern.substr(cut + 1);
  if (pattern.empty()) return found;
  ResolvedPath dir = resolve_path(folder);
  if (!dir.ok) return found;
  DIR* d = opendir(dir.path.c_str());
  if (!d) return found;
  while (dirent* e = readdir(d)) {
    const std::string_view name = e->d_name;
    if (name == "." || name == ".." || !wildcard_match(pattern, name)) continue;
    FileEntry entry;
    if (fill(dir.path, *e, entry)) found.push_back(std::move(entry));
  }
  closedir(d);
  // readdir gives no fixed order. The comparison is by byte, so "B" sorts before "a".
  std::sort(found.begin(), found.end(), [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
  return found;
}

}  // namespace

bool wildcard_match(std::string_view pattern, std::string_view name) {
  // Needs its own case because the plain match would demand a dot in the name.
  if (pattern == "*.*" || pattern == "*") return true;
  if (pattern.size() > 1 && pattern.back() == '.') {
    if (name.find('.') != std::string_view::npos) return false;
    return glob_nocase(pattern.substr(0, pattern.size() - 1), name);
  }
  return glob_nocase(pattern, name);
}

std::vector<FileEntry> find_files(std::string_view game_pattern) {
  return list_matching(game_pattern, [](const std::string& folder, const dirent& e, FileEntry& out) {
    return fill_entry(folder + "/" + e.d_name, e.d_name, out);
  });
}

std::vector<FileEntry> find_names(std::string_view game_pattern) {
  return list_matching(game_pattern, fill_kind);
}

bool stat_game_path(std::string_view game_path, FileEntry& out) {
  ResolvedPath r = resolve_path(game_path);
  if (!r.ok) return false;
  auto slash = r.path.rfind('/');
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  return fill_entry(r.path, r.path.substr(slash + 1), out);
}

FileTime file_time_from_unix(std::int64_t seconds, std::int64_t nanoseconds) {
  // Unix time 0 becomes 116444736000000000; nanoseconds below a full 100 are dropped.
  return static_cast<FileTime>((seconds + SECONDS_1601_TO_1970) * 10000000LL + nanoseconds / 100);
}

std::int64_t unix_seconds_from_file_time(FileTime t) {
  // The subtraction is signed, so times before 1970 come out negative.
  return static_cast<std::int64_t>(t / 10000000ULL) - SECONDS_1601_TO_1970;
}

}  // namespace platform
