#pragma once
// The frame of a species task: a task kind whose operations get the animal
// as its species class, with the step layout most species tasks share — a
// first step and a last step that only succeed, working steps between.
//
// The standard step-done rule: on success the step advances to the next
// code and the last code finishes the task with success; on failure a step
// strictly between the first and the last jumps to the last, a failure at
// the first or the last changes nothing. A task that lays its steps out
// differently overrides on_step_done (and, with first == last, gets every
// update in on_update).
#include <cstdint>

#include "game/animals/species/species_steps.h"
#include "game/units/task_type.h"
#include "game/units/unit.h"

namespace species_step {
// The standard rule over the codes first..last.
void standard_step_done(Unit& unit, std::int16_t result, std::int32_t first, std::int32_t last);
}  // namespace species_step

template <class Species, Species* (Unit::*Query)()>
class SpeciesTask : public TaskType {
 public:
  // `with_previous`: the begin also sets the previous step to the first.
  SpeciesTask(const char* name, std::int32_t first, std::int32_t last, bool with_previous = false)
      : TaskType(name, 0), first_(first), last_(last), with_previous_(with_previous) {}

  void begin(Unit& unit) override {
    if (Species* s = (unit.*Query)()) {
      species_step::first_step(unit, first_, with_previous_);
      on_begin(*s);
    }
  }
  // A unit of another class that holds the code all the same (a saved game
  // names any code) finishes with 0.
  void update(Unit& unit) override {
    Species* s = (unit.*Query)();
    if (!s) {
      unit.finish_task(0);
      return;
    }
    if (last_ != first_ && (unit.task.step == first_ || unit.task.step == last_)) unit.step_done(1);
    else on_update(*s);
  }
  void step_done(Unit& unit, std::int16_t result) override {
    if (Species* s = (unit.*Query)()) on_step_done(*s, result);
  }
  void end(Unit& unit) override {
    if (Species* s = (unit.*Query)()) on_end(*s);
  }
  bool applies_to(Unit& unit) override { return (unit.*Query)() != nullptr; }

 protected:
  virtual void on_begin(Species& /*animal*/) {}
  virtual void on_update(Species& animal) = 0;
  virtual void on_step_done(Species& animal, std::int16_t result) {
    species_step::standard_step_done(animal, result, first_, last_);
  }
  virtual void on_end(Species& /*animal*/) {}

  std::int32_t first() const { return first_; }
  std::int32_t last() const { return last_; }

 private:
  std::int32_t first_, last_;
  bool with_previous_;
};
