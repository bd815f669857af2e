/*
 * Loads the goods table from fixed column positions and keeps the row number of the stuffed toy
 * once it has been looked up. The item table must be filled before init, because each row resolves
 * its selling item through it. After loading, init passes every row's research figures to
 * refuse_free_research.
 */
#include "game/data/goods_res.h"
#include "game/data/research_costs.h"

#include <strings.h>

#include "game/objects/item_res.h"

GoodsRes goods_res;

void GoodsRes::init() {
  release();
  load(open_data_table("GOODS", RECORD_LENGTH, CountWidth::bits16));
  for (int i = 1; i <= count(); ++i) {
    const auto& r = record(static_cast<std::int16_t>(i));
    refuse_free_research("GOODS", r.code, r.research_speed, r.research_cost_max);
  }
}

void GoodsRes::release() {
  rows_.clear();
  stuffed_toy_ = -1;
}

void GoodsRes::load(DbfTable& table) {
  // Row numbers may differ in a newly loaded table, so the kept number is dropped.
  stuffed_toy_ = -1;
  rows_.load(table, [](const TableRecord& row, GoodsType& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    char word[9];
    row.text(word, 0, 8);
    r.selling_item_kind = item_res.find_kind_by_code_or_name(word);
    row.text(word, 8, 5);
    // The comparison ignores case, and an unknown word becomes GOODS_OTHER instead of failing the
    // load.
    r.kind = strcasecmp(word, "FOOD") == 0    ? GOODS_FOOD
             : strcasecmp(word, "DRINK") == 0 ? GOODS_DRINK
             : strcasecmp(word, "GIFT") == 0  ? GOODS_GIFT
                                              : GOODS_OTHER;
    row.text(r.code, 13, 8);
    row.shown_text(r.name, 21, 48);
    row.shown_text(r.description, 69, 160);
    r.level = static_cast<std::uint8_t>(row.integer(229, 2));
    r.rating = static_cast<std::uint8_t>(row.integer(231, 3));
    r.price = row.number(234, 10);
    r.visitor_value = row.number(244, 3);
    r.research_speed = row.number(247, 10);
    r.research_cost_min = row.number(257, 10);
    r.research_cost_max = row.number(267, 10);
  });
}

std::int16_t GoodsRes::stuffed_toy() {
  if (stuffed_toy_ < 0) stuffed_toy_ = find("STUFATOY");
  return stuffed_toy_;
}
