#pragma once
// A researchable subject (research speed above 0) is researched at a rate
// divided by its highest cost, so a highest cost of 0 or less would divide
// by zero: the table holding it is refused at load.
#include "engine/core/error_reporter.h"

inline void refuse_free_research(const char* table, const char* code, float speed, float highest_cost) {
  if (speed > 0.0f && !(highest_cost > 0.0f))
    error_reporter.fatal("Error Loading %s: %s is researchable but its highest research cost is %g", table, code,
                         static_cast<double>(highest_cost));
}
