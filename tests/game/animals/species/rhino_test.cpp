// The rhino: its task registry, the ground of its cage, browsing, the
// charge at a visitor, its pairs and fights, and its toys.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/animals/species/unit_panther.h"
#include "game/animals/species/unit_rhino.h"
#include "game/data/math_expression_respond.h"
#include "game/data/terrain_res.h"
#include "game/people/unit_visitor.h"
#include "tests/game/animals/species/small_species_fixture.h"
#include "tests/game/animals/species/species_registry_check.h"
#include "tests/support/build_paths.h"
#include "tests/support/terrain_tables.h"

namespace {

// Steps the rhino's tasks by hand and checks the order queued, the step that follows an order's
// good or bad end, and the result reported. Solo tasks run under the fixture's report; in the
// fight and feeding tests two units are linked by partner_id, and one unit's call can start tasks
// or queue orders for both. Ground tests repaint the terrain before each task, because the task
// looks for a terrain class. One test reads the game's own response file instead of driving a
// task. Loops that add units in every round remove them, last added first, before the next.
constexpr std::int32_t WALK_TO_OTHER = 379;
constexpr std::int16_t KIND_LEAF_PLANT = 22, KIND_ARTIFICIAL_PREY = 134, KIND_BARREL = 135, KIND_BALL = 86;

class Rhino : public SmallSpecies {
 protected:
  void SetUp() override {
    SmallSpecies::SetUp();
    define_orders({"ORDER_RHINO_IDLE_LIE", "ORDER_RHINO_STOMP_GROUND", "ORDER_RHINO_ROLL", "ORDER_RHINO_PICK_SOIL",
                   "ORDER_RHINO_EAT_GRASS", "ORDER_RHINO_EAT_LEAF", "ORDER_FEED_CHILD", "ORDER_DRINK_MILK",
                   "ORDER_ATTACKING", "ORDER_RHINO_FIGHT1", "ORDER_RHINO_FIGHT2", "ORDER_RHINO_PLAY_AI_ANIMAL",
                   "ORDER_RHINO_PLAY_WITH_BARREL", "ORDER_RHINO_PLAY_BOOMER_BALL"});
  }
  // ground_of_class fills the global terrain table, so it is emptied here before the base takes
  // the rest down.
  void TearDown() override {
    terrain_res.release();
    SmallSpecies::TearDown();
  }
  static void pair(Unit& a, Unit& b) {
    a.partner_id = b.id;
    b.partner_id = a.id;
  }
  // Terrain 1 of class 1 everywhere, terrain 2 of `terrain_class` on the
  // corners of the cells given.
  void ground_of_class(std::int16_t terrain_class, std::initializer_list<std::pair<int, int>> cells) {
    // Releasing first lets a test call this once per case; the two terrains then always get the
    // numbers 1 and 2.
    terrain_res.release();
    load_test_terrains({"T_DIRT", "T_OTHER"}, 1, 1);
    terrain_res[1].terrain_class = 1;
    terrain_res[2].terrain_class = terrain_class;
    // Corners outnumber cells by one in each direction, so both loops include the far edge.
    for (int z = 0; z <= zoo->height; ++z)
      for (int x = 0; x <= zoo->width; ++x) zoo->corner(x, z)->set_terrain_type(1);
    // Only the corner with the cell's own x and z changes, one per pair given; its other three
    // corners keep terrain 1 unless listed too.
    for (const auto& [x, z] : cells) zoo->corner(x, z)->set_terrain_type(2);
  }
  void cage_height(float z) {
    // The cage's bounds are cells and inclusive, so the last corner is one further: cells 3 to 5
    // have corners 3 to 6.
    for (int cz = cage->y1; cz <= cage->y2 + 1; ++cz)
      for (int cx = cage->x1; cx <= cage->x2 + 1; ++cx) zoo->corner(cx, cz)->z = z;
  }
};

TEST_F(Rhino, FifteenKindsEachRegisteredOnceOverTheStepCodes956To1003) {
  // In the order of their steps: the boomer ball's one step lies between
  // the artificial prey's and the barrel's.
  const SpeciesTaskRow kinds[] = {
      {294, "UNIT_TASK_RHINO_IDLE_LIE", 956, 958},
      {295, "UNIT_TASK_RHINO_ROLL", 959, 961},
      {296, "UNIT_TASK_RHINO_FEED_CHILD", 962, 965},
      {297, "UNIT_TASK_RHINO_DRINK_MILK", 966, 969},
      {298, "UNIT_TASK_RHINO_EAT_LEAF", 970, 972},
      {299, "UNIT_TASK_RHINO_PICK_SOIL", 973, 975},
      {300, "UNIT_TASK_RHINO_CHARGE", 976, 978},
      {301, "UNIT_TASK_RHINO_CHASING", 979, 982},
      {302, "UNIT_TASK_RHINO_CHASED", 983, 986},
      {303, "UNIT_TASK_RHINO_PLAY_WITH_ARTIFICIAL_ANIMAL", 987, 989},
      {305, "UNIT_TASK_RHINO_PLAY_BOOMER_BALL", 990, 990},
      {304, "UNIT_TASK_RHINO_PLAY_WITH_BARREL", 991, 993},
      {306, "UNIT_TASK_RHINO_STOMP_GROUND", 994, 996},
      {307, "UNIT_TASK_RHINO_PLAY_FIGHT", 997, 1000},
      {308, "UNIT_TASK_RHINO_EAT_GRASS", 1001, 1003},
  };
  // The fifteen ranges must cover 956 to 1003 without a gap. Codes need not rise with the steps:
  // 305 owns step 990, between 304's range and 303's. Having just that one step, the ball's task
  // is ended by finish_task in the check.
  expect_species_tasks_registered(kinds, animal<UnitRhino>(4, 4), animal<UnitPanther>(8, 8), RHINO_FIRST_STEP,
                                  RHINO_LAST_STEP);
}

// One ground task: its search step is first + 1 and its closing step first + 2, which is how the
// tests below work out the steps they expect.
struct GroundCase {
  std::int32_t code, first;
  std::int16_t terrain_class;
  const char* order;
  // Rolling hands the argument on as its count; picking soil and eating grass ignore it and queue
  // 0.
  std::int16_t count;  // with the task argument 3
};
constexpr GroundCase GROUND_TASKS[] = {
    {UNIT_TASK_RHINO_ROLL, 959, 10, "ORDER_RHINO_ROLL", 3},
    {UNIT_TASK_RHINO_PICK_SOIL, 973, 4, "ORDER_RHINO_PICK_SOIL", 0},
    {UNIT_TASK_RHINO_EAT_GRASS, 1001, 5, "ORDER_RHINO_EAT_GRASS", 0},
};

TEST_F(Rhino, OutsideEveryCageTheGroundTasksSearchThreeTimesAndEndWellWithoutAnOrder) {
  UnitRhino& r = animal<UnitRhino>(18, 18);
  ASSERT_EQ(r.cage(), nullptr);
  for (const GroundCase& t : GROUND_TASKS) {
    // The right ground lies under and beside the rhino, so it is the missing cage, not missing
    // ground, that leaves it without an order.
    ground_of_class(t.terrain_class, {{18, 18}, {19, 18}, {20, 20}});
    run_under_report(r, t.code, 3);
    int searches = 0;
    for (int i = 0; i < 10 && r.task.code == t.code; ++i) {
      // Counted before the call, so each pass that begins on the search step is one search. For
      // rolling the steps run 959, 960 three times, then 961; the bound of ten only stops a task
      // that never ends.
      if (r.task.step == t.first + 1) ++searches;
      r.process_task();
      EXPECT_EQ(r.order_count, 0) << task_name(t.code);
    }
    EXPECT_EQ(searches, 3) << task_name(t.code);
    EXPECT_EQ(report->results, (std::vector<std::int16_t>{1})) << task_name(t.code);
    report->results.clear();
  }
}

TEST_F(Rhino, InItsCageItGoesToItsGroundAndAFailedOrderSearchesAgainAtMostThreeTimes) {
  UnitRhino& r = animal<UnitRhino>(4, 4);
  for (const GroundCase& t : GROUND_TASKS) {
    // One cell of the class in the cage, far from the rhino.
    ground_of_class(t.terrain_class, {{11, 11}});
    run_under_report(r, t.code, 3);
    r.process_task();
    // Each round queues the order and fails it. After the first and second failure the task is
    // back on its search step; the third sends it to the closing step.
    for (int attempt = 1; attempt <= 3; ++attempt) {
      r.process_task();
      ASSERT_EQ(queued(r), t.order) << task_name(t.code) << " attempt " << attempt;
      EXPECT_EQ(queued_parameter(r), t.count) << task_name(t.code);
      const std::int16_t x = r.orders[0].run.target_x, z = r.orders[0].run.target_z;
      // The order's target must lie in the rhino's own cage.
      EXPECT_EQ(zoo->cell(x, z)->area_id(), cage->area_id) << task_name(t.code);
      order_done(r, 0);
      EXPECT_EQ(r.task.step, attempt < 3 ? t.first + 1 : t.first + 2) << task_name(t.code);
    }
    EXPECT_EQ(r.task.counter, 0) << task_name(t.code) << ": reset when it gives up";
    r.process_task();
    // Giving up after three failures still counts as success.
    EXPECT_EQ(report->results, (std::vector<std::int16_t>{1})) << task_name(t.code);
    report->results.clear();
    // An order that ends well goes straight on to the end.
    run_under_report(r, t.code, 3);
    r.process_task();
    r.process_task();
    ASSERT_EQ(queued(r), t.order);
    // One good end is enough: the task skips the searches it has left.
    order_done(r, 1);
    EXPECT_EQ(r.task.step, t.first + 2);
  }
}

TEST_F(Rhino, ItRollsOnlyOnDryGroundAndTheWaterLineItselfIsDry) {
  struct Case {
    float height;
    bool order;
  };
  UnitRhino& r = animal<UnitRhino>(4, 4);
  ground_of_class(10, {{8, 8}});
  // The ground's class stays right throughout and only the height changes: -16 itself still counts
  // as dry, half a unit lower does not.
  for (const Case t : {Case{-16.0f, true}, Case{-16.5f, false}, Case{0.0f, true}}) {
    cage_height(t.height);
    r.start_task(UNIT_TASK_RHINO_ROLL, 1);
    r.process_task();
    r.process_task();
    // Without an order queued() gives "none", so the one comparison covers both outcomes.
    EXPECT_EQ(queued(r) == "ORDER_RHINO_ROLL", t.order) << t.height;
    r.end_all_tasks();
    r.clear_orders();
  }
}

TEST_F(Rhino, LeavesAnywhereInTheZooAndOnlyAMealThatEndsWellStillsItsHunger) {
  Item& plant = item_with_point(KIND_LEAF_PLANT, "USE_EATLEAF_RHINO", 18, 6);  // out of its cage
  // The failed meal comes first, then the good one, each with a new rhino at the same plant. The
  // second round works only if the first has given the place back.
  for (const std::int16_t result : {0, 1}) {
    UnitRhino& r = animal<UnitRhino>(4, 4);
    r.hungry_level = 70.0f;
    run_under_report(r, UNIT_TASK_RHINO_EAT_LEAF, 0);
    r.process_task();
    r.process_task();
    ASSERT_EQ(queued(r), "ORDER_RHINO_EAT_LEAF");
    EXPECT_EQ(r.orders[0].run.item, plant.item_id);
    // With the argument 0 the task picks the number of bites itself, from 2 to 4.
    EXPECT_GE(queued_parameter(r), 2);
    EXPECT_LE(queued_parameter(r), 4);
    EXPECT_EQ(r.use_point_count, 1);
    order_done(r, result);
    EXPECT_EQ(r.task.step, 972);
    EXPECT_EQ(r.hungry_level, result ? 0.0f : 70.0f);
    EXPECT_EQ(r.use_point_count, result ? 0 : 1) << "given back as soon as the meal ends well";
    r.process_task();
    EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));
    EXPECT_EQ(r.use_point_count, 0);
    report->results.clear();
    r.end_all_tasks();
    remove_last();
  }
  // With the plant's place taken there is nothing to eat: it stays hungry.
  UnitRhino& first = animal<UnitRhino>(4, 4);
  UnitRhino& second = animal<UnitRhino>(8, 4);
  // The first rhino holds the plant's only place from its second step on and is left there while
  // the other one looks.
  first.start_task(UNIT_TASK_RHINO_EAT_LEAF, 0);
  first.process_task();
  first.process_task();
  ASSERT_EQ(first.use_point_count, 1);
  second.hungry_level = 70.0f;
  second.start_task(UNIT_TASK_RHINO_EAT_LEAF, 0);
  second.process_task();
  second.process_task();
  EXPECT_EQ(second.order_count, 0);
  // Finding no place, the task goes straight to its closing step without passing through a meal,
  // so the hunger is not touched.
  EXPECT_EQ(second.task.step, 972);
  EXPECT_EQ(second.hungry_level, 70.0f);
}

