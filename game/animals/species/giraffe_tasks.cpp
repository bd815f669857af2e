// The giraffe's tasks of one giraffe: browsing from a tree, eating from the
// ground, ruminating, kicking at a bird, moving its neck, jumping and
// looking around, and a calf's runs around its mother.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_giraffe.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

using species_step::order;

namespace {

using GiraffeTask = SpeciesTask<UnitGiraffe, &Unit::as_giraffe>;

// A first step, one order, a last step.
class GiraffeOrderTask : public GiraffeTask {
 public:
  GiraffeOrderTask(const char* name, std::int32_t first, const char* order_name, bool argument_as_parameter)
      : GiraffeTask(name, first, first + 2), order_(order_name), with_argument_(argument_as_parameter) {}

 protected:
  void on_update(UnitGiraffe& giraffe) override {
    if (giraffe.task.step != first() + 1) return;
    order(giraffe, order_, 0, 0, 0, with_argument_ ? static_cast<std::int16_t>(giraffe.task.argument) : 0);
  }

 private:
  const char* order_;
  bool with_argument_;
};

// Rumination: a finished one clears the time of the last meal.
class RuminateTask : public GiraffeOrderTask {
 public:
  RuminateTask() : GiraffeOrderTask("UNIT_TASK_GIRAFFE_FAN_CHO", 417, "ORDER_GIRAFFE_FAN_CHO", true) {}

 protected:
  void on_step_done(UnitGiraffe& giraffe, std::int16_t result) override {
    if (result && giraffe.task.step == 418) giraffe.last_eat_minute = 0.0f;
    GiraffeOrderTask::on_step_done(giraffe, result);
  }
  void on_end(UnitGiraffe& giraffe) override { giraffe.release_use_points(); }
};

// One step, one order: the order's result is the task's.
class GiraffeSingleOrderTask : public GiraffeTask {
 public:
  GiraffeSingleOrderTask(const char* name, std::int32_t step, const char* order_name)
      : GiraffeTask(name, step, step, true), order_(order_name) {}

 protected:
  void on_update(UnitGiraffe& giraffe) override {
    if (giraffe.task.step == first()) order(giraffe, order_);
  }
  void on_step_done(UnitGiraffe& giraffe, std::int16_t result) override {
    if (giraffe.task.step == first()) giraffe.finish_task(result ? 1 : 0);
  }

 private:
  const char* order_;
};

// The items of its cage on cells of the cage's area; none outside a cage.
std::vector<Item*> cage_items(UnitGiraffe& giraffe) {
  std::vector<Item*> found;
  Zoo* zoo = giraffe.zoo();
  Cage* cage = giraffe.cage();
  if (!zoo || !cage) return found;
  std::vector<Item*> area;
  zoo->items_in_area(area, cage->x1, cage->y1, cage->x2, cage->y2, true);
  for (Item* item : area)
    if (item && animal_task::area_at(giraffe, item->x1, item->z1) == cage->area_id) found.push_back(item);
  return found;
}

// A meal at an item of its cage, then a walk around; a meal not found may
// send it walking all the same (FWALKCHA).
class MealTask : public GiraffeTask {
 public:
  MealTask(const char* name, std::int32_t first) : GiraffeTask(name, first, first + 3) {}

 protected:
  void on_update(UnitGiraffe& giraffe) override {
    if (giraffe.task.step == first() + 1)
      eat(giraffe);
    else if (giraffe.task.step == first() + 2)
      species_step::walk_around_fallback(giraffe);
  }
  void on_step_done(UnitGiraffe& giraffe, std::int16_t result) override {
    std::int32_t& step = giraffe.task.step;
    if (step != first() + 1) {
      species_step::standard_step_done(giraffe, result, first(), last());
    } else if (result) {
      eaten(giraffe);
      giraffe.last_eat_minute = calendar.minutes;
      giraffe.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
      step = last();
    } else {
      // The walk there failed: a place held while it walks around keeps a
      // hungry herd mate off it.
      giraffe.release_use_points();
      step = animal_task::walk_chance() ? first() + 2 : last();
    }
  }
  virtual void eat(UnitGiraffe& giraffe) = 0;
  virtual void eaten(UnitGiraffe& giraffe) = 0;
};

// Browses from a tree of its cage; the meal stills hunger and thirst.
class EatTreeTask : public MealTask {
 public:
  EatTreeTask() : MealTask("UNIT_TASK_GIRAFFE_EAT_TREE", 413) {}

