/*
 * Keeps the list of zoo maps found in the folder: a scan empties the list, opens each matching
 * file just long enough to read its header, and appends one owned record per file. Positions count
 * from 1, so lookup and removal subtract one before touching the vector. A pointer handed out
 * holds until its entry is removed or the list is cleared or scanned again.
 */
#include "game/zoo/zoo_file_array.h"

#include <cctype>
#include <string>

#include "engine/core/file.h"
#include "engine/core/file_list.h"

ZooFileArray zoo_file_array;

namespace {

constexpr const char* FOLDER = "ZOO\\";
constexpr const char* PATTERN = "ZOO\\*.ZOO";

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for negative values, which a plain char above 127
  // can give.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

void ZooFileArray::scan() {
  clear();
  FileList list;
  list.scan(PATTERN);
  for (std::int32_t i = list.count(); i >= 1; --i) {
    const std::string name = list.entry(i)->name;
    if (name.find_first_of("\\/") != std::string::npos) continue;
    const std::string path = FOLDER + name;
    File file;
    if (!is_plain_file(path) || !file.open_read(path, false)) continue;
    // A file too short for its header is listed with version 0: loading it
    // reads no sections and says so.
    add_file(&file);
  }
}

ZooFile* ZooFileArray::add_file(File* file) {
  auto record = std::make_unique<ZooFile>();
  if (file) {
    record->set_path(file->path());
    record->open_header(*file);
  }
  files.push_back(std::move(record));
  return files.back().get();
}

void ZooFileArray::remove(std::int32_t i) {
  if (i < 1 || i > size()) return;
  // Later entries move down one position: removing 2 of 4 turns 3 and 4 into 2 and 3.
  files.erase(files.begin() + (i - 1));
}

void ZooFileArray::clear() {
  while (!files.empty()) files.pop_back();
}

ZooFile* ZooFileArray::get(std::int32_t i) const {
  return i >= 1 && i <= size() ? files[static_cast<std::size_t>(i - 1)].get() : nullptr;
}

ZooFile* ZooFileArray::find(std::string_view base_name) const {
  char base[ZooFile::PATH_LENGTH + 1];
  for (std::int32_t i = size(); i >= 1; --i) {
    ZooFile* f = get(i);
    f->base_name(base);
    if (same_name(base, base_name)) return f;
  }
  return nullptr;
}
