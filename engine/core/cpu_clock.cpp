// Dates::cpu_clock_mhz: the time-stamp counter measured against the
// platform clock, where the processor has one.
#include "engine/core/dates.h"
#include "platform/clock/clock.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>

namespace {

// CPUID leaf 1 reports the counter in bit 4 of EDX; a processor without that leaf counts as having
// none.
bool has_time_stamp_counter() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
  return (d & (1u << 4)) != 0;
}

}  // namespace

// Busy-waits, so the caller is held for about a second.
std::int32_t Dates::cpu_clock_mhz() const {
  if (!has_time_stamp_counter()) return -1;
  std::uint32_t start = platform::time_ms();
  unsigned long long ticks_start = __rdtsc();
  while (platform::time_ms() - start < 1000u) {
  }
  unsigned long long ticks = __rdtsc() - ticks_start;
  // Ticks per second over a million: 3,000,000,000 ticks give 3000.
  return static_cast<std::int32_t>(ticks / 1000000ull);
}

#else

std::int32_t Dates::cpu_clock_mhz() const { return -1; }

#endif
