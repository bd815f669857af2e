#pragma once
// The walk-stop tests a unit may hold, by the codes saved games store them
// as: 0 none, 1 the visitor's walk watcher, 2 and 3 the zoo keeper's watch
// and pursuit, 4 the animal's river test. Each registers itself here.
#include <cstdint>

#include "game/units/unit.h"

inline constexpr std::int32_t WALK_STOP_TEST_COUNT = 4;

// The test of code 1 to 4; null for 0, an unregistered or an unknown code.
WalkStopTest walk_stop_test(std::int32_t code);
// The code of a test: 0 for none, -1 for a test that is not registered.
std::int32_t walk_stop_code(WalkStopTest test);
// Gives code 1 to 4 its test.
void register_walk_stop_test(std::int32_t code, WalkStopTest test);
