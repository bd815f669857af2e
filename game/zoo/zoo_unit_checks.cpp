// Whether an animal or a person may be put down, picked up or moved, and the
// move itself. A refusal leaves exactly one hint in the zoo view.
#include "engine/app/game_hooks.h"
#include "engine/app/input.h"
#include "engine/ui/text_tables.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/flow/firm.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"

namespace {

// Interface texts (T_INTER unless marked).
constexpr int HINT_ANIMAL_OFF_MAP = 35, HINT_ANIMAL_OCCUPIED = 36, HINT_ANIMAL_NOT_PASSABLE = 37;
constexpr int HINT_PERSON_OFF_MAP = 39, HINT_PERSON_OCCUPIED = 40, HINT_PERSON_NOT_PASSABLE = 41;
constexpr int HINT_ANIMAL_PRICE = 44, HINT_TUTORIAL_ENCLOSURE = 102;
constexpr int HINT_MOVE_VISITOR = 33, HINT_REMOVE_VISITOR = 96, HINT_SCENARIO_ANIMAL = 104;
constexpr int HINT_DEAD = 87, HINT_BUSY_YOUNG = 98, HINT_MOVE_YOUNG = 97;

constexpr std::int16_t KIND_ANIMAL_CONTAINER = 85, KIND_167 = 167;

// An animal's type is its subspecies number, which could equal HUMAN_VISITOR, so animals are ruled
// out before the type is compared.
bool is_visitor(const Unit& u) { return const_cast<Unit&>(u).as_animal() == nullptr && u.type == HUMAN_VISITOR; }

// Always returns false, so a check can refuse and set its hint in one statement. While hints are
// muted the earlier hint stays.
bool refuse(int hint) {
  if (!zoo_view.hints_muted) zoo_view.set_hint(t_inter.text(hint));
  return false;
}

// The range test needs the dying task codes to stay contiguous between these two; it catches an
// animal whose health is not yet HEALTH_DEATH.
bool dying(const UnitAnimal& a) {
  if (a.health == UnitAnimal::HEALTH_DEATH) return true;
  return a.task.code >= UNIT_TASK_ANIMAL_DIE_HEALTH_DEATH && a.task.code <= UNIT_TASK_ANIMAL_DIE_TOO_THIRSTY;
}

// A nonzero waiting_for_baby counts as busy whatever the current task is.
bool koala_busy(const UnitAnimal& a) {
  const std::int32_t code = a.task.code;
  const UnitKoala* koala = const_cast<UnitAnimal&>(a).as_koala();
  return code == UNIT_TASK_KOALA_FEED_CHILD || code == UNIT_TASK_KOALA_DRINK_MILK || code == UNIT_TASK_KOALA_MATE ||
         (koala && koala->waiting_for_baby != 0);
}

// The adult carries a young on its back (anteater, gorilla, hippo, koala).
// The link is asked from both ends, so a stale one (the young sold or grown
// up) holds nothing; the koala's own states keep its fields as they are.
bool carries_young(const UnitAnimal& a) {
  // A young is never a carrier, which also ends the recursion in move_unit.
  if (a.baby_rider == UnitAnimal::RIDER_NONE || !a.is_adult) return false;
  if (a.baby_rider == UnitAnimal::RIDER_KOALA) return a.riding_baby_id != 0;
  return const_cast<UnitAnimal&>(a).riding_baby() != nullptr;
}

// Either end of a riding pair.
bool riding_linked(const UnitAnimal& a) {
  // Unlike carries_young, this also holds for the young of the pair and does not ask for an adult.
  if (a.baby_rider == UnitAnimal::RIDER_KOALA) return a.riding_baby_id != 0 || a.riding_adult_id != 0;
  UnitAnimal& asked = const_cast<UnitAnimal&>(a);
  return asked.riding_baby() != nullptr || asked.riding_adult() != nullptr;
}

// Gives 0 both for a unit inside nothing and for an item id that no longer resolves; 0 matches
// neither kind the caller tests for.
std::int16_t kind_inside(const Unit& u) {
  const Item* item = u.inside_item ? item_array.get(u.inside_item) : nullptr;
  return item ? item->type_codes().kind : 0;
}

// A visitor of the zoo (last to first) whose footprint overlaps the rectangle.
bool visitor_in(const Zoo& zoo, int x1, int y1, int x2, int y2) {
  const DynArray& list = zoo.list(ZOO_LIST_VISITORS);
  for (std::int32_t n = list.count(); n >= 1; --n) {
    const Unit* v = unit_array.get(id_at(list, n));
    if (v && v->overlaps(x1, y1, x2, y2)) return true;
  }
  return false;
}

}  // namespace

