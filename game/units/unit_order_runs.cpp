// The calls an order-table run makes into its unit. Only what the order
// queue needs is here: the action's timing follows the sub-orders, the last
// sub-order leaves the unit idle on the ground, and an order that must be
// carried out at a place walks there first. Each sub-order hangs and drops
// its carried items, starts its effects, turns the head (and the head of the
// figure serving at the used item), sets the height reference and plays
// orders on the used item. Named program ends live in unit_sub_events.cpp.
#include "game/data/animation_res.h"
#include "game/data/order_res.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_standard_server.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/units/unit_places.h"

namespace {

// The item of the unit's first use-point reservation; null without one.
Item* used_item(Unit& unit) {
  return unit.use_point_count > 0 ? item_array.get(unit.use_points[0].item_id) : nullptr;
}

// The used item's turning part: the figure serving at it, when it has one.
ItemStandardServer* turning_part(Item* item) {
  return item && item->server_figure ? item->server_figure->as_standard_server() : nullptr;
}

void attach_carry_items(Unit& unit, const SubOrder& sub_order) {
  for (const CarryItem& c : sub_order.carry_items) {
    if ((c.flags & CarryItem::ATTACH) == 0) continue;
    std::int16_t type = c.item_type;
    if (type == 0 && c.item_kind != 0)
      if (const ItemType* t = item_res.random_of_kind(c.item_kind)) type = t->id;
    if (type != 0) unit.carry_new_item(type, c.place, (c.flags & CarryItem::FADE_IN) != 0, Vector{}, Vector{});
  }
}

void detach_carry_items(Unit& unit, const SubOrder& sub_order) {
  for (const CarryItem& c : sub_order.carry_items) {
    if ((c.flags & CarryItem::ATTACH) != 0) continue;
    const bool fade = (c.flags & CarryItem::FADE_OUT) != 0;
    if (c.item_kind != 0) unit.drop_carried_items_of_kind(c.item_kind, fade);
    else if (c.item_type != 0) unit.drop_carried_items_of_type(c.item_type, fade);
    else if (c.place != 0) unit.drop_carried_items_of_attach(c.place, fade);
    else unit.drop_carried_items(fade);
  }
}

// The snap value by its source: the target id or one of the parameters.
std::int32_t snap_value(const OrderRun& run, const SubOrder& sub_order) {
  switch (sub_order.snap_target()) {
    case SubOrder::TARGET_PARA1: return run.parameter1;
    case SubOrder::TARGET_PARA2: return run.parameter2;
    case SubOrder::TARGET_PARA3: return run.parameter3;
    default: return run.item;
  }
}

void snap(Unit& unit, const OrderRun& run, const SubOrder& sub_order) {
  const std::int32_t value = snap_value(run, sub_order);
  switch (sub_order.snap_kind()) {
    case SubOrder::SNAP_NONE: unit.stand_on_ground(); break;
    case SubOrder::SNAP_ITEM:
      if (Item* item = item_array.get(value)) unit.stand_on_item(*item);
      break;
    case SubOrder::SNAP_UNIT:
      if (Unit* other = unit_array.get(value)) unit.stand_on_unit(*other);
      break;
    default: break;
  }
}

}  // namespace

void Unit::on_sub_order_start(OrderRun& run, const SubOrder& sub_order) {
  Unit& unit = of(run);
  unit.action_clock = run.start_time;
  unit.action_entry = run.entry;
  const std::uint8_t loop = sub_order.looping() ? FLAG_ACTION_LOOPS : 0;
  unit.flags = static_cast<std::uint8_t>((unit.flags & ~(FLAG_ACTION_LOOPS | FLAG_BLEND_MASK)) | loop);
  attach_carry_items(unit, sub_order);
  for (int i = 0; i < sub_order.effect_count && i < SubOrder::MAX_EFFECTS; ++i) {
    const SubOrderEffect& e = sub_order.effects[i];
    unit.add_particle_effect(e.name, e.number, 1, e.bone, Vector{}, Vector{});
  }
  Item* item = used_item(unit);
  ItemStandardServer* part = turning_part(item);
  if (sub_order.head_look() == SubOrder::HEAD_LOOK_ENABLE && item) {
    unit.look_at_item(*item);
    if (part) part->turn_toward(unit.x, unit.z);
  } else if (sub_order.head_look() == SubOrder::HEAD_LOOK_DISABLE) {
    unit.set_head_turn(0.0f, 0.0f, 0.0f);
    if (part) part->set_target(0.0f, 0.0f, 0.0f);
  }
  if ((sub_order.flags & SubOrder::SNAP_GIVEN) != 0) snap(unit, run, sub_order);
  if (!item) return;
  const OrderDefinition* definition = run.definition;
  if (definition && run.current == 1 && definition->standard_server_order[0] != '\0')
    item->issue_order(definition->standard_server_order, 0, -1, 0);
  if (sub_order.item_order[0] != '\0') item->issue_order(sub_order.item_order, 0, -1, 0);
}

void Unit::on_sub_order_end(OrderRun& run, const SubOrder& sub_order) {
  Unit& unit = of(run);
  detach_carry_items(unit, sub_order);
  const OrderDefinition* definition = run.definition;
  if (!definition || definition->sub_order_count <= 0) return;
  if (&sub_order != &definition->sub_order(definition->sub_order_count)) return;
  for (float& angle : unit.head_target) angle = 0.0f;
  unit.stand_on_ground();
  unit.set_action(UnitAction::make(ACTION_IDLE, 0, 0, 0), 0, true, 0);
}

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
