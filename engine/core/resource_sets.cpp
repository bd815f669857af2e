/*
 * Builds a catalogue of resource sets by opening each matching file in turn and copying the id and
 * title out of its HEADER table. A caller loads the catalogue, looks an id up to get a 1-based
 * index, selects that index and then asks for tables by name. Scanning, selecting and table access
 * share one archive object and one table object, so each use replaces what the previous one had
 * open.
 */
#include "engine/core/resource_sets.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/error_reporter.h"
#include "engine/core/file_list.h"
#include "engine/core/util.h"

ResourceSets resource_sets;

namespace {

constexpr int HEADER_ID_WIDTH = 8;
constexpr int HEADER_TITLE_WIDTH = 60;

std::vector<std::string> set_files() {
  FileList list;
  list.scan("RESOURCE\\*.SET", true);
  std::vector<std::string> names;
  for (std::int32_t i = 1; i <= list.count(); ++i) names.emplace_back(list.entry(i)->name);
  return names;
}

}  // namespace

bool is_plain_set_id(const char* id) {
  // Looking one byte past the limit tells a full 8-character id from a longer one: "ABCDEFGHI"
  // measures 9 and is refused.
  const std::size_t n = strnlen(id, HEADER_ID_WIDTH + 1);
  if (n == 0 || n > HEADER_ID_WIDTH) return false;
  // The cast matters because isalnum is undefined for negative char values other than EOF.
  return std::all_of(id, id + n,
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

void ResourceSets::load() {
  set_open_ = false;
  scan();
  loaded_ = true;
}

// A set without a readable HEADER, or whose id is not a plain name, is left
// out of the catalogue with a warning.
bool ResourceSets::catalogue_set(const std::string& file) {
  const std::string path = "RESOURCE\\" + file;
  // Opened without preload, so cataloguing reads single entries instead of holding each set's
  // whole data area.
  if (!set_.open(path, false)) return false;
  const int header = set_.find("HEADER");
  const std::uint8_t* entry = set_.get_at(header);
  const std::uint8_t* record = nullptr;
  if (entry != nullptr && table_.open_memory(entry, set_.entry_size_at(header), false) &&
      table_.record_data_length() >= HEADER_ID_WIDTH + HEADER_TITLE_WIDTH)
    record = table_.record(1);
  ResourceSetRow row;
  if (record != nullptr) {
    Util::field_text(row.id, reinterpret_cast<const char*>(record), HEADER_ID_WIDTH);
    Util::field_text(row.title, reinterpret_cast<const char*>(record) + HEADER_ID_WIDTH, HEADER_TITLE_WIDTH);
  }
  // Both fields are copied into the row before the table closes; from here on the record pointer
  // serves only as a found flag.
  table_.close();
  if (record == nullptr || !is_plain_set_id(row.id)) {
    error_reporter.warning("Error Loading %s", path.c_str());
    return false;
  }
  row.file = file;
  catalogue_.push_back(std::move(row));
  return true;
}

void ResourceSets::scan() {
  catalogue_.clear();
  selected_ = 0;
  for (const std::string& file : set_files()) catalogue_set(file);
}

void ResourceSets::release() {
  // A second release, such as the destructor's after an explicit one, does nothing.
  if (!loaded_) return;
  close_set();
  catalogue_.clear();
  loaded_ = false;
}

int ResourceSets::find_set(const char* id) const {
  // A null id skips the loop and gives 0; with duplicate ids the first one catalogued wins.
  for (std::size_t i = 0; id != nullptr && i < catalogue_.size(); ++i)
    if (std::strcmp(catalogue_[i].id, id) == 0) return static_cast<int>(i) + 1;
  return 0;
}

const ResourceSetRow* ResourceSets::row(int index) const {
  return index >= 1 && index <= count() ? &catalogue_[static_cast<std::size_t>(index - 1)] : nullptr;
}

bool ResourceSets::select(int index) {
  const ResourceSetRow* r = row(index);
  if (r == nullptr) return false;
  selected_ = index;
  set_open_ = set_.open("RESOURCE\\" + r->file, false);
  return set_open_;
}

void ResourceSets::close_set() {
  table_.close();
  set_.close();
  set_open_ = false;
}

DbfTable* ResourceSets::table(const char* name, bool read_descriptors) {
  const int index = set_.find(name);
  const std::uint8_t* entry = set_.get_at(index);
  if (entry == nullptr || !table_.open_memory(entry, set_.entry_size_at(index), read_descriptors)) {
    table_.close();
    // Only an absent RELEASE passes unreported, and the caller then gets the shared table closed.
    // A RELEASE entry that is there but does not open is still fatal.
    if (entry != nullptr || std::strcmp(name, "RELEASE") != 0) error_reporter.fatal("Error Loading %s", name);
  }
  return &table_;
}
