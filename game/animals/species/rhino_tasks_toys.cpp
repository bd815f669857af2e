// The rhino's toys: the artificial prey, the barrel and the boomer ball of
// its cage, each with a place of the rhino's own.
#include <algorithm>
#include <memory>
#include <vector>

#include "game/animals/species/rhino_task.h"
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
void play_with_toy(UnitRhino& r, const Toy& toy) {
  const std::int16_t count = toy.argument_as_count ? static_cast<std::int16_t>(r.task.argument) : 0;
  use_random_cage_toy(r, toy.kind, toy.use_point, toy.order, count);
}

// The one-step ball finishes with the order's result; the three-step toys
// end with success even when no toy was found.
class ToyTask : public RhinoTask {
 public:
  explicit ToyTask(const Toy& toy) : RhinoTask(toy.task, toy.first, toy.last), toy_(toy) {}
  void on_update(UnitRhino& r) override {
    if (r.task.step == (one_step() ? first() : first() + 1)) play_with_toy(r, toy_);
  }
  void on_step_done(UnitRhino& r, std::int16_t result) override {
    if (one_step()) r.finish_task(result ? 1 : 0);
    else RhinoTask::on_step_done(r, result);
  }
  void on_end(UnitRhino& r) override { r.release_use_points(); }

 private:
  bool one_step() const { return first() == last(); }
  Toy toy_;
};

// clang-format off
constexpr Toy TOYS[] = {
    {"UNIT_TASK_RHINO_PLAY_WITH_ARTIFICIAL_ANIMAL", 987, 989, 134, "USE_ARTIFIAN_RHINO", "ORDER_RHINO_PLAY_AI_ANIMAL", true},
    {"UNIT_TASK_RHINO_PLAY_WITH_BARREL", 991, 993, 135, "USE_BARREL_RHINO", "ORDER_RHINO_PLAY_WITH_BARREL", true},
    {"UNIT_TASK_RHINO_PLAY_BOOMER_BALL", 990, 990, 86, "USE_BOOMBALL_RHINO", "ORDER_RHINO_PLAY_BOOMER_BALL", false},
};
// clang-format on

}  // namespace

void register_rhino_toy_tasks() {
  std::int32_t code = UNIT_TASK_RHINO_PLAY_WITH_ARTIFICIAL_ANIMAL;
  for (const Toy& toy : TOYS) task_types.replace(code++, std::make_unique<ToyTask>(toy));
}
