// The grounds keeper's tasks: the main task choosing between rubbish and a
// dirty road piece, picking up or sweeping away rubbish, and washing a road
// piece.
#include <memory>

#include "engine/core/util.h"
#include "game/objects/item.h"
#include "game/people/manager_task_parts.h"
#include "game/people/staff_kinds.h"
#include "game/people/worker_task_parts.h"
#include "game/units/tile_search.h"
#include "game/units/unit_constants.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

using worker_tasks::first_step;
using worker_tasks::loop_count;
using GroundsTask = worker_tasks::WorkerTask<UnitGroundsKeeper>;

constexpr std::int16_t WALK_ON_RADIUS = 15, ROAD_FALLBACK_RADIUS = 10;

// After cleaning: on to a free tile outside the enclosures nearby.
void walk_on(UnitGroundsKeeper& keeper) {
  // When no walk can be started the step is ended here, and the task goes on to its DONE step just
  // as after a finished walk.
  if (!keeper.walk_near(keeper.tile_x, keeper.tile_z, WALK_ON_RADIUS, 0)) keeper.step_done(0);
}

// "UNIT_TASK_GROUNDS_MAIN": the nearest rubbish or dirty road piece (the
// rubbish on a tie) handed to its task; with neither, an idle step.
class MainTask : public GroundsTask {
 public:
  MainTask() : GroundsTask("UNIT_TASK_GROUNDS_MAIN", &Unit::as_grounds_keeper) {}
  void begin(Unit& unit) override { first_step(unit, STEP_GROUNDS_START); }
  // update does the work of the present step and step_done picks the next one. START and DONE have
  // no work of their own, so they report 1 at once.
  void update(Unit& unit) override {
    UnitGroundsKeeper& keeper = kind(unit);
    switch (unit.task.step) {
      case STEP_GROUNDS_START:
      case STEP_GROUNDS_DONE: unit.step_done(1); break;
      case STEP_GROUNDS_CHOOSE: choose(keeper); break;
      case STEP_GROUNDS_IDLE: keeper.start_idle(true); break;
      default: break;
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    switch (step) {
      case STEP_GROUNDS_START: step = STEP_GROUNDS_CHOOSE; break;
      case STEP_GROUNDS_CHOOSE:
        // choose itself reports only 0, when there is nothing to clean; that leads to the idle
        // step with the argument cleared. A non-zero result skips the idling.
        if (result != 0) {
          step = STEP_GROUNDS_DONE;
        } else {
          unit.task.argument = 0;
          step = STEP_GROUNDS_IDLE;
        }
        break;
      case STEP_GROUNDS_IDLE: step = STEP_GROUNDS_DONE; break;
      case STEP_GROUNDS_DONE: unit.finish_task(1); break;
      default: break;
    }
  }

 private:
  static void choose(UnitGroundsKeeper& keeper) {
    // Counts the choices made without success on the same target: the cleaning tasks below set it
    // back to 0 when the target changes or the cleaning succeeds.
    ++keeper.repeat_count;
    std::int32_t rubbish_distance = 0, road_distance = 0;
    Item* rubbish = keeper.nearest_rubbish(&rubbish_distance, nullptr, false);
    RoadPiece* road = keeper.nearest_dirty_road(&road_distance, nullptr, false);
    // The distances count only when both were found, as the one of a failed search may still be
    // its initial 0. With both at 6 the rubbish stays; with the road at 5 it is dropped.
    if (rubbish && road && road_distance < rubbish_distance) rubbish = nullptr;
    if (!rubbish && !road) {
      keeper.step_done(0);
      return;
    }
    // No step_done follows here: the main task is set aside in its CHOOSE step before the cleaning
    // task takes the keeper over.
    keeper.suspend_task();
    if (rubbish)
      keeper.start_task(UNIT_TASK_GROUNDS_PICK_UP_RUBBISH, rubbish->item_id);
    else
      keeper.start_task(UNIT_TASK_GROUNDS_WASH_ROAD, road->id);
  }
};

// The rubbish of the argument while it is still rubbish of the keeper's zoo.
Item* rubbish_target(UnitGroundsKeeper& keeper) {
  // Looked up afresh by both walk and clean, because the item may be gone or changed by the time
  // the keeper stands beside it.
  Item* item = manager_tasks::existing_item(keeper.task.argument);
  if (!item || item->zoo_id != keeper.zoo_index) return nullptr;
  return item->type_codes().kind == ITEM_KIND_RUBBISH ? item : nullptr;
}

// "UNIT_TASK_GROUNDS_PICK_UP_RUBBISH": to a side of the rubbish, then
// picked up (a skilled keeper) or swept away in loops.
class PickUpRubbishTask : public GroundsTask {
 public:
  PickUpRubbishTask() : GroundsTask("UNIT_TASK_GROUNDS_PICK_UP_RUBBISH", &Unit::as_grounds_keeper) {}
  void begin(Unit& unit) override { first_step(unit, STEP_RUBBISH_START); }
  void update(Unit& unit) override {
    UnitGroundsKeeper& keeper = kind(unit);
    switch (unit.task.step) {
      case STEP_RUBBISH_START:
      case STEP_RUBBISH_DONE: unit.step_done(1); break;
      case STEP_RUBBISH_WALK: walk(keeper); break;
      case STEP_RUBBISH_CLEAN: clean(keeper); break;
      case STEP_RUBBISH_WALK_ON: walk_on(keeper); break;
      default: break;
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    switch (step) {
      case STEP_RUBBISH_START: step = STEP_RUBBISH_WALK; break;
      case STEP_RUBBISH_WALK:
        // A walk can succeed without leading to the rubbish: walk clears the argument when it
        // falls back to some free tile. Without the second test the keeper would go on to clean
        // with no target.
        step = result != 0 && unit.task.argument != 0 ? STEP_RUBBISH_CLEAN : STEP_RUBBISH_DONE;
        break;
      case STEP_RUBBISH_CLEAN:
        if (result != 0) {
          kind(unit).repeat_count = 0;
          step = STEP_RUBBISH_DONE;
        } else {
          // A failed cleaning keeps repeat_count as it is and sends the keeper away from the spot
          // before the task ends.
          step = STEP_RUBBISH_WALK_ON;
        }
        break;
      case STEP_RUBBISH_WALK_ON: step = STEP_RUBBISH_DONE; break;
      // The task finishes with 1 even when nothing was cleaned, since the failed steps lead here
      // too.
      case STEP_RUBBISH_DONE: unit.finish_task(1); break;
      default: break;
    }
  }

 private:
  static void walk(UnitGroundsKeeper& keeper) {
    Unit* other = nullptr;
    // An argument of 0 leaves the choice of target to the keeper. Only this search can fill other,
    // so a task started with a given item cancels nobody.
    if (keeper.task.argument == 0) {
      Item* nearest = keeper.nearest_rubbish(nullptr, &other, keeper.player_ordered != 0);
      if (!nearest) {
        keeper.step_done(0);
        return;
      }
      keeper.task.argument = nearest->item_id;
    }
    Item* item = rubbish_target(keeper);
    if (!item) {
      keeper.step_done(0);
      return;
    }
    if (item->item_id != keeper.last_rubbish_target) {
      keeper.repeat_count = 0;
      keeper.last_rubbish_target = item->item_id;
    }
    // Done only after the target proved valid, so the other unit does not lose its orders for an
    // item that is no longer there.
    if (other) other->cancel_all();
    if (manager_tasks::walk_beside(keeper, item->x1, item->z1, item->x2, item->z2, manager_tasks::BESIDE_ANYWHERE)) return;
    // No side to stand at: somewhere else for now.
    keeper.task.argument = 0;
    TileSearch search;
    search.from_unit(keeper);
    std::int16_t x = 0, z = 0;
    // The move order is tried only with a tile in hand. If either fails the step reports 0, which
    // ends the task without cleaning.
    if (!keeper.find_free_tile(x, z, &search) || keeper.issue_order("UNIT_ORDER_MOVE", x, z) == 0)
      keeper.step_done(0);
  }
  static void clean(UnitGroundsKeeper& keeper) {
    Item* item = rubbish_target(keeper);
    if (!item) {
      keeper.step_done(0);
      return;
    }
    const WorkerSettings& w = unit_constants.worker;
    // The last argument falls as the skill rises: cleaning 30 gives 0.7 and cleaning 100 gives 0.
    const std::int16_t loops = loop_count(w.gkpminlc, w.gkpmaxlc, (100.0f - keeper.cleaning) / 100.0f);
    // More than one loop always means sweeping. With a single loop a keeper at 100 picks the
    // rubbish up without a draw, while a lesser one depends on the random number.
    const bool pick_up = loops <= 1 && (keeper.cleaning >= 100.0f || util.random(2) == 1);
    const char* order = pick_up ? "UNIT_ORDER_PICK_UP_RUBBISH" : "UNIT_ORDER_WASH_RUBBISH";
    if (keeper.issue_order(order, 0, 0, item->item_id, loops) == 0) keeper.step_done(0);
  }
};

// "UNIT_TASK_GROUNDS_WASH_ROAD": into the middle of the dirty road piece
// (or to its rim, facing in), then washed in loops.
class WashRoadTask : public GroundsTask {
 public:
  WashRoadTask() : GroundsTask("UNIT_TASK_GROUNDS_WASH_ROAD", &Unit::as_grounds_keeper) {}
  void begin(Unit& unit) override { first_step(unit, STEP_ROAD_START); }
  void update(Unit& unit) override {
    UnitGroundsKeeper& keeper = kind(unit);
    switch (unit.task.step) {
      case STEP_ROAD_START:
      case STEP_ROAD_DONE: unit.step_done(1); break;
      case STEP_ROAD_WALK: walk(keeper); break;
      case STEP_ROAD_CLEAN: wash(keeper); break;
      case STEP_ROAD_WALK_ON: walk_on(keeper); break;
      default: break;
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    switch (step) {
      case STEP_ROAD_START: step = STEP_ROAD_WALK; break;
      // After the fallback walk the argument is 0, and this still goes to CLEAN. There dirty_piece
      // finds nothing, wash reports 0 and the keeper walks on.
      case STEP_ROAD_WALK: step = result != 0 ? STEP_ROAD_CLEAN : STEP_ROAD_DONE; break;
      case STEP_ROAD_CLEAN:
        if (result != 0) {
          kind(unit).repeat_count = 0;
          step = STEP_ROAD_DONE;
        } else {
          step = STEP_ROAD_WALK_ON;
        }
        break;
      case STEP_ROAD_WALK_ON: step = STEP_ROAD_DONE; break;
      case STEP_ROAD_DONE: unit.finish_task(1); break;
      default: break;
    }
  }

 private:
  struct Spot {
    std::int16_t dx, dz, direction;  // from the piece's first cell; -1 free
  };

  // Ids start at 1 and the array's size is itself a valid id. The slot must be in use and the
  // piece still dirty, as it may have been removed or washed since the task began.
  static RoadPiece* dirty_piece(UnitGroundsKeeper& keeper) {
    Zoo* map = keeper.zoo();
    const std::int32_t id = keeper.task.argument;
    if (!map || id <= 0 || id > map->road_piece_array.size()) return nullptr;
    if (map->road_piece_array.is_free(id)) return nullptr;
    RoadPiece* piece = map->road_piece_array.get(id);
    return piece && piece->dirty() ? piece : nullptr;
  }

  static void walk(UnitGroundsKeeper& keeper) {
    Unit* other = nullptr;
    if (keeper.task.argument == 0) {
      RoadPiece* nearest = keeper.nearest_dirty_road(nullptr, &other, keeper.player_ordered != 0);
      if (!nearest) {
        keeper.step_done(0);
        return;
      }
      keeper.task.argument = nearest->id;
    }
    RoadPiece* piece = dirty_piece(keeper);
    if (!piece) {
      keeper.step_done(0);
      return;
    }
    if (piece->id != keeper.last_road_target) {
      keeper.repeat_count = 0;
      keeper.last_road_target = piece->id;
    }
    const int x = piece->x, z = piece->y;
    // The whole body must lie on the two middle cells of the four in each direction. For a piece
    // at x = 10 these are 11 and 12, so a keeper of size 1 at 12 qualifies and needs no walk.
    const bool inside = keeper.tile_x >= x + 1 && keeper.tile_x2() <= x + 2 && keeper.tile_z >= z + 1 &&
                        keeper.tile_z2() <= z + 2;
    if (inside) {
      if (other) other->cancel_all();
      keeper.step_done(1);
      return;
    }
    // The room left for a random place in the middle: size 1 gives 1, so offsets from 1 to 2; size
    // 2 gives 0, so the offset is 1 and the body covers both middle cells.
    const std::int16_t reach = static_cast<std::int16_t>(2 - keeper.size);
    // Order is preference: a random middle place, the four middle cells, then the rim all the way
    // round. Rim directions face inward and opposite sides differ by 4, as with 0 at {0, 1} and 4
    // at {3, 1}; wash relies on this when it checks the cell ahead.
    const Spot spots[] = {
        {static_cast<std::int16_t>(1 + util.random_range(0, reach)),
         static_cast<std::int16_t>(1 + util.random_range(0, reach)), -1},
        {1, 1, -1}, {2, 1, -1}, {1, 2, -1}, {2, 2, -1},
        {0, 0, 1}, {0, 1, 0}, {0, 2, 0}, {0, 3, 7}, {1, 3, 6}, {2, 3, 6},
        {3, 3, 5}, {3, 2, 4}, {3, 1, 4}, {3, 0, 3}, {2, 0, 2}, {1, 0, 2},
    };
    for (const Spot& s : spots) {
      const auto sx = static_cast<std::int16_t>(x + s.dx), sz = static_cast<std::int16_t>(z + s.dz);
      if (!keeper.fits_in_area(sx, sz, static_cast<std::int16_t>(sx + keeper.size - 1),
                               static_cast<std::int16_t>(sz + keeper.size - 1), false))
        continue;
      // Only the first spot that fits is tried; a refused order ends the step instead of moving on
      // to the next spot.
      if (keeper.issue_order("UNIT_ORDER_MOVE", sx, sz, 0, 0, s.direction) == 0) keeper.step_done(0);
      return;
    }
    // Nowhere on the piece: near it, in the area the keeper stands in.
    keeper.task.argument = 0;
    // The first spot is the random middle place drawn above, so the search is centred on the
    // inside of the piece and not on its corner.
    const auto fx = static_cast<std::int16_t>(x + spots[0].dx);
    const auto fz = static_cast<std::int16_t>(z + spots[0].dz);
    if (!keeper.walk_near(fx, fz, ROAD_FALLBACK_RADIUS, keeper.area())) keeper.step_done(0);
  }

  static void wash(UnitGroundsKeeper& keeper) {
    RoadPiece* piece = dirty_piece(keeper);
    std::int16_t dx = 0, dz = 0;
    Unit::direction_offset(keeper.direction(), dx, dz);
    auto on_piece = [piece](int cx, int cz) {
      return cx >= piece->x && cx <= piece->last_x() && cz >= piece->y && cz <= piece->last_y();
    };
    // The null test must come first, because the lambda reads the piece. Both the keeper's cell
    // and the one ahead must be on it: on a piece covering x 10 to 13, a keeper at 10 facing
    // towards 9 is turned down.
    if (!piece || !on_piece(keeper.tile_x + dx, keeper.tile_z + dz) ||
        !on_piece(keeper.tile_x, keeper.tile_z)) {
      keeper.step_done(0);
      return;
    }
    const WorkerSettings& w = unit_constants.worker;
    const std::int16_t loops = loop_count(w.gkwminlc, w.gkwmaxlc, (100.0f - keeper.cleaning) / 100.0f);
    if (keeper.issue_order("UNIT_ORDER_WASH_ROAD", 0, 0, 0, loops, piece->id) == 0) keeper.step_done(0);
  }
};

}  // namespace

// Registers the tasks under the same ids that the main task passes to start_task.
void register_grounds_keeper_tasks() {
  task_types.replace(UNIT_TASK_GROUNDS_MAIN, std::make_unique<MainTask>());
  task_types.replace(UNIT_TASK_GROUNDS_PICK_UP_RUBBISH, std::make_unique<PickUpRubbishTask>());
  task_types.replace(UNIT_TASK_GROUNDS_WASH_ROAD, std::make_unique<WashRoadTask>());
}
