// The per-material run and vertex-range tables and the triangle-strip store.
#include <algorithm>
#include <utility>

#include "engine/model/plane.h"

// Builds run_ends and vertex_ranges, with one entry per material. With sort set, a stable counting
// sort first groups the triangles by material; without it the triangles stay in place and are
// taken as already grouped. With fewer than two triangles or materials the tables stay freed.
void Plane::sort_triangles_by_material(bool sort) {
  prepare_geometry_write();
  free_run_tables();
  if (element_count < 2 || material_count < 2) return;
  const std::size_t materials_n = std::size_t(material_count);
  run_ends.assign(materials_n, 0);
  // Material indices at or beyond the count join no run.
  auto material_of = [&](std::int32_t e) { return std::size_t(element_materials[std::size_t(e)]); };
  if (sort) {
    // The extra last bucket collects the out-of-range materials, so their triangles end up behind
    // all runs.
    std::vector<std::uint32_t> offsets(materials_n + 1, 0);
    for (std::int32_t e = 0; e < element_count; ++e) ++offsets[std::min(material_of(e), materials_n)];
    std::uint32_t running = 0;
    // Turns counts into start positions: counts 2, 0, 3 become 0, 2, 2.
    for (std::uint32_t& o : offsets) running += std::exchange(o, running);
    std::vector<std::uint16_t> sorted(std::size_t(element_count) * 3);
    std::vector<std::uint16_t> sorted_materials(static_cast<std::size_t>(element_count));
    for (std::int32_t e = 0; e < element_count; ++e) {
      const std::uint32_t at = offsets[std::min(material_of(e), materials_n)]++;
      std::copy_n(element(e), 3, sorted.data() + std::size_t(at) * 3);
      sorted_materials[at] = element_materials[std::size_t(e)];
    }
    elements.swap(sorted);
    element_materials.swap(sorted_materials);
    element_capacity = element_count;
    // The scatter moved each start to its run's end, so starts 0, 2, 2 are now ends 2, 2, 5; an
    // empty material repeats the end before it.
    for (std::size_t m = 0; m < materials_n; ++m) run_ends[m] = std::uint16_t(offsets[m]);
  } else {
    for (std::int32_t e = 0; e < element_count; ++e)
      if (material_of(e) < materials_n) run_ends[material_of(e)] = std::uint16_t(e + 1);
  }
  vertex_ranges.assign(materials_n * 2, 0);
  // The ranges start inverted, lowest at the last vertex and highest at 0, so the first index met
  // can narrow both. The highest is inclusive.
  for (std::size_t m = 0; m < materials_n; ++m) vertex_ranges[m * 2] = std::uint16_t(vertex_count - 1);
  for (std::int32_t e = 0; e < element_count; ++e) {
    if (material_of(e) >= materials_n) continue;
    std::uint16_t* range = vertex_ranges.data() + material_of(e) * 2;
    for (int c = 0; c < 3; ++c) {
      const std::uint16_t v = element(e)[c];
      if (v == NO_INDEX) continue;
      range[0] = std::min(range[0], v);
      range[1] = std::max(range[1], v);
    }
  }
}

// Makes room for n more triangles in the material's strip and returns where their indices start,
// or -1 on refusal. Strips lie in material order, and a strip of t triangles takes t + 2 indices.
std::int32_t Plane::add_strip(std::int32_t material, std::int32_t n) {
  prepare_geometry_write();
  if (material < 0 || material >= material_count || n <= 0) return -1;
  if (refuse_growth("strip triangles", std::int64_t(strip_total) + n, 0xFFFF)) return -1;
  strips_available = 1;
  if (strip_lengths.empty())
    strip_lengths.assign(std::size_t(std::max(material_capacity, material_count)), 0);
  std::int32_t offset = 0;
  for (std::int32_t m = 0; m < material; ++m)
    if (strip_lengths[std::size_t(m)] != 0) offset += strip_lengths[std::size_t(m)] + 2;
  const std::int32_t before = strip_lengths[std::size_t(material)];
  // A new strip of 4 triangles gains 6 indices; 3 more triangles then gain 3.
  const std::int32_t grown = n + 2 - (before ? 2 : 0);  // indices the strip gains
  strip_lengths[std::size_t(material)] = std::uint16_t(before + n);
  strip_total = std::uint16_t(strip_total + n);
  const std::int32_t moved_from = offset + (before ? before + 2 : 0);
  const std::int32_t old_count = strip_index_count;
  strip_index_count += grown;
  if (strip_index_capacity < strip_index_count) {
    strip_index_capacity = strip_index_count + 256;
    strip_indices.resize(std::size_t(strip_index_capacity), 0);
  }
  std::uint16_t* data = strip_indices.data();
  // Shifts the later strips up. Source and destination overlap, so the copy must run from the
  // back.
  std::copy_backward(data + moved_from, data + old_count, data + old_count + grown);
  // For a strip that already had triangles, this is the position of its last two indices, which
  // the first new triangle shares.
  return offset + before;
}

// Without free_storage the index storage and its capacity stay for the next add_strip.
void Plane::reset_strips(bool free_storage) {
  strip_total = 0;
  strip_index_count = 0;
  if (free_storage) {
    std::vector<std::uint16_t>().swap(strip_lengths);
    std::vector<std::uint16_t>().swap(strip_indices);
    strip_index_capacity = 0;
  } else {
    std::fill(strip_lengths.begin(), strip_lengths.end(), 0);
  }
  strips_available = 0;
  strips_in_use = 0;
}

// Returns 0 when strips are wanted but none were added. Asking for the current state succeeds
// without marking the elements changed.
std::int32_t Plane::use_strips(bool on) {
  if ((strips_in_use != 0) == on) return 1;
  if (on && !strips_available) return 0;
  strips_in_use = on ? 1 : 0;
  mark_changed(CHANGED_ELEMENTS);
  return 1;
}
