#pragma once
// Advertising media and what each costs a day. Table MEDIA of the game-data set.
#include <cstdint>

#include "game/data/data_table.h"

struct Medium {
  std::uint8_t number;
  char name[33];
  float daily_cost;
};

class MediaRes {
 public:
  static constexpr int RECORD_LENGTH = 42;  // bytes of fields read from each row

  MediaRes() = default;
  ~MediaRes() { release(); }

  // Loads the table of the open resource set, first releasing what was loaded.
  void init();
  void release();
  // Reads the rows of a table that fits (what init does after opening it).
  void load(DbfTable& table);

  bool loaded() const { return loaded_; }
  int count() const { return rows_.count(); }
  // Record i for i from 1 to count.
  const Medium& record(std::uint8_t i) const { return rows_.record(i); }

 private:
  DataTable<Medium> rows_;
  bool loaded_ = false;
};

extern MediaRes media_res;