// Null when no id is set, when the unit is gone, or when it is not a player character.
UnitPlayerCharacter* Zoo::player_character() const {
  Unit* u = player_character_id ? unit_array.get(player_character_id) : nullptr;
  return u ? u->as_player_character() : nullptr;
}

// The first failed test sets the hint, so the order of the tests decides which one the player
// sees. The corners must come ordered, x1 <= x2 and y1 <= y2: only those two are tested against
// the map, and the loop then dereferences each cell between them.
bool Zoo::can_place_unit(std::int16_t subspecies, char age, int x1, int y1, int x2, int y2, bool check_price,
                         const Unit* unit) const {
  if (!in_map(x1, y1) || !in_map(x2, y2)) return refuse(HINT_ANIMAL_OFF_MAP);
  const int step = tutorial_state.step();
  std::int16_t mx = 0, my = 0;
  // This looks at the cell under the mouse, not at the rectangle. With no map cell under the mouse
  // the test is passed over.
  if (tutorial_state.running_tutorial() == 2 && (step == 3 || step == 15) &&
      zoo_view.mouse_to_cell(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y), mx,
                             my, true, nullptr) &&
      in_map(mx, my) && cell(mx, my)->area_id() != tutorial_panel.lesson_area)
    return refuse(HINT_TUTORIAL_ENCLOSURE);
  // Cash equal to the price is enough.
  if (check_price && group_cash() < species_res.subspecies(subspecies).price) return refuse(HINT_ANIMAL_PRICE);
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      // Cells under the unit itself are skipped, or it would block its own short move: a unit on
      // columns 10 and 11 going to 11 and 12 finds itself on 11.
      if (unit && unit->covers(x, y)) continue;
      const ZooCell& c = *cell(x, y);
      if (c.has(CELL_OUTSIDE)) return refuse(HINT_ANIMAL_OFF_MAP);
      const std::uint16_t o = c.occupancy_value();
      if (o != OCCUPANCY_FREE && o != OCCUPANCY_GATE) return refuse(HINT_ANIMAL_OCCUPIED);
      if (!ZooCell::passable_for_animal(c, subspecies, age)) return refuse(HINT_ANIMAL_NOT_PASSABLE);
    }
  // Visitors are looked up by footprint, apart from the occupancy of the cells.
  if (visitor_in(*this, x1, y1, x2, y2)) return refuse(HINT_ANIMAL_NOT_PASSABLE);
  return true;
}

// The rules depend on the person. Visitors may stand outside and among other visitors, the others
// may not. Keepers and the player character need CELL_ANIMAL land, everyone else a cell passable
// for humans.
bool Zoo::area_is_free(std::int16_t human_type, int x1, int y1, int x2, int y2, const Unit* unit) const {
  if (!in_map(x1, y1) || !in_map(x2, y2)) return refuse(HINT_PERSON_OFF_MAP);
  const bool visitor = human_type == HUMAN_VISITOR;
  const bool walks_animal_land = human_type == HUMAN_KEEPER || human_type == HUMAN_PLAYER_CHARACTER;
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      if (unit && unit->covers(x, y)) continue;
      const ZooCell& c = *cell(x, y);
      if (!visitor && c.has(CELL_OUTSIDE)) return refuse(HINT_PERSON_OFF_MAP);
      const std::uint16_t o = c.occupancy_value();
      if (o != OCCUPANCY_FREE && o != OCCUPANCY_GATE) return refuse(HINT_PERSON_OCCUPIED);
      if (!(walks_animal_land ? c.has(CELL_ANIMAL) : c.human_passable())) return refuse(HINT_PERSON_NOT_PASSABLE);
    }
  if (!visitor && visitor_in(*this, x1, y1, x2, y2)) return refuse(HINT_PERSON_NOT_PASSABLE);
  return true;
}