TEST_F(Rhino, AChargeRunsAtAVisitorThatNeedNotNameItAndEndsWithoutAMoveWhenTheVisitorIsGone) {
  enum class Partner { VISITOR, GONE, ANIMAL };
  for (const Partner p : {Partner::VISITOR, Partner::GONE, Partner::ANIMAL}) {
    UnitRhino& r = animal<UnitRhino>(16, 16);
    ASSERT_EQ(r.cage(), nullptr);
    Unit& other = p == Partner::ANIMAL ? static_cast<Unit&>(animal<UnitPanther>(20, 20))
                                       : static_cast<Unit&>(add_unit<UnitVisitor>(20, 20));
    r.partner_id = other.id;  // the visitor names nobody
    // The rhino keeps the id of a unit that no longer exists, so the task must cope with a partner
    // it cannot find.
    if (p == Partner::GONE) remove_last();
    run_under_report(r, UNIT_TASK_RHINO_CHARGE, 0);
    r.process_task();
    r.process_task();
    if (p == Partner::VISITOR) {
      ASSERT_EQ(head_order(r), "UNIT_ORDER_MOVE");
      // Area 0 is the ground outside every cage, where both the rhino and the visitor stand.
      EXPECT_EQ(zoo->cell(r.orders[0].built_in.x, r.orders[0].built_in.z)->area_id(), 0) << "it stays outside";
      order_done(r, 1);
    } else {
      EXPECT_EQ(r.order_count, 0) << static_cast<int>(p);
    }
    r.process_task();
    // All three cases report 1, with or without a run.
    EXPECT_EQ(report->results, (std::vector<std::int16_t>{1})) << static_cast<int>(p);
    report->results.clear();
    r.end_all_tasks();
    // The partner was added after the rhino and has to go first; in the GONE case it is already
    // removed, and a second removal would take the rhino.
    if (p != Partner::GONE) remove_last();
    remove_last();
  }
}

