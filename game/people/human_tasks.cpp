// The people's own tasks (human_tasks.h), each a TaskType over a person.
#include "game/people/human_tasks.h"

#include <algorithm>
#include <memory>

#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/units/task_type.h"
#include "game/units/tile_search.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage.h"

namespace {

void first_step(Unit& unit, std::int32_t step) { unit.task.step = unit.task.previous_step = step; }

class HumanTask : public TaskType {
 public:
  explicit HumanTask(const char* name) : TaskType(name, 0) {}
  void end(Unit&) override {}
  bool applies_to(Unit& unit) override { return unit.as_human() != nullptr; }
};

// The area a stroll keeps to: a keeper (and the player's character) stays
// in the area it stands in, unless it has assignments and stands in an
// enclosure holding none of them; everyone else keeps outside the
// enclosures.
std::int16_t stroll_area(Unit& person, std::int16_t own_area) {
  UnitZooKeeper* keeper = person.as_zoo_keeper();
  if (!keeper) return 0;
  const Cage* enclosure = person.cage();
  if (keeper->assignment_count() > 0 && enclosure && !keeper->assigned_item_in_cage(enclosure)) return 0;
  return own_area;
}

// "UNIT_TASK_HUMAN_WALK_AROUND": a random road tile within 20 cells; each
// failed search or move relaxes the next (off the road, then any area)
// until the third gives up.
class WalkAroundTask : public HumanTask {
 public:
  WalkAroundTask() : HumanTask("UNIT_TASK_HUMAN_WALK_AROUND") {}
  void begin(Unit& unit) override { first_step(unit, STEP_HUMAN_WALK_AROUND); }
  void update(Unit& unit) override {
    if (unit.task.step != STEP_HUMAN_WALK_AROUND) return;
    const std::int8_t failures = unit.task.counter;
    if (failures >= HUMAN_WALK_TRIES) {
      unit.finish_task(0);
      return;
    }
    TileSearch search;
    search.from_unit(unit);
    search.radius = HUMAN_WALK_RADIUS;
    search.on_road = failures >= 1 ? 0 : 1;
    search.area = failures >= 2 ? -1 : stroll_area(unit, search.area);
    std::int16_t x = 0, z = 0;
    if (unit.find_free_tile(x, z, &search) && unit.issue_order("UNIT_ORDER_MOVE", x, z) != 0) return;
    unit.step_done(0);
  }
  void step_done(Unit& unit, std::int16_t result) override {
    if (unit.task.step != STEP_HUMAN_WALK_AROUND) return;
    if (result != 0) {
      unit.finish_task(1);
    } else if (unit.task.counter < HUMAN_WALK_TRIES) {
      ++unit.task.counter;
    }
  }
};

// The partner of a paired task while it is one: alive and naming this unit.
Unit* valid_partner(Unit& unit) {
  Unit* partner = unit.partner_id != 0 ? unit_array.get(unit.partner_id) : nullptr;
  return partner && partner->partner_id == unit.id ? partner : nullptr;
}

float raised(float value, float by) { return std::min(100.0f, value + by); }

// What a tour guide's talk does for a visitor, and for the guide.
void guide_talk(Unit& unit) {
  UnitVisitor* visitor = unit.as_visitor();
  Unit* partner = unit.partner_id != 0 ? unit_array.get(unit.partner_id) : nullptr;
  UnitTourGuide* guide = partner ? partner->as_tour_guide() : nullptr;
  if (!visitor || !guide) return;
  const float skill = guide->communication;
  visitor->shopping_desire = raised(visitor->shopping_desire, unit_constants.visitor.tguidspf * skill);
  visitor->guide_talk_total += skill;
  guide->communication = raised(guide->communication, unit_constants.worker.wsupatcm);
}

// "UNIT_TASK_HUMAN_TALK": the two partners of an encounter walk face to
// face and talk; a guide talking to a visitor makes it keener to shop.
class TalkTask : public HumanTask {
 public:
  TalkTask() : HumanTask("UNIT_TASK_HUMAN_TALK") {}
  void begin(Unit& unit) override { first_step(unit, STEP_HUMAN_TALK_START); }
  void update(Unit& unit) override {
    const std::int32_t step = unit.task.step;
    if (step == STEP_HUMAN_TALK_START || step == STEP_HUMAN_TALK_END) {
      unit.step_done(1);
      return;
    }
    if (step != STEP_HUMAN_TALK_FACE && step != STEP_HUMAN_TALK_TALK) return;
    Unit* partner = valid_partner(unit);
    if (!partner) {
      unit.step_done(0);
      return;
    }
    if (partner->task.step != step) return;  // waits for the partner
    if (step == STEP_HUMAN_TALK_FACE) {
      unit.link_pair(*partner, static_cast<std::int16_t>(unit.size + 1), 0, 4, 0);
    } else if (unit.issue_order("ORDER_TALK") != 0) {
      partner->issue_order("ORDER_TALK");
    } else {
      unit.step_done(0);  // no talk order in the data: no talk
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    if (result == 0) {
      if (step == STEP_HUMAN_TALK_FACE || step == STEP_HUMAN_TALK_TALK) step = STEP_HUMAN_TALK_END;
      return;
    }
    switch (step) {
      case STEP_HUMAN_TALK_START: step = STEP_HUMAN_TALK_FACE; break;
      case STEP_HUMAN_TALK_FACE: step = STEP_HUMAN_TALK_TALK; break;
      case STEP_HUMAN_TALK_TALK:
        guide_talk(unit);
        step = STEP_HUMAN_TALK_END;
        break;
      case STEP_HUMAN_TALK_END: unit.finish_task(1); break;
      default: break;
    }
  }
};

// "UNIT_TASK_HUMAN_IDLE_SPECIAL": the special idle movement, ending with
// the order's result.
class IdleSpecialTask : public HumanTask {
 public:
  IdleSpecialTask() : HumanTask("UNIT_TASK_HUMAN_IDLE_SPECIAL") {}
  void begin(Unit& unit) override { first_step(unit, STEP_HUMAN_IDLE_SPECIAL); }
  void update(Unit& unit) override {
    if (unit.task.step != STEP_HUMAN_IDLE_SPECIAL) return;
    // Without the order in the data the task ends at once.
    if (unit.issue_order("ORDER_IDLE_SPECIAL") == 0) unit.finish_task(0);
  }
  void step_done(Unit& unit, std::int16_t result) override {
    if (unit.task.step == STEP_HUMAN_IDLE_SPECIAL) unit.finish_task(result != 0 ? 1 : 0);
  }
};

}  // namespace

void register_human_tasks() {
  task_types.replace(UNIT_TASK_HUMAN_WALK_AROUND, std::make_unique<WalkAroundTask>());
  task_types.replace(UNIT_TASK_HUMAN_TALK, std::make_unique<TalkTask>());
  task_types.replace(UNIT_TASK_HUMAN_IDLE_SPECIAL, std::make_unique<IdleSpecialTask>());
}
