#pragma once
// The rectangles the 2-D overlay's batch holds, read back in screen pixels
// of the 800 x 600 layout (each drawn rectangle is four vertices).
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/model/plane.h"
#include "engine/render/vertex_records.h"
#include "engine/ui/view2d.h"

struct BatchRect {
  std::int32_t x1, y1, x2, y2;
  std::uint32_t colour;
};

inline std::vector<BatchRect> batch_rects() {
  Plane& b = *view_2d.batch();
  const auto* v = reinterpret_cast<const Vertex5*>(b.vertices.data());
  std::vector<BatchRect> out;
  for (int i = 0; i + 3 < b.vertex_count; i += 4)
    out.push_back({static_cast<std::int32_t>(std::lround(v[i].position.x + 400.5f)),
                   static_cast<std::int32_t>(std::lround(v[i].position.y + 300.5f)),
                   static_cast<std::int32_t>(std::lround(v[i + 2].position.x + 399.5f)),
                   static_cast<std::int32_t>(std::lround(v[i + 2].position.y + 299.5f)), v[i].colour});
  return out;
}
