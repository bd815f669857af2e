// The hippo's own tasks: walking to the water, grazing, lying down, the
// group roll, the plastic yard toy and the sun-bathing rock.
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_hippo.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/units/tile_search.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

namespace {

using species_step::order;
using HippoTask = SpeciesTask<UnitHippo, &Unit::as_hippo>;

// A task of one step that finishes with its order's (or sub-task's) result.
class HippoOneStep : public HippoTask {
 public:
  // First and last step are the same number, so the whole task is this one step.
  HippoOneStep(const char* name, std::int32_t step, bool with_previous = true)
      : HippoTask(name, step, step, with_previous) {}

 protected:
  // Ends the task directly instead of passing the result to the base class; any nonzero result
  // becomes 1.
  void on_step_done(UnitHippo& h, std::int16_t result) override { h.finish_task(result ? 1 : 0); }
};

// "UNIT_TASK_HIPPO_WALK_AROUND" (501): to a tile wholly under water of its
// area, within the argument's distance (0: anywhere in the area).
class WalkToWaterTask : public HippoOneStep {
 public:
  WalkToWaterTask() : HippoOneStep("UNIT_TASK_HIPPO_WALK_AROUND", 501) {}

 protected:
  void on_update(UnitHippo& h) override {
    TileSearch water;
    // Fills the search from the hippo first; the fields set below then override it, so this call
    // has to stay ahead of them.
    water.from_unit(h);
    water.water = -1;
    if (h.task.argument != 0) {
      water.radius = static_cast<std::int16_t>(h.task.argument);
    } else {
      // An argument of 0 clears the centre instead of setting a radius; an argument of 5 keeps the
      // hippo's own place and sets the radius to 5.
      water.x = water.z = -1;
    }
    animal_task::move_to_found_tile(h, water);
  }
  void on_step_done(UnitHippo& h, std::int16_t result) override {
    // Stamped only when the walk succeeds, so after a failed one the VAR_LAST_WALK_MINUTE variable
    // still gives the time of the last good walk.
    if (result) h.last_walk_minute = unit_hooks().calendar_time();
    h.finish_task(result ? 1 : 0);
  }
};

// "UNIT_TASK_HIPPO_EAT_GRASS" (502-505): grazes on a grass tile of its
// exhibit; without one it may walk around instead (504).
class EatGrassTask : public HippoTask {
 public:
  EatGrassTask() : HippoTask("UNIT_TASK_HIPPO_EAT_GRASS", 502, 505, true) {}

 protected:
  // Only 503 and 504 issue work here; at 502 and 505 this does nothing.
  void on_update(UnitHippo& h) override {
    if (h.task.step == 503) graze(h);
    else if (h.task.step == 504) animal_task::sub_task(h, UNIT_TASK_ANIMAL_WALK_AROUND, 0);
  }
  void on_step_done(UnitHippo& h, std::int16_t result) override {
    std::int32_t& step = h.task.step;
    // A grazing result of 1 goes straight to 505 and walk_chance is not asked. With result 0 a
    // true chance leads to 504 and a false one to 505. The step is written through the reference,
    // and the base class is not called.
    if (step == 503) step = result || !animal_task::walk_chance() ? 505 : 504;
    else if (step == 504) step = 505;
    else HippoTask::on_step_done(h, result);
  }

