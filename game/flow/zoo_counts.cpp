/*
 * Keeps running counts and sums of the zoo's business and moves the variable-sized ones to and
 * from saved games. The count methods add to the current month's slot of a series, to a total
 * since the start, or to a table indexed by goods or species number. roll_month() then shifts the
 * months, so it has to run before anything of the new month is counted. The goods tables must
 * first be sized by init() or read_parts(); while they are empty, goods sales are ignored.
 * write_parts() and read_parts() must keep the same block order, which also has to match the
 * presence words in image_fields().
 */
#include "game/flow/zoo_counts.h"

#include <algorithm>
#include <array>
#include <vector>

#include "game/data/goods_res.h"

void ZooCounts::init() {
  *this = ZooCounts{};
  // One slot more than there are goods, because goods numbers start at 1 and index the tables
  // directly; slot 0 stays unused.
  const std::size_t n = static_cast<std::size_t>(goods_res.count()) + 1;
  goods_sales_.assign(n, {});
  for (auto* table : {&goods_revenue_, &goods_margin_, &goods_revenue_last_, &goods_margin_last_})
    table->assign(n, 0.0f);
}

void ZooCounts::count_admissions(float fee, std::int32_t visitors) {
  // 3 visitors at a fee of 5 add 15 here and 3 to both visitor counts.
  admissions_revenue_[CURRENT_MONTH] += static_cast<float>(visitors) * fee;
  // The monthly figure is held in 16 bits, the total below in 32.
  admitted_[CURRENT_MONTH] = static_cast<std::int16_t>(admitted_[CURRENT_MONTH] + visitors);
  admitted_total_ += visitors;
}

void ZooCounts::count_ride(int vehicle_kind, float fare) {
  if (!vehicle_ok(vehicle_kind)) return;
  fares_[vehicle_kind][CURRENT_MONTH] += fare;
  ++rides_[vehicle_kind][CURRENT_MONTH];
  // vehicle_ok() has let through only 0 and 1, so anything but 0 is the boat here.
  ++(vehicle_kind == 0 ? train_rides_total_ : boat_rides_total_);
}

void ZooCounts::count_goods_sale(std::int16_t goods, float price, float margin) {
  // Refuses goods 0 as well as numbers past the table, so slot 0 never takes a sale.
  if (!goods_ok(goods)) return;
  const auto g = static_cast<std::size_t>(goods);
  ++goods_sales_[g][CURRENT_MONTH];
  // Units sold are kept by month, but money only for this month and the last, so these are plain
  // sums that roll_month() moves on.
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
  // The young flag picks the table for both the count and the proceeds, so the two stay in step.
  ++(young ? young_sold_ : grown_sold_)[s];
  (young ? young_proceeds_ : grown_proceeds_)[s] += proceeds;
}

void ZooCounts::uncount_animal_sale(std::int16_t species, bool young, float proceeds) {
  // Takes back exactly what count_animal_sale() added, so the caller has to pass the same species,
  // age flag and proceeds. Nothing stops the figures at 0.
  if (!species_ok(species)) return;
  const auto s = static_cast<std::size_t>(species);
  --(young ? young_sold_ : grown_sold_)[s];
  (young ? young_proceeds_ : grown_proceeds_)[s] -= proceeds;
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
  // Checked against the table actually read, which may be empty after loading a game without goods
  // parts; the answer is then 0.
  return goods >= 0 && static_cast<std::size_t>(goods) < table.size() ? table[static_cast<std::size_t>(goods)]
                                                                      : 0.0f;
}

float ZooCounts::goods_margin(std::int16_t goods, bool last_month) const {
  const auto& table = last_month ? goods_margin_last_ : goods_margin_;
  return goods >= 0 && static_cast<std::size_t>(goods) < table.size() ? table[static_cast<std::size_t>(goods)]
                                                                      : 0.0f;
}

std::int32_t ZooCounts::goods_sold(std::int16_t goods, int k) const {
  // k counts back from the current month: 0 is this month and -1 the one before. The range check
  // keeps the index from 0 to CURRENT_MONTH.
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
    // Every month moves one place towards the front and the oldest drops out. Copying forwards is
    // right for this overlap, as each element is read before it is overwritten.
    std::copy(sales.begin() + 1, sales.end(), sales.begin());
    sales[CURRENT_MONTH] = 0;
  }
  // Has to come before the fills below, or last month's figures would be zeros.
  goods_revenue_last_ = goods_revenue_;
  goods_margin_last_ = goods_margin_;
  std::fill(goods_revenue_.begin(), goods_revenue_.end(), 0.0f);
  std::fill(goods_margin_.begin(), goods_margin_.end(), 0.0f);
}

