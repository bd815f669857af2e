// The fence pass of the item table: a fence piece costs its post's price per
// cell and wears like its post; pieces, posts and doors of one family share
// whether the family is drawn from models or as flat fence planes.
#include <cstring>

#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "game/objects/item_res.h"

namespace {

// Triangles of the type's model mesh; 0 without a model.
int triangle_count(ItemType& t) {
  Model* m = t.preview_model();
  return m && m->content && m->content->plane ? m->content->plane->element_count : 0;
}

}  // namespace

// The type of the same family whose name has `suffix` in place of the
// character after the last "_"; 0 when there is none.
int ItemRes::fence_relative(const ItemType& type, char suffix) const {
  const char* underscore = std::strrchr(type.name, '_');
  if (underscore == nullptr || underscore[1] == 0) return 0;
  char name[ItemType::NAME_LENGTH + 1];
  std::memcpy(name, type.name, sizeof name);
  name[underscore - type.name + 1] = suffix;
  return find(name);
}

void ItemRes::apply_fence_pass() {
  widest_fence = 0;
  const int n = count();
  for (int i = n; i >= 1; --i) {
    ItemType& t = types[static_cast<std::size_t>(i)];
    if (t.item_class != ITEM_CLASS_FENCE) continue;
    if (t.kind == ITEM_KIND_FENCE && t.width > widest_fence) widest_fence = t.width;
    const int post = t.kind != ITEM_KIND_FENCE_POST ? fence_relative(t, 'P') : 0;
    if (post) t.price = static_cast<float>(t.width) * types[static_cast<std::size_t>(post)].price * t.depth;
    if (t.kind == ITEM_KIND_FENCE) {
      if (post) t.description = types[static_cast<std::size_t>(post)].description;
      if (triangle_count(t) > 2) t.flags |= ITEM_TYPE_MODELLED_FENCE;
    }
    if (t.name[0] != 'H' && t.name[0] != 'h') t.flags |= ITEM_TYPE_BARRIER;
  }
  for (int i = n; i >= 1; --i) {
    ItemType& t = types[static_cast<std::size_t>(i)];
    if (t.item_class != ITEM_CLASS_FENCE || (t.kind != ITEM_KIND_FENCE_POST && t.kind != ITEM_KIND_FENCE_DOOR))
      continue;
    const int piece = fence_relative(t, '1');
    t.flags = static_cast<std::uint8_t>((t.flags & ~ITEM_TYPE_MODELLED_FENCE) |
                                        (types[static_cast<std::size_t>(piece)].flags & ITEM_TYPE_MODELLED_FENCE));
  }
  for (int i = n; i >= 1; --i) {
    ItemType& t = types[static_cast<std::size_t>(i)];
    if (t.item_class != ITEM_CLASS_FENCE || t.kind != ITEM_KIND_FENCE || (t.flags & ITEM_TYPE_MODELLED_FENCE))
      continue;
    const int post = fence_relative(t, 'P');
    if (post == 0) continue;
    float low = 0.0f, high = 0.0f;
    types[static_cast<std::size_t>(post)].model_extent(low, high);
    t.extent[0] = -30.0f;
    t.extent[1] = high - 10.0f;
    t.flags |= ITEM_TYPE_EXTENT_KNOWN;
  }
  for (int i = n; i >= 1; --i) {
    ItemType& t = types[static_cast<std::size_t>(i)];
    if (t.item_class != ITEM_CLASS_FENCE || t.kind != ITEM_KIND_FENCE) continue;
    const int post = fence_relative(t, 'P');
    if (post == 0) continue;
    const ItemType& p = types[static_cast<std::size_t>(post)];
    t.air_resistance = p.air_resistance;
    t.water_resistance = p.water_resistance;
    t.physical_resistance = p.physical_resistance;
  }
}
