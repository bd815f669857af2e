// "UNIT_TASK_KOALA_CLIMB_UP_TREE" (170) and "UNIT_TASK_KOALA_CLIMB_DOWN_TREE"
// (171): up a tree of its exhibit, and down onto the tile it faces away
// from, or the next free side of its exhibit round from there. The climb
// down tells its caller (the cure) whether it came down.
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_koala.h"
#include "game/objects/item.h"
#include "game/units/task_type.h"

using namespace species_step;

namespace {

// Moves a koala between the ground and a tree with two step-driven tasks: on_update issues the
// order for the current step, and on_step_done turns its result into koala state and the next
// step. The climb up draws a tree, reserves a climbing point and sets tree_id at once, but sets
// on_tree after the order has succeeded. The climb down first looks for a free side, then leaves
// the tree, and keeps its outcome in task.argument until the last step.
constexpr std::int16_t KIND_TREE = 7;
// With no side free the sides are tried this many times more before it gives up.
constexpr std::int8_t CLIMB_DOWN_RETRIES = 3;

using KoalaTask = SpeciesTask<UnitKoala, &Unit::as_koala>;

class ClimbUpTreeTask : public KoalaTask {
 public:
  ClimbUpTreeTask() : KoalaTask("UNIT_TASK_KOALA_CLIMB_UP_TREE", 568, 570) {}

 protected:
  void on_update(UnitKoala& k) override {
    if (k.task.step != 569) return;
    if (!k.cage()) {
      koala_step::walk_around_chance(k);
      return;
    }
    // Null outputs make this a mere test for a usable climbing point; a second call fetches the
    // point and position for the tree that is drawn.
    std::vector<Item*> trees;
    for (Item* item : cage_items_of_kind(k, KIND_TREE))
      if (k.find_use_point(*item, nullptr, nullptr, "USE_KOALA_CLIMB")) trees.push_back(item);
    if (trees.empty()) {
      koala_step::walk_around_chance(k);
      return;
    }
    Item& tree = *trees[static_cast<std::size_t>(util.random_range(1, static_cast<std::int32_t>(trees.size())) - 1)];
    std::int16_t point = 0, position = 0;
    k.find_use_point(tree, &point, &position, "USE_KOALA_CLIMB");
    k.reserve_use_point(tree, point, position);
    order(k, "ORDER_KOALA_CLIMB_UP_TREE", tree.x1, tree.z1, tree.item_id, 0);
    k.tree_id = static_cast<std::int16_t>(tree.item_id);
  }
  void on_step_done(UnitKoala& k, std::int16_t result) override {
    if (k.task.step == 569) {
      k.task.step = 570;
      if (!result) {
        k.release_use_points();
        k.tree_id = 0;
      } else if (k.use_point_count > 0) {
        // A success with no use point held leaves the koala's tree state alone. on_tree must be
        // set before recalc_z, which takes the tree's height only with that flag and a valid
        // tree_id.
        k.unmark_occupancy();
        k.on_tree = 1;
        k.recalc_z();
      }
      return;
    }
    KoalaTask::on_step_done(k, result);
  }
};

class ClimbDownTreeTask : public KoalaTask {
 public:
  ClimbDownTreeTask() : KoalaTask("UNIT_TASK_KOALA_CLIMB_DOWN_TREE", 571, 574) {}

 protected:
  void on_update(UnitKoala& k) override {
    if (k.task.step == 572) {
      k.step_done(k.find_climb_down_place() ? 1 : 0);
    } else if (k.task.step == 573) {
      k.set_position(k.climb_down_x, k.climb_down_z);
      k.set_direction(k.climb_down_facing);
      order(k, "ORDER_KOALA_CLIMB_DOWN_TREE");
      // tree_id is cleared along with the order, while on_tree and the use point are kept until
      // step 573 succeeds.
      k.tree_id = 0;
    }
  }
  void on_step_done(UnitKoala& k, std::int16_t result) override {
    std::int32_t& step = k.task.step;
    if (result) {
      k.task.counter = 0;
      if (step == 574) {
        k.finish_task(static_cast<std::int8_t>(k.task.argument));
        return;
      }
      if (step == 573) {
        k.task.argument = 1;
        k.release_use_points();
        k.on_tree = 0;
      }
      ++step;
    } else if (step == 572) {
      // Starting at 0, the counter reaches 4 over four failures with the step still 572; the fifth
      // failure ends the search with argument 0.
      if (k.task.counter <= CLIMB_DOWN_RETRIES) {
        ++k.task.counter;
        return;
      }
      k.task.counter = 0;
      k.task.argument = 0;
      step = 574;
    } else if (step == 573) {
      k.task.argument = 0;
      step = 574;
    }
  }
};

}  // namespace

void register_koala_climb_tasks() {
  task_types.replace(UNIT_TASK_KOALA_CLIMB_UP_TREE, std::make_unique<ClimbUpTreeTask>());
  task_types.replace(UNIT_TASK_KOALA_CLIMB_DOWN_TREE, std::make_unique<ClimbDownTreeTask>());
}
