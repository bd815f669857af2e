// The byte forms of the records a unit holds: task records, order records
// with their table-order run and built-in order, and the route's buffer.
#include <cstdlib>

#include "engine/core/byte_order.h"
#include "game/units/order_record.h"
#include "game/units/task_record.h"
#include "game/units/unit_route.h"

using namespace byte_order;

void TaskRecord::write(std::uint8_t* out) const {
  put_i32(out, code);
  put_i32(out + 4, argument);
  put_f32(out + 8, start_time);
  put_i32(out + 12, step);
  put_i32(out + 16, previous_step);
  out[20] = static_cast<std::uint8_t>(counter);
}

void TaskRecord::read(const std::uint8_t* in) {
  code = get_i32(in);
  argument = get_i32(in + 4);
  start_time = get_f32(in + 8);
  step = get_i32(in + 12);
  previous_step = get_i32(in + 16);
  counter = static_cast<std::int8_t>(in[20]);
}

void BuiltInOrder::init_default(std::uint32_t clock) {
  *this = BuiltInOrder{};
  code = 1;
  direction = -1;
  start_time = static_cast<std::int32_t>(clock);
}

// kind (1), run (48: performer, definition, x, z, target, three parameters,
// entry, four callbacks, current sub-order, its start), built-in (24).
void OrderRecord::write(std::uint8_t* out) const {
  out[0] = kind;
  std::uint8_t* r = out + 1;
  put_u32(r, 0);
  put_u32(r + 4, 0);
  put_i16(r + 8, run.target_x);
  put_i16(r + 10, run.target_z);
  put_i32(r + 12, run.item);
  put_i16(r + 16, run.parameter1);
  put_i16(r + 18, run.parameter2);
  put_i16(r + 20, run.parameter3);
  for (int i = 22; i < 42; i += 4) put_u32(r + i, 0);  // entry and the four callbacks
  put_i16(r + 42, run.current);
  put_u32(r + 44, run.start_time);
  std::uint8_t* b = out + 1 + RUN_SIZE;
  put_i32(b, built_in.code);
  put_i32(b + 4, built_in.target_id);
  put_i16(b + 8, built_in.x);
  put_i16(b + 10, built_in.z);
  put_i16(b + 12, built_in.parameter);
  put_i16(b + 14, built_in.direction);
  put_i16(b + 16, built_in.move_flags);
  put_i32(b + 18, built_in.start_time);
  put_i16(b + 22, built_in.extra);
}

void OrderRecord::read(const std::uint8_t* in) {
  clear();
  kind = in[0];
  const std::uint8_t* r = in + 1;
  run.target_x = get_i16(r + 8);
  run.target_z = get_i16(r + 10);
  run.item = get_i32(r + 12);
  run.parameter1 = get_i16(r + 16);
  run.parameter2 = get_i16(r + 18);
  run.parameter3 = get_i16(r + 20);
  run.current = get_i16(r + 42);
  run.start_time = get_u32(r + 44);
  const std::uint8_t* b = in + 1 + RUN_SIZE;
  built_in.code = get_i32(b);
  built_in.target_id = get_i32(b + 4);
  built_in.x = get_i16(b + 8);
  built_in.z = get_i16(b + 10);
  built_in.parameter = get_i16(b + 12);
  built_in.direction = get_i16(b + 14);
  built_in.move_flags = get_i16(b + 16);
  built_in.start_time = get_i32(b + 18);
  built_in.extra = get_i16(b + 22);
}

void UnitRoute::init() {
  if (!nodes) nodes = static_cast<RouteNode*>(std::calloc(INITIAL_CAPACITY, sizeof(RouteNode)));
  capacity = nodes ? INITIAL_CAPACITY : 0;
}

void UnitRoute::release() {
  std::free(nodes);
  nodes = nullptr;
  capacity = 0;
  cursor = 0;
  count = 0;
}
