/*
 * Derives a looping frame number from the game clock.
 */
#include "engine/model/water_body.h"

#include "engine/app/app.h"

std::uint16_t WaterBody::frame_for_now() const {
  if (frame_count == 0) return 1;
  // At 1010 ms with 8 frames, tick 20 gives 20 % 8 + 1 = 5.
  const auto ticks = static_cast<std::int64_t>(static_cast<double>(app.game_time_ms) * 0.02);
  return static_cast<std::uint16_t>(ticks % frame_count + 1);
}
