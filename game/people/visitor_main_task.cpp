// "UNIT_TASK_VISITOR_MAIN", one activity cycle of a visitor: it forms four
// opinions; a pressing need sends it to one of the four nearest facilities
// that serve it (nearer ones likelier, 1/d^2); otherwise it rates the road
// blocks over a few frames, walks to a hot one watching each new block for
// something worth a stop, and takes up what it found; failing that it
// strolls and waits a few seconds.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_shop.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_opinions.h"
#include "game/units/task_settings.h"
#include "game/units/task_type.h"
#include "game/units/tile_search.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/units/walk_stop_test.h"
#include "game/zoo/hot_area_analyzer.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

// Indexes for visitor_opinions.update, formed one per update in this order; the length of the
// array sets how many updates the opinions step takes.
constexpr int CYCLE_OPINIONS[] = {1, 2, 6, 7};
constexpr float BROKEN = 100.0f;
constexpr float RESEARCHED = 100.0f;
constexpr std::size_t MAX_FACILITIES = 4;
constexpr std::int16_t KIND_RESTAURANT = 103;
constexpr std::int32_t WAIT_MIN_S = 2, WAIT_MAX_S = 10;
constexpr std::int16_t NEAR_RADIUS = 4;
constexpr int DESTINATION_TRIES = 100;
// SCAN_SPREAD is used as a bit mask on the unit id, so it has to stay a power of two minus one.
constexpr std::int32_t SCAN_BASE = 40, SCAN_SPREAD = 31;

// What a facility serves, the task record's counter while walking there.
enum FacilityKind : std::int8_t { SERVES_FOOD, SERVES_DRINK, SERVES_TOILET, SERVES_SEAT };

struct Facility {
  Item* item;
  std::int32_t distance;
  FacilityKind kind;
};

// The urgency 0 to 3 of the needs, and the distance each level allows.
struct NeedLevels {
  int hunger = 0, thirst = 0, toilet = 0, rest = 0;
  bool any() const { return hunger || thirst || toilet || rest; }
};

// Tests the highest threshold first, so the thresholds must rise from l1 to l3. The comparison is
// strict: a need exactly at l1 still gives 0.
int level_of(float need, float l1, float l2, float l3) { return need > l3 ? 3 : need > l2 ? 2 : need > l1 ? 1 : 0; }

// The level is used directly as an array index, so it must stay within 0 to 3, which level_of
// guarantees.
std::int32_t limit_of(int level) { return unit_constants.visitor.hotdada[level]; }

NeedLevels need_levels(UnitVisitor& v) {
  NeedLevels l;
  l.hunger = level_of(v.hungry_level, visitor_task_start_eat_level, visitor_task_start_eat_level2,
                      visitor_task_start_eat_level3);
  l.thirst = level_of(v.thirsty_level, visitor_task_start_drink_level, visitor_task_start_drink_level2,
                      visitor_task_start_drink_level3);
  l.toilet = level_of(v.natural_call_level, visitor_task_start_goto_restroom_level,
                      visitor_task_start_goto_restroom_level2, visitor_task_start_goto_restroom_level3);
  l.rest = level_of(v.tired_level, visitor_task_start_rest_level, visitor_task_start_rest_level2,
                    visitor_task_start_rest_level3);
  return l;
}

// Needs whose tasks may not start now count as not pressing.
void drop_refused(UnitVisitor& v, NeedLevels& l) {
  // Dining inside serves hunger and thirst alike, so either need survives if dining or its own
  // stall task may start. All levels can end up 0 here; nearest_facilities then returns an empty
  // list.
  const bool dine = v.can_start_task(UNIT_TASK_VISITOR_DINE_INSIDE);
  if (l.hunger && !dine && !v.can_start_task(UNIT_TASK_VISITOR_EAT)) l.hunger = 0;
  if (l.thirst && !dine && !v.can_start_task(UNIT_TASK_VISITOR_DRINK)) l.thirst = 0;
  if (l.toilet && !v.can_start_task(UNIT_TASK_VISITOR_USE_RESTROOM)) l.toilet = 0;
  if (l.rest && !v.can_start_task(UNIT_TASK_VISITOR_REST)) l.rest = 0;
}