 protected:
  // A tree's place is chosen as a meal's place is: one a herd mate busy at
  // an item stands on is no candidate, one an idler stands on is (the walk
  // pushes the idler aside).
  void eat(UnitGiraffe& giraffe) override {
    constexpr std::int16_t TREE_CLASS = 3;
    std::vector<needs_step::PointCandidate> places;
    for (Item* item : cage_items(giraffe))
      if (item->type_codes().item_class == TREE_CLASS)
        needs_step::collect_points(giraffe, *item, "USE_TREE_GIRAFFE2", 1, places);
    // It eats a tenth of its hunger.
    needs_step::use_drawn_point(giraffe, places, "ORDER_GIRAFFE_EAT_TREE",
                                static_cast<std::int16_t>(giraffe.hungry_level / 10.0f));
  }
  void eaten(UnitGiraffe& giraffe) override {
    giraffe.hungry_level = 0.0f;
    giraffe.thirsty_level = 0.0f;
  }
  void on_end(UnitGiraffe& giraffe) override {
    giraffe.release_use_points();
    giraffe.drop_carried_items(false);
  }
};

// Eats a liked item of its cage from the ground; the meal changes neither
// its hunger nor the item.
class EatOnGroundTask : public MealTask {
 public:
  EatOnGroundTask() : MealTask("UNIT_TASK_GIRAFFE_EAT_THING_ON_GROUND", 420) {}

 protected:
  void eat(UnitGiraffe& giraffe) override {
    const Subspecies* own = giraffe.subspecies_record();
    std::vector<Item*> food;
    if (own)
      for (Item* item : cage_items(giraffe))
        if (own->food_index(item->type) > 0) food.push_back(item);
    species_step::use_random_item(giraffe, food, "USE_ANIMAL_EAT", "ORDER_GIRAFFE_EAT_ON_GROUND");
  }
  void eaten(UnitGiraffe& giraffe) override {
    if (giraffe.use_point_count > 0)
      if (Item* item = item_array.get(giraffe.use_points[0].item_id)) giraffe.release_use_point(*item);
  }
  void on_end(UnitGiraffe& giraffe) override { giraffe.release_use_points(); }
};

// A calf runs to a free dry tile near its mother, as many times as the
// argument says (at least once), whether or not the runs succeed.
class RunAroundMotherTask : public GiraffeTask {
 public:
  RunAroundMotherTask() : GiraffeTask("UNIT_TASK_GIRAFFE_CHILD_RUN_AROUND_MOTHER", 427, 429) {}

 protected:
  void on_update(UnitGiraffe& calf) override {
    if (calf.task.step != 428) return;
    Unit* mother =
        calf.mother_id > 0 && !unit_array.is_free(calf.mother_id) ? unit_array.get(calf.mother_id) : nullptr;
    if (!mother) {
      calf.step_done(0);
      return;
    }
    TileSearch near;
    near.from_unit(calf);
    near.x = mother->tile_x;
    near.z = mother->tile_z;
    near.radius = 5;
    near.water = 1;
    animal_task::move_to_found_tile(calf, near);
  }
  void on_step_done(UnitGiraffe& calf, std::int16_t result) override {
    if (calf.task.step != 428) {
      species_step::standard_step_done(calf, result, first(), last());
      return;
    }
    ++calf.task.counter;
    if (calf.task.counter >= calf.task.argument || calf.task.counter >= INT8_MAX) calf.task.step = 429;
  }
};

}  // namespace

void register_giraffe_pair_tasks();

void register_giraffe_tasks() {
  task_types.replace(UNIT_TASK_GIRAFFE_EAT_TREE, std::make_unique<EatTreeTask>());
  task_types.replace(UNIT_TASK_GIRAFFE_FAN_CHO, std::make_unique<RuminateTask>());
  task_types.replace(UNIT_TASK_GIRAFFE_EAT_THING_ON_GROUND, std::make_unique<EatOnGroundTask>());
  task_types.replace(UNIT_TASK_GIRAFFE_KICK_BIRD,
                     std::make_unique<GiraffeOrderTask>("UNIT_TASK_GIRAFFE_KICK_BIRD", 424,
                                                        "ORDER_GIRAFFE_KICK_BIRD", false));
  task_types.replace(UNIT_TASK_GIRAFFE_CHILD_RUN_AROUND_MOTHER, std::make_unique<RunAroundMotherTask>());
  task_types.replace(UNIT_TASK_GIRAFFE_IDLE_MOVE_NECK,
                     std::make_unique<GiraffeOrderTask>("UNIT_TASK_GIRAFFE_IDLE_MOVE_NECK", 442,
                                                        "ORDER_GIRAFFE_IDLE_MOVE_NECK", false));
  task_types.replace(UNIT_TASK_GIRAFFE_JUMP_AROUND,
                     std::make_unique<GiraffeSingleOrderTask>("UNIT_TASK_GIRAFFE_JUMP_AROUND", 445,
                                                              "ORDER_GIRAFFE_JUMP_AROUND"));
  task_types.replace(UNIT_TASK_GIRAFFE_IDLE_LOOK_AROUND,
                     std::make_unique<GiraffeSingleOrderTask>("UNIT_TASK_GIRAFFE_IDLE_LOOK_AROUND", 446,
                                                              "ORDER_GIRAFFE_IDLE_LOOK_AROUND"));
  register_giraffe_pair_tasks();
}
