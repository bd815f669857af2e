// File and folder tests of Util, over the game's paths below the game root,
// and the folder and file helpers of util_files.h.
#include "engine/core/util_files.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/compare_text.h"
#include "engine/core/file_list.h"
#include "engine/core/util.h"
#include "platform/clock/clock.h"
#include "platform/files/find_files.h"
#include "platform/files/path_resolver.h"
#include "platform/files/safe_write.h"

namespace {

bool has_wildcard(std::string_view path) { return path.find_first_of("*?") != std::string_view::npos; }

bool ends_in_separator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

// The first file or folder matching a path that may hold wildcards in its
// last component, as the platform's find-first call gives it.
bool find_first(std::string_view path, platform::FileEntry& out) {
  if (path.empty() || ends_in_separator(path)) return false;
  if (!has_wildcard(path)) return platform::stat_game_path(path, out);
  auto found = platform::find_files(path);
  if (found.empty()) return false;
  out = found.front();
  return true;
}

}  // namespace

bool Util::file_exists(const char* path) {
  platform::FileEntry entry;
  return path && find_first(path, entry);
}

bool Util::folder_exists(const char* path) {
  if (!path || !*path) return false;
  std::string_view p(path);
  if (ends_in_separator(p)) p.remove_suffix(1);
  platform::FileEntry entry;
  return find_first(p, entry) && entry.is_folder;
}

bool Util::create_folder(const char* path) {
  if (!path || !*path) return false;
  const platform::ResolvedPath resolved = platform::resolve_path(path);
  std::error_code ec;
  return resolved.ok && std::filesystem::create_directory(resolved.path, ec);
}

bool Util::remove_empty_folder(const char* path) {
  if (!path || !*path) return false;
  const platform::ResolvedPath resolved = platform::resolve_path(path);
  std::error_code ec;
  // remove() refuses a folder that still holds files.
  return resolved.ok && std::filesystem::is_directory(resolved.path, ec) &&
         std::filesystem::remove(resolved.path, ec);
}

void Util::file_name_part(std::span<char> dest, const char* path) {
  if (dest.empty()) return;
  const char* name = path;
  for (const char* c = path; *c; ++c)
    if (*c == '\\' || *c == '/') name = c + 1;
  std::size_t n = std::min({std::strlen(name), std::size_t{260}, dest.size() - 1});
  std::memcpy(dest.data(), name, n);
  dest[n] = 0;
}

std::int32_t Util::compare_file_times(const char* a, const char* b) {
  platform::FileEntry ea, eb;
  bool has_a = a && find_first(a, ea);
  bool has_b = b && find_first(b, eb);
  if (has_a && has_b) return ea.write_time < eb.write_time ? -1 : ea.write_time > eb.write_time ? 1 : 0;
  if (has_a) return 2;
  if (has_b) return -2;
  return 0;
}

void Util::walk_folder(const char* folder, const char* pattern, const WalkFunction& function,
                       std::int32_t recurse) {
  std::string base = folder ? folder : "";
  std::string wanted = pattern && *pattern ? pattern : "*.*";
  bool folders_only = wanted == "*";
  // A recursive walk lists each folder once, for its matches and its
  // subfolders, unless the pattern names a folder of its own.
  const bool deeper = recurse == 1;
  const bool one_listing = deeper && wanted.find_first_of("\\/") == std::string::npos;
  const std::vector<platform::FileEntry> folder_entries =
      deeper ? platform::find_names(base + "*") : std::vector<platform::FileEntry>{};
  if (function) {
    const std::vector<platform::FileEntry> matches =
        one_listing ? std::vector<platform::FileEntry>{} : platform::find_names(base + wanted);
    for (const auto& entry : one_listing ? folder_entries : matches) {
      if (entry.name[0] == '.' || (folders_only && !entry.is_folder)) continue;
      if (one_listing && !platform::wildcard_match(wanted, entry.name)) continue;
      std::string name = entry.name, extension;
      auto dot = name.rfind('.');
      if (!entry.is_folder && dot != std::string::npos) {
        extension = name.substr(dot);
        name.resize(dot);
      }
      function(base.c_str(), name.c_str(), extension.c_str());
    }
  }
  // Paths longer than the resolver accepts find nothing, which ends any loop.
  for (const auto& entry : folder_entries)
    if (entry.is_folder && entry.name[0] != '.')
      walk_folder((base + entry.name + "\\").c_str(), wanted.c_str(), function, recurse);
}

