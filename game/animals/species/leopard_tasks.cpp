// The leopard's task kinds: one-order tasks, the items it uses (trees, cat
// rocks, scratching posts, logs), its pairs with its young and its fights.
#include <memory>

#include "game/animals/species/species_machine.h"
#include "game/animals/species/unit_leopard.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/units/task_type.h"
#include "game/units/unit_places.h"

using namespace species_step;

namespace {

using LeopardTask = SpeciesTask<UnitLeopard, &Unit::as_leopard>;
using OneOrder = OneOrderTask<UnitLeopard, &Unit::as_leopard>;
using SingleOrder = SingleOrderTask<UnitLeopard, &Unit::as_leopard>;
using PairLeader = PairLeaderTask<UnitLeopard, &Unit::as_leopard>;
using PairFollower = PairFollowerTask<UnitLeopard, &Unit::as_leopard>;
using Fight = FightTask<UnitLeopard, &Unit::as_leopard>;

// Trees are searched for by class, with -1 as the kind, and logs by kind, with -1 as the class, so
// these numbers are not interchangeable although they share a type.
constexpr std::int16_t CLASS_TREE = 3, KIND_LOG = 66, KIND_CAT_ROCK = 87, KIND_SCRATCHING_POST = 140;

// --- items ---

// What the animal does when no item offers a point.
enum class NoItem : std::uint8_t { FAIL, SLEEP_ON_GROUND, MAYBE_WALK_AROUND };

struct ItemPlan {
  const char* name;
  std::int32_t first, last;
  // The candidates; an empty list means none.
  std::vector<Item*> (*candidates)(UnitLeopard& leopard);
  const char* point;
  const char* order_name;
  // ItemTask calls this with a null second argument, so a function that needs a second unit does
  // not belong here.
  Loops loops;
  NoItem no_item;
};

std::vector<Item*> trees_of_its_cage(UnitLeopard& l) {
  return main_list_items(l, CLASS_TREE, -1, ItemPlace::SAME_CAGE);
}
// A leopard without a cage gets an empty list and no search is run; trees_of_its_cage searches
// without that check.
std::vector<Item*> trees_in_a_cage(UnitLeopard& l) {
  return l.cage() ? trees_of_its_cage(l) : std::vector<Item*>{};
}
std::vector<Item*> cat_rocks(UnitLeopard& l) { return cage_items_of_listed_kind(l, KIND_CAT_ROCK); }
std::vector<Item*> scratching_posts(UnitLeopard& l) { return cage_items_of_listed_kind(l, KIND_SCRATCHING_POST); }
// Unlike the trees, the logs are not limited to its own cage by this search.
std::vector<Item*> logs(UnitLeopard& l) { return main_list_items(l, -1, KIND_LOG, ItemPlace::ANYWHERE); }

// An item of the plan's kind is chosen by its use point and the order goes
// there; a single-step task finishes with the order's result.
class ItemTask : public LeopardTask {
 public:
  explicit ItemTask(const ItemPlan& plan) : LeopardTask(plan.name, plan.first, plan.last, false), plan_(plan) {}

 protected:
  void on_update(UnitLeopard& l) override {
    // A plan of 637 to 639 does its work at 638, and updates at the other two steps do nothing
    // here. A plan of 693 to 693 works in its only step.
    if (l.task.step != (first() == last() ? first() : first() + 1)) return;
    // The list is built anew at this moment, and the chosen item's point is reserved before the
    // order is sent; on_end gives it back.
    Item* item = reserve_random_item(l, plan_.candidates(l), plan_.point);
    if (item) order(l, plan_.order_name, item->x1, item->z1, item->item_id, plan_.loops(l, nullptr));
    else without_item(l);
  }
  void on_step_done(UnitLeopard& l, std::int16_t result) override {
    // With one step there is no later step to move to, so the result closes the task here, any
    // nonzero value as 1. Longer tasks leave the move to the base class.
    if (first() == last()) l.finish_task(result ? 1 : 0);
    else LeopardTask::on_step_done(l, result);
  }
  void on_end(UnitLeopard& l) override { l.release_use_points(); }

