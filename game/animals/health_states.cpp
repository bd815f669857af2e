/*
 * Converts health states between data names and codes through one table, whose order fixes the
 * codes.
 */
#include "game/animals/health_states.h"

#include "engine/core/util.h"

namespace {

constexpr const char* HEALTH_STATE_NAMES[] = {"HEALTH_EXCELLENT", "HEALTH_GOOD", "HEALTH_SICK",
                                              "HEALTH_VERY_SICK", "HEALTH_DEATH"};
constexpr int HEALTH_STATE_COUNT = 5;

}  // namespace

int health_state_from_name(const char* name) {
  // Codes are the index plus one, leaving 0 for no match: "HEALTH_SICK" at index 2 gives 3.
  for (int i = 0; i < HEALTH_STATE_COUNT; ++i)
    if (Util::equals_ignore_case(name, HEALTH_STATE_NAMES[i])) return i + 1;
  return 0;
}

const char* health_state_name(int code) {
  return code >= 1 && code <= HEALTH_STATE_COUNT ? HEALTH_STATE_NAMES[code - 1] : nullptr;
}
