/*
 * Turns a game path into a real one in three steps: refuse names that could climb out, split at
 * either slash, then look up each component on disk below the root. Results carry either a path or
 * a reason. Success does not mean that the file exists.
 */
#include "platform/files/path_resolver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

#include "platform/files/folder_names.h"

namespace platform {
namespace {

std::string& root_storage() {
  static std::string root;
  return root;
}

std::string executable_folder() {
  char buf[PATH_MAX];
  // readlink adds no terminator, so one byte is held back for it.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  std::string exe(buf);
  auto slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

// Empty components vanish, so doubled or trailing separators do no harm: "A\\B/" gives "A" and
// "B".
std::vector<std::string> split_components(std::string_view path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// The entry of `dir` whose name equals `want` without case; an exact match wins.
bool find_entry(const std::string& dir, const std::string& want, std::string& found) {
  // The exact name is asked of the file system first: reading the whole
  // folder for every file looked up in it (the texture and model folders hold
  // hundreds) was a large part of loading the game's resources.
  struct stat exact;
  // lstat does not follow links, so even a link with no target counts as an existing entry.
  if (lstat((dir + '/' + want).c_str(), &exact) == 0) {
    found = want;
    return true;
  }
  return find_name_without_case(dir, want, found);
}

ResolvedPath fail(std::string why) {
  ResolvedPath r;
  r.error = std::move(why);
  return r;
}

ResolvedPath resolve_components(const std::vector<std::string>& parts) {
  std::string path = game_root();
  bool exists = true;
  for (const auto& part : parts) {
    std::string name = part;
    // After the first miss nothing deeper can exist, so look-ups stop and the spelling stays: if
    // only "resource" is on disk, "RESOURCE\NEW\A.TXT" becomes "resource/NEW/A.TXT" below the
    // root.
    if (exists && !find_entry(path, part, name)) exists = false;
    path += '/';
    path += name;
  }
  ResolvedPath r;
  r.ok = true;
  r.path = path;
  return r;
}

}  // namespace

// Trailing slashes are dropped because components are joined with their own, but a lone "/" is
// kept.
void set_game_root(const std::string& root) {
  std::string r = root;
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  root_storage() = r;
}

const std::string& game_root() {
  // The default is worked out on first use; an empty root set later brings it back.
  if (root_storage().empty()) root_storage() = executable_folder();
  return root_storage();
}

bool is_contained_name(std::string_view name, std::string* why) {
  auto refuse = [&](const char* reason) {
    if (why) *why = std::string(reason) + ": \"" + std::string(name) + "\"";
    return false;
  };
  if (name.size() > MAX_GAME_PATH) return refuse("Path too long");
  if (name.find('\0') != std::string_view::npos) return refuse("Bad character in path");
  if (!name.empty() && (name[0] == '\\' || name[0] == '/')) return refuse("Absolute path refused");
  if (name.size() >= 2 && name[1] == ':') return refuse("Drive letter refused");
  // Only a whole component counts, so "a..b" passes.
  for (const auto& part : split_components(name))
    if (part == "..") return refuse("Path leaves its folder");
  return true;
}

// "." components are dropped, and an empty path resolves to the root itself.
ResolvedPath resolve_path(std::string_view game_path) {
  std::string why;
  if (!is_contained_name(game_path, &why)) return fail(why);
  auto parts = split_components(game_path);
  std::vector<std::string> kept;
  for (auto& p : parts)
    if (p != ".") kept.push_back(p);
  return resolve_components(kept);
}

ResolvedPath resolve_in_folder(std::string_view folder, std::string_view name) {
  std::string why;
  // Checked before joining, because a leading slash would be hidden afterwards: "SAVE" and "\X"
  // would join to a path that resolve_path accepts. That call then checks the folder and the
  // joined length.
  if (!is_contained_name(name, &why)) return fail(why);
  std::string joined(folder);
  if (!joined.empty() && joined.back() != '\\' && joined.back() != '/') joined += '\\';
  joined += name;
  return resolve_path(joined);
}

}  // namespace platform
