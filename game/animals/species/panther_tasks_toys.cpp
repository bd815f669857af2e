// The panther's toys: the cat rock, scratching post, artificial prey and
// boomer ball of its cage. The cat rock's and the post's places are the
// ones every cat that uses them shares.
#include <algorithm>
#include <memory>
#include <vector>

#include "game/animals/species/panther_task.h"
#include "game/objects/item.h"
#include "game/units/task_type.h"

using namespace species_step;

namespace {

struct Toy {
  const char* task;
  std::int32_t first, last;  // one step, or a first and a last around the search
  std::int16_t kind;
  const char* use_point;
  const char* order;
  bool argument_as_count;  // the order's count: the task argument, else 0
};

// The toys of the kind in the cage, from the last collected to the first,
// each standing with its top-left cell in the cage and offering a free
// place; one at random, its place reserved, the order at its top-left cell.
// No cage or no toy: the step fails.
void play_with_toy(UnitPanther& p, const Toy& toy) {
  const std::int16_t count = toy.argument_as_count ? static_cast<std::int16_t>(p.task.argument) : 0;
  use_random_cage_toy(p, toy.kind, toy.use_point, toy.order, count);
}

// The one-step toys finish with the order's result, so a failed search
// finishes them with failure; the three-step toys end with success even
// when no toy was found.
class ToyTask : public PantherTask {
 public:
  explicit ToyTask(const Toy& toy) : PantherTask(toy.task, toy.first, toy.last), toy_(toy) {}
  void on_update(UnitPanther& p) override {
    if (p.task.step == (one_step() ? first() : first() + 1)) play_with_toy(p, toy_);
  }
  void on_step_done(UnitPanther& p, std::int16_t result) override {
    if (one_step()) p.finish_task(result ? 1 : 0);
    else PantherTask::on_step_done(p, result);
  }
  void on_end(UnitPanther& p) override { p.release_use_points(); }

 private:
  bool one_step() const { return first() == last(); }
  Toy toy_;
};

// clang-format off
constexpr Toy TOYS[] = {
    {"UNIT_TASK_PANTHER_LIE_ON_CAT_ROCK", 866, 866, 87, "USE_CATROCK_LEOPARD", "UNIT_ORDER_PANTHER_LIE_ON_CAT_ROCK", true},
    {"UNIT_TASK_PANTHER_PLAY_WITH_SCRATCHING_POST", 867, 869, 140, "USE_SCRATCHP_LEOPARD", "ORDER_PANTHER_PLAY_SCRAT_PO", true},
    {"UNIT_TASK_PANTHER_PLAY_WITH_ARTIFICIAL_ANIMAL", 870, 872, 134, "USE_ARTIFIAN_PANTHER", "ORDER_PANTHER_PLAY_AI_ANIMAL", true},
    {"UNIT_TASK_PANTHER_PLAY_BOOMER_BALL", 873, 873, 86, "USE_BOOMBALL_PANTHER", "ORDER_PANTHER_PLAY_BOOMER_BALL", false},
};
// clang-format on

}  // namespace

void register_panther_toy_tasks() {
  std::int32_t code = UNIT_TASK_PANTHER_LIE_ON_CAT_ROCK;
  for (const Toy& toy : TOYS) task_types.replace(code++, std::make_unique<ToyTask>(toy));
}