// The goods pointer table (entry 0 empty) and each goods' series, the four
// per-goods money tables, then the five per-species tables. The blocks carry
// no length: the reader sizes them by the goods table as loaded then, so they
// are written that size too, whatever the table held when these counts were
// made (goods new to it read back as 0, dropped ones are left out).
bool ZooCounts::write_parts(File& file) const {
  // If the counts were made with 10 goods and the table now has 12, n is 13 and goods 11 and 12
  // are written as zeros.
  const std::size_t n = static_cast<std::size_t>(std::max(goods_res.count(), 0)) + 1;
  if (!goods_sales_.empty()) {
    // Only presence: entry 0 (no goods) is null.
    std::vector<std::int32_t> table(n, 1);
    table[0] = 0;
    if (!write_i32_block(file, table.data(), table.size())) return false;
    const std::array<std::int16_t, SERIES_MONTHS> none{};
    for (std::size_t g = 1; g < n; ++g)
      if (!write_i16_block(file, (g < goods_sales_.size() ? goods_sales_[g] : none).data(), SERIES_MONTHS))
        return false;
  }
  for (const auto* t : {&goods_revenue_, &goods_margin_, &goods_revenue_last_, &goods_margin_last_}) {
    // An empty table is left out because image_fields() announces it with 0; writing it anyway
    // would shift all the blocks after it for the reader.
    if (t->empty()) continue;
    // Resizes a copy, since saving must not change the live tables.
    std::vector<float> sized(*t);
    sized.resize(n, 0.0f);
    if (!write_f32_block(file, sized.data(), n)) return false;
  }
  // This order matches species[0] to species[4] in read_parts(). The chain stops at the first
  // block that fails.
  return write_i32_block(file, born_.data(), SPECIES_TABLE_SIZE) &&
         write_f32_block(file, grown_proceeds_.data(), SPECIES_TABLE_SIZE) &&
         write_f32_block(file, young_proceeds_.data(), SPECIES_TABLE_SIZE) &&
         write_i32_block(file, grown_sold_.data(), SPECIES_TABLE_SIZE) &&
         write_i32_block(file, young_sold_.data(), SPECIES_TABLE_SIZE);
}

bool ZooCounts::read_parts(File& file) {
  // Relies on the presence words from the firm's or group's image, so that image has to be read
  // first.
  const std::uint32_t* goods = stored_.goods;
  const bool any_goods = std::any_of(goods, goods + 5, [](std::uint32_t p) { return p != 0; });
  goods_sales_.clear();
  for (auto* t : {&goods_revenue_, &goods_margin_, &goods_revenue_last_, &goods_margin_last_}) t->clear();
  if (any_goods) {
    // Sized by today's goods table, whatever the file held.
    const std::size_t n = static_cast<std::size_t>(goods_res.count()) + 1;
    goods_sales_.assign(n, {});
    for (auto* t : {&goods_revenue_, &goods_margin_, &goods_revenue_last_, &goods_margin_last_})
      t->assign(n, 0.0f);
    if (goods[0]) {
      // Read only to move past the block; its values are not used.
      std::vector<std::int32_t> table(n);
      if (!read_i32_block(file, table.data(), n)) return false;
      for (std::size_t g = 1; g < n; ++g)
        if (!read_i16_block(file, goods_sales_[g].data(), SERIES_MONTHS)) return false;
    }
    // Word 0 stands for the sales series, so the money tables start at 1. The increment sits in
    // the test's first operand and so happens for absent tables too, keeping words and tables
    // paired.
    int part = 1;
    for (auto* t : {&goods_revenue_, &goods_margin_, &goods_revenue_last_, &goods_margin_last_})
      if (goods[part++] && !read_f32_block(file, t->data(), n)) return false;
  }
  const std::uint32_t* species = stored_.species;
  // Cleared first so that a table the image does not announce reads as zeros instead of keeping
  // its earlier counts.
  for (auto* t : {&born_, &grown_sold_, &young_sold_}) t->fill(0);
  grown_proceeds_.fill(0.0f);
  young_proceeds_.fill(0.0f);
  // An absent table counts as success and reads nothing from the file. On false, the tables read
  // before the failure keep their new contents.
  return (!species[0] || read_i32_block(file, born_.data(), SPECIES_TABLE_SIZE)) &&
         (!species[1] || read_f32_block(file, grown_proceeds_.data(), SPECIES_TABLE_SIZE)) &&
         (!species[2] || read_f32_block(file, young_proceeds_.data(), SPECIES_TABLE_SIZE)) &&
         (!species[3] || read_i32_block(file, grown_sold_.data(), SPECIES_TABLE_SIZE)) &&
         (!species[4] || read_i32_block(file, young_sold_.data(), SPECIES_TABLE_SIZE));
}
