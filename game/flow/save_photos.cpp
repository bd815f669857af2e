#include "game/flow/save_photos.h"

#include <cstring>
#include <string_view>

#include "engine/core/util.h"
#include "engine/core/util_files.h"
#include "platform/files/find_files.h"
#include "platform/files/path_resolver.h"
#include "platform/files/safe_write.h"

namespace {

constexpr const char* PHOTO_FOLDER = "PHOTO\\";

// The folder without its closing backslash, with a suffix.
std::string beside(const std::string& folder, const char* suffix) {
  return folder.substr(0, folder.size() - 1) + suffix + "\\";
}

bool rename_folder(const std::string& from, const std::string& to) {
  const platform::ResolvedPath a = platform::resolve_path(std::string_view(from).substr(0, from.size() - 1));
  const platform::ResolvedPath b = platform::resolve_path(std::string_view(to).substr(0, to.size() - 1));
  return a.ok && b.ok && platform::rename_checked(a.path, b.path);
}

// Every file of PHOTO\CURRENT\ copied into the folder; false when one failed.
bool copy_current_photos(const std::string& target) {
  const std::string pattern = std::string(CURRENT_PHOTO_FOLDER) + "*.*";
  for (const platform::FileEntry& e : platform::find_files(pattern)) {
    if (e.is_folder) continue;
    const std::string source = std::string(CURRENT_PHOTO_FOLDER) + e.name;
    if (!copy_file(source.c_str(), (target + e.name).c_str())) return false;
  }
  return true;
}

}  // namespace

std::string save_photo_folder(const char* save_path) {
  if (!save_path) return {};
  const char* name = save_path;
  for (const char* c = save_path; *c; ++c)
    if (*c == '\\' || *c == '/') name = c + 1;
  std::string base(name);
  if (const std::size_t dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
  if (base.empty()) return {};
  return std::string(PHOTO_FOLDER) + base + "\\";
}

bool refresh_save_photos(const char* save_path) {
  const std::string folder = save_photo_folder(save_path);
  if (folder.empty()) return false;
  const std::string fresh = beside(folder, ".NEW"), old = beside(folder, ".OLD");
  delete_folder(fresh.c_str());
  delete_folder(old.c_str());
  create_folder(PHOTO_FOLDER);
  create_folder(fresh.c_str());
  if (!Util::folder_exists(fresh.c_str()) || !copy_current_photos(fresh)) {
    delete_folder(fresh.c_str());
    return false;
  }
  const bool had = Util::folder_exists(folder.c_str());
  if (had && !rename_folder(folder, old)) {
    delete_folder(fresh.c_str());
    return false;
  }
  if (!rename_folder(fresh, folder)) {
    if (had) rename_folder(old, folder);
    delete_folder(fresh.c_str());
    return false;
  }
  delete_folder(old.c_str());
  return true;
}

void delete_save_photos(const char* save_path) {
  const std::string folder = save_photo_folder(save_path);
  if (!folder.empty()) delete_folder(folder.c_str());
}
