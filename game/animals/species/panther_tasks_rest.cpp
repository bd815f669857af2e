// The panther at rest: sleeping on a tree (on the ground when no tree of
// the zoo has room), stretching and lying idle.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/panther_task.h"
#include "game/animals/species/species_machine.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/objects/item.h"
#include "game/units/task_type.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

constexpr std::int16_t ITEM_CLASS_TREE = 3;

// Stretching and lying about: the shared one-order task; every lie has a
// new length of 5 to 10.
using PantherOneOrderTask = species_step::OneOrderTask<UnitPanther, &Unit::as_panther>;

// Every tree of the zoo's main list, from the last to the first: a panther
// climbs any tree, not only its cage's.
std::vector<Item*> zoo_trees(UnitPanther& p) {
  std::vector<Item*> trees = species_step::main_list_items(p, ITEM_CLASS_TREE, -1, species_step::ItemPlace::ANYWHERE);
  std::reverse(trees.begin(), trees.end());
  return trees;
}

// 257, steps 841-843: a free sleeping place on a tree; without one it sleeps
// on the ground as a sub-task, and this task moves on whatever that gave.
class SleepOnTree : public PantherTask {
 public:
  SleepOnTree() : PantherTask("UNIT_TASK_PANTHER_SLEEP_ON_TREE", 841, 843) {}
  void on_update(UnitPanther& p) override {
    if (p.task.step != 842) return;
    if (Item* tree = reserve_random_item(p, zoo_trees(p), "USE_TREE_SLEEP"))
      order(p, "UNIT_ORDER_SLEEP_ON_TREE", tree->x1, tree->z1, tree->item_id);
    else
      animal_task::guarded_sub_task(p, UNIT_TASK_ANIMAL_SLEEP, 0);
  }
  void on_end(UnitPanther& p) override { p.release_use_points(); }
};

}  // namespace

void register_panther_rest_tasks() {
  task_types.replace(UNIT_TASK_PANTHER_SLEEP_ON_TREE, std::make_unique<SleepOnTree>());
  task_types.replace(UNIT_TASK_PANTHER_STRETCH_BODY,
                     std::make_unique<PantherOneOrderTask>("UNIT_TASK_PANTHER_STRETCH_BODY", 852, "ORDER_STRETCH_BODY", no_loops));
  task_types.replace(UNIT_TASK_PANTHER_IDLE_LIE,
                     std::make_unique<PantherOneOrderTask>("UNIT_TASK_PANTHER_IDLE_LIE", 855, "ORDER_PANTHER_IDLE_LIE", random_loops<5, 10>));
}
