// "UNIT_TASK_MAINTEN_REPAIR_ITEM": the maintenance worker chooses the item
// that needs it most (a broken fence first), walks beside the fence or to
// the machine's repair point, and repairs it in loops by its damage and the
// worker's skill.
#include <cstring>
#include <memory>
#include <strings.h>
#include <vector>

#include "engine/core/util.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/people/manager_task_parts.h"
#include "game/people/staff_kinds.h"
#include "game/people/worker_task_parts.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

using worker_tasks::first_step;
using worker_tasks::loop_count;

// A held repair point is waited for this many updates at most.
constexpr std::int8_t MAX_WAITS = 100;
// The first repair point is given up for the second after this many tries.
constexpr std::uint8_t FIRST_POINT_TRIES = 3;
constexpr const char* REPAIR_POINTS[] = {"USE_REPAIR1", "USE_REPAIR2"};

bool is_fence(const Item& item) { return item.type_codes().item_class == ITEM_CLASS_FENCE; }

// A repair point of the item: its group, its place in the group and where
// it lies on the map.
struct RepairPoint {
  int group = 0, position = 0;
  ItemPart placed;
};

// The first point of the name for a unit of the size; false when none.
bool find_point(const Item& item, const char* name, std::int16_t size, RepairPoint& out) {
  const ItemType& type = item.item_type();
  const int groups = type.group_count < ItemType::GROUPS ? type.group_count : ItemType::GROUPS;
  for (int g = 1; g <= groups; ++g)
    for (std::size_t p = 1; p <= type.groups[g - 1].size(); ++p) {
      const ItemPart& part = type.groups[g - 1][p - 1];
      if (part.size != size || strcasecmp(part.name, name) != 0) continue;
      const int position = static_cast<int>(p);
      out = {g, position, type.placed_part(g, position, item.x1, item.z1, item.direction)};
      return true;
    }
  return false;
}

// The repair point (position 1 or 2) the worker stands on, facing its way.
bool standing_point(UnitMaintenance& worker, const Item& item, RepairPoint& out) {
  for (const char* name : REPAIR_POINTS) {
    RepairPoint p;
    if (!find_point(item, name, worker.size, p)) continue;
    const bool on_it = p.placed.x == worker.tile_x && p.placed.z == worker.tile_z;
    if (on_it && (p.placed.direction & 7) == worker.direction()) {
      out = p;
      return true;
    }
  }
  return false;
}

struct Stand {
  std::int16_t x, z;
  std::uint8_t direction;
};

