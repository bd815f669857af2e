#include "game/flow/zoo_counts.h"

#include <algorithm>

#include "game/data/goods_res.h"
#include "game/flow/record_cursor.h"

namespace {

// A non-zero pointer field only says that its block follows.
constexpr std::uint32_t PRESENT = 1;

bool fail(const char** error, const char* text) {
  *error = text;
  return false;
}

}  // namespace

void ZooCounts::init() {
  *this = ZooCounts{};
  const std::size_t n = static_cast<std::size_t>(goods_res.count()) + 1;
  goods_sales_.assign(n, {});
  for (auto* table : {&goods_revenue_, &goods_margin_, &goods_revenue_last_, &goods_margin_last_})
    table->assign(n, 0.0f);
}

void ZooCounts::count_admissions(float fee, std::int32_t visitors) {
  admissions_revenue_[CURRENT_MONTH] += static_cast<float>(visitors) * fee;
  admitted_[CURRENT_MONTH] = static_cast<std::int16_t>(admitted_[CURRENT_MONTH] + visitors);
  admitted_total_ += visitors;
}

void ZooCounts::count_ride(int vehicle_kind, float fare) {
  if (!vehicle_ok(vehicle_kind)) return;
  fares_[vehicle_kind][CURRENT_MONTH] += fare;
  ++rides_[vehicle_kind][CURRENT_MONTH];
  ++(vehicle_kind == 0 ? train_rides_total_ : boat_rides_total_);
}

void ZooCounts::count_goods_sale(std::int16_t goods, float price, float margin) {
  if (!goods_ok(goods)) return;
  const auto g = static_cast<std::size_t>(goods);
  ++goods_sales_[g][CURRENT_MONTH];
  goods_revenue_[g] += price;
  goods_margin_[g] += margin;
}

void ZooCounts::count_leaving_visitor(float satisfaction) {
  leaving_satisfaction_sum_ += satisfaction;
  ++leaving_count_;
}

void ZooCounts::count_birth(std::int16_t species) {
  if (species_ok(species)) ++born_[static_cast<std::size_t>(species)];
}

void ZooCounts::count_animal_sale(std::int16_t species, bool young, float proceeds) {
  if (!species_ok(species)) return;
  const auto s = static_cast<std::size_t>(species);
  ++(young ? young_sold_ : grown_sold_)[s];
  (young ? young_proceeds_ : grown_proceeds_)[s] += proceeds;
}

std::int32_t ZooCounts::births(std::int16_t species) const {
  return species_ok(species) ? born_[static_cast<std::size_t>(species)] : 0;
}

std::int32_t ZooCounts::animals_sold(std::int16_t species, bool young) const {
  return species_ok(species) ? (young ? young_sold_ : grown_sold_)[static_cast<std::size_t>(species)] : 0;
}

float ZooCounts::sale_proceeds(std::int16_t species, bool young) const {
  return species_ok(species) ? (young ? young_proceeds_ : grown_proceeds_)[static_cast<std::size_t>(species)]
                             : 0.0f;
}

float ZooCounts::goods_revenue(std::int16_t goods, bool last_month) const {
  const auto& table = last_month ? goods_revenue_last_ : goods_revenue_;
  return goods >= 0 && static_cast<std::size_t>(goods) < table.size() ? table[static_cast<std::size_t>(goods)]
                                                                      : 0.0f;
}

float ZooCounts::goods_margin(std::int16_t goods, bool last_month) const {
  const auto& table = last_month ? goods_margin_last_ : goods_margin_;
  return goods >= 0 && static_cast<std::size_t>(goods) < table.size() ? table[static_cast<std::size_t>(goods)]
                                                                      : 0.0f;
}

std::int32_t ZooCounts::goods_sold(std::int16_t goods, int k) const {
  if (!goods_ok(goods) || k < -CURRENT_MONTH || k > 0) return 0;
  return goods_sales_[static_cast<std::size_t>(goods)][static_cast<std::size_t>(CURRENT_MONTH + k)];
}

