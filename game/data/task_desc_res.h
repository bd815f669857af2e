#pragma once
// The text shown for a unit's current task. Table TDESC of the game-data set.
#include <cstdint>

#include "game/data/data_table.h"

struct TaskDesc {
  std::int16_t number;
  char text[41];  // never empty: a single blank stands for none
  float value;
};

class TaskDescRes {
 public:
  static constexpr int RECORD_LENGTH = 115;  // bytes of fields read from each row
  // Counted in 32 bits: any number of records the file holds.
  static constexpr CountWidth COUNT_WIDTH = CountWidth::bits32;

  TaskDescRes() = default;
  ~TaskDescRes() { release(); }

  // Loads the table of the open resource set, first releasing what was loaded.
  void init();
  void release();
  // Reads the rows of a table that fits (what init does after opening it).
  void load(DbfTable& table);

  bool loaded() const { return loaded_; }
  int count() const { return rows_.count(); }
  // Record i for i from 1 to count.
  const TaskDesc& record(int i) const { return rows_.record(i); }
  // The description of task code `code` (0 is "none"): row code + 1.
  const TaskDesc& for_task(int code) const { return record(code + 1); }

 private:
  DataTable<TaskDesc> rows_;
  bool loaded_ = false;
};

extern TaskDescRes task_desc_res;
