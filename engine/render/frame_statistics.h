#pragma once
// The renderer's eleven per-frame draw counters, in their stored order.
#include <cstdint>

struct FrameStatistics {
  std::uint32_t triangles = 0;
  std::uint32_t state_changes = 0;
  std::uint32_t draw_calls = 0;
  std::uint32_t vertex_buffer_switches = 0;
  std::uint32_t material_changes = 0;
  std::uint32_t grouped_draw_calls = 0;
  std::uint32_t sectors_total = 0;
  std::uint32_t sectors_tested = 0;
  std::uint32_t sectors_drawn = 0;
  std::uint32_t actors_tested = 0;
  std::uint32_t actors_drawn = 0;
};
