#pragma once
// Pieces the workers' tasks share (grounds_keeper_tasks.cpp,
// maintenance_tasks.cpp, tour_guide_task.cpp).
#include <cmath>
#include <cstdint>

#include "game/units/task_type.h"

namespace worker_tasks {

inline void first_step(Unit& unit, std::int32_t step) { unit.task.step = unit.task.previous_step = step; }

// A loop count between the settings at share 0 and share 1, rounded with
// halves away from zero. The settings are bytes 0 to 255, kept in signed
// 8-bit slots: read back unsigned, so 200 is not -56.
inline std::int16_t loop_count(std::int8_t at_0, std::int8_t at_1, float share) {
  const float low = static_cast<std::uint8_t>(at_0), high = static_cast<std::uint8_t>(at_1);
  return static_cast<std::int16_t>(std::lround(low + (high - low) * share));
}

// A task of one worker kind; its end clears the player's order flag.
template <class Kind>
class WorkerTask : public TaskType {
 public:
  using Query = Kind* (Unit::*)();
  WorkerTask(const char* name, Query query) : TaskType(name, 0), query_(query) {}
  bool applies_to(Unit& unit) override { return (unit.*query_)() != nullptr; }
  void end(Unit& unit) override;

 protected:
  Kind& kind(Unit& unit) { return *(unit.*query_)(); }

 private:
  Query query_;
};

template <class Kind>
void WorkerTask<Kind>::end(Unit& unit) {
  kind(unit).player_ordered = 0;
}

}  // namespace worker_tasks
