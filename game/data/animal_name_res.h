#pragma once
// Names given to animals. Table ANAME of the game-data set.
#include <cstdint>

#include "game/data/data_table.h"

struct AnimalName {
  std::int16_t number;
  char key[16];
  char name[16];
  std::uint8_t letter;  // the character as read
};

class AnimalNameRes {
 public:
  static constexpr int RECORD_LENGTH = 31;  // bytes of fields read from each row
  // Counted in 32 bits: any number of records the file holds.
  static constexpr CountWidth COUNT_WIDTH = CountWidth::bits32;

  AnimalNameRes() = default;
  ~AnimalNameRes() { release(); }

  // Loads the table of the open resource set, first releasing what was loaded.
  void init();
  void release();
  // Reads the rows of a table that fits (what init does after opening it).
  void load(DbfTable& table);

  bool loaded() const { return loaded_; }
  int count() const { return rows_.count(); }
  // Record i for i from 1 to count.
  const AnimalName& record(int i) const { return rows_.record(i); }

 private:
  DataTable<AnimalName> rows_;
  bool loaded_ = false;
};

extern AnimalNameRes animal_name_res;
