// The animals' built-in orders on a small open map: moving, sleeping on the
// ground and on a tree, the lying timer, the rocks' timers and jumps, and
// the komodo dragon's way down from the sun-bathing rock.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/animals/animal_species.h"
#include "game/units/built_in_order_table.h"
#include "game/units/built_in_order_words.h"
#include "game/units/built_in_orders.h"
#include "tests/support/order_map.h"

namespace {

using Names = std::vector<std::string>;

// The cast narrows the looked-up action code to the 16 bits the tests compare it in. Passing a
// name keeps the tests readable and free of raw action numbers.
std::int16_t code_of(const char* name) { return static_cast<std::int16_t>(action_code(name)); }

// The rock test names make through AnimalOrders to take its address, and it does so from a test
// class derived from this one. C++ refuses that for a protected member, so make has to stay public
// while the other helper can be protected.
class AnimalOrders : public OrderMap {
 public:
  // A new animal of the species at (2, 6).
  template <class T>
  UnitAnimal* make() {
    // The rock tests put the rock on this same tile, so their expected landing columns are counted
    // from 2. The result is widened to UnitAnimal so that the instances for different species
    // share one member pointer type.
    return &add_unit<T>(2, 6);
  }

 protected:
  // The unit stands where the order's step sees `completed` just done.
  static void completed(Unit& u, const char* action) {
    // The other fields are zero and the entry pointer is dropped, so nothing of the former action
    // stays beside the new code. The tests then call a step function directly and reach one
    // decision without playing the actions before it.
    u.action = UnitAction::make(code_of(action), 0, 0, 0);
    u.action_entry = nullptr;
  }
};

TEST_F(AnimalOrders, AMoveTurnsOnlyWhenItFacesAnotherWayAndEndsAfterTheLastWaypoint) {
  UnitAnimal& u = add_animal(4, 4);
  u.set_direction(6);
  // A half turn goes either way by a draw: seeded, it goes right.
  util.set_seed(1);
  // The goal is the tile the animal stands on, so there is nothing to walk and only the turn to
  // facing 2 shows in the trace. Directions run in eighths of a circle: from 6 to 2 is four
  // eighths.
  ASSERT_EQ(u.issue_order("UNIT_ORDER_MOVE", 4, 4, 0, 0, 2), 1);
  trace(u);
  ASSERT_TRUE(run(u, 100));
  EXPECT_EQ(folded(), (Names{"TURN_RIGHT", "IDLE"}));
  EXPECT_EQ(u.direction(), 2);
  // Facing the wanted way already: IDLE and done on the next frame.
  ASSERT_EQ(u.issue_order("UNIT_ORDER_MOVE", 4, 4, 0, 0, 2), 1);
  EXPECT_EQ(u.action.code, ACTION_IDLE);
  step(u);
  EXPECT_EQ(u.order_count, 0);
  // A turn of the walk's own with a waypoint left resumes the walk.
  ASSERT_EQ(u.issue_order("UNIT_ORDER_MOVE", 4, 4, 0, 0, -1), 1);
  completed(u, "TURN_LEFT");
  u.waypoint_count = 1;
  // A step function returns 0 while the order goes on and 1 when it is over. The same finished
  // turn gives 0 and a walk with one waypoint left, and 1 and IDLE with none.
  EXPECT_EQ(step_move_order(u), 0);
  EXPECT_EQ(u.action.code, ACTION_WALK);
  u.waypoint_count = 0;
  completed(u, "TURN_LEFT");
  EXPECT_EQ(step_move_order(u), 1);
  EXPECT_EQ(u.action.code, ACTION_IDLE);
}

TEST_F(AnimalOrders, AKangarooSitsSleepsWhileSleepyAndSitsUpAgain) {
  UnitKangaroo& u = add_unit<UnitKangaroo>(5, 5);
  u.sleepy_level = 40.0f;
  ASSERT_EQ(u.issue_order("UNIT_ORDER_SLEEP"), 1);
  trace(u);
  for (int i = 0; i < 60; ++i) step(u);
  EXPECT_EQ(u.issue_order("UNIT_ORDER_IDLE"), 0) << "a sleep is not interrupted";
  // Waking depends on this level. It is dropped only after the 60 steps, so the refused IDLE order
  // above surely met an animal that was still asleep.
  u.sleepy_level = 0.0f;
  ASSERT_TRUE(run(u, 100));
  Names f = folded();
  std::erase(f, "SLEEP_SPECIAL");  // a one-in-14 dream between two SLEEPINGs
  std::vector<std::string> folded_again;
  // Taking the dreams out can leave equal neighbours: SLEEPING, SLEEP_SPECIAL, SLEEPING becomes
  // SLEEPING twice. Folding once more makes the result the same however many dreams were drawn.
  for (const std::string& s : f)
    if (folded_again.empty() || folded_again.back() != s) folded_again.push_back(s);
  EXPECT_EQ(folded_again, (Names{"SIT_DOWN", "SLEEP_DOWN", "SLEEPING", "SLEEP_UP", "SIT_UP", "IDLE"}));
  // Other animals lie straight down and finish at SLEEP_UP.
  UnitZebra& z = add_unit<UnitZebra>(8, 8);
  ASSERT_EQ(z.issue_order("UNIT_ORDER_SLEEP"), 1);
  trace(z);
  ASSERT_TRUE(run(z, 100));
  EXPECT_EQ(folded(), (Names{"SLEEP_DOWN", "SLEEPING", "SLEEP_UP", "IDLE"}));
}

TEST_F(AnimalOrders, ALeopardHoldingATreeClimbsItSleepsThereAndComesDownTurnedAbout) {
  Item& tree = add_item(T_TREE, 6, 6);
  UnitLeopard& u = add_unit<UnitLeopard>(4, 4);
  // The sleep order below gets 0 as its item, so this reservation is the animal's only link to the
  // tree. It has to be made before the order is issued.
  u.reserve_use_point(tree, 2, 1);
  u.sleepy_level = 10.0f;
  u.set_direction(0);
  ASSERT_EQ(u.issue_order("UNIT_ORDER_SLEEP", 0, 0, 0, 0, 2), 1);
  EXPECT_EQ(u.action.code, ACTION_TURN_LEFT);
  trace(u);
  // The turn's length follows the loaded turning speed: step until it is done.
  for (int i = 0; i < 100 && u.stand_item == 0; ++i) step(u);
  // The loop above ends either on the tree or after 100 steps. This check tells the two apart
  // before the level is dropped to let the leopard wake.
  EXPECT_EQ(u.stand_item, tree.item_id);
  u.sleepy_level = 0.0f;
  ASSERT_TRUE(run(u, 100));
  EXPECT_EQ(folded(), (Names{"TURN_LEFT", "CLIMB_TREE1", "SLEEP_ON_TREE", "SLEEP_ON_TREE_IDLE", "SLEEP_ON_TREE_UP",
                             "CLIMB_TREE3", "IDLE"}));
  // It went up facing 2, as the order asked, and comes down facing the opposite way: 2 + 4 = 6.
  EXPECT_EQ(u.direction(), 6);
  EXPECT_EQ(u.stand_item, 0);
}

TEST_F(AnimalOrders, ALionGetsUpOnTheFirstIdleMoreThanItsTimeAfterTheIssue) {
  UnitLion& u = add_unit<UnitLion>(5, 5);
  // The seed fixes the draws so that each of the three extras turns up during the ten seconds.
  // Another seed may leave one out, and the search for it below would fail.
  util.set_seed(7);
  const std::uint32_t issued = app.game_time_ms;
  ASSERT_EQ(u.issue_order("UNIT_ORDER_LION_LIE_DOWN", 0, 0, 0, 10000), 1);
  trace(u);
  std::uint32_t up_at = 0;
  // At 33 ms a step, 400 steps are 13200 ms, enough to pass the 10000 ms asked for. An up_at of 0
  // means that the lion has not risen yet.
  for (int i = 0; i < 400 && up_at == 0; ++i) {
    step(u);
    if (u.action.code == code_of("LION_LIE_UP")) up_at = app.game_time_ms;
  }
  ASSERT_TRUE(run(u, 10));
  // An idle completes every frame here; an extra drawn at the last one
  // puts the rise one idle later.
  EXPECT_GT(up_at - issued, 10000u);
  // Counted in steps of 33 ms, 303 steps are 9999 ms and not yet enough, while 304 are 10032. One
  // idle more gives 10065, just inside the limit of 10066.
  EXPECT_LE(up_at - issued, 10000u + 2 * 33u);
  // Each extra (one in 20 each, drawn in turn) plays between idles.
  for (const char* extra : {"LION_LIE_YAWN", "LION_LIE_SHAKE_HEAD", "LION_LIE_SELF_LICK"}) {
    const auto at = std::find(played.begin(), played.end(), extra);
    ASSERT_NE(at, played.end()) << extra;
    // Reading the entry after the extra is possible because the run ends on IDLE, so an extra is
    // not the last one played.
    EXPECT_EQ(*(at + 1), "LION_LIE_IDLE");
  }
  EXPECT_EQ(played.front(), "LION_LIE_DOWN");
  EXPECT_EQ(played.back(), "IDLE");
}

TEST_F(AnimalOrders, CatRocksTimeFromTheClimbAndJumpTheirSpeciesDistance) {
  const std::int16_t rock = add_type(87, 3);
  add_point(rock, 1, "USE_CAT_ROCK");
  struct Row {
    const char* order;
    // A pointer to one instance of make per row lets a single loop create a different species each
    // time.
    UnitAnimal* (AnimalOrders::*make)();
    std::uint8_t adult;
    std::int16_t jump;
  };
  const Row rows[] = {
      {"UNIT_ORDER_PANTHER_LIE_ON_CAT_ROCK", &AnimalOrders::make<UnitPanther>, 0, 8},
      {"UNIT_ORDER_LEOPARD_LIE_ON_CAT_ROCK", &AnimalOrders::make<UnitLeopard>, 0, 7},
      {"UNIT_ORDER_PUMA_LIE_ON_CAT_ROCK", &AnimalOrders::make<UnitPuma>, 0, 7},
      {"UNIT_ORDER_CHEETAH_LIE_ON_CAT_ROCK", &AnimalOrders::make<UnitCheetah>, 0, 7},
      {"UNIT_ORDER_CHEETAH_LIE_ON_CAT_ROCK", &AnimalOrders::make<UnitCheetah>, 1, 9},
      {"UNIT_ORDER_LION_LIE_ON_CAT_ROCK", &AnimalOrders::make<UnitLion>, 0, 9},
      {"UNIT_ORDER_HIPPO_LIE_ON_SUN_ROCK", &AnimalOrders::make<UnitHippo>, 0, 11},
  };
  for (const Row& r : rows) {
    Item& stone = add_item(rock, 2, 6);
    UnitAnimal& u = *(this->*r.make)();
    u.is_adult = r.adult;
    u.reserve_use_point(stone, 1, 1);
    u.set_direction(0);
    ASSERT_EQ(u.issue_order(r.order, 0, 0, stone.item_id, 500), 1) << r.order;
    trace(u);
    // The walk to the place is long; the timer starts on the rock.
    app.game_time_ms += 5000;
    ASSERT_TRUE(run(u, 200)) << r.order;
    const Names f = folded();
    // The entries are named after their species, so the three middle ones are matched by their
    // common endings instead of by full names.
    ASSERT_EQ(f.size(), 5u) << r.order;
    EXPECT_NE(f[1].find("_BEGIN"), std::string::npos) << r.order;
    EXPECT_NE(f[2].find("_LOOP"), std::string::npos);
    EXPECT_NE(f[3].find("_END"), std::string::npos);
    // In whole numbers 500 / 33 is 15 loop frames. Had the timer counted from the issue, the 5000
    // ms added above would have used up the 500 before the loop began.
    EXPECT_GE(std::count(played.begin(), played.end(), f[2]), 500 / 33) << "the timer ran from the climb";
    // Facing 0 points towards larger x, so the jump changes the column and leaves the row alone.
    // The panther, for example, lands on 2 + 8 = 10.
    EXPECT_EQ(u.tile_x, 2 + r.jump) << r.order;
    EXPECT_EQ(u.tile_z, 6);
    EXPECT_EQ(u.stand_item, 0);
    // The next row puts its rock and animal on the same tiles, so both have to go first. The
    // references to this round's unit and stone must not be used after this.
    remove_last();
    item_array.clear();
  }
}

TEST_F(AnimalOrders, ACatOnTheRockFacingOddEndsAtTheJumpAndWaitsWhileTheLandingIsTaken) {
  const std::int16_t rock = add_type(87, 3);
  add_point(rock, 1, "USE_CAT_ROCK");
  Item& stone = add_item(rock, 2, 6);
  UnitLion& u = add_unit<UnitLion>(2, 6);
  u.reserve_use_point(stone, 1, 1);
  ASSERT_EQ(u.issue_order("UNIT_ORDER_LION_LIE_ON_CAT_ROCK", 0, 0, stone.item_id, 0), 1);
  BuiltInOrder& head = *u.head_built_in_order();
  // With a start of 0 and a parameter of 0 the lying time is over at any clock above 0, so one
  // direct step reaches the decision about the jump.
  head.start_time = 0;
  completed(u, "LION_LIE_ON_CAT_ROCK_LOOP");
  u.set_direction(1);
  EXPECT_EQ(step_rock_order(u), 1);
  EXPECT_EQ(u.action.code, code_of("LION_LIE_ON_CAT_ROCK_LOOP")) << "the action is left as it was";
  u.set_direction(2);
  // Facing 2 points towards larger z, and the lion jumps 9 tiles: 6 + 9 = 15. That one landing
  // cell is blocked, so the step returns 0 and the lion stays in row 6 until the cell is free.
  block(2, 15, 2, 15);
  EXPECT_EQ(step_rock_order(u), 0);
  EXPECT_EQ(u.tile_z, 6);
  EXPECT_EQ(u.action.code, code_of("LION_LIE_ON_CAT_ROCK_LOOP"));
  zoo->set_occupancy(2, 15, 2, 15, 0);
  completed(u, "LION_LIE_ON_CAT_ROCK_LOOP");
  EXPECT_EQ(step_rock_order(u), 0);
  EXPECT_EQ(u.tile_z, 15);
  EXPECT_EQ(u.action.code, code_of("LION_LIE_ON_CAT_ROCK_END"));
}

TEST_F(AnimalOrders, ABabyKomodoLeavesTheSunRockAtItsEndPointTurnedAboutAnAdultKeepsItsFacing) {
  const std::int16_t rock = add_type(88, 3, 2);
  add_point(rock, 1, "USE_SUNBROCK_KDRAGON");
  add_point(rock, 2, "USE_SUNBROCK_KDRAGON_END", 3, 0);
  for (const std::uint8_t adult : {0, 1}) {
    Item& stone = add_item(rock, 6, 6);
    UnitKomodoDragon& u = add_unit<UnitKomodoDragon>(6, 6);
    u.is_adult = adult;
    u.reserve_use_point(stone, 1, 1);
    u.set_direction(0);
    ASSERT_EQ(u.issue_order("UNIT_ORDER_KDRAGON_CLIMB_SB_ROCK", 0, 0, stone.item_id, 100), 1);
    trace(u);
    ASSERT_TRUE(run(u, 200));
    const Names f = folded();
    EXPECT_EQ(f[1], "KOMODO_DRAGON_CLIMB_SB_ROCK1");
    EXPECT_EQ(f[f.size() - 2], "KOMODO_DRAGON_CLIMB_SB_ROCK3");
    // The end point lies 3 columns from the rock's tile, so the dragon leaves at 6 + 3 = 9. The
    // adult still faces 0 there, and the young one has turned to 0 + 4 = 4.
    EXPECT_EQ(u.tile_x, 9);
    EXPECT_EQ(u.direction(), adult ? 0 : 4);
    remove_last();
    item_array.clear();
  }
}

TEST_F(AnimalOrders, ASunRockWithoutItsEndPointKeepsTheDragonAHundredFramesAtMost) {
  const std::int16_t rock = add_type(88, 3, 2);
  add_point(rock, 1, "USE_SUNBROCK_KDRAGON");
  Item& stone = add_item(rock, 6, 6);
  UnitKomodoDragon& u = add_unit<UnitKomodoDragon>(6, 6);
  u.reserve_use_point(stone, 1, 1);
  ASSERT_EQ(u.issue_order("UNIT_ORDER_KDRAGON_CLIMB_SB_ROCK", 0, 0, stone.item_id, 0), 1);
  // The lying time is over at once this way, so the frames counted below come from the missing end
  // point and not from the timer.
  u.head_built_in_order()->start_time = 0;
  completed(u, "KOMODO_DRAGON_CLIMB_SB_ROCK2");
  int frames = 0;
  // The bound of 500 stops the loop if the order never ends, and the exact count is then checked
  // after it.
  while (u.order_count > 0 && frames < 500) {
    step(u);
    ++frames;
  }
  EXPECT_EQ(frames, 100);
  EXPECT_EQ(u.action.code, code_of("KOMODO_DRAGON_CLIMB_SB_ROCK2"));
}

TEST_F(AnimalOrders, TheLyingTimerComparesTheUnsignedClockWithTheSignWidenedParameter) {
  BuiltInOrder r;
  r.start_time = static_cast<std::int32_t>(app.game_time_ms);
  r.parameter = 1000;
  // Exactly 1000 ms have passed after this, which is not yet enough: the comparison is strict, and
  // one more millisecond ends the wait.
  app.game_time_ms += 1000;
  EXPECT_FALSE(order_words::time_is_up(r));
  app.game_time_ms += 1;
  EXPECT_TRUE(order_words::time_is_up(r));
  // A parameter past 32767 widens to a huge wait, as the stored order has it.
  r.parameter = static_cast<std::int16_t>(40000);
  app.game_time_ms += 100000;
  // The cast turns 40000 into 40000 - 65536 = -25536. Widened with its sign and read as unsigned
  // 32 bits, that is 4294941760, far more than the 101001 ms that have passed.
  EXPECT_FALSE(order_words::time_is_up(r));
}

TEST_F(AnimalOrders, ATranquilizedAnimalCollapsesAndTheOrderFinishes) {
  UnitAnimal& u = add_animal(5, 5);
  ASSERT_EQ(u.issue_order("UNIT_ORDER_BEING_TRANQUILIZED"), 1);
  trace(u);
  ASSERT_TRUE(run(u, 5));
  // The collapse is played as DIE, but the order still ends like the others and leaves the unit at
  // IDLE.
  EXPECT_EQ(folded(), (Names{"DIE", "IDLE"}));
}

}  // namespace
