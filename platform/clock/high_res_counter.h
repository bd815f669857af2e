#pragma once
// A 64-bit monotonic counter in nanoseconds for measuring short stretches of
// code; replaceable by tests.
#include <cstdint>

namespace platform {

std::uint64_t counter_ticks();
std::uint64_t counter_ticks_per_second();

// Tests replace the counter with their own; nullptr restores the real one.
using CounterSource = std::uint64_t (*)();
void set_counter_source(CounterSource source);

}  // namespace platform
