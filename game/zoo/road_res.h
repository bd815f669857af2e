#pragma once
// The road types: table ROAD of the game-data set, then one type per user
// path picture USERDATA\PATH\*.bmp. A type's number is stored in 10 bits of
// every road piece, so there are at most 1023 types.
#include <cstdint>

#include "game/data/data_table.h"

class DbfTable;

struct RoadType {
  std::int16_t id;
  char code[9];
  char name[33];  // shown in the interface
  char key[33];   // the texture name, and the name zoo map files store
};

class RoadRes {
 public:
  static constexpr int RECORD_LENGTH = 72;  // code 8, key 32, name 32
  static constexpr int MAX_TYPES = 1023;
  static constexpr int USER_NAME_LENGTH = 32;
  static constexpr const char* USER_PATTERN = "USERDATA\\PATH\\*.bmp";

  RoadRes() = default;
  ~RoadRes() { release(); }

  // Loads the table of the open resource set, then the user paths.
  void init();
  void release();
  // Reads the rows of a table that fits (what init does after opening it);
  // a table of more than MAX_TYPES rows reads nothing.
  void load_table(DbfTable& table);
  // Appends a type for each picture of the pattern whose base name is a
  // plain name of at most 32 characters, until MAX_TYPES.
  void load_user_paths(const char* pattern = USER_PATTERN);

  int count() const { return rows_.count(); }
  // Type i for i from 1 to count.
  const RoadType& operator[](int i) const { return rows_.record(i); }
  // The number of the type whose key equals `key` ignoring case; 0 for none.
  std::int32_t find(const char* key) const { return rows_.find(&RoadType::key, key); }

 private:
  DataTable<RoadType> rows_;
};

extern RoadRes road_res;
