// The panda picks up the bamboo it likes best (drawn by weight from the
// liked food of its cage) and eats it elsewhere: on a log place it fits
// about a third of the time, otherwise seated or lying in equal shares.
// The young eat at their own points and with their own orders.
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/panda_task.h"
#include "game/animals/species/species_machine.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/units/task_type.h"

using namespace species_step;

namespace {

constexpr std::int16_t KIND_LOG = 66;
constexpr std::int32_t HUNGER_PER_LOOP = 3;
constexpr std::int16_t SEAT_RADIUS = 20;

std::int16_t hunger_loops(const UnitPanda& p) {
  return static_cast<std::int16_t>(static_cast<std::int32_t>(p.hungry_level) / HUNGER_PER_LOOP);
}

const char* by_age(const UnitPanda& p, const char* adult, const char* young) { return p.is_adult ? adult : young; }

// "UNIT_TASK_PANDA_EAT", 797-803.
class EatTask : public PandaTask {
 public:
  EatTask() : PandaTask("UNIT_TASK_PANDA_EAT", STEP_PANDA_EAT_START, STEP_PANDA_EAT_DONE) {}

 protected:
  void on_update(UnitPanda& p) override {
    switch (p.task.step) {
      case STEP_PANDA_EAT_PICK_UP: pick_up(p); break;
      case STEP_PANDA_EAT_WALK: animal_task::guarded_sub_task(p, UNIT_TASK_ANIMAL_WALK_AROUND, 0); break;
      case STEP_PANDA_EAT_ON_LOG: on_log(p); break;
      case STEP_PANDA_EAT_SEATED:
        on_ground(p, by_age(p, "ORDER_PANDA_EAT_SIT", "ORDER_PANDA_EAT_SIT_BABY"));
        break;
      case STEP_PANDA_EAT_LYING:
        on_ground(p, by_age(p, "ORDER_PANDA_EAT_LIE", "ORDER_PANDA_EAT_LIE_BABY"));
        break;
      default: break;
    }
  }
  void on_step_done(UnitPanda& p, std::int16_t result) override {
    std::int32_t& step = p.task.step;
    if (step == STEP_PANDA_EAT_PICK_UP) {
      step = result ? picked_up(p) : (animal_task::walk_chance() ? STEP_PANDA_EAT_WALK : STEP_PANDA_EAT_DONE);
    } else if (step >= STEP_PANDA_EAT_WALK && step < STEP_PANDA_EAT_DONE) {
      if (!result && step != STEP_PANDA_EAT_WALK && p.carrying_food && p.task.counter == 0) {
        eat_where_it_stands(p);
        return;
      }
      if (result && step != STEP_PANDA_EAT_WALK) fed(p);
      step = STEP_PANDA_EAT_DONE;
    } else {
      PandaTask::on_step_done(p, result);
    }
  }
  // Down from the log, the bamboo let go.
  void on_end(UnitPanda& p) override {
    panda_get_down(p);
    p.carrying_food = 0;
    p.drop_carried_items(false);
  }

 private:
  static void pick_up(UnitPanda& p) {
    const std::vector<needs_step::PointCandidate> candidates =
        liked_food(p, by_age(p, "USE_ANIMAL_EAT", "USE_PANDA_BABY_EAT"));
    const needs_step::PointCandidate* pick = needs_step::nearest_when_starving(p, candidates, false);
    if (!pick) pick = draw_food(candidates);
    if (!pick) {
      p.step_done(0);
      return;
    }
    needs_step::reserve(p, *pick);
    order(p, by_age(p, "ORDER_PANDA_PICK_UP_BAMBOO", "ORDER_PANDA_PICK_UP_BAMBOO_BABY"), pick->item->x1,
          pick->item->z1, pick->item->item_id);
  }
  // Bamboo in its mouth, one portion gone: where it eats it. Only a log of
  // its own cage: a log in another exhibit was a walk that could only fail,
  // and the bamboo taken with it a meal lost (pandas starved so beside
  // their food).
  static std::int32_t picked_up(UnitPanda& p) {
    p.carrying_food = 1;
    take_portion(p);
    if (util.random_range(0, 2) == 0 && reserve_log_place(p)) return STEP_PANDA_EAT_ON_LOG;
    return util.random_range(0, 1) ? STEP_PANDA_EAT_SEATED : STEP_PANDA_EAT_LYING;
  }
  // A place on a log of its cage that it fits, drawn evenly among all of
  // them. The log's first free place was taken whatever covered it, and a
  // toy standing there lost the golden zoo's pandas a third of their meals.
  static bool reserve_log_place(UnitPanda& p) {
    std::vector<needs_step::PointCandidate> places;
    for (Item* log : main_list_items(p, -1, KIND_LOG, ItemPlace::SAME_CAGE))
      if (log) needs_step::collect_points(p, *log, "USE_LOG_PANDA", 1, places);
    if (places.empty()) return false;
    const auto count = static_cast<std::int32_t>(places.size());
    needs_step::reserve(p, places[static_cast<std::size_t>(util.random_range(1, count) - 1)]);
    return true;
  }
  // The way to its log or its spot was blocked, the bamboo in its mouth and
  // the portion gone from the food: it sits down where it stands and eats.
  // Before, the meal ended there, the panda no fuller; in crowded exhibits
  // pandas starved beside their food so. The counter marks the meal moved
  // to its own tile, which is tried once.
  static void eat_where_it_stands(UnitPanda& p) {
    panda_get_down(p);
    p.task.counter = 1;
    p.task.step = STEP_PANDA_EAT_SEATED;
  }
  static void on_log(UnitPanda& p) {
    Item* log = p.use_point_count > 0 && !item_array.is_free(p.use_points[0].item_id)
                    ? item_array.get(p.use_points[0].item_id)
                    : nullptr;
    if (log)
      order(p, by_age(p, "ORDER_PANDA_EAT_SIT_ON_LOG", "ORDER_PANDA_EAT_SIT_ON_LOG_BABY"), log->x1, log->z1,
            log->item_id, hunger_loops(p));
    else
      p.step_done(0);
  }
  // A free tile within 20 of it; its own once the way to one was blocked.
  static void on_ground(UnitPanda& p, const char* order_name) {
    if (p.task.counter != 0) {
      order(p, order_name, p.tile_x, p.tile_z, 0, hunger_loops(p));
      return;
    }
    TileSearch near;
    near.from_unit(p);
    near.random = 1;
    near.radius = SEAT_RADIUS;
    std::int16_t x = 0, z = 0;
    if (p.find_free_tile(x, z, &near)) order(p, order_name, x, z, 0, hunger_loops(p));
    else p.step_done(0);
  }
  static void fed(UnitPanda& p) {
    p.hungry_level = 0.0f;
    p.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
    p.carrying_food = 0;
  }
};

}  // namespace

void register_panda_eat_task() { task_types.replace(UNIT_TASK_PANDA_EAT, std::make_unique<EatTask>()); }