// The four nearest, sorted by distance; equal distances keep their order.
void insert_facility(std::vector<Facility>& list, const Facility& f) {
  // Finds the first entry strictly farther away, so a newcomer lands behind its equals. With
  // distances 3, 5, 5, 9, a new 5 goes in before the 9, and the 9 then drops off the end.
  const auto at = std::find_if(list.begin(), list.end(), [&](const Facility& c) { return c.distance > f.distance; });
  if (at == list.end() && list.size() >= MAX_FACILITIES) return;
  list.insert(at, f);
  if (list.size() > MAX_FACILITIES) list.pop_back();
}

// Usable (not broken, outside the enclosures) and its distance + 1; 0 when not.
std::int32_t facility_distance(const Zoo& zoo, const Item& item, const UnitVisitor& v) {
  // The added 1 keeps 0 free to mean unusable and keeps draw_facility from dividing by zero when
  // the gap is 0. Only the item's first corner is tested for the map and the enclosure.
  if (item.damage >= BROKEN || !zoo.in_map(item.x1, item.z1) || zoo.cell(item.x1, item.z1)->area_id() != 0) return 0;
  return Util::rect_gap(item.x1, item.z1, item.x2, item.z2, v.tile_x, v.tile_z, v.tile_x2(), v.tile_z2()) + 1;
}

// An unusable facility's distance of 0 can pass this test; the d > 0 check in nearest_facilities
// is what keeps it out of the list.
bool within(std::int32_t d, int level) { return level > 0 && d <= limit_of(level); }

// The kind of food or drink the shop sells this visitor; -1 none.
int shop_serves(ItemShop& shop, const NeedLevels& l) {
  // Runs from the last sale to the first and takes the first match. A shop with both food and
  // drink is therefore classed by the order of its sales, not by which need is more urgent.
  for (std::int32_t n = shop.sale_count(); n >= 1; --n) {
    const GoodsSale* s = shop.sale(n);
    if (!s || s->offered == 0 || s->research_progress() < RESEARCHED) continue;
    if (s->kind() == GOODS_FOOD && l.hunger) return SERVES_FOOD;
    if (s->kind() == GOODS_DRINK && l.thirst) return SERVES_DRINK;
  }
  return -1;
}

// All needs compete for the same four places. A need's level decides how far away a facility may
// be, but gives no weight afterwards, so a close seat can push out a more distant restaurant even
// when hunger is the stronger need.
std::vector<Facility> nearest_facilities(Zoo& zoo, UnitVisitor& v, const NeedLevels& l) {
  std::vector<Facility> list;
  auto consider = [&](Item* item, FacilityKind kind, bool near) {
    if (!item) return;
    const std::int32_t d = facility_distance(zoo, *item, v);
    if (d > 0 && near) insert_facility(list, {item, d, kind});
  };
  // A shop or restaurant counts as near if it lies within the limit of either hunger or thirst; a
  // need at level 0 admits nothing.
  auto food_near = [&](Item* item) {
    const std::int32_t d = item ? facility_distance(zoo, *item, v) : 0;
    return within(d, l.hunger) || within(d, l.thirst);
  };
  if (l.hunger || l.thirst) {
    for (std::int32_t n = zoo.standard_server_count(); n >= 1; --n) {
      ItemShop* shop = zoo.shop(n);
      if (!shop || !food_near(shop)) continue;
      if (const int kind = shop_serves(*shop, l); kind >= 0) consider(shop, static_cast<FacilityKind>(kind), true);
    }
    for (std::int32_t n = zoo.list_count(ZOO_LIST_FOOD_DRINK); n >= 1; --n) {
      Item* item = zoo.item_of_list10(n);
      // Entered as food even when only thirst presses. This makes no difference later, because
      // start_facility_task sends both kinds to dining inside when the item is not a shop.
      if (item && item->type_codes().kind == KIND_RESTAURANT) consider(item, SERVES_FOOD, food_near(item));
    }
  }
  if (l.toilet)
    for (std::int32_t n = zoo.list_count(ZOO_LIST_RESTROOMS); n >= 1; --n) {
      Item* item = zoo.item_of_list8(n);
      consider(item, SERVES_TOILET, item && within(facility_distance(zoo, *item, v), l.toilet));
    }
  if (l.rest) {
    for (std::int32_t n = zoo.list_count(ZOO_LIST_SEATS_65); n >= 1; --n) {
      Item* item = zoo.item_of_list2(n);
      consider(item, SERVES_SEAT, item && within(facility_distance(zoo, *item, v), l.rest));
    }
    for (std::int32_t n = zoo.list_count(ZOO_LIST_SEATS_112); n >= 1; --n) {
      Item* item = zoo.item_of_list7(n);
      consider(item, SERVES_SEAT, item && within(facility_distance(zoo, *item, v), l.rest));
    }
  }
  return list;
}