TEST_F(Rhino, TwoRhinosReachingTheJoinInOneFrameLinkOnceThenFightTogether) {
  UnitRhino& a = animal<UnitRhino>(4, 4, 'M', 2);
  UnitRhino& b = animal<UnitRhino>(8, 4, 'M', 2);
  pair(a, b);
  a.start_task(UNIT_TASK_RHINO_PLAY_FIGHT, 0);
  b.start_task(UNIT_TASK_RHINO_PLAY_FIGHT, 0);
  a.process_task();
  b.process_task();
  // 998 is the join step, and both must be on it before either links, or the test would not show
  // the clash.
  ASSERT_EQ(a.task.step, 998);
  ASSERT_EQ(b.task.step, 998);
  // One frame: the first links, the second finds its task under the walk.
  a.process_task();
  // The first call put the walk on both rhinos, so this one runs b's walk and not its join. A
  // second link would show as two suspended tasks instead of one.
  b.process_task();
  for (UnitRhino* r : {&a, &b}) {
    EXPECT_EQ(r->task.code, WALK_TO_OTHER);
    ASSERT_EQ(r->suspended_count, 1);
    EXPECT_EQ(r->suspended[0].code, UNIT_TASK_RHINO_PLAY_FIGHT);
    EXPECT_EQ(r->suspended[0].step, 998);
  }
  // The rhino whose call made the link leads the pair.
  EXPECT_EQ(a.pair_leader, 1);
  EXPECT_EQ(b.pair_leader, 0);
  EXPECT_EQ(a.pair_dx, 2);
  EXPECT_EQ(a.pair_dz, 0);
  EXPECT_EQ(a.pair_direction, 4);
  // In place, both fight: each order names the other.
  a.clear_orders();
  // The walk is ended by hand: its orders are dropped first, then finishing it with 1 brings each
  // fight back from suspension and on from 998 to 999.
  b.clear_orders();
  a.finish_task(1);
  b.finish_task(1);
  ASSERT_EQ(a.task.step, 999);
  ASSERT_EQ(b.task.step, 999);
  // One call queues both orders. The caller b gets the first fight order and a the second, though
  // a leads the pair.
  b.process_task();
  ASSERT_EQ(queued(b), "ORDER_RHINO_FIGHT1");
  EXPECT_EQ(queued_parameter(b), a.id);
  ASSERT_EQ(queued(a), "ORDER_RHINO_FIGHT2");
  EXPECT_EQ(queued_parameter(a), b.id);
  order_done(a, 1);
  order_done(b, 1);
  EXPECT_EQ(a.task.step, 1000);
  EXPECT_EQ(b.task.step, 1000);
  // A partner gone from the pair fails the wait, and the fight ends well.
  b.end_all_tasks();
  run_under_report(a, UNIT_TASK_RHINO_PLAY_FIGHT, 0);
  // Only a takes up the fight again; b is named as partner but has no task that could join.
  a.partner_id = b.id;
  run_task(a, 10);
  EXPECT_EQ(a.order_count, 0);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));
}

