// The order queue: issuing an order by name, the queue's entries, the
// per-frame step of the head order and the walk to a built-in order's place.
#include <cstring>
#include <strings.h>

#include "game/data/order_res.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/units/built_in_order_table.h"
#include "game/units/unit.h"
#include "game/units/unit_hooks.h"
#include "game/units/unit_places.h"

namespace {

// A table order without a definition counts as not interruptible and so blocks new orders.
bool interruptible(const OrderRecord& order) {
  if (order.kind == OrderRecord::BUILT_IN) return built_in_order_flag_8(order.built_in);
  return order.run.definition && (order.run.definition->flags & OrderDefinition::INTERRUPTIBLE) != 0;
}

// Whether the end of the order reaches the task: always for a built-in
// order, for a table order by its advance flag.
bool reports(const OrderRecord& order) {
  if (order.kind == OrderRecord::BUILT_IN) return true;
  return order.run.definition && (order.run.definition->flags & OrderDefinition::ADVANCE_STATE) != 0;
}

}  // namespace

// Replaces the whole queue with one order and returns its queue position, or 0 when it was
// refused. The queue is emptied before the name is looked up, so a null or unknown name still
// cancels the current orders.
std::int32_t Unit::issue_order(const char* name, std::int16_t to_x, std::int16_t to_z, std::int32_t target_id,
                               std::int16_t parameter, std::int16_t direction, std::int16_t move_flags,
                               std::int16_t extra) {
  if (!can_interrupt_orders()) return 0;
  clear_orders();
  if (!name) return 0;
  std::int16_t code = 0, definition = 0;
  // The prefix, in either letter case, decides which table is asked first; the other is the
  // fallback. It matters just for a name found in both.
  if (strncasecmp(name, "UNIT", 4) == 0) {
    code = built_in_order_code(name);
    if (code == 0) definition = order_res.find(name);
  } else {
    definition = order_res.find(name);
    if (definition == 0) code = built_in_order_code(name);
  }
  if (code == 0 && definition == 0) return 0;

  OrderRecord record;
  if (code != 0) {
    record.kind = OrderRecord::BUILT_IN;
    record.built_in = BuiltInOrder{code, target_id, to_x, to_z, parameter, direction, move_flags,
                                   static_cast<std::int32_t>(unit_hooks().game_clock()), extra};
    begin_built_in_order(record.built_in);
  } else {
    record.kind = OrderRecord::TABLE;
    record.run.setup(&performer_, &order_res.record(definition), to_x, to_z, target_id, parameter, direction,
                     move_flags, on_sub_order_start, on_sub_order_end, program_sub_order_ended, order_walk_first);
    if (record.run.start() == OrderRun::REFUSED) return 0;
  }
  // The pending walk stop moves to this order and is then cleared, so the next order does not
  // inherit it.
  walk_stop = pending_walk_stop;
  walk_stop_arg = pending_walk_stop_arg;
  pending_walk_stop = nullptr;
  pending_walk_stop_arg = 0;
  return push_order(record);
}

// Steps the head order once. Result 1 drops it and starts the next, 2 abandons the whole queue,
// and other values leave it running. The task hears 1 when the last order completes and 0 when the
// queue is abandoned.
void Unit::process_action() {
  if (order_count <= 0) return;
  OrderRecord& head = orders[0];
  // Read before the step, which may replace the head; the report must follow the order that was
  // being stepped.
  const bool report = reports(head);
  const std::int32_t r = head.kind == OrderRecord::BUILT_IN ? step_built_in_order() : head.run.step();
  if (r == 1) {
    // The step may have replaced or emptied the queue itself.
    if (order_count > 0) remove_order(1);
    if (order_count <= 0) {
      if (report) report_step_result(1);
      return;
    }
    OrderRecord& next = orders[0];
    const std::int32_t started =
        next.kind == OrderRecord::BUILT_IN ? begin_built_in_order(next.built_in) : next.run.start();
    // begin_built_in_order returns 1 or 2, so a 0 here can come just from a table order's start.
    if (started == 0) {
      clear_orders();
      if (report) report_step_result(0);
    }
  } else if (r == 2) {
    clear_orders();
    if (report) report_step_result(0);
  }
}

// One order that cannot be interrupted protects the whole queue; an empty queue may be
// interrupted.
bool Unit::can_interrupt_orders() {
  for (int i = 0; i < order_count && i < MAX_ORDERS; ++i)
    if (!interruptible(orders[i])) return false;
  return true;
}