// Weights 1/d^2: r in [0, total], the first that takes r to 0 or below,
// the last when rounding leaves r above 0.
const Facility& draw_facility(const std::vector<Facility>& list) {
  // The list must not be empty, since the fallback reads its last entry; the caller checks that.
  // For distances 1 and 2 the weights are 1 and 0.25, so the nearer one is drawn in about 80
  // percent of cases.
  float total = 0.0f;
  for (const Facility& f : list) total += 1.0f / static_cast<float>(f.distance * f.distance);
  float r = util.random_float_range(0.0f, total);
  for (const Facility& f : list) {
    r -= 1.0f / static_cast<float>(f.distance * f.distance);
    if (r <= 0.0f) return f;
  }
  return list.back();
}

// Searches from the visitor around (x, z), relaxing as the attempts go; on
// success the tile is reserved and the visitor walks there.
struct WalkSearch {
  // The centre of the search. Callers change single fields between calls to find_tile, going from
  // a strict search to looser ones.
  std::int16_t x, z;
  std::int16_t radius = NEAR_RADIUS;
  std::int16_t tries = 0;
  bool on_road = true;
};

bool find_tile(UnitVisitor& v, const WalkSearch& w, std::int16_t& out_x, std::int16_t& out_z) {
  TileSearch search;
  // Has to come first, so that the assignments below override whatever it fills in from the
  // visitor.
  search.from_unit(v);
  search.x = w.x;
  search.z = w.z;
  search.area = 0;
  search.tries = w.tries;
  search.on_road = w.on_road ? 1 : 0;
  search.radius = w.radius;
  search.visitor_spot = 0;
  return v.find_free_tile(out_x, out_z, &search);
}

bool walk_to(UnitVisitor& v, std::int16_t x, std::int16_t z, WalkStopTest watcher) {
  v.reserve_cell(x, z);
  // Set before the order is issued and taken back if the order is refused, so that the watcher
  // does not stay pending for some other walk. Passing null also clears one left from before.
  v.pending_walk_stop = watcher;
  const bool issued = v.issue_order("UNIT_ORDER_MOVE", x, z) != 0;
  if (!issued) v.pending_walk_stop = nullptr;
  return issued;
}

// The walking target at a facility: a tile well inside a road piece under
// one of its use parts for the visitor's size, else its first part's cell.
void facility_target(Zoo& zoo, const Item& item, std::int16_t size, std::int16_t& x, std::int16_t& z) {
  const ItemType& type = item.item_type();
  std::vector<const RoadPiece*> pieces;
  bool first = true;
  // Fallbacks in rising order of preference: the item's corner, then the cell of its first part,
  // and last a tile of a road piece if the loops find one.
  x = item.x1;
  z = item.z1;
  for (int g = 1; g <= std::min<int>(type.group_count, ItemType::GROUPS); ++g)
    for (int i = 1; i <= int(type.groups[g - 1].size()); ++i) {
      const ItemPart p = type.placed_part(g, i, item.x1, item.z1, item.direction);
      if (first) {
        x = p.x;
        z = p.z;
        first = false;
      }
      if (p.free_for_overlap || p.size != size) continue;
      for (int cz = p.z; cz <= p.last_y(); ++cz)
        for (int cx = p.x; cx <= p.last_x(); ++cx) {
          if (!zoo.in_map(cx, cz)) continue;
          const RoadPiece* piece = zoo.road_piece_array.get(zoo.cell(cx, cz)->road_piece_id());
          // Each piece is listed once however many of the parts' cells it covers, so the draw
          // below gives all pieces the same chance.
          if (piece && std::find(pieces.begin(), pieces.end(), piece) == pieces.end()) pieces.push_back(piece);
        }
    }
  if (pieces.empty()) return;
  const RoadPiece& piece = *pieces[static_cast<std::size_t>(util.random(static_cast<std::uint32_t>(pieces.size())))];
  // Keeps one tile away from the piece's edges: a piece from x 8 to 11 gives 9 or 10. The piece
  // must be at least three tiles long each way, or the range would be reversed.
  x = static_cast<std::int16_t>(util.random_range(piece.x + 1, piece.last_x() - 1));
  z = static_cast<std::int16_t>(util.random_range(piece.y + 1, piece.last_y() - 1));
}

