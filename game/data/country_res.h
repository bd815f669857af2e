#pragma once
// The home countries of staff. Table COUNTRY of the game-data set.
#include <cstdint>

#include "game/data/data_table.h"

struct Country {
  std::int16_t number;
  char code[9];
  char name[21];
};

class CountryRes {
 public:
  static constexpr int RECORD_LENGTH = 28;  // bytes of fields read from each row
  // Counted in 32 bits: any number of records the file holds.
  static constexpr CountWidth COUNT_WIDTH = CountWidth::bits32;

  CountryRes() = default;
  ~CountryRes() { release(); }

  // Loads the table of the open resource set, first releasing what was loaded.
  void init();
  void release();
  // Reads the rows of a table that fits (what init does after opening it).
  void load(DbfTable& table);

  bool loaded() const { return loaded_; }
  int count() const { return rows_.count(); }
  // Record i for i from 1 to count.
  const Country& record(int i) const { return rows_.record(i); }
  // 1-based number of the record whose code equals `code` ignoring case; 0 for none.
  std::int32_t find(const char* code) const { return rows_.find(&Country::code, code); }

 private:
  DataTable<Country> rows_;
  bool loaded_ = false;
};

extern CountryRes country_res;
