// One item type: its footprint at each direction, its use points on the map,
// its footprint mask and its model.
#include <algorithm>
#include <cstring>

#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "game/data/model_res.h"
#include "game/objects/item_res.h"

void ItemType::set_defaults() {
  lowest_height = -40.0f;
  highest_height = 448.0f;
  slope_limit = 8.0f;
  air_resistance = water_resistance = physical_resistance = 100;
  // Added to the flags, so bits set earlier stay.
  flags |= ITEM_TYPE_PLAYER_ADD | ITEM_TYPE_PLAYER_ADJUST | ITEM_TYPE_PLAYER_DELETE | ITEM_TYPE_INTERFACE_SHOW;
}

void ItemType::release() {
  description.clear();
  faces.clear();
  server_point.reset();
  for (std::vector<ItemPart>& g : groups) g.clear();
  group_count = 0;
  footprint_mask.clear();
}

// Directions 2 and 6 are quarter turns, so width and depth change places: a type 3 wide and 2 deep
// is 2 wide and 3 deep there.
std::int16_t ItemType::width_for(int direction) const { return direction == 2 || direction == 6 ? depth : width; }
std::int16_t ItemType::depth_for(int direction) const { return direction == 2 || direction == 6 ? width : depth; }

// Group and index count from 1. The pointer holds only until the group's list changes.
const ItemPart* ItemType::part(int group, int index) const {
  if (group < 1 || group > GROUPS) return nullptr;
  const std::vector<ItemPart>& g = groups[group - 1];
  return index >= 1 && index <= static_cast<int>(g.size()) ? &g[static_cast<std::size_t>(index - 1)] : nullptr;
}

// Turns the part's square together with the footprint. A turned axis also subtracts the part's
// size, because x and z name the square's lowest corner. For a type 3 wide and 2 deep, a part of
// size 1 at (2, 0) lands at (1, 2) in direction 2, (0, 1) in direction 4 and (0, 0) in direction
// 6.
ItemPart ItemType::placed_part(int group, int index, int x, int z, int direction) const {
  const ItemPart* source = part(group, index);
  if (source == nullptr) return {};
  ItemPart p = *source;
  p.direction = static_cast<std::uint8_t>((p.direction + direction) % 8);
  const int px = source->x, pz = source->z, s = source->size;
  switch (direction) {
    case 0:
      p.x = static_cast<std::int16_t>(x + px);
      p.z = static_cast<std::int16_t>(z + pz);
      break;
    case 2:
      p.x = static_cast<std::int16_t>(x + depth - pz - s);
      p.z = static_cast<std::int16_t>(z + px);
      break;
    case 4:
      p.x = static_cast<std::int16_t>(x + width - px - s);
      p.z = static_cast<std::int16_t>(z + depth - pz - s);
      break;
    case 6:
      p.x = static_cast<std::int16_t>(x + pz);
      p.z = static_cast<std::int16_t>(z + width - px - s);
      break;
    default:
      break;
  }
  return p;
}

bool ItemType::mark_footprint_mask(int x1, int z1, int x2, int z2, int direction, FootprintCells& cells,
                                   bool placing) const {
  // Without a mask nothing is marked, and the result tells whether the type has a walkable model.
  if (footprint_mask.empty()) return walkable_model != 0;
  // The mask is stored row by row as seen in direction 0. Each case below walks the placed
  // rectangle so that a byte meets the same cell of the type: in direction 2 the first byte goes
  // to (x2, z1) and the second to (x2, z1 + 1).
  std::size_t next = 0;
  // Mask bytes in order; a rectangle larger than the mask stops at its end.
  const auto visit = [&](int x, int z) {
    if (next >= footprint_mask.size()) return;
    const std::uint8_t m = footprint_mask[next++];
    const std::uint8_t code = cells.footprint_code(x, z);
    // Only cells with code 0 are filled, so a code already there is not overwritten.
    if (placing && code == 0 && m != 0) cells.set_footprint_code(x, z, m);
    // Removal clears a cell only if it still holds this mask's byte, which keeps a different code
    // left by something else.
    if (!placing && code == m) cells.set_footprint_code(x, z, 0);
  };
  switch (direction) {
    case 0:
      for (int z = z1; z <= z2; ++z)
        for (int x = x1; x <= x2; ++x) visit(x, z);
      break;
    case 2:
      for (int x = x2; x >= x1; --x)
        for (int z = z1; z <= z2; ++z) visit(x, z);
      break;
    case 4:
      for (int z = z2; z >= z1; --z)
        for (int x = x2; x >= x1; --x) visit(x, z);
      break;
    case 6:
      for (int x = x1; x <= x2; ++x)
        for (int z = z2; z >= z1; --z) visit(x, z);
      break;
    default:
      break;
  }
  return true;
}

namespace {

// Material mode 1 (bits 8-11 of the side-mode word) in every material.
void set_material_mode(Plane* plane) {
  if (plane == nullptr) return;
  for (int m = 0; m < plane->material_count; ++m) {
    std::uint32_t& word = plane->materials[static_cast<std::size_t>(m)].side_mode;
    // Replaces the four mode bits and keeps the rest: 0x0A35 becomes 0x0135.
    word = (word & ~0xF00u) | 0x100u;
  }
}

}  // namespace

Model* ItemType::preview_model() {
  if (model < 1 || model > model_res.count()) return nullptr;
  Model* m = model_res[model].model();
  if (m == nullptr || m->content == nullptr) return m;
  if (item_class == 3 || kind == 88) {
    Plane* main = m->content->plane;
    set_material_mode(main);
    for (std::int32_t level = 1; main && level <= Plane::LOD_LEVELS; ++level) {
      // get_lod gets a copy, so the loop counter stays out of its reach.
      std::int32_t at = level;
      set_material_mode(main->get_lod(at, false));
    }
  }
  return m;
}

void ItemType::model_extent(float& lowest, float& highest) {
  if (!(flags & ITEM_TYPE_EXTENT_KNOWN)) {
    extent[0] = extent[1] = 0.0f;
    Model* m = preview_model();
    Plane* p = m && m->content ? m->content->plane : nullptr;
    std::uint32_t size = 0;
    const std::uint8_t* v = p ? p->get_vertices(&size) : nullptr;
    // The height is a four-byte float at offset 8, so a vertex needs at least 12 bytes.
    if (v && size >= 12) {
      // The model's height is the third coordinate of a vertex.
      for (std::int32_t i = 0; i < p->vertex_count; ++i) {
        float h;
        std::memcpy(&h, v + std::size_t(i) * size + 8, sizeof h);
        // The first vertex sets both ends; otherwise heights from 5 to 9 would give 0 to 9.
        if (i == 0) extent[0] = extent[1] = h;
        extent[0] = std::min(extent[0], h);
        extent[1] = std::max(extent[1], h);
      }
    }
    // Set even when no vertices were found, so the extent of 0 to 0 is kept and the model is not
    // asked again.
    flags |= ITEM_TYPE_EXTENT_KNOWN;
  }
  lowest = extent[0];
  highest = extent[1];
}

void ItemType::add_face(const char* face) {
  FaceName& f = faces.emplace_back();
  std::strncpy(f.name, face, FACE_LENGTH);
}