// Step 1052: false when no need presses or no facility can be walked to.
bool go_to_pressing_need(UnitVisitor& v) {
  Zoo* zoo = v.zoo();
  NeedLevels levels = need_levels(v);
  if (!zoo || !levels.any()) return false;
  // Runs after the early return, so the can_start_task questions are asked only for a visitor that
  // has a need.
  drop_refused(v, levels);
  const std::vector<Facility> list = nearest_facilities(*zoo, v, levels);
  if (list.empty()) return false;
  const Facility& chosen = draw_facility(list);
  // The item id and the kind are kept in the task record because the walk takes many frames;
  // start_facility_task reads both on arrival.
  v.task.argument = chosen.item->item_id;
  v.task.counter = chosen.kind;
  WalkSearch w{};
  facility_target(*zoo, *chosen.item, v.size, w.x, w.z);
  std::int16_t x = 0, z = 0;
  // Three attempts, each looser: near the target on a road, on a road with radius 0, then off the
  // road as well.
  bool found = find_tile(v, w, x, z);
  w.radius = 0;
  if (!found) found = find_tile(v, w, x, z);
  w.on_road = false;
  if (!found) found = find_tile(v, w, x, z);
  return found && walk_to(v, x, z, nullptr);
}

// Step 1053: the facility task the need calls for.
bool start_facility_task(UnitVisitor& v) {
  // Looked up again by id, since the item may have been removed while the visitor walked.
  Item* item = item_array.get(v.task.argument);
  if (!item) return false;
  const bool shop = item->as_shop() != nullptr;
  std::int32_t task = 0;
  switch (v.task.counter) {
    case SERVES_FOOD: task = shop ? UNIT_TASK_VISITOR_EAT : UNIT_TASK_VISITOR_DINE_INSIDE; break;
    case SERVES_DRINK: task = shop ? UNIT_TASK_VISITOR_DRINK : UNIT_TASK_VISITOR_DINE_INSIDE; break;
    case SERVES_TOILET: task = UNIT_TASK_VISITOR_USE_RESTROOM; break;
    case SERVES_SEAT: task = UNIT_TASK_VISITOR_REST; break;
    default: return false;
  }
  // Asked again for the exact task. drop_refused keeps hunger if dining alone is allowed, so the
  // chosen facility may be a stall whose task is refused; the cycle then ends.
  if (!v.can_start_task(task)) return false;
  v.start_task(task, item->item_id);
  return true;
}

// The block at (x, z) still holds one of the zoo's road pieces.
bool is_road_block(const Zoo& zoo, std::int16_t x, std::int16_t z) {
  return zoo.in_map(x, z) && zoo.road_piece_array.get(zoo.cell(x, z)->road_piece_id()) != nullptr;
}

// Step 1054.
void check_destination(UnitVisitor& v) {
  // The finds of the last cycle must go before the new walk, because the walk step treats a
  // nonzero target as something met on the way.
  v.target_item = 0;
  v.target_animal = 0;
  v.scan_index = 1;
  HeatRecord& hot = v.hot_target;
  if (!hot.set) return;
  const Zoo* zoo = v.zoo();
  // A kept destination is dropped when its road is gone or its heat has fallen by more than
  // hotmxhld since it was chosen. With a limit of 10, a block chosen at 50 stays at 40 and is
  // dropped at 39.
  if (!zoo || !is_road_block(*zoo, hot.x, hot.z) ||
      hot.heat - v.block_heat(hot.x, hot.z) > unit_constants.visitor.hotmxhld)
    hot = {};
}

