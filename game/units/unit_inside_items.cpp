// Units inside items (a theater's performers, riders of a ride, an animal in
// its shelter): out of the scene and off the grid until they leave.
#include "game/flow/firm.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "game/screens/animal/subject_windows.h"
#include "game/units/unit.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/zoo.h"

namespace {

// Who performs in a theater changes the zoo's animal happiness and reputation.
void note_theater(Unit& unit, Item& item) {
  if (item.type_codes().kind != ItemAnimalTheater::KIND) return;
  Zoo* zoo = unit.zoo();
  if (Firm* firm = zoo ? zoo->firm() : nullptr) {
    firm->mark_happiness_dirty();
    firm->mark_reputation_dirty();
  }
}

}  // namespace

void Unit::enter_item(Item& item) {
  item.add_unit(id);
  inside_item = item.item_id;
  inside_clock = unit_hooks().game_clock();
  inside_time = unit_hooks().calendar_time();
  if (flags & FLAG_OCCUPANCY_MARKED) {
    if (Zoo* z = zoo()) z->mark_unit_footprint(tile_x, tile_z, tile_x2(), tile_z2(), false);
    flags &= static_cast<std::uint8_t>(~FLAG_OCCUPANCY_MARKED);
  }
  remove_from_scene(true);
  // The animal panel lists where its animals are.
  if (as_animal()) tell_animal_panel_entered_item(id);
  note_theater(*this, item);
}

void Unit::enter_item_by_id(std::int32_t item_id) {
  if (Item* item = item_array.get(item_id)) enter_item(*item);
}

bool Unit::leave_item(std::int16_t at_x, std::int16_t at_z) {
  if (inside_item == 0) return false;
  TileSearch s;
  s.from_unit(*this);
  s.random = 0;
  s.radius = 5;
  s.exclusive = 1;
  s.area = -1;
  if (at_x < 0 || at_z < 0) {
    Zoo* zoo_map = zoo();
    s.area = zoo_map && zoo_map->in_map(tile_x, tile_z) ? static_cast<std::int16_t>(zoo_map->cell(tile_x, tile_z)->area_id())
                                                         : -1;
    bool found = find_free_tile(at_x, at_z, &s);
    if (!found) {
      s.x = s.z = -1;
      s.radius = 0;
      found = find_free_tile(at_x, at_z, &s);
    }
    if (!found) {
      s.area = -1;
      found = find_free_tile(at_x, at_z, &s);
    }
    if (!found) return false;
  }
  if (!can_stand_at(at_x, at_z, s)) return false;
  Item* item = item_array.get(inside_item);
  if (item) item->remove_unit(id);
  inside_item = 0;
  set_position(at_x, at_z);
  facing.add(ByteAngle(128));  // it turns to face the way it came out
  if (item) note_theater(*this, *item);
  return true;
}
