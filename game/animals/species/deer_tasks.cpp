// The deer's tasks of one deer: lying down, leaping, grazing, the three
// toys, licking and looking around.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_deer.h"
#include "game/objects/item.h"
#include "game/units/task_type.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

using species_step::order;

namespace {

// Every deer task's begin sets the previous step too.
class DeerTask : public SpeciesTask<UnitDeer, &Unit::as_deer> {
 public:
  DeerTask(const char* name, std::int32_t first, std::int32_t last) : SpeciesTask(name, first, last, true) {}
};

// A first step, one order, a last step.
class DeerOrderTask : public DeerTask {
 public:
  // Three steps in a row, with the order given on the middle one: a first of 310 makes the range
  // 310 to 312 and the order goes out at 311.
  DeerOrderTask(const char* name, std::int32_t first, const char* order_name, bool argument_as_parameter)
      : DeerTask(name, first, first + 2), order_(order_name), with_argument_(argument_as_parameter) {}

 protected:
  void on_update(UnitDeer& deer) override {
    if (deer.task.step != first() + 1) return;
    // The task's argument is cut to 16 bits to fit the order's parameter. Tasks built with the
    // flag off send 0, so an argument given to them has no effect on the order.
    order(deer, order_, 0, 0, 0, with_argument_ ? static_cast<std::int16_t>(deer.task.argument) : 0);
  }

 private:
  // Just the pointer is kept, so the name must outlive the task; the string literals passed at
  // registration live as long as the program.
  const char* order_;
  bool with_argument_;
};

// One step, one order: the order's result is the task's.
class DeerSingleOrderTask : public DeerTask {
 public:
  // The same number is both first and last step, so first() is enough to recognise the step in
  // both handlers below.
  DeerSingleOrderTask(const char* name, std::int32_t step, const char* order_name)
      : DeerTask(name, step, step), order_(order_name) {}

 protected:
  void on_update(UnitDeer& deer) override {
    if (deer.task.step == first()) order(deer, order_);
  }
  // Ends the task directly instead of moving to a next step, since there is none. Any nonzero
  // result is passed on as 1.
  void on_step_done(UnitDeer& deer, std::int16_t result) override {
    if (deer.task.step == first()) deer.finish_task(result ? 1 : 0);
  }

 private:
  const char* order_;
};

// A free dry tile around it, a leap there; as many leaps as the argument
// says, at least one.
class LeapTask : public DeerTask {
 public:
  // 314 walks to a dry tile, 315 leaps from there, and the two can repeat before 316 ends the
  // round.
  LeapTask() : DeerTask("UNIT_TASK_DEER_LEAP", 313, 316) {}

