/*
 * Fills the biome list from fixed positions in each table row, numbers the records from 1 and sets
 * the loaded mark last.
 */
#include "game/data/biome_res.h"

BiomeRes biome_res;

void BiomeRes::init() {
  release();
  load(open_data_table("BIOME", RECORD_LENGTH, COUNT_WIDTH));
}

void BiomeRes::load(DbfTable& table) {
  rows_.load(table, [](const TableRecord& row, Biome& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    row.text(r.code, 0, 8);
    row.shown_text(r.name, 8, 32);
  });
  loaded_ = true;
}

void BiomeRes::release() {
  rows_.clear();
  loaded_ = false;
}