// Step 1055: true once every road piece is rated.
bool rate_road_blocks(UnitVisitor& v) {
  Zoo* zoo = v.zoo();
  if (!zoo) return true;
  const RoadPieceArray& pieces = zoo->road_piece_array;
  if (v.scan_index < 1) v.scan_index = 1;
  // Spreads the work over frames, 40 to 71 pieces per update depending on the id: for id 37, 37 &
  // 31 is 5, which gives 45. scan_index carries the position to the next update.
  const std::int32_t budget = (v.id & SCAN_SPREAD) + SCAN_BASE;
  for (std::int32_t n = 0; n < budget && v.scan_index <= pieces.size(); ++n, ++v.scan_index) {
    const RoadPiece* piece = pieces.get(v.scan_index);
    if (!piece) continue;
    const float heat = v.block_heat(piece->x, piece->y);
    // Lets a block in with a chance that grows with its heat: half of hotmnhlr passes about half
    // the time, and zero or less does not pass.
    if (util.random_float_range(0.0f, unit_constants.visitor.hotmnhlr) < heat)
      v.add_to_heat_buckets(heat, piece->x, piece->y);
  }
  return v.scan_index > pieces.size();
}

// Weighted by the heats, r in [0, total]: the first that leaves r below 0,
// else the last. -1 without a positive total.
template <class T, class Weight>
int draw_weighted(const T* items, int count, Weight weight) {
  // Negative weights count as 0. With weights 2, -5 and 6 the total is 8: r = 1 picks index 0 and
  // r = 3 picks index 2. The strict comparison below keeps r = 0 from picking a leading entry of
  // weight 0.
  float total = 0.0f;
  for (int i = 0; i < count; ++i) total += std::max(0.0f, weight(items[i]));
  if (count <= 0 || !(total > 0.0f)) return -1;
  float r = util.random_float_range(0.0f, total);
  for (int i = 0; i < count; ++i) {
    r -= std::max(0.0f, weight(items[i]));
    if (r < 0.0f) return i;
  }
  return count - 1;
}

// A destination from the buckets (a visitor who has seen things) or from
// the analyser's hot spots (a newcomer).
void choose_hot_target(UnitVisitor& v, Zoo& zoo) {
  if (!v.visits.empty()) {
    const int b = draw_weighted(v.heat_buckets, v.bucket_count, [](const HeatBucket& k) { return k.heat(); });
    if (b >= 0 && !v.heat_buckets[b].records.empty()) {
      const std::vector<HeatRecord>& records = v.heat_buckets[b].records;
      const HeatRecord& r = records[util.random(static_cast<std::uint32_t>(records.size()))];
      // The buckets were filled over several frames, so the road may have gone since; hot_target
      // then stays unset and the visitor strolls.
      if (is_road_block(zoo, r.x, r.z)) v.hot_target = r;
    }
  } else if (const HotAreaAnalyzer* analyser = zoo.hot_area_analyzer) {
    const std::vector<HotAreaLevel>& levels = analyser->levels;
    const int l = draw_weighted(levels.data(), static_cast<int>(levels.size()),
                                [](const HotAreaLevel& k) { return k.score; });
    if (l >= 0 && !levels[static_cast<std::size_t>(l)].blocks.empty()) {
      const HotAreaLevel& level = levels[static_cast<std::size_t>(l)];
      const auto& block = level.blocks[util.random(static_cast<std::uint32_t>(level.blocks.size()))];
      // Stores the level's score as the heat, which check_destination compares with the visitor's
      // own block_heat if the destination is kept for another cycle.
      v.hot_target = {1, level.score, block.first, block.second};
    }
  }
  // Emptied once the choice is made, so that the next rating does not add to old records.
  v.free_heat_buckets();
}

std::int32_t watcher(Unit& unit, std::int16_t x, std::int16_t z) { return UnitVisitor::watch_walk(unit, x, z); }

