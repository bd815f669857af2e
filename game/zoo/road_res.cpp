#include "game/zoo/road_res.h"

#include <cstring>
#include <string_view>

#include "engine/core/error_reporter.h"
#include "engine/core/file_list.h"
#include "engine/core/oem_text.h"

RoadRes road_res;

namespace {

// The base name of a listed file, or empty when it is not a plain name of
// at most `limit` characters (no folder part, no drive, no dot-only name).
std::string_view plain_base_name(const char* file, std::size_t limit) {
  std::string_view name(file);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  if (name.empty() || name.size() > limit) return {};
  if (name.find_first_of("\\/:") != std::string_view::npos) return {};
  return name;
}

}  // namespace

void RoadRes::init() {
  release();
  DbfTable& table = open_data_table("ROAD", RECORD_LENGTH, CountWidth::bits16);
  if (table_record_count(table) > MAX_TYPES)
    error_reporter.fatal("Error Loading %s: more than %d road types", "ROAD", MAX_TYPES);
  load_table(table);
  load_user_paths();
}

void RoadRes::load_table(DbfTable& table) {
  if (table_record_count(table) > MAX_TYPES) return;  // init refuses such a table
  rows_.load(table, [](const TableRecord& row, RoadType& r, int n) {
    r.id = static_cast<std::int16_t>(n);
    row.text(r.code, 0, 8);
    row.text(r.key, 8, 32);
    row.shown_text(r.name, 40, 32);
  });
}

void RoadRes::load_user_paths(const char* pattern) {
  FileList files;
  files.scan(pattern);
  for (std::int32_t i = files.count(); i >= 1 && count() < MAX_TYPES; --i) {
    const std::string_view base = plain_base_name(files.entry(i)->name, USER_NAME_LENGTH);
    if (base.empty()) continue;
    RoadType& r = rows_.append();
    r.id = static_cast<std::int16_t>(count());
    std::memcpy(r.key, base.data(), base.size());
    std::memcpy(r.name, base.data(), base.size());
    oem_to_ansi(r.name, sizeof r.name);
  }
}

void RoadRes::release() { rows_.clear(); }
