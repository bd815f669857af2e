// A plane's draws handed to a render order instead of the device: the same
// material runs, keyed by vertex type, shader flags, material number and
// primitive type.
#include <algorithm>
#include <optional>

#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/model/render_order.h"

namespace {

constexpr std::int32_t ACTOR_BUCKET_BASE = 10;

}  // namespace

// Gives one remembered number per material, inline for up to four materials and in a table above
// that. While order_cache_valid is 0, the next call starts again from zeros.
std::int32_t* Plane::order_cache() {
  if (!order_cache_valid) {
    if (material_count > 4) {
      order_cache_table.assign(std::size_t(std::max(material_capacity, material_count)), 0);
    } else {
      for (std::int32_t& n : order_cache_inline) n = 0;
    }
    order_cache_valid = 1;
  }
  // The plane may have gained materials since the table was filled; growing it keeps the numbers
  // already found and gives the new ones 0.
  if (material_count > 4 && order_cache_table.size() < std::size_t(material_count))
    order_cache_table.resize(std::size_t(material_capacity), 0);
  return material_count > 4 ? order_cache_table.data() : order_cache_inline;
}

// Walks the same material runs as render, but adds each to the order as items under a key. The key
// has to be filled in before open_item, and the plane's arrays are passed by address.
void Plane::render_ordered(RenderOrder& order, View3D& view, std::int32_t pass) {
  Plane* lod_plane = nullptr;
  if (!prepare_render(view, pass, lod_plane)) {
    if (lod_plane) lod_plane->render_ordered(order, view, pass);
    return;
  }
  // A sharing plane adds nothing: its own arrays are empty.
  if (shares_source || element_count <= 0 || vertex_count <= 0) return;
  Transform* bone_array = baked ? nullptr : bones;
  const std::int32_t bones_used = baked ? 0 : bone_count;
  // A plane whose actor has kind 3 goes to bucket 3 + 10 = 13; without an owner or a positive
  // actor kind it stays in the bucket of the plane's own kind.
  std::int32_t bucket = kind;
  if (kind == KIND_ACTOR && owner && static_cast<Actor*>(owner)->kind > 0)
    bucket = static_cast<Actor*>(owner)->kind + ACTOR_BUCKET_BASE;
  order.select_bucket(bucket);
  RenderKey& key = order.key();
  key.vertex_type = vertex_type;
  std::int32_t* cache = order_cache();
  std::optional<Material> fallback;
  std::int32_t fallback_number = 0;
  for (std::int32_t u = 0; u < element_count;) {
    const std::uint16_t m = element_materials[std::size_t(u)];
    const std::int32_t end = material_run_end(u);
    const bool real = m < material_count;
    if (!real && !fallback) fallback.emplace();
    const Material& material = real ? materials[m] : *fallback;
    if (material.alpha_mode != std::uint32_t(pass)) {
      u = end;
      continue;
    }
    if (real) {
      // The number from the last call goes in as a starting point and the answer is kept for the
      // next one. The default material's number below lives only for this call.
      cache[m] = order.find_material(cache[m], material);
      key.material = cache[m];
    } else {
      fallback_number = order.find_material(fallback_number, material);
      key.material = fallback_number;
    }
    key.shader_flags = shader_flags();
    std::int32_t low = 0, high = 0;
    material_run_range(m, low, high);
    const bool has_table = std::size_t(m) * 2 + 1 < vertex_ranges.size();
    const std::int32_t length = end - u;
    if (!dynamic) {
      key.primitive = 4;
      order.open_item();
      // The bound high is inclusive and the order takes an exclusive end, hence high + 1; u * 3
      // and end * 3 bound the indices in the same way.
      order.add_indexed_buffer_draw(&vertex_buffer, vertex_count, low, high + 1, &index_buffer, u * 3, end * 3,
                                    length, bone_array, bones_used);
    } else if (!has_lines) {
      key.primitive = 4;
      order.open_item();
      // Without a range table the bounds are handed over inverted, not as the whole array: 100
      // vertices give low 100 and end 1.
      if (!has_table) low = vertex_count, high = 0;
      order.add_indexed_draw(vertices.data(), vertex_count, low, high + 1, elements.data(), u * 3, end * 3, length,
                             bone_array, bones_used);
    } else {
      add_ordered_groups(order, u, end, low, high, has_table, bone_array, bones_used);
    }
    u = end;
  }
}

void Plane::add_ordered_groups(RenderOrder& order, std::int32_t first, std::int32_t end, std::int32_t low,
                               std::int32_t high, bool has_table, Transform* bone_array, std::int32_t bones_used) {
  RenderKey& key = order.key();
  for (std::int32_t e = first; e < end;) {
    const std::int32_t type = element_primitive_type(elements.data(), e);
    std::int32_t group_end = e + 1;
    while (group_end < end && element_primitive_type(elements.data(), group_end) == type) ++group_end;
    // The primitive type is part of the key, so each stretch of one type needs an item of its own.
    key.primitive = type;
    order.open_item();
    if (type == 4) {
      std::int32_t l = low, h = high;
      if (!has_table) l = vertex_count, h = 0;
      order.add_indexed_draw(vertices.data(), vertex_count, l, h + 1, elements.data(), e * 3, group_end * 3,
                             group_end - e, bone_array, bones_used);
    } else {
      // Points are added as one vertex each. Other types use the first two of their three indices:
      // a line at element 5 covers indices 15 and 16, with 17 as the exclusive end.
      for (std::int32_t i = e; i < group_end; ++i) {
        if (type == 1)
          order.add_draw(vertices.data(), vertex_count, element(i)[0], element(i)[0] + 1, 1, bone_array, bones_used);
        else
          order.add_indexed_draw(vertices.data(), vertex_count, vertex_count, 0, elements.data(), i * 3, i * 3 + 2, 1,
                                 bone_array, bones_used);
      }
    }
    e = group_end;
  }
}
