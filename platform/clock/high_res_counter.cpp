/*
 * Serves nanoseconds from the monotonic clock or from a replacement source.
 */
#include "platform/clock/high_res_counter.h"

#include <time.h>

namespace platform {
namespace {

CounterSource counter_source = nullptr;

std::uint64_t monotonic_ns() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000u + static_cast<std::uint64_t>(ts.tv_nsec);
}

}  // namespace

std::uint64_t counter_ticks() { return counter_source ? counter_source() : monotonic_ns(); }

// Stays the same with a replacement source, which therefore has to count in nanoseconds too.
std::uint64_t counter_ticks_per_second() { return 1000000000u; }

void set_counter_source(CounterSource source) { counter_source = source; }

}  // namespace platform
