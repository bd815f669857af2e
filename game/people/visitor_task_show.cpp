// The shows a visitor goes inside for: an animal theatre, where it watches
// a performing animal for half an hour and pays when the show is over, and
// an education centre, where it attends a researched programme for the
// programme's duration. Both walk to a free use point first (none free is
// tried every frame up to 100 times) and record the use only at the end.
#include <memory>

#include "game/animals/unit_animal.h"
#include "game/data/education_res.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "game/objects/item_education_center.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_animal_tasks.h"
#include "game/people/visitor_facility_tasks.h"
#include "game/people/visitor_opinions.h"
#include "game/people/visitor_task_parts.h"
#include "game/units/unit_array.h"
#include "game/units/unit_hooks.h"

namespace visitor_tasks {

namespace {

constexpr int OPINION_EDUCATION = 17;

// The step codes of one show task and what makes its item.
struct ShowSteps {
  std::int32_t start, go, enter, stay, leave, end;
  const char* use_point;
};
constexpr ShowSteps THEATER_STEPS = {STEP_SHOW_START, STEP_SHOW_GO,    STEP_SHOW_ENTER,     STEP_SHOW_WATCH,
                                     STEP_SHOW_LEAVE, STEP_SHOW_END,   "USE_ANIMAL_THEATER"};
constexpr ShowSteps EDUCATION_STEPS = {STEP_EDU_START, STEP_EDU_GO,  STEP_EDU_ENTER,  STEP_EDU_ATTEND,
                                       STEP_EDU_LEAVE, STEP_EDU_END, "USE_EDU_CENTER"};

Item* inside(UnitVisitor& v) { return v.inside_item ? item_array.get(v.inside_item) : nullptr; }

// The i16 duration of the programme of that number; 0 for none.
float programme_minutes(std::int16_t programme) {
  for (std::int16_t i = 1; i <= education_res.count(); ++i)
    if (education_res.record(i).number == programme) return education_res.record(i).duration;
  return 0.0f;
}

// What the two tasks share: the walk to a use point, the stay inside and
// the way out.
class ShowTask : public VisitorTask {
 public:
  ShowTask(const char* name, const ShowSteps& s) : VisitorTask(name), s_(s) {}
  void begin(Unit& unit) override { first_step(unit, s_.start); }
  void update(Unit& unit) override {
    UnitVisitor& v = *unit.as_visitor();
    const std::int32_t step = v.task.step;
    if (step == s_.start || step == s_.end) {
      v.step_done(1);
    } else if (step == s_.go) {
      go(v);
    } else if (step == s_.enter) {
      Item* item = item_array.get(v.task.argument);
      if (!item || !may_enter(v, *item)) {
        v.step_done(0);
        return;
      }
      v.release_use_points();
      v.enter_item(*item);
      v.step_done(1);
    } else if (step == s_.stay) {
      if (stay_is_over(v)) v.step_done(1);
    } else if (step == s_.leave) {
      if (v.inside_item == 0 || v.leave_item(-1, -1)) v.step_done(1);
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    UnitVisitor& v = *unit.as_visitor();
    std::int32_t& step = v.task.step;
    const bool ok = result != 0;
    if (step == s_.start) {
      if (ok) step = s_.go;
    } else if (step == s_.go) {
      if (!ok) {
        step = s_.end;
      } else if (v.use_point_count > 0) {
        v.task.counter = 0;
        step = s_.enter;
      } else if (++v.task.counter >= VISITOR_ENTER_TRIES) {
        step = s_.end;
      }
    } else if (step == s_.enter) {
      entered(v, ok);
    } else if (step == s_.stay) {
      if (!ok) return;
      if (Item* item = inside(v)) stayed(v, *item);
      step = s_.leave;
    } else if (step == s_.leave) {
      if (ok) left(v);
      step = s_.end;
    } else if (step == s_.end) {
      if (ok) v.finish_task(1);
    }
  }
  void end(Unit& unit) override {
    unit.release_use_points();
    unit.leave_item(-1, -1);
  }

 protected:
  virtual bool is_target(Item& item) = 0;
  virtual bool may_enter(UnitVisitor& v, Item& item) = 0;
  // Inside: the start of the stay and what it is about (the argument).
  virtual void entered_inside(UnitVisitor& v, Item& item) = 0;
  virtual bool stay_is_over(UnitVisitor& v) = 0;
  virtual void stayed(UnitVisitor& v, Item& item) = 0;
  virtual void left(UnitVisitor&) {}
  virtual bool retries_entering() const = 0;

 private:
  // The walk to a free use point, facing the way it faces; none free is a
  // success without a point.
  void go(UnitVisitor& v) {
    Item* item = usable_target(v);
    if (!item || !is_target(*item)) {
      v.step_done(0);
      return;
    }
    go_to_use_point(v, *item, s_.use_point);
  }
  void entered(UnitVisitor& v, bool ok) {
    std::int32_t& step = v.task.step;
    if (ok) {
      Item* item = inside(v);
      if (!item) {
        step = s_.end;
        return;
      }
      entered_inside(v, *item);
      step = s_.stay;
    } else if (!retries_entering() || ++v.task.counter >= VISITOR_ENTER_TRIES) {
      step = s_.end;
    }
  }

  const ShowSteps& s_;
};

class TheaterTask : public ShowTask {
 public:
  TheaterTask() : ShowTask("UNIT_TASK_VISITOR_WATCH_ANIMAL_SHOW", THEATER_STEPS) {}

