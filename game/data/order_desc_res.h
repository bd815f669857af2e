#pragma once
// The text shown for a unit's current order. Table ORDDESC of the game-data
// set; it names built-in orders and table orders, so it loads after order_res.
#include <cstdint>
#include <string>

#include "game/data/data_table.h"

struct OrderDesc {
  // The display text; null when the column is empty.
  const char* shown() const { return text.empty() ? nullptr : text.c_str(); }

  std::int16_t number = 0;
  std::string text;
  std::int16_t order_code = 0;  // built-in order code or order_res number; 0 when unknown
  std::uint8_t built_in = 0;
};

class OrderDescRes {
 public:
  static constexpr int RECORD_LENGTH = 105;  // bytes of fields read from each row

  ~OrderDescRes() { release(); }

  void init();
  // Does nothing unless loaded.
  void release();
  // Reads the rows of a table that fits (what init does after opening it).
  void load(DbfTable& table);

  bool loaded() const { return loaded_; }
  int count() const { return rows_.count(); }
  const OrderDesc& record(int i) const { return rows_.record(i); }
  // The first record with that built-in flag and that order code; null when none.
  const OrderDesc* find(std::int16_t order_code, bool built_in) const;

 private:
  DataTable<OrderDesc> rows_;
  bool loaded_ = false;
};

extern OrderDescRes order_desc_res;
