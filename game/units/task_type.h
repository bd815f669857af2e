#pragma once
// The 385 task kinds. A kind binds a task code (1 to 385; 0 none) to its
// name, its one flag (`forced`, set only on "UNIT_TASK_RTS_MOVE") and the
// unit class whose four operations carry it out. The registry `task_types`
// is filled before the program's entry and never changes afterwards; names
// map to codes without regard to case and back.
//
// A class whose behaviour has not landed yet runs its tasks through a
// placeholder that finishes the task with result 0 on its first update, so
// no unit waits on it; each class replaces its placeholders with a
// ClassTaskType over its own operations.
#include <array>
#include <cstdint>
#include <memory>

#include "game/units/unit.h"

class TaskType {
 public:
  static constexpr std::uint8_t FORCED = 0x01;

  TaskType(const char* name, std::uint8_t flags) : name(name), flags(flags) {}
  virtual ~TaskType() = default;
  TaskType(const TaskType&) = delete;
  TaskType& operator=(const TaskType&) = delete;

  // Called only for units the kind applies to.
  virtual void begin(Unit& unit) = 0;
  virtual void update(Unit& unit) = 0;
  virtual void step_done(Unit& unit, std::int16_t result) = 0;
  virtual void end(Unit& unit) = 0;
  virtual bool applies_to(Unit& unit) = 0;

  bool forced() const { return (flags & FORCED) != 0; }

  const char* name;  // constant text
  std::uint8_t flags;
};

// A task kind of unit class C: the class query casts the unit, and the four
// operations are C's own members.
template <class C>
class ClassTaskType : public TaskType {
 public:
  using Query = C* (Unit::*)();
  using Operation = void (C::*)();
  using StepOperation = void (C::*)(std::int16_t);

  ClassTaskType(const char* name, std::uint8_t flags, Query query, Operation begin_op, Operation update_op,
                StepOperation step_done_op, Operation end_op)
      : TaskType(name, flags),
        query_(query),
        begin_op_(begin_op),
        update_op_(update_op),
        step_done_op_(step_done_op),
        end_op_(end_op) {}

  void begin(Unit& unit) override { ((unit.*query_)()->*begin_op_)(); }
  void update(Unit& unit) override { ((unit.*query_)()->*update_op_)(); }
  void step_done(Unit& unit, std::int16_t result) override { ((unit.*query_)()->*step_done_op_)(result); }
  void end(Unit& unit) override { ((unit.*query_)()->*end_op_)(); }
  bool applies_to(Unit& unit) override { return (unit.*query_)() != nullptr; }

 private:
  Query query_;
  Operation begin_op_, update_op_;
  StepOperation step_done_op_;
  Operation end_op_;
};

// The stand-in kind of a class whose behaviour has not landed: it applies to
// the units of its class and finishes the task with 0 on its first update.
class PlaceholderTaskType : public TaskType {
 public:
  using Applies = bool (*)(Unit& unit);

  PlaceholderTaskType(const char* name, std::uint8_t flags, Applies applies)
      : TaskType(name, flags), applies_(applies) {}

  void begin(Unit&) override {}
  void update(Unit& unit) override { unit.finish_task(0); }
  void step_done(Unit&, std::int16_t) override {}
  void end(Unit&) override {}
  bool applies_to(Unit& unit) override { return applies_(unit); }

 private:
  Applies applies_;
};

inline constexpr std::int32_t TASK_TYPE_COUNT = 385;
// Tasks other parts of the game start by code.
inline constexpr std::int32_t UNIT_TASK_ANIMAL_DIE_HEALTH_DEATH = 12, UNIT_TASK_ANIMAL_DIE_TOO_OLD = 14,
                              UNIT_TASK_ANIMAL_DIE_TOO_THIRSTY = 16;
inline constexpr std::int32_t UNIT_TASK_KOALA_FEED_CHILD = 179, UNIT_TASK_KOALA_DRINK_MILK = 180,
                              UNIT_TASK_KOALA_MATE = 182;
inline constexpr std::int32_t UNIT_TASK_LIVE_INSIDE_FOR_ZOO_FILE = 382, UNIT_TASK_RTS_MOVE = 383;

// The registry: one slot per code 0 to 385, slot 0 always empty.
class TaskTypes {
 public:
  // The kind of a registered code; callers pass only those.
  TaskType& operator[](std::int32_t code) const { return *slots_[static_cast<std::size_t>(code)]; }
  // The kind of `code`; null for 0, codes outside 1 to 385 and empty slots.
  TaskType* find(std::int32_t code) const {
    return code >= 1 && code <= TASK_TYPE_COUNT ? slots_[static_cast<std::size_t>(code)].get() : nullptr;
  }
  // Puts `kind` in the slot of `code` (1 to 385) and gives back what was
  // there: how a class installs its behaviour, and how tests stand in.
  std::unique_ptr<TaskType> replace(std::int32_t code, std::unique_ptr<TaskType> kind);
  // Counts the changes of the slots, so that an index of them knows it is old.
  std::uint32_t changes() const { return changes_; }

 private:
  friend void register_task_types();
  std::array<std::unique_ptr<TaskType>, TASK_TYPE_COUNT + 1> slots_;
  std::uint32_t changes_ = 0;
};

extern TaskTypes task_types;

// Fills task_types; runs once during static initialisation.
void register_task_types();
// The code of a task name, compared without regard to case; 0 when no kind
// has that name (no trimming: a blank around it matches nothing).
std::int16_t task_code_by_name(const char* name);
// The kind's name; "UNIT_TASK_UNSET" for an empty slot (code 0).
const char* task_name(std::int32_t code);
