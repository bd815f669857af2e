#include "game/objects/item_entrance_machine.h"

#include "game/data/animation_names.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/objects/saved_blocks.h"

bool ItemEntranceMachine::front_strip(int& sx1, int& sy1, int& sx2, int& sy2) const {
  int dx = 0, dy = 0;
  switch (direction) {
    case 0: dy = 1; break;
    case 2: dx = -1; break;
    case 4: dy = -1; break;
    case 6: dx = 1; break;
    default: return false;
  }
  sx1 = x1 + dx;
  sx2 = x2 + dx;
  sy1 = z1 + dy;
  sy2 = z2 + dy;
  return true;
}

bool ItemEntranceMachine::visitor_in_front() const {
  int sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
  const Zoo* z = zoo_array.get(zoo_id);
  if (!z || !front_strip(sx1, sy1, sx2, sy2)) return false;
  const DynArray& visitors = z->list(ZOO_LIST_VISITORS);
  for (std::int32_t n = visitors.count(); n >= 1; --n) {
    const Unit* v = unit_array.get(id_at(visitors, n));
    if (!v || v->inside_item != 0 || v->owner) continue;
    if (v->tile_x_from_position() >= sx1 && v->last_tile_x_from_position() <= sx2 &&
        v->tile_z_from_position() >= sy1 && v->last_tile_z_from_position() <= sy2)
      return true;
  }
  return false;
}

void ItemEntranceMachine::process() {
  Item::process();
  int sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
  if (!front_strip(sx1, sy1, sx2, sy2)) return;
  static const std::int16_t turning = static_cast<std::int16_t>(action_code("ENTRANCE_MACHINE_TURN_L"));
  const std::int16_t wanted = visitor_in_front() ? turning : 0;
  if (wanted != animation) set_animation(wanted, true);
}

bool ItemEntranceMachine::write(File& file) { return Item::write(file) && write_empty_image(file); }
bool ItemEntranceMachine::read(File& file) { return Item::read(file) && read_empty_image(file); }
