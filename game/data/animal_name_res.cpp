/*
 * Fills the list of animal names from fixed positions in each table row, numbers the records from
 * 1 and marks the list loaded once the rows are in.
 */
#include "game/data/animal_name_res.h"

AnimalNameRes animal_name_res;

void AnimalNameRes::init() {
  release();
  load(open_data_table("ANAME", RECORD_LENGTH, COUNT_WIDTH));
}

void AnimalNameRes::load(DbfTable& table) {
  rows_.load(table, [](const TableRecord& row, AnimalName& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    row.text(r.key, 0, 15);
    row.shown_text(r.name, 15, 15);
    r.letter = static_cast<std::uint8_t>(row.character(30));
  });
  loaded_ = true;
}

void AnimalNameRes::release() {
  rows_.clear();
  loaded_ = false;
}
