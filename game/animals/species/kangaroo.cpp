// The kangaroo: its weather reactions, its choice and its eight tasks.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_kangaroo.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/task_type.h"
#include "game/units/tile_search.h"
#include "game/zoo/zoo.h"

using namespace species_step;

// Lightning and the start of snow send the kangaroo to shelter and are not passed on to
// UnitAnimal. For these two the result is 1 when the task was started and 0 when it could not be;
// the other events get the base class's answer.
std::int32_t UnitKangaroo::handle_event(std::int32_t code, std::va_list args) {
  if (code != GO_EVENT_LIGHTNING && code != GO_EVENT_START_SNOW) return UnitAnimal::handle_event(code, args);
  if (!can_start_task(UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER)) return 0;
  // Lightning uses the same rain-or-snow argument as snow does.
  start_task(UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, SHELTER_WHILE_RAIN_OR_SNOW);
  return 1;
}

// Chooses only while the lowest bit of task_choice_frozen is clear and the task code is 0, so a
// task already set is not replaced from here.
void UnitKangaroo::select_task() {
  if ((task_choice_frozen & 1) != 0 || task.code != 0) return;
  choose_task();
}

namespace {

using KangarooTask = SpeciesTask<UnitKangaroo, &Unit::as_kangaroo>;

constexpr std::int16_t TERRAIN_CLASS_SAND = 12, KIND_BOOMER_BALL = 86;

// Narrows the task's argument to the 16 bits an order parameter takes.
std::int16_t argument(const Unit& u) { return static_cast<std::int16_t>(u.task.argument); }

// One step between a first and a last: `act` does the work.
class OneWorkStep : public KangarooTask {
 public:
  using Act = void (*)(UnitKangaroo&);
  // The last step is first + 2: a first step of 541 gives 541 to 543 with the work at 542.
  // Neighbouring tasks must therefore start at least three apart, as 541, 544 and 547 do.
  OneWorkStep(const char* name, std::int32_t first, Act act) : KangarooTask(name, first, first + 2), act_(act) {}
  void on_update(UnitKangaroo& k) override {
    if (k.task.step == first() + 1) act_(k);
  }

