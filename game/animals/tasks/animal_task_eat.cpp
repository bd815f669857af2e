// Eating: the animal looks in its cage for food it likes, first in the food
// containers' slots, then among the loose food, draws one by the food's
// weight in its subspecies' FOOD list, eats a meal there and walks on.
#include <strings.h>

#include <cstdlib>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_food.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/task_settings.h"
#include "game/units/unit_sub_events.h"
#include "game/zoo/zoo.h"

using namespace needs_step;

namespace {

constexpr std::int32_t UNIT_TASK_ANIMAL_WALK_AROUND = 7;
// Leopards of this subspecies fall through to the general eating order.
constexpr std::int16_t LEOPARD_EATING_LIKE_OTHERS = 21;
constexpr std::int32_t HUNGER_DIVISOR = 10;

const char* eat_order_name(UnitAnimal& a) {
  if (a.as_leopard() && a.subspecies() != LEOPARD_EATING_LIKE_OTHERS) return "ORDER_LEOPARD_EAT";
  if (a.as_elephant()) return "ORDER_EAT_ELEPHANT";
  if (a.is_baby() && a.as_penguin()) return "ORDER_EAT_BABY_PENGUIN";
  return "ORDER_EAT";
}

// The weight of the food in the subspecies' FOOD list: its amount byte; 0
// when it is not listed.
std::int32_t food_weight(const Subspecies& s, const Item& food) {
  // The index counts from 1, so entry 1 is food[0]; an index outside the list gives weight 0.
  const int index = s.food_index(food.type);
  return index >= 1 && index <= s.food_count ? s.food[index - 1].amount : 0;
}

// Kept apart from the weight because a listed food may have amount 0. Such food passes when the
// caller's min_weight is 0, while unlisted food is turned away whatever the minimum.
bool listed(const Subspecies& s, const Item& food) {
  const int index = s.food_index(food.type);
  return index >= 1 && index <= s.food_count;
}

// First pass: for each slot of a container holding liked food with
// portions left whose group is free, the group's first point of the name
// and the animal's size, when the animal fits there.
void container_candidates(UnitAnimal& a, const Subspecies& s, ItemAnimalFood& container, const char* name,
                          std::int32_t min_weight, bool walks_there, std::vector<PointCandidate>& out) {
  const ItemType& type = container.item_type();
  for (int slot = 0; slot < ItemAnimalFood::SLOTS; ++slot) {
    // Slot and use point group go together: the food in slot 0 is eaten at group 1. The group is
    // checked against both limits before it is used as an index further down.
    const int group = slot + 1;
    Item* food = container.food(slot);
    if (!food || group > type.group_count || group > ItemType::GROUPS || container.use_point_user(group) != 0)
      continue;
    if (food->portion_count <= 0 || !listed(s, *food)) continue;
    const std::int32_t weight = food_weight(s, *food);
    if (weight < min_weight) continue;
    const std::vector<ItemPart>& parts = type.groups[static_cast<std::size_t>(group - 1)];
    for (std::size_t p = 0; p < parts.size(); ++p) {
      if (parts[p].size != a.size || strcasecmp(parts[p].name, name) != 0) continue;
      // Positions count from 1, as groups do, while the parts vector counts from 0.
      const int position = static_cast<int>(p) + 1;
      if (need_point_fits(a, container, group, position, walks_there))
        out.push_back(
            {&container, static_cast<std::int16_t>(group), static_cast<std::int16_t>(position), weight});
      // Only the first matching point is tried, whether the animal fits there or not, so a slot
      // gives at most one candidate and its weight enters the draw once.
      break;
    }
  }
}

// The steps run start, find food, walk, done. A failed search or order skips the walk, and the
// task still finishes with result 1, so that result does not prove that the animal ate; only the
// find-food step's success clears the hunger.
class EatTask : public AnimalNeedsTask {
 public:
  EatTask() : AnimalNeedsTask("UNIT_TASK_ANIMAL_EAT") {}

 protected:
  void on_begin(UnitAnimal& a) override { first(a, STEP_EAT_START, true); }
  void on_update(UnitAnimal& a) override {
    switch (a.task.step) {
      case STEP_EAT_START:
      case STEP_EAT_DONE:
        succeed(a);
        break;
      case STEP_EAT_FIND_FOOD:
        find_food(a);
        break;
      case STEP_EAT_WALK:
        sub_task(a, UNIT_TASK_ANIMAL_WALK_AROUND, 0);
        break;
      default:
        break;
    }
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    // The meal comes before move_step, while the step is still the eating one and the point is
    // still reserved, since the reservation tells which food to take from.
    if (result != 0 && a.task.step == STEP_EAT_FIND_FOOD) eat_meal(a);
    static constexpr StepMoves MOVES[] = {
        {STEP_EAT_START, STEP_EAT_FIND_FOOD, STAY},
        {STEP_EAT_FIND_FOOD, STEP_EAT_WALK, STEP_EAT_DONE},
        {STEP_EAT_WALK, STEP_EAT_DONE, STEP_EAT_DONE},
        {STEP_EAT_DONE, FINISH_DONE, STAY},
    };
    move_step(a, result, MOVES);
  }
  // After a meal the point is already free; this gives it back when the order failed or the task
  // ended early.
  void on_end(UnitAnimal& a) override { a.release_use_points(); }

