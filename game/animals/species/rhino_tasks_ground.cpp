// The rhino on the ground of its cage: rolling in mud, picking at the soil
// of the forest floor and grazing on grass. Each looks for a cell of its
// terrain class in the cage, and tries three times before it gives up.
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/rhino_task.h"
#include "game/animals/species/species_steps.h"
#include "game/units/task_type.h"
#include "game/units/tile_search.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

constexpr std::int16_t CLASS_FOREST_FLOOR = 4, CLASS_GRASS = 5, CLASS_MUD = 10;
// A failed search runs again until this many have failed.
constexpr std::int8_t SEARCHES = 3;

struct Ground {
  const char* task;
  std::int32_t first;
  std::int16_t terrain_class;
  const char* order;
  bool argument_as_count;  // the order's count: the task argument, else 0
};

// The cells of the cage's rectangle that belong to the cage and whose
// corner is of the class; none outside a cage.
std::vector<std::pair<std::int16_t, std::int16_t>> cage_cells_of_class(UnitRhino& r, std::int16_t terrain_class) {
  std::vector<std::pair<std::int16_t, std::int16_t>> cells;
  Cage* cage = r.cage();
  Zoo* zoo = r.zoo();
  if (!cage || !zoo) return cells;
  for (std::int16_t i = cage->x1; i <= cage->x2; ++i)
    for (std::int16_t j = cage->y1; j <= cage->y2; ++j)
      if (zoo->in_map(i, j) && zoo->cell(i, j)->area_id() == static_cast<std::uint16_t>(cage->area_id) &&
          corner_terrain_class(r, i, j) == terrain_class)
        cells.emplace_back(i, j);
  return cells;
}

// A free tile of dry ground (no corner under the footprint below the water
// line) near a random cell of the class; false without one.
bool ground_tile(UnitRhino& r, std::int16_t terrain_class, std::int16_t& x, std::int16_t& z) {
  const auto cells = cage_cells_of_class(r, terrain_class);
  if (cells.empty()) return false;
  const auto& cell = cells[static_cast<std::size_t>(util.random_range(1, static_cast<std::int32_t>(cells.size())) - 1)];
  TileSearch search;
  search.from_unit(r);
  search.x = cell.first;
  search.z = cell.second;
  search.water = 1;
  return r.find_free_tile(x, z, &search);
}

// first: success; first + 1: the search and the order, again after a
// failure until SEARCHES have failed; first + 2: success and finish. The
// count of failures lives in the task record and starts at 0 with the task.
class GroundTask : public RhinoTask {
 public:
  explicit GroundTask(const Ground& ground) : RhinoTask(ground.task, ground.first, ground.first + 2), ground_(ground) {}
  void on_update(UnitRhino& r) override {
    if (r.task.step != first() + 1) return;
    std::int16_t x = 0, z = 0;
    if (!ground_tile(r, ground_.terrain_class, x, z)) {
      r.step_done(0);
      return;
    }
    const std::int16_t count = ground_.argument_as_count ? static_cast<std::int16_t>(r.task.argument) : 0;
    order(r, ground_.order, x, z, 0, count);
  }
  void on_step_done(UnitRhino& r, std::int16_t result) override {
    if (!result && r.task.step == first() + 1) {
      if (++r.task.counter < SEARCHES) return;
      r.task.counter = 0;
      r.task.step = last();
      return;
    }
    RhinoTask::on_step_done(r, result);
  }

 private:
  Ground ground_;
};

// clang-format off
constexpr Ground GROUNDS[] = {
    {"UNIT_TASK_RHINO_ROLL", 959, CLASS_MUD, "ORDER_RHINO_ROLL", true},
    {"UNIT_TASK_RHINO_PICK_SOIL", 973, CLASS_FOREST_FLOOR, "ORDER_RHINO_PICK_SOIL", false},
    {"UNIT_TASK_RHINO_EAT_GRASS", 1001, CLASS_GRASS, "ORDER_RHINO_EAT_GRASS", false},
};
// clang-format on

}  // namespace

void register_rhino_ground_tasks() {
  const std::int32_t codes[] = {UNIT_TASK_RHINO_ROLL, UNIT_TASK_RHINO_PICK_SOIL, UNIT_TASK_RHINO_EAT_GRASS};
  for (std::size_t i = 0; i < std::size(codes); ++i)
    task_types.replace(codes[i], std::make_unique<GroundTask>(GROUNDS[i]));
}
