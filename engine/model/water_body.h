#pragma once
// What a water plane (plane kind 9) asks of the water body that owns it: how
// many lake frames it has and which one its plane shows now. The plane's
// owner pointer holds the water body itself (its WaterBody part).
#include <cstdint>

struct WaterBody {
  // 1 to the frame count, advancing 20 times a game second; 1 without frames.
  std::uint16_t frame_for_now() const;
  std::uint16_t shown_frame() const { return shown; }

  std::uint16_t frame_count = 0;
  std::uint16_t shown = 0;  // 0: none yet
};
