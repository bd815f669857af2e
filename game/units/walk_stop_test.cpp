/*
 * Keeps a two-way lookup between small integer codes and walk-stop tests in one table, whose slots
 * stay null until a test is registered.
 */
#include "game/units/walk_stop_test.h"

namespace {
// Slot 0 is never filled, so a code indexes the table directly.
WalkStopTest tests[WALK_STOP_TEST_COUNT + 1] = {};
}  // namespace

WalkStopTest walk_stop_test(std::int32_t code) {
  return code >= 1 && code <= WALK_STOP_TEST_COUNT ? tests[code] : nullptr;
}

std::int32_t walk_stop_code(WalkStopTest test) {
  if (!test) return 0;
  for (std::int32_t code = 1; code <= WALK_STOP_TEST_COUNT; ++code)
    if (tests[code] == test) return code;
  return -1;
}

void register_walk_stop_test(std::int32_t code, WalkStopTest test) {
  if (code >= 1 && code <= WALK_STOP_TEST_COUNT) tests[code] = test;
}