 private:
  // Works in two stages: it draws one grass tile of the exhibit, then searches from there for a
  // free dry tile. The tile ordered can therefore differ from the one drawn. Each failure ends
  // step 503 with 0, which may turn into the walk of 504.
  static void graze(UnitHippo& h) {
    Cage* cage = h.cage();
    Zoo* zoo = h.zoo();
    if (!cage || !zoo) {
      h.step_done(0);
      return;
    }
    std::vector<std::pair<std::int16_t, std::int16_t>> grass;
    // The cage's y1 to y2 run along the map's z. The rectangle can also cover cells of other
    // areas, hence the area test on each cell, and in_map must pass before cell is read.
    for (std::int32_t z = cage->y1; z <= cage->y2; ++z)
      for (std::int32_t x = cage->x1; x <= cage->x2; ++x)
        if (zoo->in_map(x, z) && zoo->cell(x, z)->area_id() == cage->area_id &&
            species_step::corner_terrain_class(h, x, z) == UnitHippo::GRASS_CLASS)
          grass.emplace_back(static_cast<std::int16_t>(x), static_cast<std::int16_t>(z));
    if (grass.empty()) {
      h.step_done(0);
      return;
    }
    // With 3 grass tiles the draw is 1 to 3 and the index 0 to 2; the empty list has to be ruled
    // out before this.
    const auto [gx, gz] = grass[static_cast<std::size_t>(util.random_range(1, static_cast<std::int32_t>(grass.size())) - 1)];
    TileSearch dry;
    // The hippo's values go in first, then the drawn tile replaces its position as the place to
    // search from.
    dry.from_unit(h);
    dry.x = gx;
    dry.z = gz;
    dry.water = 1;
    std::int16_t x = 0, z = 0;
    if (!h.find_free_tile(x, z, &dry)) {
      h.step_done(0);
      return;
    }
    order(h, "ORDER_HIPPO_EAT_GRASS", x, z, 0, static_cast<std::int16_t>(util.random_range(2, 4)));
  }
};

// "UNIT_TASK_HIPPO_LIE_DOWN" (514).
class LieDownTask : public HippoOneStep {
 public:
  LieDownTask() : HippoOneStep("UNIT_TASK_HIPPO_LIE_DOWN", 514) {}

 protected:
  void on_update(UnitHippo& h) override {
    order(h, "UNIT_ORDER_HIPPO_LIE_DOWN", 0, 0, 0, static_cast<std::int16_t>(h.task.argument));
  }
};

// "UNIT_TASK_HIPPO_GROUP_ROLL" (536): the young hippos of its exhibit roll
// near one dry tile with it.
class GroupRollTask : public HippoOneStep {
 public:
  GroupRollTask() : HippoOneStep("UNIT_TASK_HIPPO_GROUP_ROLL", 536) {}

 protected:
  void on_update(UnitHippo& h) override {
    Cage* cage = h.cage();
    // Without an exhibit there is nobody to invite, and the hippo rolls alone with argument 0.
    if (!cage) {
      animal_task::guarded_sub_task(h, UNIT_TASK_ANIMAL_ROLL, 0);
      return;
    }
    TileSearch dry;
    dry.from_unit(h);
    dry.water = 1;
    std::int16_t x = 0, z = 0;
    // Stays 0 when no free dry tile is found; then no young hippo is asked and this one still
    // rolls, as it does without an exhibit.
    std::int32_t spot = 0;
    if (h.find_free_tile(x, z, &dry)) {
      // Packs the tile into one task argument, x in the upper 16 bits and z in the lower: x = 10,
      // z = 20 gives 655380.
      spot = x * 65536 + z;
      // The cage numbers its animals from 1, so the loop includes animal_count() itself.
      for (std::int32_t n = 1; n <= cage->animal_count(); ++n) {
        UnitAnimal* other = cage->animal(n);
        // Leaves out the hippo itself, other species and adults, and asks can_start_task first, so
        // a young one that cannot take the roll is passed over.
        if (other && other != &h && other->as_hippo() && !other->is_adult &&
            other->can_start_task(UNIT_TASK_ANIMAL_ROLL))
          other->start_task(UNIT_TASK_ANIMAL_ROLL, spot);
      }
    }
    animal_task::guarded_sub_task(h, UNIT_TASK_ANIMAL_ROLL, spot);
  }
};

// Items of the kind in the hippo's exhibit that stand on its cells, from the
// list the kind's record names (the toy's always from the main list).
std::vector<Item*> exhibit_items(UnitHippo& h, std::int16_t kind, bool main_list) {
  // Stays empty without a zoo or a cage, so callers need no check of their own before drawing from
  // it.
  std::vector<Item*> found;
  Zoo* zoo = h.zoo();
  Cage* cage = h.cage();
  if (!zoo || !cage) return found;
  const bool list = main_list || (item_res.kind_info(kind).flags & ITEM_KIND_LIST) != 0;
  std::vector<Item*> area;
  zoo->items_in_area(area, cage->x1, cage->y1, cage->x2, cage->y2, list);
  // The rectangle can hold other kinds and items of neighbouring areas. An item counts as the
  // exhibit's by its cell x1, z1 alone, even if it covers more cells.
  for (Item* item : area)
    if (item && item->type_codes().kind == kind && zoo->in_map(item->x1, item->z1) &&
        zoo->cell(item->x1, item->z1)->area_id() == cage->area_id)
      found.push_back(item);
  return found;
}

// "UNIT_TASK_HIPPO_PLAY_WITH_PLASTIC_YARD_TOY" (537-539).
class PlayToyTask : public HippoTask {
 public:
  PlayToyTask() : HippoTask("UNIT_TASK_HIPPO_PLAY_WITH_PLASTIC_YARD_TOY", 537, 539, true) {}