// With moving set, only the visitor test and the test of the item the animal is inside remain; the
// scenario, death, young and player character tests apply to removal alone.
bool Zoo::can_remove_unit(const Unit& unit, bool moving) const {
  if (is_visitor(unit)) return refuse(HINT_REMOVE_VISITOR);
  if (const UnitAnimal* a = const_cast<Unit&>(unit).as_animal()) {
    if (!moving) {
      const std::int16_t scenario = game_hooks().scenario_number();
      if ((scenario == 20 || scenario == 21) && (a->flags & Unit::FLAG_FROM_ZOO_FILE)) return refuse(HINT_SCENARIO_ANIMAL);
      if (dying(*a)) return refuse(HINT_DEAD);
      // Koalas are left to the next test, which also refuses while one is busy.
      if (carries_young(*a) && a->baby_rider != UnitAnimal::RIDER_KOALA) return refuse(HINT_BUSY_YOUNG);
      if (a->baby_rider == UnitAnimal::RIDER_KOALA && (a->riding_baby_id != 0 || koala_busy(*a)))
        return refuse(HINT_BUSY_YOUNG);
    }
    const std::int16_t kind = kind_inside(unit);
    if (kind == KIND_167 || kind == KIND_ANIMAL_CONTAINER) return refuse(moving ? HINT_MOVE_YOUNG : HINT_BUSY_YOUNG);
  }
  // The player character can be moved but not removed. Its text comes from another table than the
  // one refuse() reads, so the hint is set here.
  if (!moving && player_character_id != 0 && unit.id == player_character_id) {
    if (!zoo_view.hints_muted) zoo_view.set_hint(t_basic.text_50());
    return false;
  }
  return true;
}

// An unchanged place is accepted before anything else, even for a visitor. The tests on the unit
// come next and those on the target last, so a unit that may not move gets its own hint wherever
// it is put.
bool Zoo::can_move_unit(const Unit& unit, std::uint8_t direction, int x, int y) const {
  if (direction == unit.direction() && x == unit.tile_x && y == unit.tile_z) return true;
  if (is_visitor(unit)) return refuse(HINT_MOVE_VISITOR);
  const UnitAnimal* a = const_cast<Unit&>(unit).as_animal();
  if (a && a->baby_rider != UnitAnimal::RIDER_NONE) {
    if (riding_linked(*a) || (a->baby_rider == UnitAnimal::RIDER_KOALA && koala_busy(*a))) return refuse(HINT_MOVE_YOUNG);
  }
  if (!can_remove_unit(unit, true)) return false;
  // NO_PLACE with both coordinates negative means no target on the map, so there are no cells to
  // test.
  if ((direction & Unit::NO_PLACE) && x < 0 && y < 0) return true;
  // The far corner is inclusive: size 2 at x = 10 gives x2 = 11.
  const int x2 = x + unit.size - 1, y2 = y + unit.size - 1;
  if (a) return can_place_unit(unit.type, a->is_adult ? 'A' : 'B', x, y, x2, y2, false, &unit);
  return area_is_free(unit.type, x, y, x2, y2, &unit);
}

// Makes none of the checks of can_move_unit. A unit already in place and inside no item only has
// its scene part removed, without a fade.
void Zoo::move_unit(Unit& unit, std::uint8_t direction, int x, int y, bool fade) {
  if (direction == unit.direction() && x == unit.tile_x && y == unit.tile_z && unit.inside_item == 0) {
    unit.remove_from_scene(false);
    return;
  }
  // Both areas are read before set_position changes the tile. 0 stands for no area or a place off
  // the map.
  const std::uint16_t from = in_map(unit.tile_x, unit.tile_z) ? cell(unit.tile_x, unit.tile_z)->area_id() : 0;
  const std::uint16_t to = in_map(x, y) ? cell(x, y)->area_id() : 0;
  unit.cancel_all(2);  // moved at once: no blend
  unit.history_count = 0;
  unit.remove_from_scene(fade);
  UnitAnimal* a = unit.as_animal();
  // Within one area the cage's list stays as it is; otherwise the animal leaves the old cage
  // before it enters the new one.
  if (a && from != to) {
    if (Cage* cage = from ? cage_array.get(from) : nullptr) cage->remove_animal(unit.id);
    if (Cage* cage = to ? cage_array.get(to) : nullptr) cage->add_animal(unit.id);
  }
  unit.set_position(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  unit.set_direction(direction);
  // Every animal of the zoo is flagged, not just those of the two cages.
  if (a)
    for (std::int32_t n = 1; n <= animal_count(); ++n)
      if (UnitAnimal* other = animal(n)) other->add_flags(0xFF);
  if (Firm* f = firm()) f->mark_happiness_dirty();
  // The young follows to the same cell and direction through a full move of its own, so its cage
  // lists are updated too.
  if (a && carries_young(*a))
    if (Unit* baby = unit_array.get(a->riding_baby_id)) move_unit(*baby, direction, x, y, fade);
}
