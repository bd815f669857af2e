#pragma once
// The habitat groups of the terrain classes. Table BIOME of the game-data set.
#include <cstdint>

#include "game/data/data_table.h"

struct Biome {
  std::int16_t number;
  char code[9];
  char name[33];
};

class BiomeRes {
 public:
  static constexpr int RECORD_LENGTH = 40;  // bytes of fields read from each row
  // Counted in 32 bits: any number of records the file holds.
  static constexpr CountWidth COUNT_WIDTH = CountWidth::bits32;

  BiomeRes() = default;
  ~BiomeRes() { release(); }

  // Loads the table of the open resource set, first releasing what was loaded.
  void init();
  void release();
  // Reads the rows of a table that fits (what init does after opening it).
  void load(DbfTable& table);

  bool loaded() const { return loaded_; }
  int count() const { return rows_.count(); }
  // Record i for i from 1 to count.
  const Biome& record(int i) const { return rows_.record(i); }
  // 1-based number of the record whose code equals `code` ignoring case; 0 for none.
  std::int32_t find(const char* code) const { return rows_.find(&Biome::code, code); }

 private:
  DataTable<Biome> rows_;
  bool loaded_ = false;
};

extern BiomeRes biome_res;
