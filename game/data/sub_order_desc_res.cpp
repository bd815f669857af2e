#include "game/data/sub_order_desc_res.h"

SubOrderDescRes sub_order_desc_res;

void SubOrderDescRes::init() {
  release();
  load(open_data_table("SORDDESC", RECORD_LENGTH, CountWidth::bits16));
}

void SubOrderDescRes::load(DbfTable& table) {
  // Column 1, the action name, is read by nobody: the row number gives the action.
  rows_.load(table, [](const TableRecord& row, SubOrderDesc& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    r.text = row.long_text(32, 40);
  });
  loaded_ = true;
}

void SubOrderDescRes::release() {
  if (!loaded_) return;
  rows_.clear();
  loaded_ = false;
}