// Step 1056: false when there is no destination or no way there.
bool walk_to_destination(UnitVisitor& v) {
  Zoo* zoo = v.zoo();
  if (!zoo) return false;
  // A destination that survived check_destination is used again; a new one is drawn only when none
  // is set.
  if (!v.hot_target.set) choose_hot_target(v, *zoo);
  HeatRecord& hot = v.hot_target;
  if (!hot.set) return false;
  WalkSearch w{};
  // Aims at a random tile of the 4x4 block, cut off at the map's edge. The mask test below needs
  // hot.x and hot.z to be multiples of 4: with hot.x = 20, a tile at x = 22 passes because 22 & ~3
  // is 20.
  w.x = static_cast<std::int16_t>(util.random_range(hot.x, std::min(hot.x + 3, zoo->width - 1)));
  w.z = static_cast<std::int16_t>(util.random_range(hot.z, std::min(hot.z + 3, zoo->height - 1)));
  w.tries = 1;
  std::int16_t x = 0, z = 0;
  bool found = false;
  // First a tile in the block's own column or row of blocks.
  for (int n = 0; n < DESTINATION_TRIES && !found; ++n)
    found = find_tile(v, w, x, z) && ((x & ~3) == hot.x || (z & ~3) == hot.z);
  // From here on a tile in any block will do; the radius and then the road condition are given up
  // in turn.
  w.tries = 0;
  if (!found) found = find_tile(v, w, x, z);
  w.radius = 0;
  if (!found) found = find_tile(v, w, x, z);
  w.on_road = false;
  if (!found) found = find_tile(v, w, x, z);
  if (found && walk_to(v, x, z, watcher)) return true;
  // Forgets a destination that cannot be reached, so that the next cycle does not try it again.
  hot = {};
  return false;
}

// Step 1057: the item or animal found on the way.
bool act_on_find(UnitVisitor& v) {
  // The item comes first; the animal is tried when there is no item, when it is gone, or when
  // task_for_item has no task for it.
  if (Item* item = v.target_item ? item_array.get(v.target_item) : nullptr) {
    if (const std::int32_t task = UnitVisitor::task_for_item(*item, &v); task != 0) {
      v.start_task(task, item->item_id);
      return true;
    }
  }
  if (v.target_animal >= 1 && unit_array.get(v.target_animal)) {
    v.start_task(UNIT_TASK_VISITOR_SEE_ANIMAL, v.target_animal);
    return true;
  }
  return false;
}

// Step 1058: any free road tile outside the enclosures.
bool stroll(UnitVisitor& v) {
  WalkSearch w{-1, -1};
  w.radius = 0;
  std::int16_t x = 0, z = 0;
  return find_tile(v, w, x, z) && walk_to(v, x, z, nullptr);
}

// A step machine: update does the work of the current step and step_done picks the next one. A
// need leads through the facility step to the end; otherwise the path is check, rating if needed,
// walk, then act, or stroll and wait. Progress is kept in the visitor, not here, because the
// registry holds one object for all visitors.
class VisitorMainTask : public TaskType {
 public:
  VisitorMainTask() : TaskType("UNIT_TASK_VISITOR_MAIN", 0) {}
  bool applies_to(Unit& unit) override { return unit.as_visitor() != nullptr; }
  void begin(Unit& unit) override {
    UnitVisitor& v = *unit.as_visitor();
    v.task.step = v.task.previous_step = STEP_MAIN_START;
    v.previous_x = v.previous_z = 0;
  }
  void update(Unit& unit) override;
  void step_done(Unit& unit, std::int16_t result) override;
  // Needed as well as the release in choose_hot_target, since the task can end while the rating is
  // still filling the buckets.
  void end(Unit& unit) override { unit.as_visitor()->free_heat_buckets(); }
};