TEST_F(Rhino, AChaseGoesOnBoutAfterBoutOnlyAgainstAnotherRhino) {
  struct Case {
    bool partner_is_rhino;
    std::int32_t step_after_bout;
  };
  for (const Case t : {Case{true, 985}, Case{false, 986}}) {
    UnitRhino& r = animal<UnitRhino>(4, 4);
    Unit& other = t.partner_is_rhino ? static_cast<Unit&>(animal<UnitRhino>(7, 4))
                                     : static_cast<Unit&>(animal<UnitPanther>(7, 4));
    pair(r, other);
    r.start_task(UNIT_TASK_RHINO_CHASED, 0);
    EXPECT_NE(r.animal_flags & UnitAnimal::FLAG_RUNNING, 0);
    // The first call passes step 983, the second queues the run at 984. Once that run ends well,
    // 985 is the bout.
    r.process_task();
    r.process_task();
    ASSERT_EQ(head_order(r), "UNIT_ORDER_CHASED");
    order_done(r, 1);
    r.process_task();
    ASSERT_EQ(queued(r), "ORDER_ATTACKING");
    order_done(r, 1);
    // Against a rhino the task stays on 985 for another bout; against a panther it moves to 986,
    // its last step.
    EXPECT_EQ(r.task.step, t.step_after_bout) << t.partner_is_rhino;
    r.end_all_tasks();
    EXPECT_EQ(r.animal_flags & UnitAnimal::FLAG_RUNNING, 0);
    remove_last();
    remove_last();
  }
}

