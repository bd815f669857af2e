#pragma once
// What a firm and its group count of the zoo's business besides money:
// admissions, fares and rides per month, goods sold, visitors admitted and
// rides taken since the start, the satisfaction of the visitors who left,
// and the animals born, sold and dead. Both records keep these fields in the
// same order, so they are read and written here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/flow/monthly_series.h"
#include "game/flow/saved_parts.h"

class File;

// Per-species tables hold one entry per species number 0 to 41.
inline constexpr int SPECIES_TABLE_SIZE = 42;

class ZooCounts {
 public:
  // Bytes of the counts in the fixed record.
  static constexpr int RECORD_SIZE = 2228;

  // Zeroed, with the per-goods tables sized by the goods table.
  void init();

  void count_admissions(float fee, std::int32_t visitors);
  // Kind 0 train, 1 boat.
  void count_ride(int vehicle_kind, float fare);
  // Goods outside the goods table are not counted.
  void count_goods_sale(std::int16_t goods, float price, float margin);
  void count_leaving_visitor(float satisfaction);
  // Species numbers outside 0..41 are refused.
  void count_birth(std::int16_t species);
  void count_animal_sale(std::int16_t species, bool young, float proceeds);
  // An undone sale: one sale fewer and its proceeds taken back.
  void uncount_animal_sale(std::int16_t species, bool young, float proceeds);
  void count_death(bool young) { ++(young ? young_deaths_ : grown_deaths_); }

  std::int32_t births(std::int16_t species) const;
  std::int32_t animals_sold(std::int16_t species, bool young) const;
  float sale_proceeds(std::int16_t species, bool young) const;
  std::int32_t deaths(bool young) const { return young ? young_deaths_ : grown_deaths_; }
  std::int32_t admitted_total() const { return admitted_total_; }
  std::int32_t rides_total(int vehicle_kind) const {
    return vehicle_kind == 0 ? train_rides_total_ : boat_rides_total_;
  }
  float leaving_satisfaction_sum() const { return leaving_satisfaction_sum_; }
  std::int32_t leaving_visitor_count() const { return leaving_count_; }
  float goods_revenue(std::int16_t goods, bool last_month) const;
  float goods_margin(std::int16_t goods, bool last_month) const;
  // Element 119 + k (k from -119 to 0) of the monthly series.
  std::int32_t goods_sold(std::int16_t goods, int k) const;
  float admissions_revenue(int k) const { return series_at(admissions_revenue_, k); }
  float visitors_admitted(int k) const { return series_at(admitted_, k); }
  float fares(int vehicle_kind, int k) const {
    return vehicle_ok(vehicle_kind) ? series_at(fares_[vehicle_kind], k) : 0.0f;
  }
  float rides(int vehicle_kind, int k) const {
    return vehicle_ok(vehicle_kind) ? series_at(rides_[vehicle_kind], k) : 0.0f;
  }

  // The month end: the series roll and start at 0; this month's goods
  // revenue and margin become last month's.
  void roll_month();

  // Saved games: the counts' fields inside the firm's or group's image, and
  // after the image the owned parts its pointer fields announce: the goods
  // pointer table with each goods' series, the four per-goods money tables
  // and the five per-species tables.
  template <class Io>
  void image_fields(Io& io) {
    f32s(io, admissions_revenue_);
    i16s(io, admitted_);
    f32s(io, fares_[0]);
    f32s(io, fares_[1]);
    i16s(io, rides_[0]);
    i16s(io, rides_[1]);
    derived(io, goods_sales_.empty() ? 0 : 1, stored_.goods[0]);
    int table = 1;
    for (const auto* t : {&goods_revenue_, &goods_margin_, &goods_revenue_last_, &goods_margin_last_})
      derived(io, t->empty() ? 0 : 1, stored_.goods[table++]);
    io.i32(admitted_total_).i32(boat_rides_total_).i32(train_rides_total_).f32(leaving_satisfaction_sum_);
    io.i32(leaving_count_);
    for (std::uint32_t& p : stored_.species) derived(io, 1, p);
    io.i32(grown_deaths_).i32(young_deaths_);
  }
  bool write_parts(File& file) const;
  // The parts the image read last announced. Any goods part makes all of
  // them, sized by today's goods table (a missing one zeroed); a missing
  // per-species table reads as zeros. False when the file ends first.
  bool read_parts(File& file);

 private:
  static bool vehicle_ok(int k) { return k == 0 || k == 1; }
  static bool species_ok(std::int16_t s) { return s >= 0 && s < SPECIES_TABLE_SIZE; }
  bool goods_ok(std::int16_t g) const { return g >= 1 && static_cast<std::size_t>(g) < goods_sales_.size(); }

  float admissions_revenue_[SERIES_MONTHS] = {};
  std::int16_t admitted_[SERIES_MONTHS] = {};
  float fares_[2][SERIES_MONTHS] = {};
  std::int16_t rides_[2][SERIES_MONTHS] = {};
  // Sized by the goods count + 1, indexed by goods number.
  std::vector<std::array<std::int16_t, SERIES_MONTHS>> goods_sales_;
  std::vector<float> goods_revenue_, goods_margin_, goods_revenue_last_, goods_margin_last_;
  std::int32_t admitted_total_ = 0;
  std::int32_t boat_rides_total_ = 0;
  std::int32_t train_rides_total_ = 0;
  float leaving_satisfaction_sum_ = 0.0f;
  std::int32_t leaving_count_ = 0;
  std::array<std::int32_t, SPECIES_TABLE_SIZE> born_{};
  std::array<float, SPECIES_TABLE_SIZE> grown_proceeds_{};
  std::array<float, SPECIES_TABLE_SIZE> young_proceeds_{};
  std::array<std::int32_t, SPECIES_TABLE_SIZE> grown_sold_{};
  std::array<std::int32_t, SPECIES_TABLE_SIZE> young_sold_{};
  std::int32_t grown_deaths_ = 0;
  std::int32_t young_deaths_ = 0;
  // The presence words of the owned parts as the last image read held them.
  struct Stored {
    std::uint32_t goods[5] = {}, species[5] = {};
  } stored_;
};