 protected:
  void on_update(UnitDeer& deer) override {
    if (deer.task.step == 314) {
      TileSearch dry;
      dry.from_unit(deer);
      dry.water = 1;
      animal_task::move_to_found_tile(deer, dry);
    } else if (deer.task.step == 315) {
      order(deer, "ORDER_DEER_LEAP");
    }
  }
  void on_step_done(UnitDeer& deer, std::int16_t result) override {
    std::int32_t& step = deer.task.step;
    if (result && step == 315) {
      // The count is a byte: it stops there.
      ++deer.task.counter;
      // Going back to 314 rather than 315 gives each further leap a new tile first. With a counter
      // starting at 0 and an argument of 3, the leaps leave it at 1, 2 and 3, and the third goes
      // on to 316. An argument of 0 or 1 stops after one leap, since the count is raised before
      // the test; an argument of 200 stops at 127.
      step = deer.task.counter < deer.task.argument && deer.task.counter < INT8_MAX ? 314 : 316;
    } else {
      // Failed leaps and the results of all other steps take the shared path; the counter changes
      // on a successful leap alone.
      species_step::standard_step_done(deer, result, first(), last());
    }
  }
};

// A grass cell of its cage, drawn at random; false without one.
bool random_grass_cell(UnitDeer& deer, std::int16_t& x, std::int16_t& z) {
  constexpr std::int16_t GRASS = 5;
  Zoo* zoo = deer.zoo();
  Cage* cage = deer.cage();
  if (!zoo || !cage) return false;
  std::vector<std::pair<std::int16_t, std::int16_t>> grass;
  // Both cage bounds are inclusive, and the cage's y is the map's z. The rectangle may cover cells
  // of other areas, hence the area check. in_map has to come first, because the cell is looked up
  // with the same coordinates right after it.
  for (std::int32_t cz = cage->y1; cz <= cage->y2; ++cz)
    for (std::int32_t cx = cage->x1; cx <= cage->x2; ++cx)
      if (zoo->in_map(cx, cz) && zoo->cell(cx, cz)->area_id() == cage->area_id &&
          species_step::corner_terrain_class(deer, cx, cz) == GRASS)
        grass.emplace_back(static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cz));
  // Must come before the draw, which would have no valid index in an empty list. x and z keep
  // their old values on this path.
  if (grass.empty()) return false;
  // All matches are gathered before one draw, so every grass cell has the same standing however
  // the cage is shaped. The draw runs from 1 to the size and is shifted to an index: 7 cells give
  // 1 to 7, so 0 to 6.
  const auto& cell =
      grass[static_cast<std::size_t>(util.random_range(1, static_cast<std::int32_t>(grass.size())) - 1)];
  x = cell.first;
  z = cell.second;
  return true;
}

// Grazes on a grass cell of its cage, then walks around.
class EatGrassTask : public DeerTask {
 public:
  EatGrassTask() : DeerTask("UNIT_TASK_DEER_EAT_GRASS", 317, 320) {}

 protected:
  void on_update(UnitDeer& deer) override {
    if (deer.task.step == 318)
      graze(deer);
    else if (deer.task.step == 319)
      species_step::walk_around_fallback(deer);
  }
  // A failed graze does not end the task at once: walk_chance picks between the walk at 319 and
  // the last step, 320. Everything else is left to the shared handling.
  void on_step_done(UnitDeer& deer, std::int16_t result) override {
    if (!result && deer.task.step == 318)
      deer.task.step = animal_task::walk_chance() ? 319 : 320;
    else
      species_step::standard_step_done(deer, result, first(), last());
  }

 private:
  static void graze(UnitDeer& deer) {
    TileSearch near;
    near.from_unit(deer);
    near.water = 1;
    std::int16_t x = 0, z = 0;
    // The drawn cell is written straight into the search as its centre, so it has to be drawn
    // before find_free_tile runs; the short circuit keeps that order and skips the search when
    // there is no grass.
    if (!random_grass_cell(deer, near.x, near.z) || !deer.find_free_tile(x, z, &near)) {
      deer.step_done(0);
      return;
    }
    // The order gets the free tile that was found, which need not be the grass cell itself.
    order(deer, "ORDER_DEER_EAT_GRASS", x, z);
  }
};

// The toys of its cage (of the whole map outside one) on cells of its own
// area, of the toy's kind, with a free use point of the toy's name.
class ToyTask : public DeerTask {
 public:
  ToyTask(const char* name, std::int32_t first, std::int16_t kind, const char* use_point,
          const char* order_name)
      : DeerTask(name, first, first + 2), kind_(kind), use_point_(use_point), order_(order_name) {}

 protected:
  void on_update(UnitDeer& deer) override {
    // The list is built anew when the middle step is handled, so toys added or removed since the
    // task began are taken into account. Without a zoo it is empty.
    if (deer.task.step == first() + 1) species_step::use_random_item(deer, toys(deer), use_point_, order_);
  }
  // The task keeps no note of which point it took, so it lets go of whatever points the deer
  // holds.
  void on_end(UnitDeer& deer) override { deer.release_use_points(); }