// The steps that walk or start a task report only failure from here; when they succeed, the step
// stays open until its result arrives through step_done.
void VisitorMainTask::update(Unit& unit) {
  UnitVisitor& v = *unit.as_visitor();
  switch (v.task.step) {
    case STEP_MAIN_START:
    case STEP_MAIN_END: v.step_done(1); break;
    case STEP_MAIN_OPINIONS:
      // The argument counts from 1 after the increment: values 1 to 4 form one opinion each, and
      // the fifth update ends the step.
      if (++v.task.argument <= static_cast<std::int32_t>(std::size(CYCLE_OPINIONS)))
        visitor_opinions.update(CYCLE_OPINIONS[v.task.argument - 1], v, nullptr);
      else
        v.step_done(1);
      break;
    case STEP_MAIN_NEED:
      if (!go_to_pressing_need(v)) v.step_done(0);
      break;
    case STEP_MAIN_FACILITY:
      if (!start_facility_task(v)) v.step_done(0);
      break;
    case STEP_MAIN_CHECK:
      check_destination(v);
      v.step_done(1);
      break;
    case STEP_MAIN_RATE:
      if (rate_road_blocks(v)) v.step_done(1);
      break;
    case STEP_MAIN_WALK:
      if (!walk_to_destination(v)) v.step_done(0);
      break;
    case STEP_MAIN_ACT:
      if (!act_on_find(v)) v.step_done(0);
      break;
    case STEP_MAIN_STROLL:
      if (!stroll(v)) v.step_done(0);
      break;
    case STEP_MAIN_WAIT:
      // The argument now holds the milliseconds left to wait: 5000 at 40 ms per update runs out
      // after 125 updates.
      v.task.argument -= app.game_elapsed_ms;
      if (v.task.argument <= 0) v.step_done(1);
      break;
    default: break;
  }
}

void VisitorMainTask::step_done(Unit& unit, std::int16_t result) {
  UnitVisitor& v = *unit.as_visitor();
  std::int32_t& step = v.task.step;
  switch (step) {
    case STEP_MAIN_START:
      if (result == 0) return;
      v.task.argument = 0;
      step = STEP_MAIN_OPINIONS;
      break;
    case STEP_MAIN_OPINIONS:
      if (result != 0) step = STEP_MAIN_NEED;
      break;
    case STEP_MAIN_NEED: step = result != 0 ? STEP_MAIN_FACILITY : STEP_MAIN_CHECK; break;
    case STEP_MAIN_FACILITY:
      if (result == 0) step = STEP_MAIN_END;
      break;
    case STEP_MAIN_CHECK:
      // Rating is skipped when a destination is still set, and for a newcomer without visits,
      // whose destination comes from the analyser instead of the buckets.
      if (result != 0) step = v.hot_target.set || v.visits.empty() ? STEP_MAIN_WALK : STEP_MAIN_RATE;
      break;
    case STEP_MAIN_RATE:
      if (result != 0) step = STEP_MAIN_WALK;
      break;
    case STEP_MAIN_WALK:
      // Only a completed walk clears the destination. One that ends with 0 after setting out keeps
      // it, so the next cycle can head there again if check_destination agrees.
      if (result != 0) v.hot_target = {};
      step = result != 0 || v.target_item != 0 || v.target_animal != 0 ? STEP_MAIN_ACT : STEP_MAIN_STROLL;
      break;
    case STEP_MAIN_ACT: step = STEP_MAIN_END; break;
    case STEP_MAIN_STROLL:
      // Reached whether or not the stroll succeeded, so a visitor with nowhere to go still pauses
      // before its next cycle.
      v.task.argument = util.random_range(WAIT_MIN_S, WAIT_MAX_S) * 1000;
      step = STEP_MAIN_WAIT;
      break;
    case STEP_MAIN_WAIT:
      if (result != 0) step = STEP_MAIN_END;
      break;
    case STEP_MAIN_END:
      if (result != 0) v.finish_task(1);
      break;
    default: break;
  }
}

}  // namespace

void register_visitor_main_task() {
  task_types.replace(UNIT_TASK_VISITOR_MAIN, std::make_unique<VisitorMainTask>());
  // Registers the same function that walk_to_destination hands to walk_to.
  register_walk_stop_test(WALK_STOP_VISITOR, watcher);
}

void UnitVisitor::select_task() {
  // Chooses nothing while the low bit of task_choice_frozen is set, while the visitor is inside an
  // item or while a task is running. Party leaders use the general choice for humans; the others
  // are set to follow.
  if ((task_choice_frozen & 1) || inside_item != 0 || task.code != 0) return;
  if (is_party_leader()) UnitHuman::select_task();
  else start_task(UNIT_TASK_VISITOR_FOLLOW_LEADER, 0);
}
