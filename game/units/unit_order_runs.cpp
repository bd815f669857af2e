// The calls an order-table run makes into its unit. Only what the order
// queue needs is here: the action's timing follows the sub-orders, the last
// sub-order leaves the unit idle on the ground, and an order that must be
// carried out at a place walks there first. The sub-orders' carried items,
// effects, head looks, snaps and named program ends come with the data-driven
// order behaviours.
#include "game/data/animation_res.h"
#include "game/data/order_res.h"
#include "game/objects/item_array.h"
#include "game/units/unit.h"
#include "game/units/unit_places.h"

void Unit::on_sub_order_start(OrderRun& run, const SubOrder& sub_order) {
  Unit& unit = of(run);
  unit.action_clock = run.start_time;
  unit.action_entry = run.entry;
  const std::uint8_t loop = sub_order.looping() ? FLAG_ACTION_LOOPS : 0;
  unit.flags = static_cast<std::uint8_t>((unit.flags & ~(FLAG_ACTION_LOOPS | FLAG_BLEND_MASK)) | loop);
}

void Unit::on_sub_order_end(OrderRun& run, const SubOrder& sub_order) {
  Unit& unit = of(run);
  const OrderDefinition* definition = run.definition;
  if (!definition || definition->sub_order_count <= 0) return;
  if (&sub_order != &definition->sub_order(definition->sub_order_count)) return;
  for (float& angle : unit.head_target) angle = 0.0f;
  unit.stand_on_ground();
  unit.set_action(UnitAction::make(ACTION_IDLE, 0, 0, 0), 0, true, 0);
}

int Unit::program_sub_order_ended(OrderRun&, const SubOrder&) { return 1; }

int Unit::order_walk_first(OrderRun& run) {
  Unit& unit = of(run);
  // Copied first: a walk issued below replaces the queue that holds the run.
  const std::int32_t target = run.item;
  const std::int16_t parameter = run.parameter1, move_flags = run.parameter3;
  std::int16_t place_x = run.target_x, place_z = run.target_z;
  std::int16_t facing = run.parameter2;
  if (target != 0) {
    if (item_array.is_free(target)) return 0;
    std::uint8_t direction = 0;
    if (reserved_place(unit, target, place_x, place_z, direction)) facing = direction;
  }
  const bool there = stands_at_place(unit, place_x, place_z, move_flags);
  if (there && (facing < 0 || unit.facing.raw() == ((facing & 7) << 5))) return 0;
  return unit.issue_order("UNIT_ORDER_MOVE", place_x, place_z, target, parameter, facing, move_flags, 0);
}
