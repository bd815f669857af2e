// "UNIT_TASK_TOURGUI_DO_NOTHING": a tour guide mostly idles; now and then
// it heads for the road block the visitors are making for, so that they
// meet it there and talk (the talk task does the guiding).
#include <memory>

#include "engine/core/util.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/people/worker_task_parts.h"
#include "game/zoo/hot_area_analyzer.h"
#include "game/zoo/zoo.h"

namespace {

// Makes a guide idle on about nine updates in ten and otherwise sends it to a random tile of its
// remembered hot block. That block and its heat live on the guide, as DoNothingTask adds no
// fields; update refreshes them before it picks the tile. A walk that cannot start, or a missing
// zoo, ends the step with 0, which step_done passes on as a failed task.
constexpr float COOLED_BELOW = 10.0f, COOLED_BY = 10.0f;
constexpr std::int32_t VISITOR_DRAWS = 100;
constexpr std::int16_t NEAR_BLOCK = 10;

float block_heat(Zoo& map, std::int16_t x, std::int16_t z) {
  HotAreaCell* cell = map.hot_area_analyzer ? map.hot_area_analyzer->cell(x, z) : nullptr;
  return cell ? cell->total : 0.0f;
}

class DoNothingTask : public worker_tasks::WorkerTask<UnitTourGuide> {
 public:
  DoNothingTask() : WorkerTask("UNIT_TASK_TOURGUI_DO_NOTHING", &Unit::as_tour_guide) {}
  void begin(Unit& unit) override { worker_tasks::first_step(unit, STEP_GUIDE_DO_NOTHING); }
  void update(Unit& unit) override {
    if (unit.task.step != STEP_GUIDE_DO_NOTHING) return;
    UnitTourGuide& guide = kind(unit);
    if (util.random_range(1, 10) != 1) {
      guide.start_idle(false);
      return;
    }
    Zoo* map = guide.zoo();
    if (!map) {
      unit.step_done(0);
      return;
    }
    guide.refresh_hot_block(*map);
    // The whole footprint stays within four tiles from the block's corner: a guide of size 1 may
    // start 0 to 3 tiles in, one of size 2 only 0 to 2.
    const std::int16_t reach = static_cast<std::int16_t>(4 - guide.size);
    const auto x = static_cast<std::int16_t>(util.random_range(guide.hot_block_x, guide.hot_block_x + reach));
    const auto z = static_cast<std::int16_t>(util.random_range(guide.hot_block_z, guide.hot_block_z + reach));
    if (!guide.walk_near(x, z, NEAR_BLOCK, 0)) unit.step_done(0);
  }
  void step_done(Unit& unit, std::int16_t result) override {
    if (unit.task.step == STEP_GUIDE_DO_NOTHING) unit.finish_task(result != 0 ? 1 : 0);
  }
};

}  // namespace

// The heat noted when the block was chosen is the reference: with hot_value 35 a present heat of
// 24 counts as cooled, 25 does not. A hot_value below 10 counts as cooled whatever the present
// heat.
bool UnitTourGuide::hot_block_cooled(float current) const {
  return hot_value < COOLED_BELOW || hot_value - current > COOLED_BY;
}

void UnitTourGuide::refresh_hot_block(Zoo& map) {
  const float current = block_heat(map, hot_block_x, hot_block_z);
  if (!(hot_block_cooled(current) || util.random(100) == 1) || map.visitor_count() <= 0) return;
  // Draws may hit the same visitor twice or one without a target; if all fail, the old block and
  // its heat stay.
  for (std::int32_t i = 0; i < VISITOR_DRAWS; ++i) {
    const UnitVisitor* visitor = map.visitor(util.random_range(1, map.visitor_count()));
    if (!visitor || !visitor->hot_target.set) continue;
    hot_block_x = visitor->hot_target.x;
    hot_block_z = visitor->hot_target.z;
    hot_value = block_heat(map, hot_block_x, hot_block_z);
    return;
  }
}

void register_tour_guide_task() {
  task_types.replace(UNIT_TASK_TOURGUI_DO_NOTHING, std::make_unique<DoNothingTask>());
}
