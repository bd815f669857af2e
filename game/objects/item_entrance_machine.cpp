#include "game/objects/item_entrance_machine.h"

#include <cassert>
#include <vector>

#include "game/data/animation_names.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/units/unit_grid.h"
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

namespace {

// How far a visitor's place may stray from the cell it is filed under in the
// unit grid: a step moves the cell ahead of the place by one, a seat at a
// table puts the place up to two cells off. The grid is asked about the
// strip grown by this much, and the place decides as before.
constexpr int ENTRANCE_FILED_SLACK = 4;

// A visitor on foot whose whole footprint, by its place, lies on the strip.
bool stands_on_strip(const Unit& v, int sx1, int sy1, int sx2, int sy2) {
  return v.inside_item == 0 && !v.owner && v.tile_x_from_position() >= sx1 && v.last_tile_x_from_position() <= sx2 &&
         v.tile_z_from_position() >= sy1 && v.last_tile_z_from_position() <= sy2;
}

bool any_visitor_on_strip(const Zoo& z, int sx1, int sy1, int sx2, int sy2) {
  const DynArray& visitors = z.list(ZOO_LIST_VISITORS);
  for (std::int32_t n = visitors.count(); n >= 1; --n)
    if (const Unit* v = unit_array.get(id_at(visitors, n)); v && stands_on_strip(*v, sx1, sy1, sx2, sy2)) return true;
  return false;
}

}  // namespace

bool ItemEntranceMachine::visitor_in_front() const {
  int sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
  const Zoo* z = zoo_array.get(zoo_id);
  if (!z || !front_strip(sx1, sy1, sx2, sy2)) return false;
  // Units filed past the grid, or listed as visitors without being the
  // zoo's units: the whole list.
  if (unit_grid.count(z->id) != z->unit_count() || z->visitor_count() > z->unit_count())
    return any_visitor_on_strip(*z, sx1, sy1, sx2, sy2);
  // Only the units filed near the strip, instead of every visitor of the
  // zoo on every tick; the answer is whether any stands there, so the order
  // they come in does not matter. The checked builds compare with the walk.
  static std::vector<std::int16_t> near;
  const int m = ENTRANCE_FILED_SLACK;
  unit_grid.candidates(z->id, sx1 - m, sy1 - m, sx2 + m, sy2 + m, near);
  bool found = false;
  for (const std::int16_t id : near) {
    Unit* u = unit_array.get(id);
    if (u && u->as_visitor() && stands_on_strip(*u, sx1, sy1, sx2, sy2)) {
      found = true;
      break;
    }
  }
  assert(found == any_visitor_on_strip(*z, sx1, sy1, sx2, sy2));
  return found;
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
