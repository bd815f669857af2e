/*
 * Reads each row of the COUNTRY table into one record, an 8-byte code and a 20-byte name converted
 * for display, 28 bytes together.
 */
#include "game/data/country_res.h"

CountryRes country_res;

void CountryRes::init() {
  release();
  load(open_data_table("COUNTRY", RECORD_LENGTH, COUNT_WIDTH));
}

void CountryRes::load(DbfTable& table) {
  rows_.load(table, [](const TableRecord& row, Country& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    row.text(r.code, 0, 8);
    row.shown_text(r.name, 8, 20);
  });
  loaded_ = true;
}

void CountryRes::release() {
  rows_.clear();
  loaded_ = false;
}
