#pragma once
// The frame profiler's section of one of the zoo's recalculations, looked
// up by the name the profiler's table gives it; 0 (the root, which scopes
// leave alone) when the table has no such name.
#include <cstdint>
#include <cstring>

#include "engine/app/profiler.h"

inline std::int32_t zoo_profile_section(const char* name) {
  for (std::int32_t i = 1; i < Profiler::NAME_ROWS; ++i)
    if (std::strcmp(Profiler::section_name(i), name) == 0) return i;
  return 0;
}

