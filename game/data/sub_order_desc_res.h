#pragma once
// The text shown for the action a unit is playing. Table SORDDESC of the
// game-data set: record n is the text of action code n - 1.
#include <cstdint>
#include <string>

#include "game/data/data_table.h"

struct SubOrderDesc {
  // The display text; null when the column is empty.
  const char* shown() const { return text.empty() ? nullptr : text.c_str(); }

  std::int16_t number = 0;
  std::string text;
};

class SubOrderDescRes {
 public:
  static constexpr int RECORD_LENGTH = 72;  // bytes of fields read from each row

  ~SubOrderDescRes() { release(); }

  void init();
  // Does nothing unless loaded.
  void release();
  // Reads the rows of a table that fits (what init does after opening it).
  void load(DbfTable& table);

  bool loaded() const { return loaded_; }
  int count() const { return rows_.count(); }
  // Record i for i from 1 to count.
  const SubOrderDesc& record(int i) const { return rows_.record(i); }
  // The text of an action code; null for a code without a row or an empty text.
  const char* action_text(int action) const {
    return action >= 0 && action < count() ? record(action + 1).shown() : nullptr;
  }

 private:
  DataTable<SubOrderDesc> rows_;
  bool loaded_ = false;
};

extern SubOrderDescRes sub_order_desc_res;
