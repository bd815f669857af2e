#include "game/zoo/zoo_name_res.h"

ZooNameRes zoo_name_res;

void ZooNameRes::load() {
  release();
  // The count is held as an i16, so a table may hold more than the 126
  // rows a byte count would take.
  load_table(open_data_table("ZOONAME", RECORD_LENGTH, CountWidth::bits16));
}

void ZooNameRes::load_table(DbfTable& table) {
  rows_.load(table, [](const TableRecord& row, ZooNameRecord& r, int n) {
    r.id = static_cast<std::int16_t>(n);
    row.text(r.code, 0, 8);
    row.shown_text(r.name, 8, 64);
  });
}