// The chase test lets a grown rhino go for any rhino of its own kind, so the
// kit's hunter response must leave those to the bulls' own fight: it once
// matched a cow and her calf as prey, and the calf, run down and gored
// several times a day, died of its wounds within two game months.
TEST_F(Rhino, TheKitsHunterResponseLeavesItsOwnKindToTheBullsFight) {
  // Reads the real game data, so a change to the rhino's responses can fail this test without any
  // change to the code.
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/resource/respond/rhino.txt");
  ASSERT_TRUE(in);
  UnitRhino& bull = animal<UnitRhino>(4, 4);
  UnitRhino& calf = animal<UnitRhino>(6, 4, 'F');
  calf.is_adult = 0;
  for (UnitRhino* r : {&bull, &calf}) r->stamina = 100.0f, r->strength = 90.0f, r->fierceness = 80.0f;
  // The chase test alone would let the bull go for the calf, so only the response's condition can
  // hold it back.
  ASSERT_TRUE(bull.can_chase(calf));
  // Each response's condition line, and the task it starts on its next line.
  int hunter_rules = 0;
  std::string condition;
  for (std::string line; std::getline(in, line);) {
    // getline strips only the line feed. A carriage return left at the end would make the exact
    // match below miss every rule.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // "Condition " is ten characters long. The newest condition is kept until a task line follows,
    // so each chase rule is tested with the condition nearest above it.
    if (line.rfind("Condition ", 0) == 0) condition = line.substr(10);
    if (line != "This.TaskId UNIT_TASK_CHASING") continue;
    ++hunter_rules;
    MathExpressionRespond rule;
    ASSERT_TRUE(rule.compile(condition.c_str())) << condition;
    // Zero means the condition does not hold for the bull with the calf as the other unit, so the
    // response does not start the chase.
    EXPECT_EQ(rule.evaluate_for(&bull, &calf), 0.0f) << condition;
  }
  // Without this the test would also pass on a file with no chase rule, having checked nothing.
  EXPECT_GT(hunter_rules, 0) << "the rhinos still go for other kinds";
}

