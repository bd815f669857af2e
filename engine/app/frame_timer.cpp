#include "engine/app/frame_timer.h"

FrameTimer frame_timer;

void FrameTimer::init(std::int32_t new_rate, std::uint32_t now) {
  rate = new_rate > 0 ? new_rate : 1;
  period = 1000 / rate;
  last_tick = now;
}

std::uint32_t FrameTimer::wait_time(std::uint32_t now) const {
  // Unsigned difference: a clock that wrapped still gives the true elapsed time.
  std::uint32_t elapsed = now - last_tick;
  auto p = static_cast<std::uint32_t>(period);
  return elapsed > p ? 0 : p - elapsed;
}
