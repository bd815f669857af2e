// The koala's class: its conditions on trees and on its mother's back, its
// height up a tree, its task choice while it carries or rides, the values
// its task rules read and its saved block.
#include "engine/core/byte_order.h"
#include "engine/core/util.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/data/animation_names.h"
#include "game/data/species_res.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_hooks.h"

using namespace byte_order;

namespace {

// Task-rule variables of the koala (their 1-based places in the table).
constexpr std::uint16_t KOALA_IS_ON_TREE = 69, KOALA_IS_WAITING_FOR_BABY = 70, KOALA_IS_RIDING_ADULT = 74,
                        KOALA_IS_CARRYING_BABY = 75, KOALA_BABY_COND_ID = 76, KOALA_MOTHER_IS_ON_TREE = 77;

// Offsets in the saved block. Its 20 bytes hold the two tree flags in one
// byte: bit 0 on the tree, bit 1 waiting for the young.
constexpr int AT_TREE = 0, AT_SAVED_TREE = 2, AT_TREE_FLAGS = 4, AT_LOADING_MOTHER = 5, AT_CLIMB_DOWN_X = 7,
              AT_CLIMB_DOWN_Z = 9, AT_CLIMB_DOWN_FACING = 11, AT_LINKS = 12;
static_assert(AT_LINKS + UnitRidingAnimal::RIDING_BLOCK_SIZE == UnitKoala::KOALA_BLOCK_SIZE);

struct TreeConditions {
  int on_tree = condition_code("COND_KOALA_ON_TREE");
  int on_tree_sick = condition_code("COND_KOALA_ON_TREE_SICK");
};

const TreeConditions& tree_conditions() {
  static const TreeConditions c;
  return c;
}

float flag(bool b) { return b ? 1.0f : 0.0f; }

// The task the adult is busy with last: the top of its suspended stack, or
// its current task.
std::int32_t latest_task(const Unit& unit) {
  if (unit.suspended_count > 0 && unit.suspended_count <= Unit::MAX_SUSPENDED)
    return unit.suspended[unit.suspended_count - 1].code;
  return unit.task.code;
}

}  // namespace

namespace koala_step {

UnitKoala* koala_of(Unit* unit) { return unit ? unit->as_koala() : nullptr; }

void walk_around_chance(UnitKoala& koala) {
  if (!animal_task::walk_chance()) {
    koala.step_done(0);
    return;
  }
  animal_task::sub_task(koala, UNIT_TASK_ANIMAL_WALK_AROUND, 0);
}

}  // namespace koala_step

bool UnitKoala::is_sick() const {
  return health == HEALTH_SICK || health == HEALTH_VERY_SICK || injured_level > unit_constants.animal.condsick;
}

std::int16_t UnitKoala::animation_condition() {
  if (riding_adult() || !on_tree) return UnitRidingAnimal::animation_condition();
  const TreeConditions& c = tree_conditions();
  return static_cast<std::int16_t>(is_sick() ? c.on_tree_sick : c.on_tree);
}

void UnitKoala::release() {
  release_use_points();
  UnitAnimal::release();
}

Item* UnitKoala::tree() {
  if (tree_id <= 0 || item_array.is_free(tree_id)) return nullptr;
  return item_array.get(tree_id);
}

void UnitKoala::recalc_z() {
  Item* item = on_tree ? tree() : nullptr;
  if (!item) {
    Unit::recalc_z();
    return;
  }
  item->update_footprint();
  previous_y = y;
  y = item->height;
}

void UnitKoala::select_task() {
  follow_mother();
  if ((task_choice_frozen & 1) || task.code != 0 || waiting_for_baby) return;
  const Subspecies* kind = subspecies_record();
  if (is_baby() && kind && age_in_years() >= kind->adult_age && can_start_task(UNIT_TASK_ANIMAL_GROW_UP)) {
    if (UnitAnimal* mother = riding_adult()) {
      const std::int32_t busy = latest_task(*mother);
      if (busy == UNIT_TASK_ANIMAL_BEING_CURED || busy == UNIT_TASK_ANIMAL_BEING_TRANQUILIZED) return;
      UnitKoala* koala_mother = mother->as_koala();
      if (koala_mother && !koala_mother->on_tree) {
        is_on_free_tile();
        unlink_from_mother(*this);
      }
    }
    start_task(UNIT_TASK_ANIMAL_GROW_UP, 0);
    return;
  }
  if (!riding_adult()) choose_task();
}

void UnitKoala::follow_mother() {
  UnitAnimal* mother = riding_adult();
  if (mother && (tile_x != mother->tile_x || tile_z != mother->tile_z)) set_tile(mother->tile_x, mother->tile_z);
}

// A diagonal facing takes the main direction below it. Left unchanged, the
// place was another tree's or, never set, the map's corner (0, 0): koalas
// climbed down or left their tree to mate out there, outside every exhibit,
// and starved.
void UnitKoala::set_climb_down_place() { set_climb_down_place(direction()); }

void UnitKoala::set_climb_down_place(std::uint8_t facing) {
  const std::uint8_t d = static_cast<std::uint8_t>(facing / 2 * 2);
  static constexpr std::int16_t DX[] = {0, -1, 0, 1}, DZ[] = {1, 0, -1, 0};
  climb_down_x = static_cast<std::int16_t>(tile_x + DX[d / 2]);
  climb_down_z = static_cast<std::int16_t>(tile_z + DZ[d / 2]);
  climb_down_facing = static_cast<std::uint8_t>((d + 4) % 8);
}