 private:
  static void find_food(UnitAnimal& a) {
    const Subspecies* s = a.subspecies_record();
    // The default minimum weight of 1 drops foods of amount 0, which keeps the total positive as
    // draw_by_weight requires. An animal without a subspecies record gets an empty list and fails.
    const std::vector<PointCandidate> candidates = s ? food_candidates(a, *s, eat_point_name(a)) : std::vector<PointCandidate>{};
    if (candidates.empty()) {
      fail(a);
      return;
    }
    const PointCandidate& pick = draw_by_weight(candidates);
    // Reserved before the order goes out, so the point is held during the walk and the meal. If
    // the order is refused, the step fails and on_end gives the point back.
    reserve(a, pick);
    const std::int16_t n = need_repetitions(a.hungry_level, HUNGER_DIVISOR);
    order(a, eat_order_name(a), pick.item->x1, pick.item->z1, pick.item->item_id, n);
  }
};

}  // namespace

namespace needs_step {

const char* eat_point_name(UnitAnimal& a) {
  if (a.is_adult && (a.as_gorilla() || a.as_deer())) return "USE_ANIMAL_EAT_LEFT";
  // The elephant point is for adults only, while eat_order_name gives the elephant order at any
  // age; a young elephant thus eats with that order at a general point.
  if (a.is_adult && a.as_elephant()) return "USE_ANIMAL_EAT_ELEPHANT";
  if (a.is_baby() && a.as_panda()) return "USE_PANDA_BABY_EAT";
  return "USE_ANIMAL_EAT";
}

void take_portion(UnitAnimal& a) {
  if (a.use_point_count <= 0) return;
  // A copy, because the reservation is released before its use point is passed on to the eating.
  // Only the first reservation is served.
  const UsePointReservation r = a.use_points[0];
  if (Item* item = item_array.get(r.item_id)) {
    a.release_use_point(*item);
    eat_food_portion(a, *item, r.use_point);
  }
}

// The hunger is cleared even when no portion was taken, for example because the item disappeared
// before the meal was over.
void eat_meal(UnitAnimal& a) {
  take_portion(a);
  a.hungry_level = 0.0f;
  a.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
}

std::vector<PointCandidate> food_candidates(UnitAnimal& a, const Subspecies& s, const char* name,
                                            std::int32_t min_weight, bool walks_there) {
  std::vector<PointCandidate> found;
  Zoo* zoo = a.zoo();
  if (!zoo) return found;
  const std::int32_t count = zoo->item_count(true);
  for (std::int32_t n = 1; n <= count; ++n) {
    Item* item = zoo->item(n, true);
    ItemAnimalFood* container = item ? item->as_animal_food() : nullptr;
    if (container && in_same_cage(a, *item)) container_candidates(a, s, *container, name, min_weight, walks_there, found);
  }
  // Loose food is also searched when containers hold liked food but their groups are taken or the
  // animal does not fit there.
  if (!found.empty()) return found;
  for (std::int32_t n = 1; n <= count; ++n) {
    Item* item = zoo->item(n, true);
    if (!item || item->type_codes().item_class != ITEM_CLASS_ANIMAL_FOOD || !in_same_cage(a, *item)) continue;
    if (item->portion_count <= 0 || !listed(s, *item)) continue;
    const std::int32_t weight = food_weight(s, *item);
    // Each fitting point carries the food's full weight, so a loose food of weight 5 with two such
    // points has 10 in the draw.
    if (weight >= min_weight) collect_points(a, *item, name, weight, found, walks_there);
  }
  return found;
}

const PointCandidate& draw_by_weight(const std::vector<PointCandidate>& candidates) {
  std::int32_t total = 0;
  for (const PointCandidate& c : candidates) total += c.weight;
  std::int32_t c = util.random_range(1, total);
  // With weights 2, 3 and 5 the draw runs from 1 to 10: 1 to 5 picks the third, 6 to 8 the second
  // and 9 to 10 the first. A draw of 6 leaves 1 after the third and drops below 0 at the second.
  // The result refers into the caller's list, which must outlive it.
  for (std::size_t i = candidates.size(); i-- > 0;) {
    c -= candidates[i].weight;
    if (c <= 0) return candidates[i];
  }
  return candidates.front();
}

const PointCandidate* nearest_when_starving(UnitAnimal& a, const std::vector<PointCandidate>& candidates,
                                            bool any_weight) {
  // A second level of 0 or less switches this off, so the caller draws as usual however hungry the
  // animal is.
  if (!(task_start_eat_level2 > 0.0f && a.hungry_level >= task_start_eat_level2)) return nullptr;
  const PointCandidate* nearest = nullptr;
  std::int32_t best = 0;
  for (const PointCandidate& c : candidates) {
    if (!c.item || (!any_weight && c.weight <= 0)) continue;
    // Distance is counted along the two axes from the animal's tile to the item's first corner:
    // from (10, 10), food at (13, 14) is 7 away and food at (8, 12) only 4. On a tie the earlier
    // candidate stays.
    const std::int32_t d = std::abs(c.item->x1 - a.tile_x) + std::abs(c.item->z1 - a.tile_z);
    if (!nearest || d < best) nearest = &c, best = d;
  }
  return nearest;
}

}  // namespace needs_step

void register_animal_eat_task() { task_types.replace(UNIT_TASK_ANIMAL_EAT, std::make_unique<EatTask>()); }
