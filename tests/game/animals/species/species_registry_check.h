#pragma once
// The registry check of a species' task codes: each its own kind under its
// name (no placeholder), for that species only, its step range following
// the one before; the begin sets the first step and the last one finishes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>

#include "game/units/task_type.h"
#include "game/units/unit.h"

struct SpeciesTaskRow {
  std::int32_t code;
  const char* name;
  std::int32_t first, last;
};

template <std::size_t N>
void expect_species_tasks_registered(const SpeciesTaskRow (&rows)[N], Unit& own, Unit& other,
                                     std::int32_t first_step, std::int32_t last_step) {
  std::set<const TaskType*> kinds;
  std::int32_t next_step = first_step;
  for (const SpeciesTaskRow& r : rows) {
    TaskType* kind = task_types.find(r.code);
    ASSERT_NE(kind, nullptr) << r.code;
    EXPECT_STREQ(kind->name, r.name);
    EXPECT_EQ(task_code_by_name(r.name), r.code);
    EXPECT_EQ(dynamic_cast<PlaceholderTaskType*>(kind), nullptr) << r.name;
    EXPECT_TRUE(kinds.insert(kind).second) << r.name << " shares its kind";
    EXPECT_TRUE(kind->applies_to(own)) << r.name;
    EXPECT_FALSE(kind->applies_to(other)) << r.name;
    EXPECT_EQ(r.first, next_step) << r.name << ": the ranges follow each other";
    next_step = r.last + 1;
    own.start_task(r.code, 0);
    EXPECT_EQ(own.task.step, r.first) << r.name;
    if (r.first == r.last) {
      own.finish_task(1);
      continue;
    }
    own.task.step = r.last;
    own.process_task();
    EXPECT_NE(own.task.code, r.code) << r.name << " finishes at its last step";
  }
  EXPECT_EQ(next_step, last_step + 1);
  own.end_all_tasks();
}