 private:
  // Each case has to start a sub-task or report the step as done, because no order was sent whose
  // end could do so.
  void without_item(UnitLeopard& l) {
    switch (plan_.no_item) {
      case NoItem::SLEEP_ON_GROUND: needs_step::guarded_sub_task(l, UNIT_TASK_ANIMAL_SLEEP, 0); break;
      case NoItem::MAYBE_WALK_AROUND:
        if (needs_step::walk_chance()) needs_step::sub_task(l, UNIT_TASK_ANIMAL_WALK_AROUND, 0);
        else l.step_done(0);
        break;
      case NoItem::FAIL: l.step_done(0); break;
    }
  }
  ItemPlan plan_;
};

// 211: a leopard still up on its log when the task ends comes down beside it.
class SitOnLog : public ItemTask {
 public:
  SitOnLog()
      : ItemTask({"UNIT_TASK_LEOPARD_SIT_ON_LOG", 711, 713, logs, "USE_LOG_LEOPARD", "ORDER_LEOPARD_SIT_ON_LOG",
                  argument_loops, NoItem::MAYBE_WALK_AROUND}) {}

 protected:
  void on_end(UnitLeopard& l) override {
    // The log is read from use_points[0], so this must run before ItemTask::on_end releases the
    // points. The count test keeps the read off an empty list when no log was reserved.
    if (!(l.flags & Unit::FLAG_OCCUPANCY_MARKED) && l.use_point_count > 0)
      put_back_on_ground(l, l.use_points[0].item_id);
    ItemTask::on_end(l);
  }
};

// --- pairs ---

void beside_leader(Unit& leader, Unit&, std::int16_t& dx, std::int16_t& dz) {
  // The offset comes from the leader's size alone: size 2 gives (2, 0).
  dx = leader.size;
  dz = 0;
}
void behind_mother(Unit&, Unit& follower, std::int16_t& dx, std::int16_t& dz) {
  // The follower's size sets only dz: size 1 gives (-1, -1), size 2 gives (-1, -2).
  dx = -1;
  dz = static_cast<std::int16_t>(-follower.size);
}
void head_to_head(Unit& leader, Unit&, std::int16_t& dx, std::int16_t& dz) {
  // Here the leader's size goes into dz: size 2 gives (1, 2).
  dx = 1;
  dz = leader.size;
}
void at_the_teats(Unit&, Unit& follower, std::int16_t& dx, std::int16_t& dz) {
  // The same dz as behind_mother but the opposite sign in x: a follower of size 1 gives (1, -1).
  dx = 1;
  dz = static_cast<std::int16_t>(-follower.size);
}

// Codes, first steps and orders are each given for the leader and then the follower. The two sides
// start five steps apart, 647 and 652, as they do in TAIL; RUB and FEED, whose fifth value is
// false, start four apart.
constexpr PairPlan LICK = {UNIT_TASK_LEOPARD_LICK_CHILDREN, UNIT_TASK_LEOPARD_BEING_LICKED, 647, 652, true, 4,
                           beside_leader, "ORDER_LEOPARD_LICK_CHILDREN", "ORDER_LEOPARD_BEING_LICKED",
                           random_loops<4, 8>};
// The leader is the one whose tail is played with, and its steps, from 662, are numbered after the
// follower's, from 657. The two numbers must not be swapped into rising order.
constexpr PairPlan TAIL = {UNIT_TASK_LEOPARD_TAIL_BEING_PLAYED, UNIT_TASK_LEOPARD_PLAY_MOM_TAIL, 662, 657, true, 2,
                           behind_mother, "ORDER_LEOPARD_TAIL_BEING_PLAYED", "ORDER_LEOPARD_PLAY_MOM_TAIL",
                           random_loops<4, 8>};
constexpr PairPlan RUB = {UNIT_TASK_LEOPARD_RUB_CHILD_HEAD, UNIT_TASK_LEOPARD_RUB_MOM_HEAD, 704, 700, false, 0,
                          head_to_head, "ORDER_LEOPARD_RUB_CHILD_HEAD", "ORDER_LEOPARD_RUB_MOM_HEAD",
                          random_loops<2, 3>};
// Used by the feeding leader and by DrinkMilk, which also reads follower_first from it to
// recognise the step that ends the drinking.
constexpr PairPlan FEED = {UNIT_TASK_LEOPARD_FEED_CHILD, UNIT_TASK_LEOPARD_DRINK_MILK, 670, 674, false, 2,
                           at_the_teats, "ORDER_FEED_CHILD", "ORDER_DRINK_MILK", follower_hunger_loops};

// 199: the milk leaves the young neither hungry nor thirsty, and not fed.
class DrinkMilk : public PairFollower {
 public:
  DrinkMilk() : PairFollower("UNIT_TASK_LEOPARD_DRINK_MILK", FEED) {}