// Left to the one side, a koala whose place was taken (by a trough, a
// keeper, a cage mate) waited up its tree for hours, and a mating male on
// the female's tree tried for ever.
bool UnitKoala::find_climb_down_place() {
  set_climb_down_place();
  const std::int16_t faced_x = climb_down_x, faced_z = climb_down_z;
  const std::uint8_t faced_facing = climb_down_facing;
  const std::int32_t own_area = animal_task::area_at(*this, tile_x, tile_z);
  const std::uint8_t d = direction();
  for (std::uint8_t turn = 0; turn < 8; turn += 2) {
    set_climb_down_place(static_cast<std::uint8_t>((d + turn) % 8));
    if (animal_task::area_at(*this, climb_down_x, climb_down_z) == own_area &&
        can_move_to_tile(climb_down_x, climb_down_z))
      return true;
  }
  climb_down_x = faced_x;
  climb_down_z = faced_z;
  climb_down_facing = faced_facing;
  return false;
}

void UnitKoala::load_baby(UnitKoala& baby) {
  riding_baby_id = baby.id;
  baby.riding_adult_id = id;
  baby.unmark_occupancy();
  // On her tile from now on (her moves take it along): kept on the tile it
  // climbed from, it was too far from her for the suckling response.
  baby.set_tile(tile_x, tile_z);
  baby.attach_to_owner(this, BACK_BONE, Vector{}, Vector{});
  baby.remove_from_scene(false);
  baby.flags |= FLAG_SHOW_AT_ONCE;
}

void UnitKoala::carry_baby(UnitKoala& baby) {
  const std::uint32_t now = unit_hooks().game_clock();
  carry_start_clock = now;
  baby.carry_start_clock = now;
  baby.tree_id = tree_id;
  baby.x = x;
  baby.z = z;
  baby.y = y;
  baby.facing = facing;
  load_baby(baby);
}

std::int16_t UnitKoala::counted_tree_id() {
  UnitKoala* mother = koala_step::koala_of(riding_adult());
  return mother ? mother->tree_id : tree_id;
}

void UnitKoala::unlink_from_mother(UnitKoala& baby) {
  baby.attach_to_owner(nullptr, 0, Vector{}, Vector{});
  baby.remove_from_scene(false);
  baby.flags |= FLAG_SHOW_AT_ONCE;
  if (UnitAnimal* mother = baby.riding_adult()) mother->riding_baby_id = 0;
  baby.riding_adult_id = 0;
}

float UnitKoala::species_value(std::uint16_t code) {
  switch (code) {
    case KOALA_IS_ON_TREE: return flag(sits_on_tree());
    case KOALA_IS_WAITING_FOR_BABY: return waiting_for_baby;
    case KOALA_IS_RIDING_ADULT: return flag(riding_adult() != nullptr);
    case KOALA_IS_CARRYING_BABY: return flag(riding_baby() != nullptr);
    case KOALA_BABY_COND_ID: {
      UnitAnimal* baby = riding_baby();
      return baby ? baby->animation_condition() : 0.0f;
    }
    case KOALA_MOTHER_IS_ON_TREE: {
      UnitKoala* mother = koala_step::koala_of(riding_adult());
      return flag(mother && mother->sits_on_tree());
    }
    default: return 0.0f;
  }
}

void UnitKoala::write_own_block(std::uint8_t* out) const {
  put_i16(out + AT_TREE, tree_id);
  put_i16(out + AT_SAVED_TREE, saved_tree_id);
  out[AT_TREE_FLAGS] = static_cast<std::uint8_t>((on_tree & 1) | ((waiting_for_baby & 1) << 1));
  put_i16(out + AT_LOADING_MOTHER, loading_mother_id);
  put_i16(out + AT_CLIMB_DOWN_X, climb_down_x);
  put_i16(out + AT_CLIMB_DOWN_Z, climb_down_z);
  out[AT_CLIMB_DOWN_FACING] = climb_down_facing;
  write_riding_block(out + AT_LINKS);
}

bool UnitKoala::read_own_block(const std::uint8_t* in) {
  // Ids name no negative slot, the flags are 0 or 1 and a facing is one of eight.
  if (get_i16(in + AT_TREE) < 0 || get_i16(in + AT_SAVED_TREE) < 0 || in[AT_TREE_FLAGS] > 3 ||
      get_i16(in + AT_LOADING_MOTHER) < 0 || in[AT_CLIMB_DOWN_FACING] > 7)
    return false;
  if (!UnitRidingAnimal::read_own_block(in + AT_LINKS)) return false;
  tree_id = get_i16(in + AT_TREE);
  saved_tree_id = get_i16(in + AT_SAVED_TREE);
  on_tree = in[AT_TREE_FLAGS] & 1;
  waiting_for_baby = (in[AT_TREE_FLAGS] >> 1) & 1;
  loading_mother_id = get_i16(in + AT_LOADING_MOTHER);
  climb_down_x = get_i16(in + AT_CLIMB_DOWN_X);
  climb_down_z = get_i16(in + AT_CLIMB_DOWN_Z);
  climb_down_facing = in[AT_CLIMB_DOWN_FACING];
  return true;
}
