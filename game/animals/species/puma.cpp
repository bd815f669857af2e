// The puma: its snow reaction, stretching and idle lying, and the toys of
// its cage. The cat rock's and the scratching post's places are the ones
// every cat that uses them shares, so a leopard or a panther on one keeps
// the puma off it.
#include <algorithm>
#include <memory>
#include <vector>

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

using PumaTask = SpeciesTask<UnitPuma, &Unit::as_puma>;
using PumaOneOrderTask = OneOrderTask<UnitPuma, &Unit::as_puma>;

constexpr std::int16_t KIND_CAT_ROCK = 87, KIND_ARTIFICIAL_ANIMAL = 134, KIND_SCRATCHING_POST = 140;

struct Toy {
  const char* task;
  std::int32_t first, last;  // one step, or a first and a last around the search
  std::int16_t kind;
  const char* use_point;
  const char* order;
};

// The toys of the kind in the cage, from the last collected to the first,
// each with its top-left cell in the cage and a free place; one at random,
// its place reserved, the order at its top-left cell with the task's
// argument as the count. No cage or no toy: the step fails.
void play_with_toy(UnitPuma& p, const Toy& toy) {
  use_random_cage_toy(p, toy.kind, toy.use_point, toy.order, static_cast<std::int16_t>(p.task.argument));
}

// The one-step cat rock finishes with the order's result, so a failed
// search finishes it with failure; the three-step toys end with success
// even when no toy was found.
class ToyTask : public PumaTask {
 public:
  explicit ToyTask(const Toy& toy) : PumaTask(toy.task, toy.first, toy.last), toy_(toy) {}
  void on_update(UnitPuma& p) override {
    if (p.task.step == (one_step() ? first() : first() + 1)) play_with_toy(p, toy_);
  }
  void on_step_done(UnitPuma& p, std::int16_t result) override {
    if (one_step())
      p.finish_task(result ? 1 : 0);
    else
      PumaTask::on_step_done(p, result);
  }
  void on_end(UnitPuma& p) override { p.release_use_points(); }

 private:
  bool one_step() const { return first() == last(); }
  Toy toy_;
};

// clang-format off
constexpr Toy TOYS[] = {
    {"UNIT_TASK_PUMA_LIE_ON_CAT_ROCK", 936, 936, KIND_CAT_ROCK, "USE_CATROCK_LEOPARD", "UNIT_ORDER_PUMA_LIE_ON_CAT_ROCK"},
    {"UNIT_TASK_PUMA_PLAY_WITH_SCRATCHING_POST", 937, 939, KIND_SCRATCHING_POST, "USE_SCRATCHP_LEOPARD", "ORDER_PUMA_PLAY_SCRAT_PO"},
    {"UNIT_TASK_PUMA_PLAY_WITH_ARTIFICIAL_ANIMAL", 940, 942, KIND_ARTIFICIAL_ANIMAL, "USE_ARTIFIAN_PUMA", "ORDER_PUMA_PLAY_AI_ANIMAL"},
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
  std::int32_t code = UNIT_TASK_PUMA_LIE_ON_CAT_ROCK;
  for (const Toy& toy : TOYS) task_types.replace(code++, std::make_unique<ToyTask>(toy));
  register_puma_pair_tasks();
}
