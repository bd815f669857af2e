// The ostrich: its saved time of the last bath, which the task rules read,
// and its tasks of one order.
#include <cmath>
#include <memory>

#include "engine/core/byte_order.h"
#include "game/animals/species/species_machine.h"
#include "game/animals/species/unit_ostrich.h"
#include "game/flow/calendar.h"
#include "game/units/task_type.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

// The task-rule variable "last_bath_minute".
constexpr std::uint16_t TASK_VAR_LAST_BATH_MINUTE = 68;
// It rests its head only on ground no lower than the water line.
constexpr float DRY_GROUND = -16.0f;

using OstrichTask = SpeciesTask<UnitOstrich, &Unit::as_ostrich>;
using OneOrder = OneOrderTask<UnitOstrich, &Unit::as_ostrich>;
using SingleOrder = SingleOrderTask<UnitOstrich, &Unit::as_ostrich>;

// 231: with its whole footprint on dry ground it lays its head down.
class RestHead : public OstrichTask {
 public:
  RestHead() : OstrichTask("UNIT_TASK_OSTRICH_REST_HEAD", 755, 757) {}

 protected:
  void on_update(UnitOstrich& o) override {
    if (o.task.step != 756) return;
    Zoo* zoo = o.zoo();
    if (zoo && zoo->min_corner_z(o.tile_x, o.tile_z, o.tile_x2(), o.tile_z2()) >= DRY_GROUND)
      order(o, "ORDER_OSTRICH_REST_HEAD", 0, 0, 0, argument_loops(o, nullptr));
    else
      o.step_done(0);
  }
};

void add(std::int32_t code, std::unique_ptr<TaskType> kind) { task_types.replace(code, std::move(kind)); }

}  // namespace

void UnitOstrich::write_own_block(std::uint8_t* out) const { byte_order::put_f32(out, last_bath_minute); }

bool UnitOstrich::read_own_block(const std::uint8_t* in) {
  const float minute = byte_order::get_f32(in);
  if (!std::isfinite(minute) || minute < 0.0f || minute >= Calendar::MONTH_MINUTES) return false;
  last_bath_minute = minute;
  return true;
}

float UnitOstrich::species_value(std::uint16_t code) {
  return code == TASK_VAR_LAST_BATH_MINUTE ? last_bath_minute : 0.0f;
}

void register_ostrich_tasks() {
  add(UNIT_TASK_OSTRICH_REST_HEAD, std::make_unique<RestHead>());
  add(UNIT_TASK_OSTRICH_KEEP_COOL,
      std::make_unique<OneOrder>("UNIT_TASK_OSTRICH_KEEP_COOL", 758, "ORDER_OSTRICH_KEEP_COOL", no_loops));
  add(UNIT_TASK_OSTRICH_KEEP_WARM,
      std::make_unique<OneOrder>("UNIT_TASK_OSTRICH_KEEP_WARM", 761, "ORDER_OSTRICH_KEEP_WARM", no_loops));
  add(UNIT_TASK_OSTRICH_FLAP_WINGS_AND_STRETCH,
      std::make_unique<SingleOrder>("UNIT_TASK_OSTRICH_FLAP_WINGS_AND_STRETCH", 778,
                                    "ORDER_OSTRICH_FLAP_WINGS", no_loops));
  register_ostrich_bath_and_play_tasks();
  register_ostrich_walk_tasks();
}
