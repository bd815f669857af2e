// "UNIT_TASK_ZKEEPER_PICK_UP_C": the keeper picks up the droppings nearest
// to it, those in its own enclosure first.
#include <cstdlib>
#include <memory>

#include "engine/core/util.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/people/manager_task_parts.h"
#include "game/people/zoo_keeper_task_parts.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

using namespace keeper_tasks;

constexpr std::int16_t KIND_DROPPINGS = 62, KIND_TOOL = 81;
constexpr std::int32_t SAME_ENCLOSURE_SCORE = 100;

std::int16_t area_at(const Zoo& map, int x, int z) { return map.in_map(x, z) ? map.cell(x, z)->area_id() : 0; }

// Another keeper of the zoo already on its way to these droppings.
UnitZooKeeper* keeper_on_item(UnitZooKeeper& keeper, std::int32_t item_id) {
  Zoo* map = keeper.zoo();
  for (std::int32_t n = 1; map && n <= map->staff_count(); ++n) {
    UnitStaff* staff = map->staff(n);
    UnitZooKeeper* other = staff ? staff->as_zoo_keeper() : nullptr;
    if (other && other != &keeper && other->task.code == UNIT_TASK_ZKEEPER_PICK_UP_C &&
        other->task.argument == item_id)
      return other;
  }
  return nullptr;
}

// The droppings to pick up: its own enclosure's first, then the nearest.
Item* choose_droppings(UnitZooKeeper& keeper) {
  Zoo* map = keeper.zoo();
  if (!map) return nullptr;
  const std::int16_t own = area_at(*map, keeper.tile_x, keeper.tile_z);
  const bool ordered = keeper.player_ordered != 0;
  Item* best = nullptr;
  std::int32_t best_score = 0;
  for (const bool list : {true, false}) {
    for (std::int32_t n = 1; n <= map->item_count(list); ++n) {
      Item* item = map->item(n, list);
      if (!item || item->type_codes().kind != KIND_DROPPINGS) continue;
      const std::int16_t area = area_at(*map, item->x1, item->z1);
      if (!ordered && !works_in(keeper, map->cage_array.get(area))) continue;
      if (!ordered && keeper_on_item(keeper, item->item_id)) continue;
      const std::int32_t score = (area == own ? SAME_ENCLOSURE_SCORE : 0) - std::abs(item->x1 - keeper.tile_x) -
                                 std::abs(item->z1 - keeper.tile_z);
      if (!best || score > best_score) best = item, best_score = score;
    }
  }
  return best;
}

class PickUpTask : public KeeperTask {
 public:
  PickUpTask() : KeeperTask("UNIT_TASK_ZKEEPER_PICK_UP_C") {}
  void begin(Unit& unit) override { first_step(unit, STEP_PICK_UP_START); }
  void update(Unit& unit) override {
    UnitZooKeeper& keeper = *unit.as_zoo_keeper();
    switch (unit.task.step) {
      case STEP_PICK_UP_START: unit.step_done(1); break;
      case STEP_PICK_UP_CHOOSE: choose(keeper); break;
      case STEP_PICK_UP_DO:
        if (!pick_up(keeper)) unit.step_done(0);
        break;
      case STEP_PICK_UP_DONE: unit.finish_task(1); break;
      default: break;
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    switch (step) {
      case STEP_PICK_UP_START: step = STEP_PICK_UP_CHOOSE; break;
      // Droppings it could not reach are no job done: counted as one, the
      // main task began again at once, and a keeper in a small exhibit with
      // droppings beyond its animals never idled, never stepped aside, and
      // boxed the animals away from their food for hours.
      case STEP_PICK_UP_CHOOSE:
        if (result != 0) step = STEP_PICK_UP_DO;
        else unit.finish_task(0);
        break;
      case STEP_PICK_UP_DO:
        unit.drop_carried_items_of_kind(KIND_TOOL, false);
        step = STEP_PICK_UP_DONE;
        break;
      default: break;
    }
  }
  void end(Unit& unit) override { end_job(*unit.as_zoo_keeper()); }

 private:
  static void choose(UnitZooKeeper& keeper) {
    Item* item = choose_droppings(keeper);
    if (!item) {
      keeper.finish_task(0);
      return;
    }
    // The argument names the droppings, so other keepers leave them.
    keeper.task.argument = item->item_id;
    UnitZooKeeper* other = keeper_on_item(keeper, item->item_id);
    if (!manager_tasks::walk_beside(keeper, item->x1, item->z1, item->x2, item->z2, manager_tasks::BESIDE_ANYWHERE)) {
      keeper.step_done(0);
      return;
    }
    if (other) other->cancel_all();
  }
  static bool pick_up(UnitZooKeeper& keeper) {
    Item* item = manager_tasks::existing_item(keeper.task.argument);
    if (!item || item->zoo_id != keeper.zoo_index ||
        !manager_tasks::faces_rectangle(keeper, item->x1, item->z1, item->x2, item->z2))
      return false;
    if (const ItemType* tool = item_res.random_of_kind(KIND_TOOL))
      keeper.carry_new_item(tool->id, 2, false, Vector{}, Vector{});
    const WorkerSettings& w = unit_constants.worker;
    const auto loops = static_cast<std::int16_t>(
        Util::round(w.zkcminlc + (w.zkcmaxlc - w.zkcminlc) * (100.0 - keeper.care) / 100.0));
    return keeper.issue_order("UNIT_ORDER_PICK_UP_C", 0, 0, item->item_id, 0, -1, 0, loops) != 0;
  }
};

}  // namespace

void register_zoo_keeper_pick_up_task() {
  task_types.replace(UNIT_TASK_ZKEEPER_PICK_UP_C, std::make_unique<PickUpTask>());
}
