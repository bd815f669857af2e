/*
 * Serves milliseconds from the monotonic clock, or from a replacement source when one is set;
 * sleeping always uses real time.
 */
#include "platform/clock/clock.h"

#include <time.h>

namespace platform {
namespace {

ClockSource clock_source = nullptr;

std::uint32_t monotonic_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  auto ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(ms);
}

}  // namespace

std::uint32_t time_ms() { return clock_source ? clock_source() : monotonic_ms(); }

void set_clock_source(ClockSource source) { clock_source = source; }

void sleep_ms(std::uint32_t ms) {
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  // A signal ends nanosleep early and leaves the remaining time in `ts`, so the loop sleeps just
  // the rest.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

}  // namespace platform