 protected:
  bool is_target(Item& item) override { return item.as_animal_theater() != nullptr; }
  bool may_enter(UnitVisitor& v, Item& item) override {
    ItemAnimalTheater* theater = item.as_animal_theater();
    return theater && theater->can_enter(v.id) && theater->choose_performer() >= 1;
  }
  void entered_inside(UnitVisitor& v, Item& item) override {
    ++item.use_count;
    v.show_start = unit_hooks().calendar_time();
    ItemAnimalTheater* theater = item.as_animal_theater();
    v.task.argument = theater ? theater->choose_performer() : 0;
  }
  bool stay_is_over(UnitVisitor& v) override { return minutes_since(v.show_start) > SHOW_MINUTES; }
  void stayed(UnitVisitor& v, Item& item) override {
    Unit* unit = unit_array.get(v.task.argument);
    UnitAnimal* performer = unit ? unit->as_animal() : nullptr;
    pay_for_use(v, item);
    const std::int32_t entry = v.add_diary_entry(v.task, 0, nullptr, nullptr);
    v.set_diary_score(entry, v.score_target(item, nullptr) + v.score_show(item, performer));
    if (performer) performer->add_performance_reputation(1);
  }
  bool retries_entering() const override { return false; }
};

class EducationTask : public ShowTask {
 public:
  EducationTask() : ShowTask("UNIT_TASK_VISITOR_USE_EDUCATION_CENTER", EDUCATION_STEPS) {}

 protected:
  bool is_target(Item& item) override { return item.as_education_center() != nullptr; }
  bool may_enter(UnitVisitor& v, Item& item) override {
    ItemEducationCenter* centre = item.as_education_center();
    return centre && !item.is_full() && centre->choose_topic(&v) >= 1;
  }
  void entered_inside(UnitVisitor& v, Item& item) override {
    v.education_start = unit_hooks().calendar_time();
    ItemEducationCenter* centre = item.as_education_center();
    v.task.argument = centre ? centre->choose_topic(&v) : 0;
  }
  bool stay_is_over(UnitVisitor& v) override {
    return minutes_since(v.education_start) > programme_minutes(static_cast<std::int16_t>(v.task.argument));
  }
  void stayed(UnitVisitor& v, Item& item) override {
    const auto programme = static_cast<std::int16_t>(v.task.argument);
    ++item.use_count;
    const std::int32_t entry = v.add_diary_entry(v.task, 0, nullptr, nullptr);
    v.set_diary_score(entry, v.score_target(item, nullptr) + v.score_education(item, programme));
    if (ItemEducationCenter* centre = item.as_education_center())
      if (std::int32_t* counter = centre->topic_counter(programme)) ++*counter;
    pay_for_use(v, item);
  }
  void left(UnitVisitor& v) override { visitor_opinions.update(OPINION_EDUCATION, v, nullptr); }
  bool retries_entering() const override { return true; }
};

}  // namespace

std::unique_ptr<TaskType> make_show_task() { return std::make_unique<TheaterTask>(); }
std::unique_ptr<TaskType> make_education_task() { return std::make_unique<EducationTask>(); }

}  // namespace visitor_tasks
