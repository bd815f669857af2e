// A unit's height: the item or unit it stands on, else the structure under
// it, else the ground.
#include "engine/model/actor.h"
#include "engine/sound/sound_man.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_structure.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"

namespace {

constexpr float UNDER_WATER = -16.0f;

// The height of the topmost structure (last listed first) that has a
// surface under the point.
bool structure_height(const Zoo& zoo, float x, float z, float& height) {
  for (std::int32_t n = zoo.list_count(ZOO_LIST_STRUCTURES); n >= 1; --n) {
    ItemStructure* s = zoo.structure(n);
    if (!s) continue;
    if (x < s->x1 * 32.0f || x > (s->x2 + 1) * 32.0f || z < s->z1 * 32.0f || z > (s->z2 + 1) * 32.0f) continue;
    if (s->height_at(x, z, height)) return true;
  }
  return false;
}

}  // namespace

void Unit::recalc_z() {
  previous_y = y;
  Unit* under = stand_unit != 0 && stand_unit != id && !unit_array.is_free(stand_unit) ? unit_array.get(stand_unit)
                                                                                        : nullptr;
  if (stand_item != 0 && !item_array.is_free(stand_item)) {
    y = item_array.get(stand_item)->height;
  } else if (under) {
    y = under->y;
  } else if (const Zoo* z = zoo()) {
    float height = 0.0f;
    y = structure_height(*z, x, this->z, height) ? height : z->ground_height(x, this->z);
  }
  if (actor && previous_y > UNDER_WATER && y <= UNDER_WATER) {
    const Vector at = actor->get_position();
    sound_man.play("SPLASH", &at);
  }
}

void Unit::stand_on_item(Item& item) {
  stand_item = item.item_id;
  stand_unit = 0;
  recalc_z();
}

void Unit::stand_on_unit(Unit& unit) {
  stand_item = 0;
  stand_unit = unit.id;
  recalc_z();
}

void Unit::stand_on_ground() {
  stand_item = 0;
  stand_unit = 0;
  recalc_z();
}