 protected:
  void on_step_done(UnitLeopard& l, std::int16_t result) override {
    // Only a successful end of this step changes the needs; a failed one leaves hunger and thirst
    // as they were. The test stands before the base call, since that call may move the step on.
    if (result && l.task.step == FEED.s3(FEED.follower_first)) {
      l.hungry_level = 0.0f;
      l.thirsty_level = 0.0f;
      // Clears this one bit and keeps the others; the cast brings the int that & yields back to a
      // byte.
      l.animal_flags = static_cast<std::uint8_t>(l.animal_flags & ~UnitAnimal::FLAG_HAS_EAT);
    }
    PairFollower::on_step_done(l, result);
  }
};

// Ownership of the task object passes to the table. Nothing here compares the code with the name
// or plan inside the object, so the caller must keep them matching.
void add(std::int32_t code, std::unique_ptr<TaskType> kind) { task_types.replace(code, std::move(kind)); }

void add_item_tasks() {
  // With no tree point to be had, this task turns to UNIT_TASK_ANIMAL_SLEEP, where clawing a tree
  // fails its step.
  add(UNIT_TASK_LEOPARD_SLEEP_ON_TREE,
      std::make_unique<ItemTask>(ItemPlan{"UNIT_TASK_LEOPARD_SLEEP_ON_TREE", 637, 639, trees_of_its_cage,
                                          "USE_TREE_SLEEP", "UNIT_ORDER_SLEEP_ON_TREE", no_loops,
                                          NoItem::SLEEP_ON_GROUND}));
  add(UNIT_TASK_LEOPARD_CLAW_TREE,
      std::make_unique<ItemTask>(ItemPlan{"UNIT_TASK_LEOPARD_CLAW_TREE", 667, 669, trees_in_a_cage,
                                          "USE_TREE_LEOPARD2", "ORDER_CLAW_TREE", argument_loops, NoItem::FAIL}));
  // Giving 693 twice makes this a one-step task, finished directly by the order's result.
  add(UNIT_TASK_LEOPARD_LIE_ON_CAT_ROCK,
      std::make_unique<ItemTask>(ItemPlan{"UNIT_TASK_LEOPARD_LIE_ON_CAT_ROCK", 693, 693, cat_rocks,
                                          "USE_CATROCK_LEOPARD", "UNIT_ORDER_LEOPARD_LIE_ON_CAT_ROCK",
                                          argument_loops, NoItem::FAIL}));
  add(UNIT_TASK_LEOPARD_PLAY_WITH_SCRATCHING_POST,
      std::make_unique<ItemTask>(ItemPlan{"UNIT_TASK_LEOPARD_PLAY_WITH_SCRATCHING_POST", 694, 696, scratching_posts,
                                          "USE_SCRATCHP_LEOPARD", "ORDER_LEOPARD_PLAY_SCRATCHP", argument_loops,
                                          NoItem::FAIL}));
  add(UNIT_TASK_LEOPARD_SIT_ON_LOG, std::make_unique<SitOnLog>());
}

// Both sides of a pair must be built from the same plan, since it holds the codes and first steps
// of leader and follower together.
void add_pair_tasks() {
  add(UNIT_TASK_LEOPARD_LICK_CHILDREN, std::make_unique<PairLeader>("UNIT_TASK_LEOPARD_LICK_CHILDREN", LICK));
  add(UNIT_TASK_LEOPARD_BEING_LICKED, std::make_unique<PairFollower>("UNIT_TASK_LEOPARD_BEING_LICKED", LICK));
  add(UNIT_TASK_LEOPARD_TAIL_BEING_PLAYED,
      std::make_unique<PairLeader>("UNIT_TASK_LEOPARD_TAIL_BEING_PLAYED", TAIL));
  add(UNIT_TASK_LEOPARD_PLAY_MOM_TAIL, std::make_unique<PairFollower>("UNIT_TASK_LEOPARD_PLAY_MOM_TAIL", TAIL));
  add(UNIT_TASK_LEOPARD_RUB_CHILD_HEAD, std::make_unique<PairLeader>("UNIT_TASK_LEOPARD_RUB_CHILD_HEAD", RUB));
  add(UNIT_TASK_LEOPARD_RUB_MOM_HEAD, std::make_unique<PairFollower>("UNIT_TASK_LEOPARD_RUB_MOM_HEAD", RUB));
  add(UNIT_TASK_LEOPARD_FEED_CHILD, std::make_unique<PairLeader>("UNIT_TASK_LEOPARD_FEED_CHILD", FEED));
  add(UNIT_TASK_LEOPARD_DRINK_MILK, std::make_unique<DrinkMilk>());
  // The two sides of the chase share one class and differ in first step and order; 685 and 689
  // leave four numbers each before the cat rock's 693.
  add(UNIT_TASK_LEOPARD_CHASING, std::make_unique<Fight>("UNIT_TASK_LEOPARD_CHASING", 685, "UNIT_ORDER_CHASING"));
  add(UNIT_TASK_LEOPARD_CHASED, std::make_unique<Fight>("UNIT_TASK_LEOPARD_CHASED", 689, "UNIT_ORDER_CHASED"));
}

void add_order_tasks() {
  // A OneOrder is given just its first step, and the numbering leaves three for each, such as 678
  // to 680. The SingleOrder at 684 has one, as 685 already belongs to the chase.
  add(UNIT_TASK_LEOPARD_STRETCH_BODY,
      std::make_unique<OneOrder>("UNIT_TASK_LEOPARD_STRETCH_BODY", 678, "ORDER_STRETCH_BODY", no_loops));
  add(UNIT_TASK_LEOPARD_IDLE_LIE,
      std::make_unique<OneOrder>("UNIT_TASK_LEOPARD_IDLE_LIE", 681, "ORDER_LEOPARD_IDLE_LIE", argument_loops));
  add(UNIT_TASK_LEOPARD_IDLE_LOOK_AROUND,
      std::make_unique<SingleOrder>("UNIT_TASK_LEOPARD_IDLE_LOOK_AROUND", 684, "ORDER_LOOK_AROUND", argument_loops));
  add(UNIT_TASK_LEOPARD_WRAP_TAIL,
      std::make_unique<OneOrder>("UNIT_TASK_LEOPARD_WRAP_TAIL", 697, "ORDER_LEOPARD_WRAP_TAIL", no_loops));
  add(UNIT_TASK_LEOPARD_DIG_WITH_BACK_LEG,
      std::make_unique<OneOrder>("UNIT_TASK_LEOPARD_DIG_WITH_BACK_LEG", 708, "ORDER_LEOPARD_DIG_WITH_BACK_LEG",
                                 argument_loops));
}

}  // namespace

void register_leopard_tasks() {
  add_order_tasks();
  add_item_tasks();
  add_pair_tasks();
  // Eating is registered by its own function; without this call UNIT_TASK_LEOPARD_EAT would not
  // get its EatTask from here.
  register_leopard_eat_task();
}
