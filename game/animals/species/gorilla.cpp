// The gorilla's class: its condition, the troop's leader and the values the
// task rules read.
#include "game/animals/species/unit_gorilla.h"

#include "engine/core/util.h"
#include "game/data/math_expression_task.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/cage.h"

namespace {

constexpr std::int16_t COND_SIT = 26;

// The codes run on from the first one, so their order must match the task variables' numbering.
enum : std::uint16_t {
  RIDING_ADULT = TASK_VAR_GORILLA_RIDING_ADULT,
  CARRYING_BABY,
  CARRYING_TIME,
  DIST_FROM_LEADER,
};

}  // namespace

// Riding on an adult is tested first and so wins over a seat in a train or boat.
std::int16_t UnitGorilla::animation_condition() {
  if (riding_adult()) return UnitRidingAnimal::animation_condition();
  if (aboard_train_station() || aboard_boat_ride()) return COND_SIT;
  return UnitAnimal::animation_condition();
}

// The oldest male of the exhibit that is no baby, or null without an exhibit or such a male. The
// count runs down to 1 and the comparison is strict, so of equal birth dates the highest index
// wins.
UnitGorilla* UnitGorilla::leader() {
  Cage* exhibit = cage();
  if (!exhibit) return nullptr;
  UnitGorilla* oldest = nullptr;
  for (std::int32_t n = exhibit->animal_count(); n >= 1; --n) {
    UnitAnimal* a = exhibit->animal(n);
    UnitGorilla* g = a ? a->as_gorilla() : nullptr;
    if (!g || g->sex() != 'M' || g->is_baby()) continue;
    if (!oldest || g->birth_date < oldest->birth_date) oldest = g;
  }
  return oldest;
}

float UnitGorilla::species_value(std::uint16_t code) {
  switch (code) {
    case RIDING_ADULT: {
      UnitAnimal* adult = riding_adult();
      return adult ? adult->id : 0.0f;
    }
    case CARRYING_BABY: {
      UnitAnimal* baby = riding_baby();
      return baby ? baby->id : 0.0f;
    }
    // Meaningful only while a young is carried: putting it down sets the start to 0.
    case CARRYING_TIME: return static_cast<float>(unit_hooks().game_clock() - carry_start_clock);
    case DIST_FROM_LEADER: {
      UnitGorilla* head = leader();
      // The leader itself and a gorilla without one both read 0, as if already there.
      if (!head || head == this) return 0.0f;
      return static_cast<float>(Util::rect_gap(head->tile_x, head->tile_z, head->tile_x2(), head->tile_z2(), tile_x,
                                               tile_z, tile_x2(), tile_z2()));
    }
    default: return 0.0f;
  }
}

bool gorilla_place_beside(Unit& adult, std::int16_t baby_size, std::int16_t& x, std::int16_t& z,
                          std::uint8_t& facing) {
  return gorilla_place_on_side(adult, adult.direction(), baby_size, x, z, facing);
}

// Sets the young flush against one side, facing two steps on from that side. For an adult on tiles
// 10 to 11 both ways and a young of size 1, side 0 gives (10, 9) facing 2, and side 4 gives (11,
// 12) facing 6. It does not test for room; that is left to the caller.
bool gorilla_place_on_side(const Unit& adult, std::uint8_t side, std::int16_t baby_size, std::int16_t& x,
                           std::int16_t& z, std::uint8_t& facing) {
  const std::int16_t s = baby_size;
  const auto at = [&](int tx, int tz, std::uint8_t face) {
    x = static_cast<std::int16_t>(tx);
    z = static_cast<std::int16_t>(tz);
    facing = face;
    return true;
  };
  switch (side) {
    case 0: return at(adult.tile_x, adult.tile_z - s, 2);
    case 2: return at(adult.tile_x2() + 1, adult.tile_z, 4);
    case 4: return at(adult.tile_x2() - s + 1, adult.tile_z2() + 1, 6);
    case 6: return at(adult.tile_x - s, adult.tile_z2() - s + 1, 0);
    // An odd side has no place, and the outputs stay untouched; hence the adult turns to an even
    // direction first.
    default: return false;
  }
}

void register_gorilla_tasks() {
  register_gorilla_idle_tasks();
  register_gorilla_carry_tasks();
  register_gorilla_pair_tasks();
  register_gorilla_swing_tasks();
  register_gorilla_outside_tasks();
}
