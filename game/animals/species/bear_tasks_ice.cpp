// The polar bear's own tasks: lying down and sliding on the ice, rolling
// and getting up; stealing a drink from a stall, which the zoo is told of,
// and drinking it some steps away.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/bear_task.h"
#include "game/messages/post_message.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/units/task_type.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

constexpr std::int16_t SLIDE_LENGTH = 3, SLIDE_TRIES = 20, SLIDE_REACH = 10;
constexpr std::int16_t MOVE_SLIDING = 3;
constexpr std::int16_t KIND_DRINK_STALL = 94;
constexpr std::int16_t STALL_REACH = 20;
// A stall whose damage has reached this value is passed over.
constexpr float BROKEN = 100.0f;
constexpr int MESSAGE_POLAR_BEAR_STOLE_DRINK = 58;

// Steps of "UNIT_TASK_POLAR_BEAR_LIE_ON_ICE".
enum IceStep : std::int32_t {
  // The numbers must stay consecutive, since on_step_done moves on with ++step. ICE_SLIDE comes
  // from the shared constant that UnitBear::animation_condition also tests, and it has to be 233
  // for ++step to reach ICE_SLIDE_END.
  ICE_START = 227, ICE_GO = 228, ICE_FACE = 229, ICE_LIE = 230, ICE_IDLE = 231, ICE_SLIDE_START = 232,
  ICE_SLIDE = STEP_PBEAR_SLIDE, ICE_SLIDE_END = 234, ICE_REST = 235, ICE_ROLL = 236, ICE_GET_UP = 237,
  ICE_DONE = 238
};

// "UNIT_TASK_POLAR_BEAR_LIE_ON_ICE", 227-238: to the ice, square to the
// grid, down on its belly, then by chance idling, sliding, resting and
// rolling before it gets up.
class LieOnIceTask : public BearTask {
 public:
  LieOnIceTask() : BearTask("UNIT_TASK_POLAR_BEAR_LIE_ON_ICE", ICE_START, ICE_DONE, true) {}

 protected:
  void on_update(UnitBear& bear) override {
    switch (bear.task.step) {
      case ICE_GO: go_to_ice(bear); break;
      case ICE_FACE: face_square(bear); break;
      case ICE_LIE: lie_down(bear); break;
      case ICE_IDLE: bear_step::order_with_argument(bear, "ORDER_PBEAR_LIE_ON_ICE_IDLE"); break;
      case ICE_SLIDE_START: order(bear, "ORDER_PBEAR_LIE_ON_ICE_SLIDE_ST"); break;
      case ICE_SLIDE: slide(bear); break;
      case ICE_SLIDE_END: order(bear, "ORDER_PBEAR_LIE_ON_ICE_SLIDE_END"); break;
      case ICE_REST: bear_step::order_with_argument(bear, "ORDER_PBEAR_LIE_ON_ICE_RIDLE"); break;
      case ICE_ROLL:
        // The roll needs ice under the bear's whole footprint; otherwise the step fails and
        // on_step_done goes to ICE_DONE.
        if (bear_step::ice_between(bear, bear.tile_x, bear.tile_z, bear.tile_x2(), bear.tile_z2()))
          order(bear, "ORDER_PBEAR_LIE_ON_ICE_ROLL");
        else bear.step_done(0);
        break;
      case ICE_GET_UP: order(bear, "ORDER_PBEAR_LIE_ON_ICE_GET_UP"); break;
      default: break;
    }
  }
  // Chooses the next step itself instead of calling the base handler, because the course branches
  // by chance. A failure from ICE_GO to ICE_SLIDE_END, or while rolling or getting up, jumps to
  // ICE_DONE, whose success finishes the task with 1, so a course cut short there still counts as
  // done.
  void on_step_done(UnitBear& bear, std::int16_t result) override {
    std::int32_t& step = bear.task.step;
    if (!result) {
      if ((step >= ICE_GO && step <= ICE_SLIDE_END) || step == ICE_ROLL || step == ICE_GET_UP) step = ICE_DONE;
      return;
    }
    switch (step) {
      case ICE_START:
      case ICE_GO:
      case ICE_FACE:
      case ICE_IDLE:
      case ICE_SLIDE: ++step; break;
      // Idling is an optional detour: after it, ++step leads to ICE_SLIDE_START as well.
      case ICE_LIE: step = util.random_range(1, 2) == 1 ? ICE_IDLE : ICE_SLIDE_START; break;
      // Half the time the slide itself is left out and the bear goes from its start straight to
      // its end.
      case ICE_SLIDE_START: step = util.random_range(1, 2) == 1 ? ICE_SLIDE : ICE_SLIDE_END; break;
      case ICE_SLIDE_END: {
        const std::int32_t r = util.random_range(1, 3);
        // One chance in three each for rolling, getting up and resting. Resting then splits evenly
        // between the first two, so rolling comes to 1/3 + 1/6, one half in all.
        step = r == 1 ? ICE_ROLL : r == 2 ? ICE_GET_UP : ICE_REST;
        break;
      }
      case ICE_REST: step = util.random_range(1, 2) == 1 ? ICE_ROLL : ICE_GET_UP; break;
      // Rolling ends the course too; ICE_GET_UP does not follow it.
      case ICE_ROLL:
      case ICE_GET_UP: step = ICE_DONE; break;
      case ICE_DONE: bear.finish_task(1); break;
      default: break;
    }
  }

