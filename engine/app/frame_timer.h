#pragma once
// Paces the frame loop at a fixed rate. Frames are never skipped and lost
// time is never made up: a late frame simply makes the next one start at once.
#include <cstdint>

class FrameTimer {
 public:
  void init(std::int32_t rate, std::uint32_t now);
  std::uint32_t wait_time(std::uint32_t now) const;
  void tick(std::uint32_t now) { last_tick = now; }
  bool update_due() const { return true; }
  bool draw_due() const { return true; }
  void end_frame() {}

  std::int32_t rate = 0;
  std::int32_t period = 0;
  std::uint32_t last_tick = 0;
};

extern FrameTimer frame_timer;
