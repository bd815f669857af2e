// The bear's class: its saved block, its animation condition and its
// answers to the weather; the steps its tasks share.
#include <algorithm>
#include <cstdarg>

#include "engine/core/util.h"
#include "game/animals/species/bear_task.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/objects/game_object.h"
#include "game/zoo/zoo.h"

namespace {
constexpr std::int16_t COND_PBEAR_LIE = 9, COND_CARRYING_FOOD_WITH_MOUTH = 16;
constexpr std::int16_t ICE = 7, PACK_ICE = 14, BEAR_GROUND = 1;
// Lightning: draws above this leave the bear unmoved (30 of 101).
constexpr std::int32_t LIGHTNING_CALM_ABOVE = 70;
}  // namespace

void UnitBear::write_own_block(std::uint8_t* out) const { out[0] = carrying_food; }

// Takes just the two values 0 and 1; a larger byte is refused before the assignment, so a failed
// read leaves the field as it was.
bool UnitBear::read_own_block(const std::uint8_t* in) {
  if (in[0] > 1) return false;
  carrying_food = in[0];
  return true;
}

// The mouth is tested first and wins over the lying pose. The drinking step is named separately
// because the stealing task never sets carrying_food.
std::int16_t UnitBear::animation_condition() {
  if (carrying_food || (task.code == UNIT_TASK_POLAR_BEAR_STEAL_COKA_COLA && task.step == STEP_PBEAR_DRINK_COLA))
    return COND_CARRYING_FOOD_WITH_MOUTH;
  if (task.code == UNIT_TASK_POLAR_BEAR_LIE_ON_ICE && task.step == STEP_PBEAR_SLIDE) return COND_PBEAR_LIE;
  return UnitAnimal::animation_condition();
}

// Returns 1 if a task was started here and 0 if the bear lets the event pass. Codes other than
// snow and lightning go to Unit with the arguments still unread.
std::int32_t UnitBear::handle_event(std::int32_t code, std::va_list args) {
  if (code == GO_EVENT_START_SNOW) {
    if (!can_start_task(UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER)) return 0;
    start_task(UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, SHELTER_WHILE_RAIN_OR_SNOW);
    return 1;
  }
  if (code != GO_EVENT_LIGHTNING) return Unit::handle_event(code, args);
  if (util.random_range(0, 100) > LIGHTNING_CALM_ABOVE) return 0;
  std::int32_t reaction = UNIT_TASK_ANIMAL_IDLE_ROAR;
  // The second draw is made for the polar bear alone, as the && stops early for the others. If the
  // chosen reaction can't start, the other one is not tried.
  if (subspecies() == POLAR_BEAR && util.random_range(0, 1) == 0) reaction = UNIT_TASK_BEAR_PACE_BACK_N_FORTH_SWING_HEAD;
  if (!can_start_task(reaction)) return 0;
  start_task(reaction, 0);
  return 1;
}

namespace bear_step {

bool is_ice(std::int16_t terrain_class) { return terrain_class == ICE || terrain_class == PACK_ICE; }

bool diggable(std::int16_t subspecies, std::int16_t terrain_class, bool any_other) {
  if (subspecies == 2 || subspecies == 3) return terrain_class == BEAR_GROUND;
  if (subspecies == UnitBear::POLAR_BEAR) return is_ice(terrain_class);
  return any_other;
}

// A tile has corners at x and x + 1, hence the + 1 on the far side: the single tile 5..5 tests
// corners 5 and 6 on each axis, four in all. Corners off the map are clipped away, so a rectangle
// wholly outside it counts as ice.
bool ice_between(UnitBear& bear, std::int32_t x1, std::int32_t z1, std::int32_t x2, std::int32_t z2) {
  Zoo* zoo = bear.zoo();
  if (!zoo) return false;
  for (std::int32_t z = std::max(z1, 0); z <= std::min<std::int32_t>(z2 + 1, zoo->height); ++z)
    for (std::int32_t x = std::max(x1, 0); x <= std::min<std::int32_t>(x2 + 1, zoo->width); ++x)
      if (!is_ice(species_step::corner_terrain_class(bear, x, z))) return false;
  return true;
}

void order_with_argument(UnitBear& bear, const char* name) {
  species_step::order(bear, name, 0, 0, 0, static_cast<std::int16_t>(bear.task.argument));
}

// Shared end of the eating, fishing and stealing tasks. It leaves carrying_food alone, so EatTask
// clears that itself.
void let_go(UnitBear& bear) {
  bear.release_use_points();
  bear.drop_carried_items(false);
}

}  // namespace bear_step

void register_bear_tasks() {
  register_bear_act_tasks();
  register_bear_item_tasks();
  register_bear_pair_tasks();
  register_bear_food_tasks();
  register_bear_ice_tasks();
}
