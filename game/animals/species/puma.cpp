// The puma: its snow reaction, stretching and idle lying, and the toys of
// its cage. The cat rock's and the scratching post's places are the ones
// every cat that uses them shares, so a leopard or a panther on one keeps
// the puma off it.
#include <algorithm>
#include <memory>
#include <vector>

#include "game/animals/species/cage_toy_task.h"
#include "game/animals/species/species_machine.h"
#include "game/animals/species/unit_puma.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/units/task_type.h"

using namespace species_step;

std::int32_t UnitPuma::handle_event(std::int32_t code, std::va_list args) {
  if (code != GO_EVENT_START_SNOW) return UnitAnimal::handle_event(code, args);
  return start_if_allowed(*this, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, SHELTER_WHILE_RAIN_OR_SNOW);
}

namespace {

using PumaOneOrderTask = OneOrderTask<UnitPuma, &Unit::as_puma>;

constexpr std::int16_t KIND_CAT_ROCK = 87, KIND_ARTIFICIAL_ANIMAL = 134, KIND_SCRATCHING_POST = 140;

// clang-format off
constexpr CageToy TOYS[] = {
    {"UNIT_TASK_PUMA_LIE_ON_CAT_ROCK", 936, 936, KIND_CAT_ROCK, "USE_CATROCK_LEOPARD", "UNIT_ORDER_PUMA_LIE_ON_CAT_ROCK", true},
    {"UNIT_TASK_PUMA_PLAY_WITH_SCRATCHING_POST", 937, 939, KIND_SCRATCHING_POST, "USE_SCRATCHP_LEOPARD", "ORDER_PUMA_PLAY_SCRAT_PO", true},
    {"UNIT_TASK_PUMA_PLAY_WITH_ARTIFICIAL_ANIMAL", 940, 942, KIND_ARTIFICIAL_ANIMAL, "USE_ARTIFIAN_PUMA", "ORDER_PUMA_PLAY_AI_ANIMAL", true},
};
// clang-format on

}  // namespace

void register_puma_tasks() {
  task_types.replace(
      UNIT_TASK_PUMA_STRETCH_BODY,
      std::make_unique<PumaOneOrderTask>("UNIT_TASK_PUMA_STRETCH_BODY", 922, "ORDER_STRETCH_BODY", no_loops));
  // Every lie has a new length of 5 to 10.
  task_types.replace(UNIT_TASK_PUMA_IDLE_LIE,
                     std::make_unique<PumaOneOrderTask>("UNIT_TASK_PUMA_IDLE_LIE", 925, "ORDER_PUMA_IDLE_LIE",
                                                        random_loops<5, 10>));
  register_cage_toy_tasks<UnitPuma, &Unit::as_puma>(UNIT_TASK_PUMA_LIE_ON_CAT_ROCK, TOYS);
  register_puma_pair_tasks();
}
