#pragma once
// Everything a zoo sells over a counter (food, drinks, gifts), tied to the
// shop kind that sells it. Table GOODS of the game-data set.
#include <cstdint>

#include "game/data/data_table.h"

enum GoodsKind : std::uint8_t { GOODS_OTHER = 0, GOODS_FOOD = 1, GOODS_DRINK = 2, GOODS_GIFT = 3 };

struct GoodsType {
  std::int16_t number;
  std::int16_t selling_item_kind;
  std::uint8_t kind;
  char code[9];
  char name[49];
  char description[161];
  std::uint8_t rating;
  std::uint8_t level;
  float price;
  float visitor_value;
  float research_speed;
  float research_cost_min, research_cost_max;
};

class GoodsRes {
 public:
  static constexpr int RECORD_LENGTH = 277;

  GoodsRes() = default;
  ~GoodsRes() { release(); }

  void init();
  void release();
  void load(DbfTable& table);

  int count() const { return rows_.count(); }
  const GoodsType& record(std::int16_t i) const { return rows_.record(i); }
  std::int16_t find(const char* code) const {
    return static_cast<std::int16_t>(rows_.find(&GoodsType::code, code));
  }
  bool has_value(std::int16_t i) const { return record(i).research_speed > 0; }
  // The goods "STUFATOY" (an adopted animal's gift), found once and kept.
  std::int16_t stuffed_toy();

 private:
  DataTable<GoodsType> rows_;
  std::int16_t stuffed_toy_ = -1;  // -1 until looked up
};

extern GoodsRes goods_res;
