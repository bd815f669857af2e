#pragma once
// What a water plane (plane kind 9) asks of the water body that owns it: how
// many lake frames it has and which one its plane shows now.
#include <cstdint>

struct WaterBody {
  std::uint16_t frame_count = 0;
  std::uint16_t shown = 0;  // 0: none yet
  std::uint16_t shown_frame() const { return shown; }
};
