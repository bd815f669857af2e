#include "game/flow/save_photos.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/core/compare_text.h"
#include "engine/core/util.h"
#include "engine/core/util_files.h"
#include "platform/files/find_files.h"
#include "platform/files/path_resolver.h"
#include "platform/files/safe_write.h"

namespace {

constexpr const char* PHOTO_FOLDER = "PHOTO\\";
constexpr std::string_view SAVE_FOLDER = "SAVE\\";
constexpr const char* SAVE_PHOTO_FOLDER = "PHOTO\\SAVE\\";
// A refresh builds the new folder and parks the old one here, outside the
// folders that mirror SAVE\: beside the save's folder, a scratch name such as
// X.SAV.NEW could be the mirror of a SAVE sub-folder of that name, whose
// saves' photos the refresh would then move or delete. PHOTO\SWAP\ itself can
// only be an older save's folder, which holds files and no folders.
constexpr const char* SWAP_FOLDER = "PHOTO\\SWAP\\";
constexpr const char* FRESH_FOLDER = "PHOTO\\SWAP\\NEW\\";
constexpr const char* PARKED_FOLDER = "PHOTO\\SWAP\\OLD\\";

// Each folder above the one named (a path ending in a backslash).
void create_parent_folders(const std::string& folder) {
  for (std::size_t at = folder.find('\\'); at != std::string::npos && at + 1 < folder.size();
       at = folder.find('\\', at + 1))
    create_folder(folder.substr(0, at + 1).c_str());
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

// Decision: a save's photo folder mirrors its path below SAVE\, extension
// kept: SAVE\sub\QV0003.SAV keeps PHOTO\SAVE\sub\QV0003.SAV\. Named by the
// base name alone, a save COLLECT.SAV would empty the kept album and two
// saves of one name in different sub-folders would share a folder; a path
// names one file, and a file and a folder cannot share a name, so no two
// saves meet and none meets PHOTO\COLLECT\ or PHOTO\CURRENT\.
std::string save_photo_folder(const char* save_path) {
  if (!save_path) return {};
  std::string path(save_path);
  std::replace(path.begin(), path.end(), '/', '\\');
  while (path.rfind(".\\", 0) == 0) path.erase(0, 2);
  if (path.size() <= SAVE_FOLDER.size() ||
      compare_ignore_case(path.substr(0, SAVE_FOLDER.size()).c_str(), std::string(SAVE_FOLDER).c_str()) != 0)
    return {};
  const std::string below = path.substr(SAVE_FOLDER.size());
  // Every part a plain name: none empty, none "." or "..".
  for (std::size_t start = 0; start <= below.size();) {
    const std::size_t end = std::min(below.find('\\', start), below.size());
    const std::string_view part(below.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return {};
    start = end + 1;
  }
  return std::string(SAVE_PHOTO_FOLDER) + below + "\\";
}

std::string old_save_photo_folder(const char* save_path) {
  if (!save_path) return {};
  const char* name = save_path;
  for (const char* c = save_path; *c; ++c)
    if (*c == '\\' || *c == '/') name = c + 1;
  std::string base(name);
  if (const std::size_t dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
  if (base.empty() || base == "." || base == ".." || compare_ignore_case(base.c_str(), "COLLECT") == 0 ||
      compare_ignore_case(base.c_str(), "CURRENT") == 0)
    return {};
  return std::string(PHOTO_FOLDER) + base + "\\";
}

std::string stored_save_photo_folder(const char* save_path) {
  const std::string folder = save_photo_folder(save_path);
  if (!folder.empty() && Util::folder_exists(folder.c_str())) return folder;
  const std::string old = old_save_photo_folder(save_path);
  return !old.empty() && Util::folder_exists(old.c_str()) ? old : std::string{};
}

bool refresh_save_photos(const char* save_path) {
  const std::string folder = save_photo_folder(save_path);
  if (folder.empty()) return false;
  const std::string fresh = FRESH_FOLDER, old = PARKED_FOLDER;
  // Left by a refresh that never ended.
  delete_folder(fresh.c_str());
  delete_folder(old.c_str());
  create_parent_folders(fresh);
  create_folder(fresh.c_str());
  if (!Util::folder_exists(fresh.c_str()) || !copy_current_photos(fresh)) {
    delete_folder(fresh.c_str());
    return false;
  }
  create_parent_folders(folder);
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
  Util::remove_empty_folder(SWAP_FOLDER);
  return true;
}

void delete_save_photos(const char* save_path) {
  const std::string folder = save_photo_folder(save_path);
  if (!folder.empty()) delete_folder(folder.c_str());
}
