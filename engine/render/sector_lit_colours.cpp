// Lighting baked into vertex colours by the sector's own lights, and
// indexed triangles handed to a render order in pieces its buffers take.
#include <algorithm>
#include <cstring>

#include "engine/model/plane.h"
#include "engine/model/render_order.h"
#include "engine/render/color.h"
#include "engine/render/light.h"
#include "engine/render/sector.h"
#include "engine/render/vertex_formats.h"

namespace {

constexpr std::int32_t PIECE_VERTICES = 16384;
constexpr std::int32_t PIECE_INDICES = 32766;

struct Rgb {
  float r = 0, g = 0, b = 0;
};

Rgb light_colour(const Light& light) {
  const float k = light.intensity / 255.0f;
  return Rgb{light.colour.r * k, light.colour.g * k, light.colour.b * k};
}

// The light falling on a point with the unit normal.
Rgb light_at(Light** lights, std::int32_t count, const Vector& p, const Vector& normal) {
  Rgb sum;
  for (std::int32_t i = 0; i < count; ++i) {
    Light& light = *lights[i];
    if (!light.is_active()) continue;
    float amount = 1.0f;
    if (light.type != Light::AMBIENT) {
      light.update();
      const auto& d = light.device_light.direction;
      const auto& at = light.device_light.position;
      Vector to_light = light.type == Light::DIRECTIONAL ? Vector{-d.x, -d.y, -d.z}
                                                         : Vector{at.x - p.x, at.y - p.y, at.z - p.z};
      vector_normalize(to_light);
      amount = std::max(0.0f, dot_product(to_light, normal));
    }
    const Rgb c = light_colour(light);
    sum.r += c.r * amount, sum.g += c.g * amount, sum.b += c.b * amount;
  }
  return sum;
}

std::uint8_t scale(std::uint8_t channel, float factor) {
  return std::uint8_t(std::clamp(float(channel) * factor + 0.5f, 0.0f, 255.0f));
}

}  // namespace

void Sector::apply_light_colours(Plane* target, std::uint32_t colour) {
  if (!target) return;
  const VertexFormat* format = vertex_format_info(target->vertex_type);
  // Only vertices with a normal followed by their colour are lit.
  if (!format || format->normal_offset == 0 || format->fvf == 0) return;
  target->make_unique();
  std::uint32_t size = 0;
  std::uint8_t* vertices = target->get_vertices(&size);
  if (!vertices) return;
  const Color base = Color::from_argb(colour);
  for (std::int32_t i = 0; i < target->vertex_count; ++i) {
    std::uint8_t* v = vertices + std::size_t(i) * size;
    Vector p, n;
    std::memcpy(&p, v, sizeof p);
    std::memcpy(&n, v + format->normal_offset, sizeof n);
    vector_normalize(n);
    const Rgb light = light_at(lights, light_count, p, n);
    const Color lit{scale(base.r, light.r), scale(base.g, light.g), scale(base.b, light.b), base.a};
    const std::uint32_t argb = lit.to_argb();
    std::memcpy(v + format->normal_offset + 12, &argb, 4);
  }
  target->mark_changed(Plane::CHANGED_VERTICES);
}

void Sector::submit_indexed(RenderOrder* order, View3D*, std::int32_t vertex_type, const void* vertices,
                            std::int32_t vertex_count, const std::uint16_t* indices, std::int32_t index_count) {
  if (!order || !vertices || !indices) return;
  order->key().vertex_type = vertex_type;
  order->key().primitive = 4;
  index_count -= index_count % 3;
  std::int32_t first = 0;
  while (first < index_count) {
    // Grow the piece a triangle at a time while its vertex span and index
    // count stay below the limits.
    std::int32_t low = 0xFFFF, high = -1, end = first;
    while (end < index_count) {
      std::int32_t l = low, h = high;
      bool valid = true;
      for (int k = 0; k < 3; ++k) {
        const std::int32_t v = indices[end + k];
        valid = valid && v < vertex_count;
        l = std::min(l, v), h = std::max(h, v);
      }
      if (!valid) break;
      if (h - l + 1 >= PIECE_VERTICES || end + 3 - first >= PIECE_INDICES) break;
      low = l, high = h, end += 3;
    }
    if (end == first) {
      // A triangle beyond the vertices ends the feed; one spanning more
      // vertices than a piece holds cannot be drawn and is left out.
      const std::uint16_t* t = indices + first;
      if (t[0] >= vertex_count || t[1] >= vertex_count || t[2] >= vertex_count) return;
      first += 3;
      continue;
    }
    order->open_item();
    order->add_indexed_draw(vertices, vertex_count, low, high + 1, indices, first, end, (end - first) / 3,
                            nullptr, 0);
    first = end;
  }
}
