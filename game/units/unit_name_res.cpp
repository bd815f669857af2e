/*
 * Keeps the table of people's names in memory and answers lookups by key, by number and by random
 * draw. Record numbers start at 1, so 0 can stand for "no name" in what find and pick return.
 * Loading replaces the rows, while the lookups just read them.
 */
#include "game/units/unit_name_res.h"

#include <cstring>
#include <vector>

#include "engine/core/util.h"
#include "game/data/country_res.h"

UnitNameRes unit_name_res;

void UnitNameRes::init() {
  release();
  load(open_data_table("UNAME", RECORD_LENGTH, CountWidth::bits16));
}

void UnitNameRes::load(DbfTable& table) {
  rows_.load(table, [](const TableRecord& row, UnitName& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    // The columns lie end to end: 15 + 15 + 1 + 7 + 1 = 39 bytes, the RECORD_LENGTH that init
    // passes when opening the table.
    row.text(r.key, 0, 15);
    row.shown_text(r.name, 15, 15);
    const char flag = row.character(30);
    r.flag = flag == 'Y' || flag == 'y' ? static_cast<std::uint8_t>(flag) : 0;
    char country[8] = {};
    row.text(country, 31, 7);
    // The code is turned into a record number during loading, so the country table has to be
    // filled before this one.
    r.country = static_cast<std::int16_t>(country_res.find(country));
    r.kind = static_cast<std::uint8_t>(row.character(38));
  });
  loaded_ = true;
}

void UnitNameRes::release() {
  rows_.clear();
  loaded_ = false;
}

std::int16_t UnitNameRes::find(const char* key) const {
  for (int i = 1; i <= count(); ++i)
    if (std::strcmp(record(i).key, key) == 0) return static_cast<std::int16_t>(i);
  return 0;
}

const char* UnitNameRes::name_text(int n) const { return n >= 1 && n <= count() ? record(n).name : ""; }

namespace {

// A uniform draw from the pool; 0 for an empty one.
std::int16_t draw_from(const std::vector<std::int16_t>& pool) {
  if (pool.empty()) return 0;
  return pool[static_cast<std::size_t>(util.random(static_cast<std::uint32_t>(pool.size())))];
}

}  // namespace

void UnitNameRes::pick(std::int16_t country, std::uint8_t gender, std::int16_t& first, std::int16_t& last) const {
  std::vector<std::int16_t> firsts, family;
  for (int i = 1; i <= count(); ++i) {
    const UnitName& n = record(i);
    if (n.country != country) continue;
    // A row without the flag is a last name and its kind is ignored; a flagged row is a first name
    // for one gender.
    if (n.flag == 0)
      family.push_back(static_cast<std::int16_t>(i));
    else if (n.kind == gender)
      firsts.push_back(static_cast<std::int16_t>(i));
  }
  first = draw_from(firsts);
  last = draw_from(family);
}
