/*
 * Lists the exhibit design files of two folders and saves new ones. scan rebuilds the whole list
 * from disk: add_file reads each header, the folder sets the unlocked flag, and sort puts the
 * entries in panel order. Saving writes the file first and then scans again, so the list always
 * comes from the files. Every scan frees the old entries, and pointers from get or find end with
 * it.
 */
#include "game/zoo/cage_file_array.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/compare_text.h"
#include "engine/core/file.h"
#include "platform/files/find_files.h"

CageFileArray cage_file_array;

void CageFileArray::scan() {
  clear();
  for (const char* folder : {OWN_FOLDER, UNLOCKED_FOLDER}) {
    const std::vector<platform::FileEntry> found = platform::find_files(std::string(folder) + "*.XBT");
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
      if (it->is_folder) continue;
      File file;
      if (!file.open_read(std::string(folder) + it->name, false)) continue;
      // Compares pointers, not text, which works because folder was copied from this same
      // constant.
      if (ExhibitFile* entry = add_file(&file)) entry->unlocked = folder == UNLOCKED_FOLDER;
    }
  }
  sort();
}

ExhibitFile* CageFileArray::add_file(File* file) {
  auto entry = std::make_unique<ExhibitFile>();
  if (file) {
    entry->set_path(file->path().c_str());
    // On failure the entry is still owned by the local pointer and is freed on return; the list is
    // unchanged.
    if (!entry->read_header(*file)) return nullptr;
  }
  files_.push_back(std::move(entry));
  return files_.back().get();
}

void CageFileArray::remove(std::int32_t i) {
  // Later entries move down one position, while pointers to them stay valid.
  if (i >= 1 && i <= size()) files_.erase(files_.begin() + (i - 1));
}

ExhibitFile* CageFileArray::get(std::int32_t i) const { return i >= 1 && i <= size() ? files_[std::size_t(i - 1)].get() : nullptr; }

ExhibitFile* CageFileArray::find(const char* path) const {
  for (auto it = files_.rbegin(); it != files_.rend(); ++it)
    if (compare_ignore_case((*it)->path, path ? path : "") == 0) return it->get();
  return nullptr;
}

namespace {

// The number NNNN of a path "stem" + NNNN + ".XBT" (without case); -1 for another path.
int name_number(const char* path, const std::string& stem) {
  // The 8 is four digits plus ".XBT". With the stem "EXHIBIT\EXHI", the path
  // "EXHIBIT\EXHI0042.XBT" is 12 + 8 = 20 long and gives 42. The length test comes first so that
  // the reads below stay inside the path.
  if (std::strlen(path) != stem.size() + 8 || compare_ignore_case(path + stem.size() + 4, ".XBT") != 0) return -1;
  if (compare_ignore_case(std::string(path, stem.size()).c_str(), stem.c_str()) != 0) return -1;
  int n = 0;
  for (const char* d = path + stem.size(); d < path + stem.size() + 4; ++d) {
    if (!std::isdigit(static_cast<unsigned char>(*d))) return -1;
    n = n * 10 + (*d - '0');
  }
  return n;
}

}  // namespace

const char* CageFileArray::new_file_name(std::span<char> buffer) const {
  // The prefix is copied out first because the same buffer receives the finished name.
  const std::string prefix(buffer.data(), strnlen(buffer.data(), buffer.size()));
  // One pass marks the numbers the list holds: the answer of asking find()
  // for each name in turn, without its cost over a full list.
  const std::string stem = std::string(OWN_FOLDER) + prefix;
  // Four digits give at most 9999, so each number from name_number fits this table. With 0000 and
  // 0002 taken, the loop below picks 0001.
  std::vector<bool> taken(NAMES_PER_PREFIX, false);
  for (const auto& file : files_)
    if (const int n = name_number(file->path, stem); n >= 0) taken[std::size_t(n)] = true;
  for (int n = 0; n < NAMES_PER_PREFIX; ++n) {
    if (taken[std::size_t(n)]) continue;
    // One format with the prefix as an argument: a "%" in it stays text.
    std::snprintf(buffer.data(), buffer.size(), "%s%s%04d.XBT", OWN_FOLDER, prefix.c_str(), n);
    return buffer.data();
  }
  return nullptr;
}

int CageFileArray::compare(const ExhibitFile& a, const ExhibitFile& b) {
  if (a.unlocked != b.unlocked) return a.unlocked ? 1 : -1;
  if (a.unlocked) return compare_ignore_case(a.display_name, b.display_name);
  // The later save first: high words, then low words, unsigned.
  if (a.saved_utc == b.saved_utc) return 0;
  return a.saved_utc > b.saved_utc ? -1 : 1;
}

void CageFileArray::sort() {
  // Entries that compare equal keep the order scan added them in.
  std::stable_sort(files_.begin(), files_.end(),
                   [](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
}

bool CageFileArray::save_design(const ExhibitDesign& design, ExhibitFile* overwrite, const char* name, View3D* view,
                                std::string& message) {
  ExhibitFile fresh;
  ExhibitFile* target = overwrite;
  if (!target) {
    char path[ExhibitFile::PATH_LENGTH + 1];
    std::snprintf(path, sizeof path, "%s", NEW_NAME_PREFIX);
    if (!new_file_name(path)) {
      message = "There is no free name left for a new exhibit design.";
      return false;
    }
    fresh.set_path(path);
    target = &fresh;
  }
  if (!target->save_design(design, name)) {
    message = target->message;
    return false;
  }
  if (view) target->save_thumbnail(*view);
  // This frees every listed entry, including the one overwrite points to, so neither it nor target
  // may be used afterwards. A new design enters the list here, read back from its file, as fresh
  // itself is never added.
  scan();
  return true;
}