void ZooCounts::roll_month() {
  roll_series(admissions_revenue_, false);
  roll_series(admitted_, false);
  for (int k = 0; k < 2; ++k) {
    roll_series(fares_[k], false);
    roll_series(rides_[k], false);
  }
  for (auto& sales : goods_sales_) {
    std::copy(sales.begin() + 1, sales.end(), sales.begin());
    sales[CURRENT_MONTH] = 0;
  }
  goods_revenue_last_ = goods_revenue_;
  goods_margin_last_ = goods_margin_;
  std::fill(goods_revenue_.begin(), goods_revenue_.end(), 0.0f);
  std::fill(goods_margin_.begin(), goods_margin_.end(), 0.0f);
}

void ZooCounts::write_record(RecordWriter& w) const {
  w.f32s(admissions_revenue_).i16s(admitted_).f32s(fares_[0]).f32s(fares_[1]).i16s(rides_[0]).i16s(rides_[1]);
  for (int i = 0; i < 5; ++i) w.u32(goods_sales_.empty() ? 0 : PRESENT);
  w.i32(admitted_total_).i32(boat_rides_total_).i32(train_rides_total_).f32(leaving_satisfaction_sum_);
  w.i32(leaving_count_);
  for (int i = 0; i < 5; ++i) w.u32(PRESENT);
  w.i32(grown_deaths_).i32(young_deaths_);
}

ZooCounts::Blocks ZooCounts::read_record(RecordReader& r) {
  Blocks blocks;
  r.f32s(admissions_revenue_).i16s(admitted_).f32s(fares_[0]).f32s(fares_[1]).i16s(rides_[0]).i16s(rides_[1]);
  for (std::uint32_t& p : blocks.goods) r.u32(p);
  r.i32(admitted_total_).i32(boat_rides_total_).i32(train_rides_total_).f32(leaving_satisfaction_sum_);
  r.i32(leaving_count_);
  for (std::uint32_t& p : blocks.species) r.u32(p);
  r.i32(grown_deaths_).i32(young_deaths_);
  return blocks;
}

// The goods pointer table (entry 0 empty), each goods' series, the four
// per-goods arrays, then the five per-species tables.
void ZooCounts::write_blocks(BlockWriter& w) const {
  if (!goods_sales_.empty()) {
    for (std::size_t g = 0; g < goods_sales_.size(); ++g) w.u32(g == 0 ? 0 : PRESENT);
    for (std::size_t g = 1; g < goods_sales_.size(); ++g)
      for (const std::int16_t v : goods_sales_[g]) w.i16(v);
    for (const auto* table : {&goods_revenue_, &goods_margin_, &goods_revenue_last_, &goods_margin_last_})
      for (const float v : *table) w.f32(v);
  }
  for (const std::int32_t v : born_) w.i32(v);
  for (const float v : grown_proceeds_) w.f32(v);
  for (const float v : young_proceeds_) w.f32(v);
  for (const std::int32_t v : grown_sold_) w.i32(v);
  for (const std::int32_t v : young_sold_) w.i32(v);
}

bool ZooCounts::read_blocks(const Blocks& blocks, BlockReader& r, const char** error) {
  const bool goods_present = blocks.goods[0] != 0;
  for (const std::uint32_t p : blocks.goods)
    if ((p != 0) != goods_present) return fail(error, "the goods tables come apart");
  for (const std::uint32_t p : blocks.species)
    if (p == 0) return fail(error, "a per-species table is missing");
  // The tables are sized by today's goods table, whatever the file says.
  const std::size_t n = static_cast<std::size_t>(goods_res.count()) + 1;
  goods_sales_.assign(n, {});
  for (auto* table : {&goods_revenue_, &goods_margin_, &goods_revenue_last_, &goods_margin_last_})
    table->assign(n, 0.0f);
  if (goods_present) {
    std::uint32_t pointer = 0;
    for (std::size_t g = 0; g < n; ++g) r.u32(pointer);
    for (std::size_t g = 1; g < n; ++g)
      for (std::int16_t& v : goods_sales_[g]) r.i16(v);
    for (auto* table : {&goods_revenue_, &goods_margin_, &goods_revenue_last_, &goods_margin_last_})
      for (float& v : *table) r.f32(v);
  }
  for (std::int32_t& v : born_) r.i32(v);
  for (float& v : grown_proceeds_) r.f32(v);
  for (float& v : young_proceeds_) r.f32(v);
  for (std::int32_t& v : grown_sold_) r.i32(v);
  for (std::int32_t& v : young_sold_) r.i32(v);
  return true;
}
