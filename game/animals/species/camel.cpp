// The camel: its snow reaction and its three tasks.
#include <memory>

#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_camel.h"
#include "game/objects/item.h"
#include "game/objects/game_object.h"
#include "game/zoo/cage.h"
#include "game/units/task_type.h"
#include "game/zoo/zoo.h"

using namespace species_step;

// Sends a camel to lie down when snow starts and defines the tasks it can run. The event handler
// only starts a task; the task classes then pick an order on each update, by the current step.
// Their step ranges, within 249 to 255, don't overlap. A search for a log starts from the cage, or
// the whole map without one, and use points are given back when that task ends.
std::int32_t UnitCamel::handle_event(std::int32_t code, std::va_list args) {
  if (code != GO_EVENT_START_SNOW) return UnitAnimal::handle_event(code, args);
  // A refused start returns 0 and starts nothing; 1 means the camel was sent to lie down.
  if (!can_start_task(UNIT_TASK_CAMEL_LIE_DOWN)) return 0;
  start_task(UNIT_TASK_CAMEL_LIE_DOWN, 0);
  return 1;
}

namespace {

using CamelTask = SpeciesTask<UnitCamel, &Unit::as_camel>;

std::int16_t argument(const Unit& u) { return static_cast<std::int16_t>(u.task.argument); }

// 68: lies down with the built-in order for the argument's time.
class LieDown : public CamelTask {
 public:
  LieDown() : CamelTask("UNIT_TASK_CAMEL_LIE_DOWN", 249, 251, true) {}
  void on_update(UnitCamel& c) override {
    if (c.task.step == 250) order(c, "UNIT_ORDER_CAMEL_LIE", 0, 0, 0, argument(c));
  }
};

// 69: a swinging log of its cage (outside one, anywhere on the map) in the
// area of the cell it stands on.
class SwingingLog : public CamelTask {
 public:
  static constexpr std::int16_t KIND_SWINGING_LOG = 142;
  SwingingLog() : CamelTask("UNIT_TASK_CAMEL_PLAY_WITH_SWINGING_LOG", 252, 254, true) {}
  void on_update(UnitCamel& c) override {
    if (c.task.step == 253) use_random_item(c, candidates(c), "USE_SWINGLOG_CAMEL", "ORDER_CAMEL_PLAY_SWINGING_LOG");
  }
  void on_end(UnitCamel& c) override { c.release_use_points(); }

 private:
  static std::vector<Item*> candidates(UnitCamel& c) {
    std::vector<Item*> out, area;
    // Without a zoo the list stays empty.
    Zoo* zoo = c.zoo();
    if (!zoo) return out;
    if (Cage* cage = c.cage()) zoo->items_in_area(area, cage->x1, cage->y1, cage->x2, cage->y2, true);
    else zoo->items_in_area(area, 0, 0, zoo->width - 1, zoo->height - 1, true);
    // A log counts only if its top-left cell is in the same area as the camel's own tile, so one
    // inside the cage but in another area is dropped.
    const std::int32_t own_area = animal_task::area_at(c, c.tile_x, c.tile_z);
    for (Item* item : area)
      if (item->type_codes().kind == KIND_SWINGING_LOG && animal_task::area_at(c, item->x1, item->z1) == own_area)
        out.push_back(item);
    return out;
  }
};

// 70: one step; finishes with the order's result.
class LookAround : public CamelTask {
 public:
  LookAround() : CamelTask("UNIT_TASK_CAMEL_LOOK_AROUND", 255, 255, true) {}
  void on_update(UnitCamel& c) override { order(c, "ORDER_CAMEL_STAND_LOOK_AROUND", 0, 0, 0, argument(c)); }
  // Step 255 is both first and last, so the order's result ends the task here, any nonzero result
  // becoming 1.
  void on_step_done(UnitCamel& c, std::int16_t result) override { c.finish_task(result ? 1 : 0); }
};

}  // namespace

void register_camel_tasks() {
  task_types.replace(UNIT_TASK_CAMEL_LIE_DOWN, std::make_unique<LieDown>());
  task_types.replace(UNIT_TASK_CAMEL_PLAY_WITH_SWINGING_LOG, std::make_unique<SwingingLog>());
  task_types.replace(UNIT_TASK_CAMEL_LOOK_AROUND, std::make_unique<LookAround>());
}
