/*
 * Answers questions about a unit by id, turning the id into a live unit through unit_of first, so
 * a free slot or an id below 1 gives false or does nothing. Places are read from the unit, its
 * actor or its item at the moment of the call, and nothing is stored here. The out parameters are
 * to be read only when a method returns true.
 */
#include "game/units/unit_bubble_hooks.h"

#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/skeleton.h"
#include "engine/model/smo_model.h"
#include "game/data/advice_res.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"

UnitBubbleHooks unit_bubble_hooks;

namespace {
Unit* unit_of(std::int16_t id) { return id >= 1 && !unit_array.is_free(id) ? unit_array.get(id) : nullptr; }
}  // namespace

bool UnitBubbleHooks::unit_place(std::int16_t id, float& x, float& z, float& height) {
  Unit* u = unit_of(id);
  if (!u) return false;
  x = u->x;
  z = u->z;
  height = u->y;
  return true;
}

bool UnitBubbleHooks::actor_anchor(std::int16_t id, Vector& bone, float& top) {
  Unit* u = unit_of(id);
  Actor* actor = u ? u->actor : nullptr;
  if (!actor || !actor->plane) return false;
  // The head as last posed; a model without that bone keeps the unit's place.
  constexpr std::int32_t HEAD_NAME_ID = 1;
  // Falls back to the actor's own plane when there is no drawn one; the check above makes sure
  // that one exists.
  Plane& posed = actor->drawn_plane ? *actor->drawn_plane : *actor->plane;
  const Skeleton* skeleton = actor->model && actor->model->content ? actor->model->content->skeleton : nullptr;
  Transform* head = skeleton ? posed.get_bone(skeleton->find_bone(HEAD_NAME_ID)) : nullptr;
  if (head) {
    head->update();
    bone = Vector{head->world.m[12], head->world.m[13], head->world.m[14]};
  } else {
    // The unit's height is its y, and the Vector takes it last, so the order is x, z, y.
    bone = Vector{u->x, u->z, u->y};
  }
  top = actor->bone_box_max.z;
  return true;
}

bool UnitBubbleHooks::item_place(std::int16_t id, ItemPlace& place) {
  Unit* u = unit_of(id);
  Item* item = u && u->inside_item != 0 && !item_array.is_free(u->inside_item) ? item_array.get(u->inside_item)
                                                                                 : nullptr;
  if (!item) return false;
  place.x1 = item->x1;
  place.y1 = item->z1;
  place.x2 = item->x2;
  place.y2 = item->z2;
  place.height = item->height;
  float lowest = 0.0f, highest = 0.0f;
  // An item type outside 1 to count() has no record to read, so model_top stays 0.
  if (item->type >= 1 && item->type <= item_res.count()) item_res[item->type].model_extent(lowest, highest);
  place.model_top = highest;
  return true;
}

void UnitBubbleHooks::remove_unit_bubble(std::int16_t id) {
  if (Unit* u = unit_of(id)) u->remove_bubble();
}

std::uint8_t UnitBubbleHooks::advice_bubble_type(std::int16_t advice) {
  return advice >= 1 && advice <= advice_res.count() ? advice_res.record(advice).bubble : 0;
}