 private:
  Act act_;
};

void scratch(UnitKangaroo& k) {
  // Five of the ten values, 0 to 4, choose the stomach, so both orders are equally likely.
  const bool stomach = util.random_range(0, 9) < 5;
  order(k, stomach ? "ORDER_KANGAROO_SCRATCH_STOMACH" : "ORDER_KANGAROO_SCRATCH_BACK", 0, 0, 0, argument(k));
}

void dig(UnitKangaroo& k) {
  std::int16_t x = 0, z = 0;
  // The call fills x and z only for the order that follows; if it finds no sand tile, the step
  // fails and no order is given.
  if (random_terrain_tile(k, [](std::int16_t c) { return c == TERRAIN_CLASS_SAND; }, x, z, true))
    order(k, "ORDER_KANGAROO_DIG", x, z, 0, argument(k));
  else k.step_done(0);
}

void lick_forarm(UnitKangaroo& k) { order(k, "ORDER_KANGAROO_LICK_FORARM", 0, 0, 0, argument(k)); }

// 164, steps 550-553, on both: the one that finds both ready plays first.
class Fight : public KangarooTask {
 public:
  Fight() : KangarooTask("UNIT_TASK_KANGAROO_FIGHT", 550, 553) {}
  void on_update(UnitKangaroo& k) override {
    // Both partners run this same task, so each looks for the other at its own step number, 551
    // for the join and 552 for the fight.
    if (k.task.step == 551) join(k, 551, k.size, 0);
    else if (k.task.step == 552)
      if (Unit* other = partner_at(k, 552)) {
        // The kangaroo running this update takes the first part and its partner the second; each
        // order carries the other's id.
        order(k, "ORDER_KANGAROO_FIGHT1", 0, 0, 0, static_cast<std::int16_t>(other->id));
        other->issue_order("ORDER_KANGAROO_FIGHT2", 0, 0, 0, static_cast<std::int16_t>(k.id));
      }
  }
};

// 165, steps 554-557: the mother walks the pair into position when the
// joey stands at 559 and feeds it when it stands at 560.
class FeedChild : public KangarooTask {
 public:
  FeedChild() : KangarooTask("UNIT_TASK_KANGAROO_FEED_CHILD", 554, 557) {}
  void on_update(UnitKangaroo& m) override {
    if (m.task.step == 555) {
      // The two tasks number their steps differently: the mother's 555 goes with the joey's 559,
      // and her 556 with its 560. Changing the range of one task means changing the numbers here.
      if (Unit* joey = partner_at(m, 559)) m.link_pair(*joey, m.size, 1, 4, 0);
    } else if (m.task.step == 556) {
      if (Unit* joey = partner_at(m, 560)) {
        const UnitAnimal* a = joey->as_animal();
        // The fraction is cut off: a hunger of 57 gives 5, and one below 10 gives 0. The same n
        // goes to both orders, so mother and joey work with one number.
        const auto n = static_cast<std::int16_t>(a ? a->hungry_level / 10.0f : 0.0f);
        order(m, "ORDER_KANGAROO_FEED_CHILD", 0, 0, 0, n);
        joey->issue_order("ORDER_KANGAROO_DRINK_MILK", 0, 0, 0, n, static_cast<std::int16_t>(m.id));
      }
    }
  }
};

// 166, steps 558-561: the joey checks its mother and waits; fed at 560.
class DrinkMilk : public KangarooTask {
 public:
  DrinkMilk() : KangarooTask("UNIT_TASK_KANGAROO_DRINK_MILK", 558, 561) {}
  // The joey gives itself no orders; both the walk and the drinking come from the mother's task.
  // It only checks that its partner is still valid, so it does not wait on for a mother that is
  // gone.
  void on_update(UnitKangaroo& j) override {
    if (!valid_partner(j)) j.step_done(0);
  }
  void on_step_done(UnitKangaroo& j, std::int16_t result) override {
    // Looks at the step before the base class handles the result, and must stay ahead of that
    // call. A drink that ends with 0 leaves hunger and thirst as they were.
    if (j.task.step == 560 && result) {
      j.hungry_level = 0.0f;
      j.thirsty_level = 0.0f;
      j.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
    }
    KangarooTask::on_step_done(j, result);
  }
};

// 167, steps 562-565: 563 walks to a ball's place, 564 plays there; a joey
// plays from the ball's second place.
class BoomerBall : public KangarooTask {
 public:
  BoomerBall() : KangarooTask("UNIT_TASK_KANGAROO_PLAY_WITH_BOOMER_BALL", 562, 565, true) {}
  void on_update(UnitKangaroo& k) override {
    if (k.task.step == 563) walk_to_ball(k);
    else if (k.task.step == 564) play(k);
  }
  // The point reserved at 563 is kept through the play at 564, which finds its ball by it, and is
  // given back when the task ends.
  void on_end(UnitKangaroo& k) override { k.release_use_points(); }

