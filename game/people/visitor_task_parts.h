#pragma once
// Pieces the visitor's facility tasks share (visitor_facility_tasks.h).
#include <cstdint>
#include <memory>

#include "game/units/task_type.h"

class Item;
class UnitVisitor;

namespace visitor_tasks {

inline void first_step(Unit& unit, std::int32_t step) { unit.task.step = unit.task.previous_step = step; }

// A task of the visitors.
class VisitorTask : public TaskType {
 public:
  explicit VisitorTask(const char* name) : TaskType(name, 0) {}
  bool applies_to(Unit& unit) override { return unit.as_visitor() != nullptr; }
};

// The task's target when it is usable: the item of the argument exists,
// belongs to the visitor's zoo, stands outside every enclosure and is not
// broken; null otherwise.
Item* usable_target(UnitVisitor& visitor);
bool is_usable(UnitVisitor& visitor, const Item& item);

// The item of the visitor's first use-point reservation; null without one.
Item* held_item(UnitVisitor& visitor);

// The visitor pays the item type's use price: income of the zoo's firm and
// its group, and money spent.
void pay_for_use(UnitVisitor& visitor, Item& item);

// A diary entry for the current task, one more use of the item, and the
// entry scored as the visitor scores the item plus `extra`.
void record_use(UnitVisitor& visitor, Item& item, float extra);

// Steps aside to a free tile near by, outside the enclosures and on the
// road when it can (off the road when not); false, with no order, when
// there is none.
bool move_away(UnitVisitor& visitor);

// Game minutes since a time of the month the calendar gave, wrapping like
// the calendar's clock.
float minutes_since(float then);

// One frame of a wait of chance `limit` in 5001: true when it is over.
bool wait_is_over(std::int32_t limit);

// The item is a shop with a sale entry on sale, of the goods kind and
// researched (progress 100 or more); entries are looked at from the last.
bool sells_researched(Item& item, std::uint8_t goods_kind);

// Reserves a free use point of that name on the item; false, reserving
// nothing, when none is free.
bool reserve_point(UnitVisitor& visitor, Item& item, const char* point);
// The go step of the facilities one enters: a free point of that name is
// reserved and walked to, facing as it says; no free point is a success
// (the step done counts the tries), a failed walk order a failure.
void go_to_use_point(UnitVisitor& visitor, Item& item, const char* point);

// The step machine of the stalls and the seats: start, use (an order at a
// reserved point), wait, move away, end. No free point is tried three times
// with a wait of 400 between; a completed use moves the visitor away.
class UseAndMoveAwayTask : public VisitorTask {
 public:
  UseAndMoveAwayTask(const char* name, std::int32_t start) : VisitorTask(name), start_(start) {}
  void begin(Unit& unit) override { first_step(unit, start_); }
  void update(Unit& unit) override;
  void step_done(Unit& unit, std::int16_t result) override;
  void end(Unit& unit) override { unit.release_use_points(); }

 protected:
  // The use step's update: an order at a reserved point, or a result at once.
  virtual void use(UnitVisitor& visitor) = 0;
  // The order ended well at the held point's item; the points are released after.
  virtual void used(UnitVisitor& visitor, Item& item) = 0;

 private:
  void use_done(UnitVisitor& visitor, bool ok);
  std::int32_t start_;
};

// The tasks of each file, made for the registry.
std::unique_ptr<TaskType> make_service_task(std::int32_t code);
std::unique_ptr<TaskType> make_stall_task(std::int32_t code);
std::unique_ptr<TaskType> make_rest_task();
std::unique_ptr<TaskType> make_inside_task(std::int32_t code);
std::unique_ptr<TaskType> make_leave_task();
std::unique_ptr<TaskType> make_follow_task();

}  // namespace visitor_tasks
