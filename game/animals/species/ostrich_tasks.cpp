// The ostrich's bath, its pebbles and its artificial animal.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/species_machine.h"
#include "game/animals/species/unit_ostrich.h"
#include "game/flow/calendar.h"
#include "game/units/task_type.h"
#include "game/units/tile_search.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

using OstrichTask = SpeciesTask<UnitOstrich, &Unit::as_ostrich>;

constexpr std::int16_t KIND_ARTIFICIAL_ANIMAL = 134;
constexpr std::int16_t CLASS_DIRT = 1, CLASS_SAVANNA = 6;
// Failed walks to the water after which it gives the bath up.
constexpr std::int8_t BATH_WALKS = 3;
// The two draws of a pebble cell, each 0 to 999.
constexpr std::int32_t PEBBLE_DRAW = 1000;

using Cells = std::vector<std::pair<std::int16_t, std::int16_t>>;

// "UNIT_TASK_OSTRICH_TAKE_BATH": 764 start, 765 the walk to the water
// (tried up to three times, counted in the task record), 766 the bath
// where the ground ahead lies under water, 768 finish.
class TakeBath : public OstrichTask {
 public:
  TakeBath() : OstrichTask("UNIT_TASK_OSTRICH_TAKE_BATH", STEP_OSTRICH_BATH_START, STEP_OSTRICH_BATH_DONE) {}

 protected:
  void on_update(UnitOstrich& o) override {
    if (o.task.step == STEP_OSTRICH_BATH_GO) {
      animal_task::sub_task(o, UNIT_TASK_ANIMAL_GO_RIVER, 0);
    } else if (o.task.step == STEP_OSTRICH_BATH_BATHE) {
      const auto facing = static_cast<std::int8_t>(o.facing.direction8());
      if (o.check_cells(o.tile_x, o.tile_z, o.size, facing, false))
        order(o, "ORDER_OSTRICH_TAKE_BATH", 0, 0, 0, argument_loops(o, nullptr));
      else
        o.step_done(0);
    }
  }
  void on_step_done(UnitOstrich& o, std::int16_t result) override {
    std::int32_t& step = o.task.step;
    if (step == STEP_OSTRICH_BATH_GO) {
      if (result) {
        step = STEP_OSTRICH_BATH_BATHE;
      } else if (++o.task.counter >= BATH_WALKS) {
        o.task.counter = 0;
        step = STEP_OSTRICH_BATH_DONE;
      }
    } else if (step == STEP_OSTRICH_BATH_BATHE) {
      if (result) o.last_bath_minute = calendar.minutes;
      step = STEP_OSTRICH_BATH_DONE;
    } else {
      OstrichTask::on_step_done(o, result);
    }
  }
};

bool pebble_ground(std::int16_t terrain_class) {
  return terrain_class == CLASS_DIRT || terrain_class == CLASS_SAVANNA;
}

// "UNIT_TASK_OSTRICH_EAT_PEBBLES": 769 start, 770 a cell of dirt or savanna
// in its exhibit, 771 a walk around instead, 772 finish.
class EatPebbles : public OstrichTask {
 public:
  EatPebbles()
      : OstrichTask("UNIT_TASK_OSTRICH_EAT_PEBBLES", STEP_OSTRICH_PEBBLES_START, STEP_OSTRICH_PEBBLES_DONE) {}

 protected:
  void on_update(UnitOstrich& o) override {
    if (o.task.step == STEP_OSTRICH_PEBBLES_CHOOSE)
      choose(o);
    else if (o.task.step == STEP_OSTRICH_PEBBLES_WALK)
      animal_task::sub_task(o, UNIT_TASK_ANIMAL_WALK_AROUND, 0);
  }
  void on_step_done(UnitOstrich& o, std::int16_t result) override {
    std::int32_t& step = o.task.step;
    if (step == STEP_OSTRICH_PEBBLES_CHOOSE)
      step = !result && animal_task::walk_chance() ? STEP_OSTRICH_PEBBLES_WALK : STEP_OSTRICH_PEBBLES_DONE;
    else if (step == STEP_OSTRICH_PEBBLES_WALK)
      step = STEP_OSTRICH_PEBBLES_DONE;
    else
      OstrichTask::on_step_done(o, result);
  }

 private:
  // The cells of its cage whose corner is dirt or savanna, row by row.
  static Cells pebble_cells(UnitOstrich& o, Zoo& zoo, const Cage& cage) {
    Cells cells;
    for (std::int32_t z = cage.y1; z <= cage.y2; ++z)
      for (std::int32_t x = cage.x1; x <= cage.x2; ++x) {
        if (!zoo.in_map(x, z) || zoo.cell(x, z)->area_id() != cage.area_id) continue;
        if (pebble_ground(corner_terrain_class(o, x, z)))
          cells.emplace_back(static_cast<std::int16_t>(x), static_cast<std::int16_t>(z));
      }
    return cells;
  }
  static void choose(UnitOstrich& o) {
    Zoo* zoo = o.zoo();
    Cage* cage = zoo ? o.cage() : nullptr;
    Cells cells;
    if (cage) cells = pebble_cells(o, *zoo, *cage);
    if (cells.empty()) {
      o.step_done(0);
      return;
    }
    // Two draws, the first first: one call's arguments have no order.
    const std::int32_t high = util.random_range(0, PEBBLE_DRAW - 1);
    const std::int32_t low = util.random_range(0, PEBBLE_DRAW - 1);
    const auto count = static_cast<std::int32_t>(cells.size());
    const auto& cell = cells[static_cast<std::size_t>((high * PEBBLE_DRAW + low) % count)];
    TileSearch search;
    search.from_unit(o);
    search.x = cell.first;
    search.z = cell.second;
    std::int16_t x = 0, z = 0;
    if (o.find_free_tile(x, z, &search))
      order(o, "ORDER_OSTRICH_EAT_PEBBLES", x, z, 0, argument_loops(o, nullptr));
    else
      o.step_done(0);
  }
};

// "UNIT_TASK_OSTRICH_PLAY_WITH_ARTIFICIAL_ANIMAL": 775 start, 776 an
// artificial animal of its exhibit, 777 finish.
class PlayWithArtificialAnimal : public OstrichTask {
 public:
  PlayWithArtificialAnimal() : OstrichTask("UNIT_TASK_OSTRICH_PLAY_WITH_ARTIFICIAL_ANIMAL", 775, 777) {}

 protected:
  void on_update(UnitOstrich& o) override {
    if (o.task.step != 776) return;
    // No cage: the list is empty and the step fails.
    use_random_item(o, cage_items_of_kind(o, KIND_ARTIFICIAL_ANIMAL, true), "USE_ARTIFIAN_OSTRICH",
                    "ORDER_OSTRICH_PLAY_AI_ANIMAL");
  }
  void on_end(UnitOstrich& o) override { o.release_use_points(); }
};

}  // namespace

void register_ostrich_bath_and_play_tasks() {
  task_types.replace(UNIT_TASK_OSTRICH_TAKE_BATH, std::make_unique<TakeBath>());
  task_types.replace(UNIT_TASK_OSTRICH_EAT_PEBBLES, std::make_unique<EatPebbles>());
  task_types.replace(UNIT_TASK_OSTRICH_PLAY_WITH_ARTIFICIAL_ANIMAL,
                     std::make_unique<PlayWithArtificialAnimal>());
}