 private:
  std::vector<Item*> toys(UnitDeer& deer) const {
    std::vector<Item*> found;
    Zoo* zoo = deer.zoo();
    if (!zoo) return found;
    std::vector<Item*> area;
    // The upper bounds are inclusive, which is why the whole map ends at width - 1 and height - 1.
    if (Cage* cage = deer.cage())
      zoo->items_in_area(area, cage->x1, cage->y1, cage->x2, cage->y2, true);
    else
      zoo->items_in_area(area, 0, 0, zoo->width - 1, zoo->height - 1, true);
    // Filtering by area matters in both cases: a cage's rectangle can overlap other areas, and the
    // whole map surely holds more than one kind of ground. A toy counts by its first corner (x1,
    // z1) alone, even if it covers more cells.
    const std::int32_t own_area = animal_task::area_at(deer, deer.tile_x, deer.tile_z);
    for (Item* item : area)
      if (item && item->type_codes().kind == kind_ &&
          animal_task::area_at(deer, item->x1, item->z1) == own_area)
        found.push_back(item);
    return found;
  }

  std::int16_t kind_;
  const char* use_point_;
  const char* order_;
};

}  // namespace

void register_deer_pair_tasks();

// Each task is filed under its own code, and the step ranges do not overlap: 310 to 312, 313 to
// 316, 317 to 320, then three each from 321, 324 and 327, then 350 to 352, 353 and 354. Keep that
// in mind when adding a step to any of them.
void register_deer_tasks() {
  task_types.replace(UNIT_TASK_DEER_LIE_DOWN, std::make_unique<DeerOrderTask>("UNIT_TASK_DEER_LIE_DOWN", 310,
                                                                              "UNIT_ORDER_DEER_LIE", true));
  task_types.replace(UNIT_TASK_DEER_LEAP, std::make_unique<LeapTask>());
  task_types.replace(UNIT_TASK_DEER_EAT_GRASS, std::make_unique<EatGrassTask>());
  task_types.replace(UNIT_TASK_DEER_PLAY_WITH_SCRATCHING_POST,
                     std::make_unique<ToyTask>("UNIT_TASK_DEER_PLAY_WITH_SCRATCHING_POST", 321, 140,
                                               "USE_SCRATCHP_DEER", "ORDER_DEER_PLAY_SCRATCHING_POST"));
  // Kind 142 is also the elephant's swinging log; the use point's name is what sets the deer's
  // place on it apart.
  task_types.replace(UNIT_TASK_DEER_PLAY_WITH_SWINGING_LOG,
                     std::make_unique<ToyTask>("UNIT_TASK_DEER_PLAY_WITH_SWINGING_LOG", 324, 142,
                                               "USE_SWINGLOG_DEER", "ORDER_DEER_PLAY_SWINGING_LOG"));
  task_types.replace(UNIT_TASK_DEER_PLAY_WITH_PASTIC_YARD_TOY,
                     std::make_unique<ToyTask>("UNIT_TASK_DEER_PLAY_WITH_PASTIC_YARD_TOY", 327, 138,
                                               "USE_PLASYARD_DEER", "ORDER_DEER_PLAY_PLASTIC_YARD"));
  task_types.replace(UNIT_TASK_DEER_STAND_LICK_LEG,
                     std::make_unique<DeerOrderTask>("UNIT_TASK_DEER_STAND_LICK_LEG", 350,
                                                     "ORDER_DEER_STNAD_LICK_LEG", false));
  task_types.replace(UNIT_TASK_DEER_STAND_LICK_BODY,
                     std::make_unique<DeerSingleOrderTask>("UNIT_TASK_DEER_STAND_LICK_BODY", 353,
                                                           "ORDER_DEER_STNAD_LICK_BODY"));
  task_types.replace(UNIT_TASK_DEER_LOOK_AROUND,
                     std::make_unique<DeerSingleOrderTask>("UNIT_TASK_DEER_LOOK_AROUND", 354,
                                                           "ORDER_DEER_STAND_LOOK_AROUND"));
  register_deer_pair_tasks();
}
