#pragma once
// A task kind that applies to every unit and keeps the results its orders
// report, for tests that run orders under a task.
#include <cstdint>
#include <vector>

#include "game/units/task_type.h"

struct ReportKind : TaskType {
  ReportKind() : TaskType("REPORT", 0) {}
  void begin(Unit&) override {}
  void update(Unit&) override {}
  void step_done(Unit&, std::int16_t result) override { results.push_back(result); }
  void end(Unit&) override {}
  bool applies_to(Unit&) override { return true; }
  std::vector<std::int16_t> results;
};
