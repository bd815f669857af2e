// The facilities a visitor goes inside for a while: the restaurant, the
// restroom, the gift shop, the four animal houses, the phone post, the
// photo booth and the binocular stand. The visitor walks to a free use
// point, enters when there is room, stays a drawn number of game minutes
// and comes out; only then is the use recorded (and paid). No free point or
// no room is tried every frame up to 100 times.
#include <cctype>
#include <cstdio>
#include <memory>

#include "engine/core/util.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_facility_tasks.h"
#include "game/people/visitor_opinions.h"
#include "game/people/visitor_task_parts.h"
#include "game/zoo/zoo.h"

namespace visitor_tasks {

namespace {

constexpr std::uint8_t GOODS_GIFT = 3;
constexpr int OPINION_SHOPPING = 5, OPINION_NO_RESTROOM = 7;
constexpr std::int16_t KIND_RESTAURANT = 103, KIND_PHONE = 109, KIND_PHOTO_BOOTH = 119, KIND_BINOCULARS = 104;
constexpr std::int16_t CLASS_ANIMAL_HOUSE = 28;

enum class Target { RESTAURANT, RESTROOM, SHOP, ANIMAL_HOUSE, PHONE, PHOTO_BOOTH, BINOCULARS };

struct Facility {
  std::int32_t code;
  const char* name;
  // The task's first step number; InsideTask works with offsets from it, so the same code runs for
  // each row.
  std::int32_t start;
  Target target;
  const char* use_point;  // the restroom's is named by the visitor's gender
  std::int32_t stay_min, stay_max;
  // With a stay of 30 minutes drawn and 12 already gone since the task began, 18 are left inside.
  // If the walk took longer than the stay, the visitor comes out at the first check.
  bool from_task_start;  // the walk counts towards the stay
};

// clang-format off
constexpr Facility FACILITIES[] = {
    {UNIT_TASK_VISITOR_DINE_INSIDE, "UNIT_TASK_VISITOR_DINE_INSIDE", STEP_DINE_START, Target::RESTAURANT,
     "USE_RESTAURA", 22, 37, true},
    {UNIT_TASK_VISITOR_USE_RESTROOM, "UNIT_TASK_VISITOR_USE_RESTROOM", STEP_RESTROOM_START, Target::RESTROOM,
     nullptr, 11, 25, true},
    {UNIT_TASK_VISITOR_GO_SHOPPING, "UNIT_TASK_VISITOR_GO_SHOPPING", STEP_SHOP_START, Target::SHOP,
     "USE_ITEMSALE", 20, 40, true},
    {UNIT_TASK_VISITOR_USE_REPTILE_HOUSE, "UNIT_TASK_VISITOR_USE_REPTILE_HOUSE", STEP_HOUSE_START,
     Target::ANIMAL_HOUSE, "USE_ANIMHOUS", 10, 25, false},
    {UNIT_TASK_VISITOR_USE_PRIMATE_HOUSE, "UNIT_TASK_VISITOR_USE_PRIMATE_HOUSE", STEP_HOUSE_START,
     Target::ANIMAL_HOUSE, "USE_ANIMHOUS", 10, 25, false},
    {UNIT_TASK_VISITOR_USE_AMPHIBIAN_HOUSE, "UNIT_TASK_VISITOR_USE_AMPHIBIAN_HOUSE", STEP_HOUSE_START,
     Target::ANIMAL_HOUSE, "USE_ANIMHOUS", 10, 25, false},
    {UNIT_TASK_VISITOR_USE_MARINE_HOUSE, "UNIT_TASK_VISITOR_USE_MARINE_HOUSE", STEP_HOUSE_START,
     Target::ANIMAL_HOUSE, "USE_ANIMHOUS", 10, 25, false},
    {UNIT_TASK_VISITOR_USE_PHONE_POST, "UNIT_TASK_VISITOR_USE_PHONE_POST", STEP_PHONE_START, Target::PHONE,
     "USE_PHONE", 5, 12, false},
    {UNIT_TASK_VISITOR_USE_PHOTO_BOOTH, "UNIT_TASK_VISITOR_USE_PHOTO_BOOTH", STEP_PHOTO_START, Target::PHOTO_BOOTH,
     "USE_PHOTO_BOOTH", 8, 15, false},
    {UNIT_TASK_VISITOR_USE_BINOCULAR_STAND, "UNIT_TASK_VISITOR_USE_BINOCULAR_STAND", STEP_BINOCULAR_START,
     Target::BINOCULARS, "USE_BINOSTAN", 15, 35, false},
};
// clang-format on

// Women stay longer in the restroom.
constexpr std::int32_t RESTROOM_F_MIN = 18, RESTROOM_F_MAX = 37;
constexpr std::int32_t RESTROOM_MOVE_AWAY = 4;

// Asked again on each try to find a use point, so a change in the item or the zoo while the
// visitor waits is noticed. Binoculars also need at least one animal in the visitor's zoo.
bool passes_target_test(const Facility& f, UnitVisitor& v, Item& item) {
  const ItemTypeCodes codes = item.type_codes();
  switch (f.target) {
    case Target::RESTAURANT: return codes.kind == KIND_RESTAURANT;
    case Target::RESTROOM: return true;
    case Target::SHOP: return sells_researched(item, GOODS_GIFT);
    case Target::ANIMAL_HOUSE: return codes.item_class == CLASS_ANIMAL_HOUSE;
    case Target::PHONE: return codes.kind == KIND_PHONE;
    case Target::PHOTO_BOOTH: return codes.kind == KIND_PHOTO_BOOTH;
    case Target::BINOCULARS: {
      const Zoo* zoo = v.zoo();
      return codes.kind == KIND_BINOCULARS && zoo && zoo->animal_count() > 0;
    }
  }
  return false;
}

// "USE_RESTROOM_M" or "USE_RESTROOM_F" by the visitor's gender.
struct PointName {
  char text[20] = "USE_RESTROOM_?";
};
PointName use_point_of(const Facility& f, const UnitVisitor& v) {
  PointName name;
  if (f.use_point) {
    std::snprintf(name.text, sizeof name.text, "%s", f.use_point);
  } else {
    // Index 13 is the question mark of the default text, so a gender of 'M' gives
    // "USE_RESTROOM_M". The cast to unsigned char is needed because toupper is undefined for
    // negative values other than EOF.
    name.text[13] = static_cast<char>(std::toupper(static_cast<unsigned char>(v.gender)));
  }
  return name;
}

// Runs once the visitor has come out, so a visit broken off earlier changes no needs and costs
// nothing here. The shop passes the result of buy_goods on to record_use, where the other cases
// pass 0.
void apply_effects(const Facility& f, UnitVisitor& v, Item& item) {
  switch (f.target) {
    case Target::RESTAURANT:
      record_use(v, item, 0.0f);
      v.hungry_level = 0.0f;
      v.thirsty_level = 0.0f;
      pay_for_use(v, item);
      break;
    case Target::RESTROOM:
      record_use(v, item, 0.0f);
      v.natural_call_level = 0.0f;
      visitor_opinions.remove(OPINION_NO_RESTROOM, v);
      break;
    case Target::SHOP:
      record_use(v, item, UnitVisitor::buy_goods(item, GOODS_GIFT, &v));
      visitor_opinions.update(OPINION_SHOPPING, v, nullptr);
      break;
    case Target::PHONE: record_use(v, item, 0.0f); break;
    case Target::ANIMAL_HOUSE:
    case Target::PHOTO_BOOTH:
    case Target::BINOCULARS:
      pay_for_use(v, item);
      record_use(v, item, 0.0f);
      break;
  }
}

// One class plays every row of FACILITIES. update does the work of the current step and reports
// through step_done, which alone moves task.step on; a failure that leaves the step as it is means
// another try at the next update. task.argument changes its meaning on the way: the item's id
// while going and entering, the drawn minutes during the stay, and the item's id again once the
// visitor is out.
class InsideTask : public VisitorTask {
 public:
  explicit InsideTask(const Facility& f) : VisitorTask(f.name), f_(f) {}
  void begin(Unit& unit) override { first_step(unit, f_.start); }
  void update(Unit& unit) override {
    UnitVisitor& v = *unit.as_visitor();
    const std::int32_t at = v.task.step - f_.start;
    if (at == 0 || at == end_offset()) {
      v.step_done(1);
    } else if (at == INSIDE_GO) {
      go(v);
    } else if (at == INSIDE_ENTER) {
      enter(v);
    } else if (at == INSIDE_STAY) {
      stay(v);
    } else if (at == RESTROOM_MOVE_AWAY && is_restroom()) {
      if (!move_away(v)) v.step_done(0);
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    UnitVisitor& v = *unit.as_visitor();
    std::int32_t& step = v.task.step;
    const bool ok = result != 0;
    // Taken before the branches write to step, which is a reference to the task's own field.
    const std::int32_t at = step - f_.start;
    if (at == 0) {
      if (ok) step = f_.start + INSIDE_GO;
    } else if (at == INSIDE_GO) {
      went(v, ok);
    } else if (at == INSIDE_ENTER) {
      entered(v, ok);
    } else if (at == INSIDE_STAY) {
      // After a failed stay the argument still holds minutes, not an id, so it must not be looked
      // up. An item that has gone meanwhile gives no effects, but the task still moves on.
      Item* item = ok ? item_array.get(v.task.argument) : nullptr;
      if (item) apply_effects(f_, v, *item);
      step = ok && is_restroom() ? f_.start + RESTROOM_MOVE_AWAY : f_.start + end_offset();
    } else if (at == RESTROOM_MOVE_AWAY && is_restroom()) {
      // The result is not looked at: the use is already recorded, so a failed move away ends the
      // task just the same.
      step = f_.start + end_offset();
    } else if (at == end_offset()) {
      if (ok) v.finish_task(1);
    }
  }
  // Gives back what the visitor may still hold, whichever step the task stopped in: a use point
  // before entering, or the place inside during the stay.
  void end(Unit& unit) override {
    unit.release_use_points();
    unit.leave_item(-1, -1);
  }

 private:
  bool is_restroom() const { return f_.target == Target::RESTROOM; }
  // Offset 4 is the end for the other facilities but the move away for the restroom, which ends at
  // 5. That is why the tests for RESTROOM_MOVE_AWAY also ask is_restroom.
  std::int32_t end_offset() const { return is_restroom() ? 5 : 4; }

  // Step S1: a walk to a free use point, facing the way the point faces.
  void go(UnitVisitor& v) {
    Item* item = usable_target(v);
    if (!item || !passes_target_test(f_, v, *item)) {
      v.step_done(0);
      return;
    }
    // The name lives in a temporary that lasts until this call returns, so the pointer must not be
    // kept beyond it.
    go_to_use_point(v, *item, use_point_of(f_, v).text);
  }
  void went(UnitVisitor& v, bool ok) {
    std::int32_t& step = v.task.step;
    if (!ok) {
      // A failed walk or an unusable target ends the task at once; just the lack of a use point is
      // tried again.
      step = f_.start + end_offset();
    } else if (v.use_point_count > 0) {
      // Tries to enter get a count of their own, not what was left from waiting for a point.
      v.task.counter = 0;
      step = f_.start + INSIDE_ENTER;
    } else if (++v.task.counter >= VISITOR_ENTER_TRIES) {
      step = f_.start + end_offset();
    }
  }
  // Step S2: in, when there is room.
  void enter(UnitVisitor& v) {
    Item* item = item_array.get(v.task.argument);
    if (!item || item->is_full()) {
      // Counted as one failed try by entered, with the use point still held while the visitor
      // waits for room.
      v.step_done(0);
      return;
    }
    v.release_use_points();
    v.enter_item(*item);
    v.step_done(1);
  }
  void entered(UnitVisitor& v, bool ok) {
    if (ok) {
      // Overwrites the item's id; from here inside_item is what tells where the visitor is, until
      // stay puts the id back.
      v.task.argument = util.random_range(stay_min(v), stay_max(v));
      v.task.step = f_.start + INSIDE_STAY;
    } else if (++v.task.counter >= VISITOR_ENTER_TRIES) {
      v.task.step = f_.start + end_offset();
    }
  }
  // Step S3: out once the stay is over; the argument then names the item.
  void stay(UnitVisitor& v) {
    if (v.inside_item == 0) {  // put out by something else: nothing to come out of
      v.step_done(0);
      return;
    }
    const float since = f_.from_task_start ? v.task.start_time : v.inside_time;
    if (minutes_since(since) <= static_cast<float>(v.task.argument)) return;
    const std::int32_t inside = v.inside_item;
    // When the visitor can't come out yet, the argument must still hold the minutes, as the next
    // update compares against it again. So the id is written after leaving has succeeded, and
    // before step_done, which looks the item up by it.
    if (!v.leave_item(-1, -1)) return;
    v.task.argument = inside;
    v.step_done(1);
  }
  std::int32_t stay_min(const UnitVisitor& v) const {
    return is_restroom() && v.gender != 'M' ? RESTROOM_F_MIN : f_.stay_min;
  }
  std::int32_t stay_max(const UnitVisitor& v) const {
    return is_restroom() && v.gender != 'M' ? RESTROOM_F_MAX : f_.stay_max;
  }

  const Facility& f_;
};

}  // namespace

std::unique_ptr<TaskType> make_inside_task(std::int32_t code) {
  // Taken by reference on purpose: the task keeps a reference to the row, which lives as long as
  // the program, while a copy would be gone after the loop. A code without a row gives null.
  for (const Facility& f : FACILITIES)
    if (f.code == code) return std::make_unique<InsideTask>(f);
  return nullptr;
}

}  // namespace visitor_tasks
