#pragma once
// One subspecies' task rules for a test, parsed from ATASK text into
// task_res as its only list; task_res.release() drops them again.
#include <string>

#include "engine/core/text_reader.h"
#include "game/units/task_res.h"

inline void load_species_rules(int subspecies, const std::string& text) {
  task_res.release();
  task_res.species_lists.emplace_back();
  TextReader reader;
  reader.open_memory(text.data(), text.size());
  task_res.species_lists.back().parse(reader, "TEST");
  task_res.species_lists.back().subspecies = static_cast<std::int16_t>(subspecies);
  task_res.species_list_count = 1;
}
