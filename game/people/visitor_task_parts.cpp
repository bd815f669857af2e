// What the visitor's facility tasks share (visitor_task_parts.h).
#include "game/people/visitor_task_parts.h"

#include "engine/core/util.h"
#include "game/data/goods_sale.h"
#include "game/flow/booking.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_shop.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_facility_tasks.h"
#include "game/units/tile_search.h"
#include "game/units/unit_hooks.h"
#include "game/units/unit_places.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace visitor_tasks {

namespace {

// The first argument books.add_income takes when a use is paid for.
constexpr int INCOME = 0;
constexpr std::int16_t MOVE_AWAY_RADIUS = 5;
constexpr std::int32_t WAIT_RANGE = 5000;
constexpr float BROKEN = 100.0f, RESEARCHED = 100.0f;
// Passed to wait_is_over as its limit, so it sets a chance per update and not a length of time.
constexpr std::int32_t USE_WAIT = 400;

}  // namespace

// Only the item's first corner cell (x1, z1) is tested. The in_map check has to come before
// cell(), which is then asked only about coordinates on the map.
bool is_usable(UnitVisitor& visitor, const Item& item) {
  if (item.zoo_id != visitor.zoo_index || item.damage >= BROKEN) return false;
  const Zoo* zoo = visitor.zoo();
  return zoo && zoo->in_map(item.x1, item.z1) && zoo->cell(item.x1, item.z1)->area_id() == 0;
}

Item* usable_target(UnitVisitor& visitor) {
  Item* item = item_array.get(visitor.task.argument);
  return item && is_usable(visitor, *item) ? item : nullptr;
}

// use_done relies on the null: a successful use step without a held item is how it recognises that
// no point was free.
Item* held_item(UnitVisitor& visitor) {
  return visitor.use_point_count > 0 ? item_array.get(visitor.use_points[0].item_id) : nullptr;
}

// The price is added to money_spent even when the visitor has no zoo or the zoo no firm.
void pay_for_use(UnitVisitor& visitor, Item& item) {
  const float price = item.item_type().usage_fee;
  Zoo* zoo = visitor.zoo();
  Firm* firm = zoo ? zoo->firm() : nullptr;
  book_in_firm_and_group(firm, firm ? firm->group() : nullptr, [&](auto& books) { books.add_income(INCOME, price); });
  visitor.money_spent += price;
}

void record_use(UnitVisitor& visitor, Item& item, float extra) {
  const std::int32_t entry = visitor.add_diary_entry(visitor.task, 0, nullptr, nullptr);
  // Counted before the scoring below, so score_target sees an item that already includes this use.
  ++item.use_count;
  visitor.set_diary_score(entry, visitor.score_target(item, nullptr) + extra);
}

bool move_away(UnitVisitor& visitor) {
  TileSearch search;
  search.from_unit(visitor);
  search.area = 0;
  search.on_road = 1;
  search.radius = MOVE_AWAY_RADIUS;
  search.visitor_spot = 0;
  std::int16_t x = 0, z = 0;
  bool found = visitor.find_free_tile(x, z, &search);
  if (!found) {
    // Second pass with the same area and radius, now accepting tiles off the road.
    search.on_road = 0;
    found = visitor.find_free_tile(x, z, &search);
  }
  if (!found) return false;
  visitor.reserve_cell(x, z);
  return visitor.issue_order("UNIT_ORDER_MOVE", x, z) != 0;
}

float minutes_since(float then) {
  const float d = unit_hooks().calendar_time() - then;
  // From 1430 to 10 the difference is -1420, and adding 1440 gives 20 minutes. Only one wrap is
  // made good.
  return d < 0.0f ? d + 1440.0f : d;
}

// With a limit of 400, draws from 0 to 400 end the wait, about 8 percent of calls, so it lasts
// some twelve calls on average.
bool wait_is_over(std::int32_t limit) { return util.random_range(0, WAIT_RANGE) <= limit; }

bool sells_researched(Item& item, std::uint8_t goods_kind) {
  ItemShop* shop = item.as_shop();
  if (!shop) return false;
  // Sale entries are numbered from 1, hence the loop stops at 1 and not 0.
  for (std::int32_t n = shop->sale_count(); n >= 1; --n) {
    const GoodsSale* sale = shop->sale(n);
    if (sale && sale->offered && sale->kind() == goods_kind && sale->research_progress() >= RESEARCHED) return true;
  }
  return false;
}

bool reserve_point(UnitVisitor& visitor, Item& item, const char* point) {
  std::int16_t use_point = 0, position = 0;
  if (!visitor.find_use_point(item, &use_point, &position, point)) return false;
  visitor.reserve_use_point(item, use_point, position);
  return true;
}

void go_to_use_point(UnitVisitor& visitor, Item& item, const char* point) {
  if (!reserve_point(visitor, item, point)) {
    visitor.step_done(1);
    return;
  }
  std::int16_t x = 0, z = 0;
  std::uint8_t direction = 0;
  // The order is issued only once reserved_place has filled in the cell and direction. On failure
  // the point is not released here.
  if (!reserved_place(visitor, item.item_id, x, z, direction) ||
      visitor.issue_order("UNIT_ORDER_MOVE", x, z, 0, 0, direction) == 0)
    visitor.step_done(0);
}

void UseAndMoveAwayTask::update(Unit& unit) {
  UnitVisitor& v = *unit.as_visitor();
  // Steps are compared as offsets from start_, so each derived task can have its own range of step
  // codes, provided they follow the STALL_ order.
  switch (v.task.step - start_) {
    case 0:
    case STALL_END: v.step_done(1); break;
    case STALL_USE: use(v); break;
    case STALL_WAIT:
      if (wait_is_over(USE_WAIT)) v.step_done(1);
      break;
    case STALL_MOVE_AWAY:
      if (!move_away(v)) v.step_done(0);
      break;
    default: break;
  }
}

void UseAndMoveAwayTask::step_done(Unit& unit, std::int16_t result) {
  UnitVisitor& v = *unit.as_visitor();
  std::int32_t& step = v.task.step;
  const bool ok = result != 0;
  switch (step - start_) {
    case 0:
    case STALL_WAIT:
      if (ok) step = start_ + STALL_USE;
      break;
    case STALL_USE: use_done(v, ok); break;
    // The result is ignored: a visitor that finds nowhere to step aside still reaches the end
    // step.
    case STALL_MOVE_AWAY: step = start_ + STALL_END; break;
    case STALL_END:
      if (ok) v.finish_task(1);
      break;
    default: break;
  }
}

void UseAndMoveAwayTask::use_done(UnitVisitor& v, bool ok) {
  std::int32_t& step = v.task.step;
  // A failed use is not retried, unlike a missing free point.
  if (!ok) {
    v.release_use_points();
    step = start_ + STALL_END;
    return;
  }
  if (Item* item = held_item(v)) {
    // Must run before the release, while the reservation that led to the item still stands.
    used(v, *item);
    v.release_use_points();
    step = start_ + STALL_MOVE_AWAY;
    return;
  }
  ++v.task.counter;
  // With three tries, counts 1 and 2 lead to a wait and another use step, and count 3 ends the
  // task.
  step = start_ + (v.task.counter < VISITOR_USE_TRIES ? STALL_WAIT : STALL_END);
}

}  // namespace visitor_tasks
