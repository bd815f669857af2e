// The bear eats its way: it picks food up in its cage, carries it in its
// mouth to a free spot near by and eats it there; or it fishes at a fishing
// spot of its area and carries the catch away to eat it.
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/bear_task.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/data/species_res.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/units/task_type.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

using namespace species_step;
using needs_step::PointCandidate;

namespace {

constexpr const char* EAT_POINT = "USE_ANIMAL_EAT";
constexpr std::int32_t HUNGER_PER_BITE = 10;
constexpr std::int16_t EAT_SPOT_TRIES = 20, EAT_SPOT_REACH = 10, CATCH_SPOT_REACH = 20;

// Drawn by weight from the last candidate back; when every weight is 0 the
// food is equally welcome and one is drawn evenly.
const PointCandidate& draw_food(const std::vector<PointCandidate>& candidates) {
  std::int32_t total = 0;
  for (const PointCandidate& c : candidates) total += c.weight;
  if (total <= 0)
    return candidates[static_cast<std::size_t>(util.random_range(1, static_cast<std::int32_t>(candidates.size())) - 1)];
  std::int32_t r = util.random_range(1, total);
  for (std::size_t i = candidates.size(); i-- > 0;) {
    r -= candidates[i].weight;
    if (r <= 0) return candidates[i];
  }
  return candidates.front();
}

// A free dry tile near by, chosen at random; the bear eats where it is
// when there is none, and when its walk there is blocked: the portion is
// already in its mouth, and a walk that failed ended the meal with the bear
// no fuller (grizzlies in crowded exhibits starved beside their food so).
void walk_off_to_eat(UnitBear& bear, std::int16_t tries, std::int16_t reach) {
  TileSearch spot;
  spot.from_unit(bear);
  spot.tries = tries;
  spot.radius = reach;
  spot.water = 1;
  spot.exclusive = 1;
  std::int16_t x = 0, z = 0;
  if (bear.find_free_tile(x, z, &spot)) order(bear, "UNIT_ORDER_MOVE", x, z);
  else bear.step_done(1);
}

void eat(UnitBear& bear) {
  order(bear, "ORDER_BEAR_EAT", 0, 0, 0, static_cast<std::int16_t>(static_cast<std::int32_t>(bear.hungry_level) / HUNGER_PER_BITE));
}

// "UNIT_TASK_BEAR_EAT", 200-204.
class EatTask : public BearTask {
 public:
  EatTask() : BearTask("UNIT_TASK_BEAR_EAT", 200, 204, true) {}

 protected:
  void on_update(UnitBear& bear) override {
    switch (bear.task.step) {
      case 201: pick_up_food(bear); break;
      case 202: walk_off_to_eat(bear, EAT_SPOT_TRIES, EAT_SPOT_REACH); break;
      case 203: eat(bear); break;
      default: break;
    }
  }
  void on_step_done(UnitBear& bear, std::int16_t result) override {
    if (result && bear.task.step == 201) bear.carrying_food = 1;
    if (!result && bear.task.step == 202) result = 1;
    if (result && bear.task.step == 203) {
      bear.carrying_food = 0;
      bear.hungry_level = 0.0f;
      bear.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
    }
    BearTask::on_step_done(bear, result);
  }
  // What it carried is dropped, so its mouth is empty again.
  void on_end(UnitBear& bear) override {
    bear_step::let_go(bear);
    bear.carrying_food = 0;
  }

 private:
  static void pick_up_food(UnitBear& bear) {
    const Subspecies* s = bear.subspecies_record();
    // Every listed food counts, a weight of 0 too; the pick-up walks there.
    const std::vector<PointCandidate> candidates =
        s ? needs_step::food_candidates(bear, *s, EAT_POINT, 0, true) : std::vector<PointCandidate>{};
    if (candidates.empty()) {
      bear.step_done(0);
      return;
    }
    const PointCandidate* nearest = needs_step::nearest_when_starving(bear, candidates, true);
    const PointCandidate& pick = nearest ? *nearest : draw_food(candidates);
    needs_step::reserve(bear, pick);
    order(bear, "ORDER_BEAR_PICK_UP_FOOD", pick.item->x1, pick.item->z1, pick.item->item_id);
  }
};

// "UNIT_TASK_BEAR_FISHING", 209-214: to a fishing spot of its area, fish,
// walk off and eat the catch.
class FishingTask : public BearTask {
 public:
  FishingTask() : BearTask("UNIT_TASK_BEAR_FISHING", 209, 214, true) {}

 protected:
  void on_update(UnitBear& bear) override {
    switch (bear.task.step) {
      case 210: go_to_fishing_spot(bear); break;
      case 211: order(bear, "ORDER_BEAR_FISHING"); break;
      case 212: walk_off_to_eat(bear, 0, CATCH_SPOT_REACH); break;
      case 213: eat(bear); break;
      default: break;
    }
  }
  void on_end(UnitBear& bear) override { bear_step::let_go(bear); }

 private:
  static void go_to_fishing_spot(UnitBear& bear) {
    Zoo* zoo = bear.zoo();
    if (!zoo) {
      bear.step_done(0);
      return;
    }
    std::int32_t x1 = 0, z1 = 0, x2 = zoo->width - 1, z2 = zoo->height - 1;
    if (Cage* cage = bear.cage()) x1 = cage->x1, z1 = cage->y1, x2 = cage->x2, z2 = cage->y2;
    const std::int32_t area = animal_task::area_at(bear, bear.tile_x, bear.tile_z);
    std::vector<Item*> items, spots;
    zoo->items_in_area(items, x1, z1, x2, z2, false);
    for (Item* item : items)
      if (item && item->type_codes().kind == ITEM_KIND_FISHING_SPOT &&
          animal_task::area_at(bear, item->x1, item->z1) == area)
        spots.push_back(item);
    if (spots.empty()) {
      bear.step_done(0);
      return;
    }
    const Item& spot = *spots[static_cast<std::size_t>(util.random_range(1, static_cast<std::int32_t>(spots.size())) - 1)];
    order(bear, "UNIT_ORDER_MOVE", spot.x1, spot.z1);
  }
};

}  // namespace

void register_bear_food_tasks() {
  task_types.replace(UNIT_TASK_BEAR_EAT, std::make_unique<EatTask>());
  task_types.replace(UNIT_TASK_BEAR_FISHING, std::make_unique<FishingTask>());
}