void Unit::clear_orders() {
  for (OrderRecord& o : orders) o.clear();
  order_count = 0;
}

std::int16_t Unit::push_order(const OrderRecord& record) {
  return insert_order(record, static_cast<std::int16_t>(order_count + 1));
}

// Positions count from 1, and order_count + 1 appends. A full queue or a position outside that
// range gives 0 and changes nothing.
std::int16_t Unit::insert_order(const OrderRecord& record, std::int16_t position) {
  if (order_count >= MAX_ORDERS || position < 1 || position > order_count + 1) return 0;
  // Runs from the end so that no entry is overwritten before it is copied. With three orders and
  // position 2, slot 2 goes to 3, slot 1 to 2, and the new order lands in slot 1.
  for (int i = order_count; i >= position; --i) orders[i] = orders[i - 1];
  orders[position - 1] = record;
  ++order_count;
  return position;
}

void Unit::remove_order(std::int16_t position) {
  if (position < 1 || position > order_count) return;
  // Removing position 1 of three copies slot 1 to 0 and slot 2 to 1, then clears slot 2 so no
  // stale copy stays behind.
  for (int i = position; i < order_count; ++i) orders[i - 1] = orders[i];
  --order_count;
  orders[order_count].clear();
}

// A position above 0 asks about that one entry. Zero or less asks whether the whole queue matches,
// which an empty queue does.
bool Unit::is_running_data_order(const char* name, std::int16_t position) {
  auto matches = [name](const OrderRecord& o) {
    return o.kind == OrderRecord::TABLE && o.run.definition && name &&
           strcasecmp(o.run.definition->name, name) == 0;
  };
  if (position > 0) return position <= order_count && matches(orders[position - 1]);
  for (int i = 0; i < order_count; ++i)
    if (!matches(orders[i])) return false;
  return true;
}

bool Unit::is_running_built_in_order(std::int32_t code, std::int16_t position) {
  auto matches = [code](const OrderRecord& o) { return o.kind == OrderRecord::BUILT_IN && o.built_in.code == code; };
  if (position > 0) return position <= order_count && matches(orders[position - 1]);
  for (int i = 0; i < order_count; ++i)
    if (!matches(orders[i])) return false;
  return true;
}

// The pointer leads into the queue itself, so it must not be kept across a call that removes,
// inserts or clears orders.
BuiltInOrder* Unit::head_built_in_order() {
  return order_count > 0 && orders[0].kind == OrderRecord::BUILT_IN ? &orders[0].built_in : nullptr;
}

std::int16_t Unit::head_move_flags() {
  const BuiltInOrder* head = head_built_in_order();
  return head ? head->move_flags : 0;
}

// Gives 2 without calling the row's begin when the unit first has to walk to the place, else 1,
// even for a code that has no row.
std::int32_t Unit::begin_built_in_order(BuiltInOrder& record) {
  if (approach_order_place(record) != 1) return 2;
  if (const BuiltInOrderRow* row = built_in_order_row(record.code)) row->begin(*this, record);
  return 1;
}

// Drops the previous route first, so the unit does not go on following it under the new order.
// Returns 1 when no walk is needed and 2 after starting one.
std::int32_t Unit::approach_order_place(BuiltInOrder& record) {
  clear_path();
  clear_waypoints();
  clear_passages();
  blocked_count = 0;
  if (built_in_order_flag_2(record) || !built_in_order_flag_1(record)) return 1;
  std::int16_t place_x = record.x, place_z = record.z;
  std::uint8_t facing_there = 0;
  // Without a reservation on the target the order's own cell is the place.
  if (built_in_order_flag_4(record) && reserved_place(*this, record.target_id, place_x, place_z, facing_there))
    record.direction = facing_there;
  if (stands_at_place(*this, place_x, place_z, record.move_flags)) return 1;
  walk_to(place_x, place_z, 1);
  return 2;
}

// The row's own step runs just when update_action returns 1. The head is fetched afterwards, so it
// is the order in front at that moment; without a head or a row the order counts as done.
std::int32_t Unit::step_built_in_order() {
  std::int32_t r = update_action();
  if (r != 1) return r;
  BuiltInOrder* head = head_built_in_order();
  const BuiltInOrderRow* row = head ? built_in_order_row(head->code) : nullptr;
  return row ? row->step(*this) : 1;
}