 private:
  static void go_to_ice(UnitBear& bear) {
    std::int16_t x = 0, z = 0;
    if (random_terrain_tile(bear, bear_step::is_ice, x, z)) order(bear, "UNIT_ORDER_MOVE", x, z);
    else bear.step_done(0);
  }
  // Facing a diagonal, it turns to the even direction below it.
  static void face_square(UnitBear& bear) {
    // Clearing the lowest bit makes the direction even: 3 becomes 2, 7 becomes 6.
    const std::int32_t d = bear.facing.direction8() & ~1;
    // A direction is 32 raw units wide, so direction 2 is exactly 64. Comparing the raw value also
    // turns a bear that is only slightly off the axis; one already square finishes the step
    // without an order.
    if (bear.facing.raw() != static_cast<std::uint8_t>(d * 32)) order(bear, "UNIT_ORDER_TURN", 0, 0, 0, static_cast<std::int16_t>(d));
    else bear.step_done(1);
  }
  // The strip three tiles ahead must be ice it can move to; it is put
  // there at once and lies down.
  static void lie_down(UnitBear& bear) {
    // Rounded as in face_square, so one of the four branches below fits and the strip runs along a
    // single axis.
    const std::int32_t d = bear.facing.direction8() & ~1;
    std::int32_t x1 = bear.tile_x, z1 = bear.tile_z, x2 = bear.tile_x2(), z2 = bear.tile_z2();
    std::int16_t dx = 0, dz = 0;
    Unit::direction_offset(d, dx, dz);
    // The rectangle starts as the bear's footprint and grows on the side it faces, so it covers
    // the present place, the target and all between. A bear on x 10 to 11 facing 0 tests x 10 to
    // 14.
    if (d == 0) x2 += SLIDE_LENGTH;
    else if (d == 2) z2 += SLIDE_LENGTH;
    else if (d == 4) x1 -= SLIDE_LENGTH;
    else z1 -= SLIDE_LENGTH;
    const auto to_x = static_cast<std::int16_t>(bear.tile_x + dx * SLIDE_LENGTH);
    const auto to_z = static_cast<std::int16_t>(bear.tile_z + dz * SLIDE_LENGTH);
    // Both tests must come before set_position, which moves the bear without a walk that could
    // still fail.
    if (!bear_step::ice_between(bear, x1, z1, x2, z2) || !bear.can_move_to_tile(to_x, to_z)) {
      bear.step_done(0);
      return;
    }
    bear.set_position(to_x, to_z);
    order(bear, "ORDER_PBEAR_LIE_ON_ICE");
  }
  // A slide on the belly to a free tile near by, over ice all the way.
  static void slide(UnitBear& bear) {
    TileSearch to;
    to.from_unit(bear);
    to.tries = SLIDE_TRIES;
    to.radius = SLIDE_REACH;
    to.exclusive = 1;
    std::int16_t x = 0, z = 0;
    // The rectangle spans both footprints, from the smaller near edge to the larger far edge: a
    // bear of size 2 sliding from x 10 to x 6 needs ice on x 6 to 11. That covers the ground
    // whichever way it crosses. Only the one tile found is tested; if ice is lacking, the step
    // fails without a second search.
    if (!bear.find_free_tile(x, z, &to) ||
        !bear_step::ice_between(bear, std::min<std::int32_t>(bear.tile_x, x), std::min<std::int32_t>(bear.tile_z, z),
                                std::max<std::int32_t>(bear.tile_x2(), x + bear.size - 1),
                                std::max<std::int32_t>(bear.tile_z2(), z + bear.size - 1))) {
      bear.step_done(0);
      return;
    }
    order(bear, "UNIT_ORDER_MOVE", x, z, 0, 0, -1, MOVE_SLIDING);
  }
};

// Steps of "UNIT_TASK_POLAR_BEAR_STEAL_COKA_COLA".
constexpr std::int32_t STEAL_TAKE = 245, STEAL_WALK = 247;