std::uint32_t Util::time_ms() { return platform::time_ms(); }

void Util::wait_seconds(std::int32_t seconds) {
  std::uint32_t start = platform::time_ms();
  auto wait = static_cast<std::uint32_t>(seconds > 0 ? seconds : 0) * 1000u;
  while (platform::time_ms() - start < wait) {
  }
}

// --- folder and file helpers ---

namespace {

constexpr std::size_t COPY_BLOCK = 64 * 1024;

// The real path of a game path whose last component is a plain file (not a
// folder, not a link); empty otherwise.
std::string plain_file(const char* path) {
  if (!path || !*path) return {};
  const platform::ResolvedPath resolved = platform::resolve_path(path);
  std::error_code ec;
  if (!resolved.ok || !std::filesystem::is_regular_file(std::filesystem::symlink_status(resolved.path, ec)))
    return {};
  return resolved.path;
}

// The names a folder's listing of the pattern holds, from the last to the first.
template <class Work>
void for_each_listed_name(const std::string& folder, const char* pattern, Work work) {
  FileList list;
  list.scan(folder + (pattern && *pattern ? pattern : "*.*"));
  for (std::int32_t i = list.count(); i >= 1; --i) {
    const char* name = list.entry(i)->name;
    if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) work(folder + name);
  }
}

}  // namespace

void create_folder(const char* path) { Util::create_folder(path); }

void copy_folder_files(const char* source_folder, const char* target_folder, const char* pattern) {
  if (!source_folder || !target_folder) return;
  const std::string target = target_folder;
  const std::size_t source_length = std::strlen(source_folder);
  for_each_listed_name(source_folder, pattern, [&](const std::string& source) {
    copy_file(source.c_str(), (target + source.substr(source_length)).c_str());
  });
}

void delete_folder(const char* folder) {
  if (!folder || !*folder) return;
  for_each_listed_name(folder, nullptr, [](const std::string& name) { remove_file(name.c_str()); });
  Util::remove_empty_folder(folder);
}

bool copy_file(const char* source, const char* target) {
  const std::string from = plain_file(source);
  if (from.empty() || !target || !*target) return false;
  const platform::ResolvedPath to = platform::resolve_path(target);
  if (!to.ok) return false;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(from.c_str(), "rb"), std::fclose);
  platform::SafeWrite out;
  if (!in || !out.begin(to.path)) return false;
  auto block = std::make_unique<char[]>(COPY_BLOCK);
  for (;;) {
    const std::size_t n = std::fread(block.get(), 1, COPY_BLOCK, in.get());
    if (n > 0 && !out.write(block.get(), n)) return false;
    if (n < COPY_BLOCK) break;
  }
  return !std::ferror(in.get()) && out.commit();
}

bool remove_file(const char* path) {
  if (!path || !*path) return false;
  const platform::ResolvedPath resolved = platform::resolve_path(path);
  std::error_code ec;
  // The link itself is looked at, so a link is removed and its target never is.
  const std::filesystem::file_status status = std::filesystem::symlink_status(resolved.path, ec);
  if (!resolved.ok || ec || std::filesystem::is_directory(status)) return false;
  return std::filesystem::remove(resolved.path, ec);
}

void move_file(const char* source, const char* target) {
  if (copy_file(source, target)) remove_file(source);
}

int compare_names_nocase(const void* a, const void* b) {
  return compare_ignore_case(static_cast<const char*>(a), static_cast<const char*>(b));
}
