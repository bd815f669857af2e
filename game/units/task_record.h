#pragma once
// The record of a running task (21 bytes in saved games) and an entry of a
// unit's task history (12 bytes).
#include <cstdint>

struct TaskRecord {
  static constexpr int SIZE = 21;

  void clear() { *this = TaskRecord{}; }
  template <class Io>
  void image_fields(Io& io) {
    io.i32(code).i32(argument).f32(start_time).i32(step).i32(previous_step).i8(counter);
  }

  std::int32_t code = 0;      // 1 to 385; 0 none
  std::int32_t argument = 0;  // meaning per task kind
  float start_time = 0.0f;    // calendar time of the month at the start
  std::int32_t step = 0;
  std::int32_t previous_step = 0;  // the step when the last order result came
  std::int8_t counter = 0;         // the task kind's own
};

struct TaskHistoryEntry {
  static constexpr int SIZE = 12;

  std::int32_t code = 0;
  std::int32_t argument = 0;
  float start_time = 0.0f;

  template <class Io>
  void image_fields(Io& io) {
    io.i32(code).i32(argument).f32(start_time);
  }
};