TEST_F(Rhino, TheMotherWalksHerCalfToHerFlankAndADrinkThatEndsWellFeedsIt) {
  UnitRhino& mother = animal<UnitRhino>(4, 4, 'F', 2);
  UnitRhino& calf = animal<UnitRhino>(8, 4);
  calf.is_adult = 0;
  calf.hungry_level = 79.9f;
  calf.thirsty_level = 40.0f;
  pair(mother, calf);
  mother.start_task(UNIT_TASK_RHINO_FEED_CHILD, 0);
  calf.start_task(UNIT_TASK_RHINO_DRINK_MILK, 0);
  mother.process_task();
  calf.process_task();
  ASSERT_EQ(mother.task.step, 963);
  ASSERT_EQ(calf.task.step, 967);
  // Her call alone starts the walk for both, as in the fight, but with a different offset and
  // direction for the pair.
  mother.process_task();
  ASSERT_EQ(mother.task.code, WALK_TO_OTHER);
  EXPECT_EQ(mother.pair_dx, -1);
  EXPECT_EQ(mother.pair_dz, -1);
  EXPECT_EQ(mother.pair_direction, 2);
  mother.clear_orders();
  calf.clear_orders();
  mother.finish_task(1);
  calf.finish_task(1);
  ASSERT_EQ(calf.task.step, 968);
  // With the calf already on its drinking step, 968, her call queues the order of each. The count
  // is a tenth of the calf's hunger, cut to a whole number: 79.9 gives 7.
  mother.process_task();
  ASSERT_EQ(queued(mother), "ORDER_FEED_CHILD");
  EXPECT_EQ(queued_parameter(mother), 7);
  ASSERT_EQ(queued(calf), "ORDER_DRINK_MILK");
  EXPECT_EQ(queued_parameter(calf), 7);
  order_done(calf, 1);
  EXPECT_EQ(calf.hungry_level, 0.0f);
  EXPECT_EQ(calf.thirsty_level, 0.0f);
  EXPECT_NE(calf.animal_flags & UnitAnimal::FLAG_HAS_EAT, 0);
}