class RepairItemTask : public worker_tasks::WorkerTask<UnitMaintenance> {
 public:
  RepairItemTask() : WorkerTask("UNIT_TASK_MAINTEN_REPAIR_ITEM", &Unit::as_maintenance) {}
  void begin(Unit& unit) override { first_step(unit, STEP_REPAIR_START); }
  void update(Unit& unit) override {
    UnitMaintenance& worker = kind(unit);
    switch (unit.task.step) {
      case STEP_REPAIR_START:
      case STEP_REPAIR_DONE: unit.step_done(1); break;
      case STEP_REPAIR_CHOOSE: choose(worker); break;
      case STEP_REPAIR_WALK: walk(worker); break;
      case STEP_REPAIR_WORK: work(worker); break;
      case STEP_REPAIR_IDLE: worker.start_idle(true); break;
      default: break;
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    switch (step) {
      case STEP_REPAIR_START: step = STEP_REPAIR_CHOOSE; break;
      case STEP_REPAIR_CHOOSE: step = result != 0 ? STEP_REPAIR_WALK : STEP_REPAIR_IDLE; break;
      case STEP_REPAIR_WALK: step = result != 0 ? STEP_REPAIR_WORK : STEP_REPAIR_DONE; break;
      case STEP_REPAIR_WORK:
        if (result != 0) {
          kind(unit).last_target = 0;
          unit.release_use_points();
        }
        step = STEP_REPAIR_DONE;
        break;
      case STEP_REPAIR_IDLE: step = STEP_REPAIR_DONE; break;
      case STEP_REPAIR_DONE: unit.finish_task(1); break;
      default: break;
    }
  }
  void end(Unit& unit) override {
    UnitMaintenance& worker = kind(unit);
    unit.release_use_points();
    worker.take_tool(false);
    worker.player_ordered = 0;
  }

 private:
  // Step 1245: the greatest need over the zoo's list A, the smallest gap to
  // the worker on a tie.
  static void choose(UnitMaintenance& worker) {
    Zoo* map = worker.zoo();
    Item* best = nullptr;
    Unit* best_other = nullptr;
    std::int32_t best_need = 0, best_gap = 0;
    const bool take_anyway = worker.player_ordered != 0;
    for (std::int32_t n = 1, count = map ? map->item_count(true) : 0; n <= count; ++n) {
      Item* item = map->item(n, true);
      Unit* other = nullptr;
      const std::int32_t need = item ? worker.repair_need(*item, &other, take_anyway) : 0;
      if (need == 0 || need < best_need) continue;
      const std::int32_t gap = Util::rect_gap(worker.tile_x, worker.tile_z, worker.tile_x2(),
                                              worker.tile_z2(), item->x1, item->z1, item->x2, item->z2);
      if (need == best_need && gap >= best_gap) continue;
      best = item, best_other = other, best_need = need, best_gap = gap;
    }
    if (!best) {
      worker.step_done(0);
      return;
    }
    if (best_other) best_other->cancel_all();
    worker.task.argument = best->item_id;
    worker.step_done(1);
  }

  static Item* target(UnitMaintenance& worker) {
    Item* item = manager_tasks::existing_item(worker.task.argument);
    return item && worker.repair_need(*item, nullptr, false) != 0 ? item : nullptr;
  }

  // Step 1246.
  static void walk(UnitMaintenance& worker) {
    Item* item = target(worker);
    if (!item) {
      worker.step_done(0);
      return;
    }
    if (item->item_id == worker.last_target) {
      if (worker.repeat_count < 255) ++worker.repeat_count;
    } else {
      worker.repeat_count = 0;
      worker.last_target = item->item_id;
    }
    const bool started = is_fence(*item) ? walk_to_fence(worker, *item) : walk_to_point(worker, *item);
    if (!started) worker.step_done(0);
  }

  static bool walk_to_fence(UnitMaintenance& worker, const Item& fence) {
    if (worker.faces_item(fence)) {
      worker.step_done(1);
      return true;
    }
    std::vector<Stand> stands = fence_stands(worker, fence, false);
    if (stands.empty()) stands = fence_stands(worker, fence, true);
    if (stands.empty()) return false;
    const auto pick = util.random_range(1, static_cast<std::int32_t>(stands.size()));
    const Stand& s = stands[static_cast<std::size_t>(pick - 1)];
    return worker.issue_order("UNIT_ORDER_MOVE", s.x, s.z, 0, 0, s.direction) != 0;
  }

  // The places beside the fence facing it (its sides, or its corners) where
  // the worker fits, only those of the best enclosure rank: the worker's
  // own area first, outside every enclosure next, another enclosure last.
  static std::vector<Stand> fence_stands(UnitMaintenance& worker, const Item& fence, bool corners) {
    Zoo* map = worker.zoo();
    std::vector<Stand> out;
    int best_rank = 3;
    const std::int16_t own = worker.area(), s = worker.size;
    auto consider = [&](int x, int z, std::uint8_t direction) {
      if (!map || !map->in_map(x, z)) return;
      const auto x1 = static_cast<std::int16_t>(x), z1 = static_cast<std::int16_t>(z);
      const auto x2 = static_cast<std::int16_t>(x1 + s - 1), z2 = static_cast<std::int16_t>(z1 + s - 1);
      if (!worker.fits_in_area(x1, z1, x2, z2, false)) return;
      const std::int16_t area = static_cast<std::int16_t>(map->cell(x, z)->area_id());
      const int rank = area == own ? 0 : area == 0 ? 1 : 2;
      if (rank > best_rank) return;
      if (rank < best_rank) out.clear(), best_rank = rank;
      out.push_back({x1, z1, direction});
    };
    for (std::uint8_t d = corners ? 1 : 0; d < 8; d = static_cast<std::uint8_t>(d + 2)) {
      std::int16_t dx = 0, dz = 0;
      Unit::direction_offset(d, dx, dz);
      // The first cell of a stand before the fence when facing up an axis,
      // after it when facing down.
      const int bx = dx > 0 ? fence.x1 - s : fence.x2 + 1, bz = dz > 0 ? fence.z1 - s : fence.z2 + 1;
      if (corners) {
        consider(bx, bz, d);
      } else if (dx == 0) {
        for (int x = fence.x1; x <= fence.x2; ++x) consider(x, bz, d);
      } else {
        for (int z = fence.z1; z <= fence.z2; ++z) consider(bx, z, d);
      }
    }
    return out;
  }

  // To "USE_REPAIR1" when the worker fits there and has not tried it three
  // times in a row; else to "USE_REPAIR2".
  static bool walk_to_point(UnitMaintenance& worker, const Item& item) {
    RepairPoint point;
    bool first = find_point(item, REPAIR_POINTS[0], worker.size, point);
    if (first) {
      const ItemPart& p = point.placed;
      first = worker.fits_in_area(p.x, p.z, p.last_x(), p.last_y(), false);
    }
    if (first && worker.repeat_count >= FIRST_POINT_TRIES) {
      worker.repeat_count = 0;
      first = false;
    }
    if (!first && !find_point(item, REPAIR_POINTS[1], worker.size, point)) return false;
    const ItemPart& place = point.placed;
    return worker.issue_order("UNIT_ORDER_MOVE", place.x, place.z, 0, 0, place.direction & 7) != 0;
  }

  // Step 1247: at the fence or on a free repair point, the repair order.
  static void work(UnitMaintenance& worker) {
    Item* item = target(worker);
    if (!item) {
      worker.step_done(0);
      return;
    }
    if (is_fence(*item)) {
      if (!worker.faces_item(*item)) {
        worker.step_done(0);
        return;
      }
    } else {
      RepairPoint point;
      if (!standing_point(worker, *item, point)) {
        worker.step_done(0);
        return;
      }
      const std::int16_t holder = item->use_point_user(point.group);
      if (holder != 0 && holder != worker.id) {
        // Someone else works there: wait, but not for ever.
        if (++worker.task.counter >= MAX_WAITS) worker.step_done(0);
        return;
      }
      if (holder == 0)
        worker.reserve_use_point(*item, static_cast<std::int16_t>(point.group),
                                 static_cast<std::int16_t>(point.position));
    }
    const WorkerSettings& w = unit_constants.worker;
    const float share = item->damage / 100.0f * (100.0f - worker.technical) / 100.0f;
    const std::int16_t loops = loop_count(w.mtrminlc, w.mtrmaxlc, share);
    if (worker.issue_order("UNIT_ORDER_REPAIR_ITEM", 0, 0, item->item_id, loops) == 0) worker.step_done(0);
  }
};

}  // namespace

void register_maintenance_tasks() {
  task_types.replace(UNIT_TASK_MAINTEN_REPAIR_ITEM, std::make_unique<RepairItemTask>());
}
