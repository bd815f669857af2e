#pragma once
// The names people get: first names by sex and last names, per country.
// Table UNAME of the game-data set; columns key (15), name (15), flag (1),
// country code (7), kind (1).
#include <cstdint>

#include "game/data/data_table.h"

struct UnitName {
  std::int16_t number = 0;
  std::int16_t country = 0;  // country_res record, 0 when the code is not there
  char key[16] = {};
  char name[16] = {};        // in the game's code page
  std::uint8_t flag = 0;     // 'Y' or 'y' as read, else 0
  std::uint8_t kind = 0;     // the kind column as read
};

class UnitNameRes {
 public:
  static constexpr int RECORD_LENGTH = 39;  // bytes of fields read from each row

  ~UnitNameRes() { release(); }

  // Releases, loads the table of the open resource set and marks it loaded.
  void init();
  void release();
  // Reads the rows of a table that fits (what init does after opening it).
  void load(DbfTable& table);

  bool loaded() const { return loaded_; }
  int count() const { return rows_.count(); }
  // Record i for i from 1 to count.
  const UnitName& record(int i) const { return rows_.record(i); }
  // The number of the first record whose key is exactly `key`; 0 when none.
  std::int16_t find(const char* key) const;
  // The name of record n; "" outside the table.
  const char* name_text(int n) const;
  // A first name of the gender letter and a last name of the country, each
  // drawn uniformly from its pool; a pool the country lacks gives 0.
  void pick(std::int16_t country, std::uint8_t gender, std::int16_t& first, std::int16_t& last) const;

 private:
  DataTable<UnitName> rows_;
  bool loaded_ = false;
};

extern UnitNameRes unit_name_res;
