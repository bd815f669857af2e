// The flat fences of a zoo: every fence piece whose type has no model of its
// own is one upright textured quad from the middle of the cell before it to
// the middle of the cell after it, all of them in one plane.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/model/plane.h"
#include "engine/render/sector.h"
#include "engine/render/texture_manager.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_plane_parts.h"

namespace {

constexpr float CELL = 32.0f, HALF = 16.0f;

// The fence's texture: its type's name with "I" after the last underscore,
// or with a face picture chosen, that face of the post type with "I" at the
// same place.
void fence_texture_name(const Item& fence, char (&out)[ItemType::FACE_LENGTH + 1]) {
  const ItemType& type = item_res[fence.type];
  std::snprintf(out, sizeof out, "%s", type.name);
  char* underscore = std::strrchr(out, '_');
  const std::size_t mark = underscore ? std::size_t(underscore - out) + 1 : std::strlen(out);
  if (fence.face > 0) {
    char post_name[ItemType::NAME_LENGTH + 1];
    std::snprintf(post_name, sizeof post_name, "%s", type.name);
    if (mark < std::strlen(post_name)) post_name[mark] = 'P';
    const int post_index = item_res.find(post_name);
    const ItemType& post = item_res[post_index];
    if (post_index && fence.face <= post.face_count()) {
      std::snprintf(out, sizeof out, "%s", post.faces[std::size_t(fence.face - 1)].name);
      if (mark < std::strlen(out)) out[mark] = 'I';
      return;
    }
  }
  if (mark + 1 < sizeof out) {
    out[mark] = 'I';
    out[mark + 1] = 0;
  }
}

}  // namespace

void Zoo::build_fence_plane() {
  if (!fence_plane_sector || fence_plane_sector->plane) return;
  Plane* plane = zoo_planes::new_sector_plane(fence_plane_sector, Plane::KIND_FENCE);
  if (!plane) return;
  for (std::int32_t n = item_list12_count(); n >= 1; --n) {
    Item* item = item_of_list12(n);
    if (!item) continue;
    const ItemType& type = item_res[item->type];
    if (type.kind == ITEM_KIND_FENCE && !(type.flags & ITEM_TYPE_MODELLED_FENCE)) add_fence_quad(*plane, *item);
  }
  zoo_planes::finish(*plane);
}

void Zoo::add_fence_quad(Plane& plane, Item& fence) {
  using zoo_planes::Vertex1;
  ItemType& type = item_res[fence.type];
  const int w = fence.x2 - fence.x1 + 1, h = fence.z2 - fence.z1 + 1;
  const int c = fence.direction == 0 || fence.direction == 4 ? 1 : 0;  // 1 along x
  // The cells one beyond each end, kept on the map for a fence at its edge.
  const int ax = std::clamp(fence.x1 - c, 0, width - 1), ay = std::clamp(fence.z1 - (1 - c), 0, height - 1);
  const int bx = std::clamp(fence.x2 + c, 0, width - 1), by = std::clamp(fence.z2 + (1 - c), 0, height - 1);
  const float x0 = fence.x1 * CELL - c * CELL + HALF, y0 = fence.z1 * CELL - (1 - c) * CELL + HALF;
  const float x1 = fence.x2 * CELL + c * CELL + HALF, y1 = fence.z2 * CELL + (1 - c) * CELL + HALF;
  const float h0 = average_corner_z(ax, ay, ax, ay), h1 = average_corner_z(bx, by, bx, by);
  float bottom = 0.0f, top = 0.0f;
  type.model_extent(bottom, top);

  std::uint8_t grey = 255;
  if (item_res.kind_info(type.kind).breakdown_effect() != ITEM_BREAKDOWN_NONE)
    grey = static_cast<std::uint8_t>(std::clamp(fence.darken_level(), 0, 255));
  const std::uint32_t shade = 0xFF000000u | grey * 0x010101u;
  char texture_name[ItemType::FACE_LENGTH + 1];
  fence_texture_name(fence, texture_name);
  Material m = zoo_planes::two_sided_material(texture_name);
  m.diffuse = m.ambient = shade;
  const std::int32_t material = zoo_planes::shared_material(plane, m);

  const float length = static_cast<float>(w * h + 1) / static_cast<float>(item_res.widest_fence + 1);
  const platform::Vector normal = c ? platform::Vector{0.0f, 1.0f, 0.0f} : platform::Vector{1.0f, 0.0f, 0.0f};
  const float at[4][5] = {{x0, y0, h0 + top, 0.0f, 0.0f},
                          {x0, y0, h0 + bottom, 0.0f, 1.0f},
                          {x1, y1, h1 + top, length, 0.0f},
                          {x1, y1, h1 + bottom, length, 1.0f}};
  Vertex1 corners[4];
  for (int k = 0; k < 4; ++k) {
    corners[k].position = {at[k][0], at[k][1], at[k][2]};
    corners[k].normal = normal;
    const std::uint8_t colour[4] = {grey, grey, grey, 255};
    std::copy(colour, colour + 4, corners[k].colour);
    corners[k].u = at[k][3];
    corners[k].v = at[k][4];
  }
  zoo_planes::add_quad(plane, material, corners);
}

void Zoo::invalidate_fence_plane() {
  if (fence_plane_sector) fence_plane_sector->set_plane(nullptr);
}