TEST_F(Rhino, ItsToysAreItsCagesOwnAndOnlyTheBallFailsWithoutOne) {
  struct Case {
    std::int32_t code;
    std::int16_t kind;
    const char* point;
    const char* order;
    std::int16_t count;       // with the task argument 3
    // What the task reports when the cage has no such toy: 1 for the prey and the barrel, 0 for
    // the ball.
    std::int16_t no_toy_result;
  };
  const Case cases[] = {
      {UNIT_TASK_RHINO_PLAY_WITH_ARTIFICIAL_ANIMAL, KIND_ARTIFICIAL_PREY, "USE_ARTIFIAN_RHINO",
       "ORDER_RHINO_PLAY_AI_ANIMAL", 3, 1},
      {UNIT_TASK_RHINO_PLAY_WITH_BARREL, KIND_BARREL, "USE_BARREL_RHINO", "ORDER_RHINO_PLAY_WITH_BARREL", 3, 1},
      {UNIT_TASK_RHINO_PLAY_BOOMER_BALL, KIND_BALL, "USE_BOOMBALL_RHINO", "ORDER_RHINO_PLAY_BOOMER_BALL", 0, 0},
  };
  UnitRhino& r = animal<UnitRhino>(4, 10);
  for (const Case& t : cases) {
    // A toy outside the cage is no toy of the rhino's.
    item_with_point(t.kind, t.point, 18, 6);
    run_under_report(r, t.code, 3);
    run_task(r, 10);
    EXPECT_EQ(report->results, (std::vector<std::int16_t>{t.no_toy_result})) << task_name(t.code);
    report->results.clear();
    // The toy outside stays where it is, so the order must name this one and not merely one of the
    // right kind.
    Item& toy = item_with_point(t.kind, t.point, 8, 6);
    run_under_report(r, t.code, 3);
    // The ball's task has one step and the others have one before their order, so up to two calls
    // are allowed, stopping once an order waits.
    for (int i = 0; i < 2 && r.order_count == 0; ++i) r.process_task();
    ASSERT_EQ(queued(r), t.order) << task_name(t.code);
    EXPECT_EQ(r.orders[0].run.item, toy.item_id);
    EXPECT_EQ(queued_parameter(r), t.count) << task_name(t.code);
    EXPECT_EQ(r.use_point_count, 1);
    order_done(r, 1);
    run_task(r, 10);
    EXPECT_EQ(report->results, (std::vector<std::int16_t>{1})) << task_name(t.code);
    // The place must be free again once the task is over.
    EXPECT_EQ(r.use_point_count, 0);
    report->results.clear();
  }
}

TEST_F(Rhino, ItLiesAsLongAsItsArgumentSaysAndStompsFiveToTenTimes) {
  UnitRhino& r = animal<UnitRhino>(4, 4);
  run_under_report(r, UNIT_TASK_RHINO_IDLE_LIE, 6);
  r.process_task();
  r.process_task();
  ASSERT_EQ(queued(r), "ORDER_RHINO_IDLE_LIE");
  EXPECT_EQ(queued_parameter(r), 6);
  // The order ends badly on purpose; the final check still expects 1 for it.
  order_done(r, 0);
  r.process_task();
  // The length is picked anew each time when the argument is 0, so twelve rounds sample the range
  // from 5 to 10.
  for (int i = 0; i < 12; ++i) {
    run_under_report(r, UNIT_TASK_RHINO_STOMP_GROUND, 0);
    r.process_task();
    r.process_task();
    ASSERT_EQ(queued(r), "ORDER_RHINO_STOMP_GROUND");
    EXPECT_GE(queued_parameter(r), 5);
    EXPECT_LE(queued_parameter(r), 10);
    order_done(r, 1);
    r.process_task();
  }
  // One rest and twelve rounds of stomping, never cleared in between, make thirteen results.
  EXPECT_EQ(report->results, std::vector<std::int16_t>(13, 1));
}

}  // namespace
