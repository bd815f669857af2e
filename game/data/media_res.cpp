/*
 * Fills the shared media_res object: init clears earlier rows, opens the table and hands it to
 * load, which numbers and copies each row.
 */
#include "game/data/media_res.h"

MediaRes media_res;

void MediaRes::init() {
  release();
  load(open_data_table("MEDIA", RECORD_LENGTH, CountWidth::bits8));
}

void MediaRes::load(DbfTable& table) {
  rows_.load(table, [](const TableRecord& row, Medium& r, int n) {
    r.number = static_cast<std::uint8_t>(n);
    row.shown_text(r.name, 0, 32);
    r.daily_cost = row.number(32, 10);
  });
  loaded_ = true;
}

void MediaRes::release() {
  rows_.clear();
  loaded_ = false;
}
