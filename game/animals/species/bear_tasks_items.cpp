// The bear's toys: clawing and biting trees, playing with branches, with a
// barrel, a scratching post or a polar bear rock in its cage, lying on a
// log. Each picks a free place of its name on one of the items at random.
#include <memory>
#include <vector>

#include "game/animals/species/bear_task.h"
#include "game/objects/item.h"
#include "game/units/task_type.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

constexpr std::int16_t ITEM_CLASS_TREE = 3;
constexpr std::int16_t KIND_BRANCH = 61, KIND_LOG = 66, KIND_BARREL = 135, KIND_POLAR_BEAR_ROCK = 139,
                       KIND_SCRATCHING_POST = 140;

// The zoo's main-list items of a class (-1 any) and a kind (-1 any), wherever they stand.
std::vector<Item*> zoo_items(UnitBear& bear, std::int16_t item_class, std::int16_t kind) {
  std::vector<Item*> found;
  Zoo* zoo = bear.zoo();
  if (!zoo) return found;
  const std::int32_t count = zoo->item_count(true);
  for (std::int32_t n = 1; n <= count; ++n) {
    Item* item = zoo->item(n, true);
    if (!item) continue;
    const ItemTypeCodes codes = item->type_codes();
    if ((item_class < 0 || codes.item_class == item_class) && (kind < 0 || codes.kind == kind)) found.push_back(item);
  }
  return found;
}

// First, the item choice, last.
class ItemTask : public BearTask {
 public:
  using Candidates = std::vector<Item*> (*)(UnitBear&);
  ItemTask(const char* name, std::int32_t code, std::int32_t first, Candidates candidates, const char* use_point,
           const char* order_name)
      : BearTask(name, first, first + 2, code >= UNIT_TASK_BEAR_PLAY_WITH_BARREL),
        candidates_(candidates),
        use_point_(use_point),
        order_(order_name) {}

 protected:
  void on_update(UnitBear& bear) override { use_random_item(bear, candidates_(bear), use_point_, order_); }
  void on_end(UnitBear& bear) override { bear.release_use_points(); }

 private:
  Candidates candidates_;
  const char* use_point_;
  const char* order_;
};

std::vector<Item*> trees(UnitBear& bear) { return zoo_items(bear, ITEM_CLASS_TREE, -1); }
std::vector<Item*> barrels(UnitBear& bear) { return cage_items_of_kind(bear, KIND_BARREL); }
std::vector<Item*> scratching_posts(UnitBear& bear) { return cage_items_of_kind(bear, KIND_SCRATCHING_POST); }
std::vector<Item*> polar_bear_rocks(UnitBear& bear) { return cage_items_of_kind(bear, KIND_POLAR_BEAR_ROCK); }

// "UNIT_TASK_BEAR_PLAY_WITH_BRANCHES", 183-185: any branch of the zoo;
// without one it may walk around instead.
class PlayWithBranchesTask : public BearTask {
 public:
  PlayWithBranchesTask() : BearTask("UNIT_TASK_BEAR_PLAY_WITH_BRANCHES", 183, 185) {}

 protected:
  void on_update(UnitBear& bear) override {
    if (try_random_item(bear, zoo_items(bear, -1, KIND_BRANCH), "USE_BRANCH_BEAR", "ORDER_PLAY_WITH_BRANCHES")) return;
    if (animal_task::walk_chance()) walk_around_fallback(bear);
    else bear.step_done(0);
  }
  void on_end(UnitBear& bear) override { bear.release_use_points(); }
};

// "UNIT_TASK_BEAR_LIE_ON_LOG", 219-222: a log of its cage rectangle (any
// log of the zoo outside a cage), then a walk around.
class LieOnLogTask : public BearTask {
 public:
  LieOnLogTask() : BearTask("UNIT_TASK_BEAR_LIE_ON_LOG", 219, 222, true) {}

 protected:
  void on_update(UnitBear& bear) override {
    if (bear.task.step == 221) walk_around_fallback(bear);
    else use_random_item(bear, logs(bear), "USE_LOG_BEAR", "ORDER_BEAR_LIE_ON_LOG");
  }
  void on_end(UnitBear& bear) override { bear.release_use_points(); }

 private:
  static std::vector<Item*> logs(UnitBear& bear) {
    Zoo* zoo = bear.zoo();
    Cage* cage = bear.cage();
    if (!zoo || !cage) return zoo_items(bear, -1, KIND_LOG);
    std::vector<Item*> area, found;
    zoo->items_in_area(area, cage->x1, cage->y1, cage->x2, cage->y2, true);
    for (Item* item : area)
      if (item && item->type_codes().kind == KIND_LOG) found.push_back(item);
    return found;
  }
};

}  // namespace

void register_bear_item_tasks() {
  struct Toy {
    std::int32_t code;
    const char* name;
    std::int32_t first;
    ItemTask::Candidates candidates;
    const char* use_point;
    const char* order_name;
  };
  for (const Toy& t :
       {Toy{UNIT_TASK_BEAR_CLAW_TREE, "UNIT_TASK_BEAR_CLAW_TREE", 146, trees, "USE_TREE_BEAR2", "ORDER_BEAR_CLAW_TREE"},
        Toy{UNIT_TASK_BEAR_BITE_TREE, "UNIT_TASK_BEAR_BITE_TREE", 149, trees, "USE_TREE_BEAR2", "ORDER_BEAR_BITE_TREE"},
        Toy{UNIT_TASK_BEAR_PLAY_WITH_BARREL, "UNIT_TASK_BEAR_PLAY_WITH_BARREL", 190, barrels, "USE_BARREL_BEAR",
            "ORDER_BEAR_PLAY_WITH_BARREL"},
        Toy{UNIT_TASK_BEAR_PLAY_WITH_SCRATCHING_POST, "UNIT_TASK_BEAR_PLAY_WITH_SCRATCHING_POST", 193,
            scratching_posts, "USE_SCRATCHP_BEAR", "ORDER_BEAR_PLAY_SCRATCHING_POST"},
        Toy{UNIT_TASK_BEAR_PLAY_WITH_POLAR_BEAR_ROCK, "UNIT_TASK_BEAR_PLAY_WITH_POLAR_BEAR_ROCK", 196,
            polar_bear_rocks, "USE_PEARROCK_BEAR", "ORDER_BEAR_PLAY_WITH_PBEAR_ROCK"}})
    task_types.replace(t.code, std::make_unique<ItemTask>(t.name, t.code, t.first, t.candidates, t.use_point,
                                                          t.order_name));
  task_types.replace(UNIT_TASK_BEAR_PLAY_WITH_BRANCHES, std::make_unique<PlayWithBranchesTask>());
  task_types.replace(UNIT_TASK_BEAR_LIE_ON_LOG, std::make_unique<LieOnLogTask>());
}