 protected:
  void on_update(UnitHippo& h) override {
    if (h.task.step != 538) return;
    // Draws a toy and reserves its use point in one call; null means none could be had, and the
    // step then fails.
    Item* toy = species_step::reserve_random_item(h, exhibit_items(h, UnitHippo::TOY_KIND, true), "USE_PLASYARD_HIPPO");
    if (toy) order(h, "ORDER_HIPPO_PLAY_PTOY", toy->x1, toy->z1, toy->item_id);
    else h.step_done(0);
  }
  // The reservation made at 538 is held through the play and given back here, when the task ends.
  void on_end(UnitHippo& h) override { h.release_use_points(); }
};

// "UNIT_TASK_HIPPO_LIE_ON_SUNBATHING_ROCK" (540): 4 to 14 seconds on a rock.
class SunRockTask : public HippoOneStep {
 public:
  // Passes false for with_previous, unlike the other one-step tasks here, which take the default
  // of true.
  SunRockTask() : HippoOneStep("UNIT_TASK_HIPPO_LIE_ON_SUNBATHING_ROCK", 540, false) {}

 protected:
  void on_update(UnitHippo& h) override {
    Item* rock =
        species_step::reserve_random_item(h, exhibit_items(h, UnitHippo::SUN_ROCK_KIND, false), "USE_SUNBROCK_HIPPO");
    if (!rock) {
      h.step_done(0);
      return;
    }
    // The time is passed as a 16-bit number of milliseconds: the longest, 14000, fits, but
    // anything above 32 seconds would not.
    order(h, "UNIT_ORDER_HIPPO_LIE_ON_SUN_ROCK", rock->x1, rock->z1, rock->item_id, sun_rock_time());
  }
  void on_end(UnitHippo& h) override { h.release_use_points(); }

 private:
  // Milliseconds on the rock.
  static std::int16_t sun_rock_time() { return static_cast<std::int16_t>(util.random_range(4, 14) * 1000); }
};

}  // namespace

void register_hippo_tasks() {
  task_types.replace(UNIT_TASK_HIPPO_WALK_AROUND, std::make_unique<WalkToWaterTask>());
  task_types.replace(UNIT_TASK_HIPPO_EAT_GRASS, std::make_unique<EatGrassTask>());
  task_types.replace(UNIT_TASK_HIPPO_LIE_DOWN, std::make_unique<LieDownTask>());
  task_types.replace(UNIT_TASK_HIPPO_GROUP_ROLL, std::make_unique<GroupRollTask>());
  task_types.replace(UNIT_TASK_HIPPO_PLAY_WITH_PLASTIC_YARD_TOY, std::make_unique<PlayToyTask>());
  task_types.replace(UNIT_TASK_HIPPO_LIE_ON_SUNBATHING_ROCK, std::make_unique<SunRockTask>());
  // The pair tasks are registered from here, so a single call to register_hippo_tasks covers both
  // groups.
  register_hippo_pair_tasks();
}
