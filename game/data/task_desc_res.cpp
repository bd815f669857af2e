/*
 * Loads the task texts and values into one global table, replacing the rows of an earlier load.
 */
#include "game/data/task_desc_res.h"

#include <cstring>

TaskDescRes task_desc_res;

void TaskDescRes::init() {
  release();
  load(open_data_table("TDESC", RECORD_LENGTH, COUNT_WIDTH));
}

void TaskDescRes::load(DbfTable& table) {
  rows_.load(table, [](const TableRecord& row, TaskDesc& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    row.shown_text(r.text, 64, 40);
    // Runs after the copy, so readers never meet an empty string.
    if (r.text[0] == 0) std::strcpy(r.text, " ");
    r.value = row.number(104, 11);
  });
  loaded_ = true;
}

void TaskDescRes::release() {
  rows_.clear();
  loaded_ = false;
}
