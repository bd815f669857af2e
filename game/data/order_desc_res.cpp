/*
 * Loads the display texts of orders and finds them by order code. Names are resolved while
 * loading, so order_res must be filled before init; after that only codes are compared.
 */
#include "game/data/order_desc_res.h"

#include "game/data/order_res.h"
#include "game/units/built_in_order_table.h"

OrderDescRes order_desc_res;

void OrderDescRes::init() {
  release();
  load(open_data_table("ORDDESC", RECORD_LENGTH, CountWidth::bits16));
}

void OrderDescRes::load(DbfTable& table) {
  rows_.load(table, [](const TableRecord& row, OrderDesc& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    char name[65];
    row.text(name, 0, 64);
    r.built_in = row.flag(64) ? 1 : 0;
    r.text = row.long_text(65, 40);
    // The two kinds of order take their codes from different tables, so a code is only meaningful
    // together with the built_in flag.
    r.order_code = r.built_in ? built_in_order_code(name) : order_res.find(name);
  });
  loaded_ = true;
}

void OrderDescRes::release() {
  if (!loaded_) return;
  rows_.clear();
  loaded_ = false;
}

const OrderDesc* OrderDescRes::find(std::int16_t order_code, bool built_in) const {
  for (const OrderDesc& r : rows_.all())
    if (r.order_code == order_code && (r.built_in != 0) == built_in) return &r;
  return nullptr;
}
