#pragma once
// The zoo names the free-game setup offers: table ZOONAME of the game-data
// set, a code of 8 characters and a name of 64 per row.
#include <cstdint>

#include "game/data/data_table.h"

class DbfTable;

struct ZooNameRecord {
  std::int16_t id;
  char code[9];
  char name[65];  // shown text
};

class ZooNameRes {
 public:
  static constexpr int RECORD_LENGTH = 72;  // code 8, name 64

  ZooNameRes() = default;
  ~ZooNameRes() { release(); }

  void init() { load(); }
  // Loads the table of the open resource set, first releasing what was
  // loaded; a missing table is fatal.
  void load();
  void load_table(DbfTable& table);
  void release() { rows_.clear(); }

  std::int16_t count() const { return static_cast<std::int16_t>(rows_.count()); }
  // Record i from 1; null outside 1 .. count.
  const ZooNameRecord* name(std::int32_t i) const { return i >= 1 && i <= count() ? &rows_.record(i) : nullptr; }

 private:
  DataTable<ZooNameRecord> rows_;
};

extern ZooNameRes zoo_name_res;
