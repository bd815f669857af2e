// A visitor's mischief: kicking a machine until it is damaged, stealing from
// a stall (the stealing order books the loss and sends the thief running),
// and emptying a rubbish bin over the road. The firm hears of the first two
// by message. A target gone, broken or without a free use point of the
// task's kind ends the task at once, with no order, damage, loss or message.
#include <cstring>
#include <memory>

#include "engine/core/util.h"
#include "game/messages/post_message.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_animal_tasks.h"
#include "game/people/visitor_task_parts.h"
#include "game/units/tile_search.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"

namespace visitor_tasks {

namespace {

constexpr std::int16_t BREAK_VARIANTS = 6;
constexpr std::int16_t WALK_OFF_SHIFT = 5, WALK_OFF_RADIUS = 10, WALK_OFF_MODE = 3;

enum class Mischief { BREAK_MACHINE, STEAL, THROW_RUBBISH };

struct MischiefKind {
  std::int32_t code;
  const char* name;
  std::int32_t start;  // then act, end (throwing: take, walk off, throw, end)
  const char* use_point;
  Mischief what;
};

constexpr MischiefKind MISCHIEFS[] = {
    {UNIT_TASK_VISITOR_BREAK_MACHINE, "UNIT_TASK_VISITOR_BREAK_MACHINE", STEP_BREAK_START, "USE_BREAK_MACHINE",
     Mischief::BREAK_MACHINE},
    {UNIT_TASK_VISITOR_STEAL, "UNIT_TASK_VISITOR_STEAL", STEP_STEAL_START, "USE_STEAL", Mischief::STEAL},
    {UNIT_TASK_VISITOR_THROW_RUBBISH_EVERYWHERE, "UNIT_TASK_VISITOR_THROW_RUBBISH_EVERYWHERE", STEP_THROW_START,
     "USE_RUBBISH_BIN_THROW", Mischief::THROW_RUBBISH},
};

constexpr std::int32_t ACT = 1, END = 2;  // breaking and stealing

void post_to_firm_of(Item& item, int message, UnitVisitor& v) {
  Zoo* zoo = item.zoo();
  if (zoo) post_message_to(message, v.id, zoo->firm_id, {v.display_name(), item.display_name()});
}

// A bin whose type name ends in "1" is emptied with the first throw.
const char* throw_order_for(Item& bin) {
  const char* name = bin.item_type().name;
  const std::size_t length = std::strlen(name);
  return length > 0 && name[length - 1] == '1' ? "ORDER_THROW_RUBBISH_EVERYWHERE1" : "ORDER_THROW_RUBBISH_EVERYWHERE2";
}

// A free tile within ten cells of a point up to five cells off, on the road
// when there is one; false when there is none at all.
bool walk_off(UnitVisitor& v) {
  TileSearch search;
  search.from_unit(v);
  search.x = static_cast<std::int16_t>(search.x + util.random_range(-WALK_OFF_SHIFT, WALK_OFF_SHIFT));
  search.z = static_cast<std::int16_t>(search.z + util.random_range(-WALK_OFF_SHIFT, WALK_OFF_SHIFT));
  search.on_road = 1;
  search.radius = WALK_OFF_RADIUS;
  std::int16_t x = 0, z = 0;
  bool found = v.find_free_tile(x, z, &search);
  if (!found) {
    search.on_road = 0;
    found = v.find_free_tile(x, z, &search);
  }
  if (!found) return false;
  return v.issue_order("UNIT_ORDER_MOVE", x, z, 0, 0, -1, WALK_OFF_MODE) != 0;
}

class MischiefTask : public VisitorTask {
 public:
  explicit MischiefTask(const MischiefKind& m) : VisitorTask(m.name), m_(m) {}
  void begin(Unit& unit) override { first_step(unit, m_.start); }
  void update(Unit& unit) override {
    UnitVisitor& v = *unit.as_visitor();
    const std::int32_t step = v.task.step;
    if (step == m_.start || step == last_step()) {
      v.step_done(1);
    } else if (step == m_.start + ACT) {
      if (!act(v)) v.step_done(0);
    } else if (step == STEP_THROW_WALK_OFF) {
      if (!walk_off(v)) v.step_done(1);
    } else if (step == STEP_THROW) {
      if (v.issue_order("ORDER_THROW_RUBBISH_EVERYWHERE3") == 0) v.step_done(0);
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    UnitVisitor& v = *unit.as_visitor();
    std::int32_t& step = v.task.step;
    const bool ok = result != 0;
    if (step == m_.start) {
      if (ok) step = m_.start + ACT;
    } else if (step == m_.start + ACT) {
      if (ok) acted(v);
      v.release_use_points();
      step = is_throw() && ok ? STEP_THROW_WALK_OFF : last_step();
    } else if (step == STEP_THROW_WALK_OFF) {
      step = ok ? STEP_THROW : STEP_THROW_END;
    } else if (step == STEP_THROW) {
      step = STEP_THROW_END;
    } else if (step == last_step()) {
      if (ok) v.finish_task(1);
    }
  }
  void end(Unit& unit) override {
    UnitVisitor& v = *unit.as_visitor();
    if (is_throw()) v.drop_carried_items(false);
    v.release_use_points();
    if (m_.what == Mischief::STEAL) v.visitor_flags &= static_cast<std::uint8_t>(~UnitVisitor::FLAG_FLEEING);
  }

 private:
  bool is_throw() const { return m_.what == Mischief::THROW_RUBBISH; }
  std::int32_t last_step() const { return is_throw() ? STEP_THROW_END : m_.start + END; }

  // The order at a reserved use point of the target.
  bool act(UnitVisitor& v) {
    Item* item = usable_target(v);
    if (!item || !reserve_point(v, *item, m_.use_point)) return false;
    switch (m_.what) {
      case Mischief::BREAK_MACHINE: {
        const auto variant = static_cast<std::int16_t>(util.random_range(1, BREAK_VARIANTS));
        return v.issue_order("ORDER_VISITOR_BREAK_MACHINE", item->x1, item->z1, item->item_id, variant) != 0;
      }
      case Mischief::STEAL:
        return v.issue_order("UNIT_ORDER_VISITOR_STEAL", item->x1, item->z1, item->item_id) != 0;
      case Mischief::THROW_RUBBISH:
        return v.issue_order(throw_order_for(*item), item->x1, item->z1, item->item_id) != 0;
    }
    return false;
  }
  // The order ended well: the damage and the messages.
  void acted(UnitVisitor& v) {
    Item* item = held_item(v);
    if (!item) item = item_array.get(v.task.argument);
    if (!item) return;
    if (m_.what == Mischief::BREAK_MACHINE) {
      const VisitorSettings& s = unit_constants.visitor;
      item->set_damage(item->damage + util.random_float_range(s.brmablmn, s.brmablmx));
      post_to_firm_of(*item, MESSAGE_VISITOR_BROKE_MACHINE, v);
    } else if (m_.what == Mischief::STEAL) {
      post_to_firm_of(*item, MESSAGE_VISITOR_STOLE, v);
    }
  }

  const MischiefKind& m_;
};

}  // namespace

std::unique_ptr<TaskType> make_mischief_task(std::int32_t code) {
  for (const MischiefKind& m : MISCHIEFS)
    if (m.code == code) return std::make_unique<MischiefTask>(m);
  return nullptr;
}

}  // namespace visitor_tasks