// "UNIT_TASK_POLAR_BEAR_STEAL_COKA_COLA", 244-248: the nearest drink stall
// within 20 tiles that works and has a free place; the zoo hears of it;
// the bear drinks some tiles away and walks on.
class StealColaTask : public BearTask {
 public:
  StealColaTask() : BearTask("UNIT_TASK_POLAR_BEAR_STEAL_COKA_COLA", 244, 248, true) {}

 protected:
  void on_update(UnitBear& bear) override {
    switch (bear.task.step) {
      case STEAL_TAKE: steal(bear); break;
      case STEP_PBEAR_DRINK_COLA: drink(bear); break;
      case STEAL_WALK: walk_around_fallback(bear); break;
      default: break;
    }
  }
  // The base handler is called last because the tests here need the step that has just ended.
  // Thirst is cleared by drinking, not by the theft, so a bear that finds no spot to drink stays
  // thirsty.
  void on_step_done(UnitBear& bear, std::int16_t result) override {
    if (result && bear.task.step == STEAL_TAKE) tell_zoo(bear);
    if (result && bear.task.step == STEP_PBEAR_DRINK_COLA) bear.thirsty_level = 0.0f;
    BearTask::on_step_done(bear, result);
  }
  // Gives back the place at the stall reserved in steal, however far the task got.
  void on_end(UnitBear& bear) override { bear_step::let_go(bear); }

 private:
  static void steal(UnitBear& bear) {
    Zoo* zoo = bear.zoo();
    if (!zoo) {
      bear.step_done(0);
      return;
    }
    std::vector<Item*> items;
    zoo->items_in_area(items, bear.tile_x - STALL_REACH, bear.tile_z - STALL_REACH, bear.tile_x2() + STALL_REACH,
                       bear.tile_z2() + STALL_REACH, true);
    Item* nearest = nullptr;
    std::int32_t nearest_gap = 0;
    // Runs from the last item to the first, and the strict comparison below keeps the earlier
    // find, so of two stalls equally near the one later in the list wins.
    for (std::size_t i = items.size(); i-- > 0;) {
      Item* item = items[i];
      // Without places to write to, find_use_point serves here as a mere test for a free place;
      // the numbers are fetched below for the chosen stall alone.
      if (!item || item->type_codes().kind != KIND_DRINK_STALL || item->damage >= BROKEN ||
          !bear.find_use_point(*item, nullptr, nullptr, "POLAR_BEAR_STEAL_COLA"))
        continue;
      const std::int32_t gap = Util::rect_gap(item->x1, item->z1, item->x2, item->z2, bear.tile_x, bear.tile_z,
                                              bear.tile_x2(), bear.tile_z2());
      if (!nearest || gap < nearest_gap) nearest = item, nearest_gap = gap;
    }
    if (!nearest) {
      bear.step_done(0);
      return;
    }
    std::int16_t point = 0, position = 0;
    bear.find_use_point(*nearest, &point, &position, "POLAR_BEAR_STEAL_COLA");
    // Reserved before the order is given; tell_zoo later finds the stall through this reservation.
    bear.reserve_use_point(*nearest, point, position);
    order(bear, "ORDER_PBEAR_STEAL_COLA", nearest->x1, nearest->z1, nearest->item_id);
  }
  // The stall is looked up again by the id in the bear's first use point, as the task keeps no
  // pointer to it. If there is no point or the item is gone, the message carries an empty name for
  // it.
  static void tell_zoo(UnitBear& bear) {
    Item* stall = bear.use_point_count > 0 ? item_array.get(bear.use_points[0].item_id) : nullptr;
    post_message_to(MESSAGE_POLAR_BEAR_STOLE_DRINK, bear.id, animal_task::firm_id(bear),
                    {bear.display_name(), stall ? stall->display_name() : ""});
  }
  // The order itself carries the tile, so there is no separate walking step. Its last argument is
  // a draw of 3 to 5.
  static void drink(UnitBear& bear) {
    TileSearch spot;
    spot.from_unit(bear);
    spot.water = 1;
    std::int16_t x = 0, z = 0;
    if (!bear.find_free_tile(x, z, &spot)) {
      bear.step_done(0);
      return;
    }
    const auto sips = static_cast<std::int16_t>(util.random_range(3, 5));
    order(bear, "ORDER_PBEAR_DRINK_COLA", x, z, 0, sips);
  }
};

}  // namespace

// One object is registered per task code, so what belongs to a single bear is kept on the bear and
// not in task members.
void register_bear_ice_tasks() {
  task_types.replace(UNIT_TASK_POLAR_BEAR_LIE_ON_ICE, std::make_unique<LieOnIceTask>());
  task_types.replace(UNIT_TASK_POLAR_BEAR_STEAL_COKA_COLA, std::make_unique<StealColaTask>());
}
