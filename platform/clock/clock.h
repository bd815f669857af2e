#pragma once
// The millisecond clock of the game: 32 bits that wrap after about 49 days,
// counted from an arbitrary start on a monotonic clock.
#include <cstdint>

namespace platform {

std::uint32_t time_ms();

// Tests replace the clock with their own; nullptr restores the real one.
using ClockSource = std::uint32_t (*)();
void set_clock_source(ClockSource source);

// Blocks the calling thread for about `ms` milliseconds.
void sleep_ms(std::uint32_t ms);

}  // namespace platform