 private:
  // Keeps the balls that have a use point for this kangaroo, draws one of them, reserves its point
  // and only then orders the walk there.
  static void walk_to_ball(UnitKangaroo& k) {
    std::vector<Item*> balls;
    // Null outputs ask only whether there is a point; which one it is gets looked up again for the
    // ball that is drawn.
    for (Item* item : cage_items_of_kind(k, KIND_BOOMER_BALL))
      if (k.find_use_point(*item, nullptr, nullptr, "USE_BOOMBALL_KANGAROO")) balls.push_back(item);
    if (balls.empty()) {
      k.step_done(0);
      return;
    }
    // Two balls give a draw of 1 or 2 and so index 0 or 1; the empty list has already failed the
    // step.
    Item& ball = *balls[static_cast<std::size_t>(util.random_range(1, static_cast<std::int32_t>(balls.size())) - 1)];
    std::int16_t point = 0, position = 0;
    k.find_use_point(ball, &point, &position, "USE_BOOMBALL_KANGAROO");
    // Reserved before the walk begins, and also the record from which play() learns which ball was
    // chosen.
    k.reserve_use_point(ball, point, position);
    // Turns the point into a map tile and a facing, using the ball's own tile and direction; the
    // walk order is given both.
    const ItemPart cell = ball.item_type().placed_part(point, position, ball.x1, ball.z1, ball.direction);
    order(k, "UNIT_ORDER_MOVE", cell.x, cell.z, 0, 0, cell.direction);
  }
  static void play(UnitKangaroo& k) {
    // The count is tested before the first entry is read. The ball is looked up again by its id,
    // and if it is not found the step fails.
    Item* ball = k.use_point_count > 0 ? item_array.get(k.use_points[0].item_id) : nullptr;
    if (!ball) {
      k.step_done(0);
      return;
    }
    // An adult plays from the place it walked to; only a joey goes on to look for the second place
    // below.
    if (k.is_adult) {
      order(k, "ORDER_KANGAROO_PLAY_BOOMER_BALL", ball->x1, ball->z1, ball->item_id, 0);
      return;
    }
    std::int16_t point = 0, position = 0;
    if (!k.find_use_point(*ball, &point, &position, "USE_BOOMBALL_KANGAROO2")) {
      k.step_done(0);
      return;
    }
    const ItemPart cell = ball->item_type().placed_part(point, position, ball->x1, ball->z1, ball->direction);
    // Checked ahead of set_position, which puts the joey on the tile directly with no walk order
    // in between.
    if (!k.can_move_to_tile(cell.x, cell.z)) {
      k.step_done(0);
      return;
    }
    k.set_position(cell.x, cell.z);
    order(k, "ORDER_KANGAROO_PLAY_BOOMER_BALLB", ball->x1, ball->z1, ball->item_id, 0);
  }
};

// 168, one step on dry ground; finishes with the order's result.
class LookAround : public KangarooTask {
 public:
  LookAround() : KangarooTask("UNIT_TASK_KANGAROO_LOOK_AROUND", 566, 566, true) {}
  void on_update(UnitKangaroo& k) override {
    const Zoo* zoo = k.zoo();
    // Tests the lowest corner under the kangaroo's whole footprint, so one corner below
    // WATER_LEVEL is enough to fail the step; a missing zoo fails it too.
    if (zoo && zoo->min_corner_z(k.tile_x, k.tile_z, k.tile_x2(), k.tile_z2()) >= WATER_LEVEL)
      order(k, "ORDER_KANGAROO_LOOK_AROUND", 0, 0, 0, argument(k));
    else k.step_done(0);
  }
  // With a single step there is nothing to move on to, so the task is finished here and the base
  // class is not called.
  void on_step_done(UnitKangaroo& k, std::int16_t result) override { k.finish_task(result ? 1 : 0); }
};

}  // namespace

// Scratching, digging and licking share OneWorkStep and differ only in name, first step and work
// function; the other five tasks have classes of their own.
void register_kangaroo_tasks() {
  task_types.replace(UNIT_TASK_KANGAROO_SCRATCH, std::make_unique<OneWorkStep>("UNIT_TASK_KANGAROO_SCRATCH", 541, scratch));
  task_types.replace(UNIT_TASK_KANGAROO_DIG, std::make_unique<OneWorkStep>("UNIT_TASK_KANGAROO_DIG", 544, dig));
  task_types.replace(UNIT_TASK_KANGAROO_LICK_FORARM,
                     std::make_unique<OneWorkStep>("UNIT_TASK_KANGAROO_LICK_FORARM", 547, lick_forarm));
  task_types.replace(UNIT_TASK_KANGAROO_FIGHT, std::make_unique<Fight>());
  task_types.replace(UNIT_TASK_KANGAROO_FEED_CHILD, std::make_unique<FeedChild>());
  task_types.replace(UNIT_TASK_KANGAROO_DRINK_MILK, std::make_unique<DrinkMilk>());
  task_types.replace(UNIT_TASK_KANGAROO_PLAY_WITH_BOOMER_BALL, std::make_unique<BoomerBall>());
  task_types.replace(UNIT_TASK_KANGAROO_LOOK_AROUND, std::make_unique<LookAround>());
}
