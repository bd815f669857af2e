// The penguin: its registry, its height and look in the water, the eldest
// of its exhibit, the group tasks and their gathering, the ice, grooming,
// the polar bear rock and the begging pair.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/penguin_task.h"
#include "game/animals/species/unit_panther.h"
#include "game/animals/species/unit_penguin.h"
#include "game/data/terrain_res.h"
#include "game/units/built_in_order_table.h"
#include "game/units/unit_tasks.h"
#include "tests/game/animals/species/small_species_fixture.h"
#include "tests/game/animals/species/species_registry_check.h"
#include "tests/support/terrain_tables.h"

namespace {

constexpr std::int16_t COND_PENGUIN_SLIDE = 17, COND_SWIM = 21;
constexpr std::uint16_t VAR_IS_LEADER = 62;
constexpr int GRASS = 5, ICE = 14, GROUND_CLASSES = 14;

class Penguin : public SmallSpecies {
 protected:
  void SetUp() override {
    SmallSpecies::SetUp();
    define_orders({"ORDER_PENGUIN_LICK_FLIPPER", "ORDER_PENGUIN_SWING_HEAD", "ORDER_PENGUIN_SWING_FLIPPER",
                   "ORDER_PENGUIN_LOOK_AROUND", "ORDER_PENGUIN_PLAY_PBEAR_ROCK", "ORDER_PENGUIN_LIE_ON_ICE",
                   "ORDER_PENGUIN_SLIDE_LIE", "ORDER_PENGUIN_SLIDE_START", "ORDER_PENGUIN_SLIDE_END",
                   "ORDER_PENGUIN_ASKED_FEED", "ORDER_PENGUIN_ASK_FOR_FEED"});
    // Ground types numbered by their terrain class; grass all over.
    std::vector<std::string> grounds;
    for (int c = 1; c <= GROUND_CLASSES; ++c) grounds.push_back("G" + std::to_string(c));
    load_test_terrains(grounds, 1, 1);
    for (std::int16_t c = 1; c <= GROUND_CLASSES; ++c) terrain_res[c].terrain_class = c;
    paint_corners(0, 0, zoo->width, zoo->height, GRASS);
  }
  void TearDown() override {
    SmallSpecies::TearDown();
    terrain_res.release();
  }
  // Corners x1..x2 by z1..z2 (inclusive) get the ground of class `c`.
  void paint_corners(int x1, int z1, int x2, int z2, int c) {
    for (int z = z1; z <= z2; ++z)
      for (int x = x1; x <= x2; ++x) zoo->corner(x, z)->set_terrain_type(static_cast<std::uint8_t>(c));
  }
  void corner_heights(int x1, int z1, int x2, int z2, float h) {
    for (int z = z1; z <= z2; ++z)
      for (int x = x1; x <= x2; ++x) zoo->corner(x, z)->z = h;
  }
  UnitPenguin& penguin(std::int16_t x, std::int16_t z, std::uint32_t born = 100) {
    UnitPenguin& p = animal<UnitPenguin>(x, z);
    p.birth_date = born;
    return p;
  }
  // Takes every unit off the map and out of the cage's list.
  void clear_units() {
    while (!units.empty()) {
      cage->remove_animal(units.back()->id);
      remove_last();
    }
  }
  static void pair(Unit& a, Unit& b) {
    a.partner_id = b.id;
    b.partner_id = a.id;
  }
  static const BuiltInOrder* built_in(const Unit& u, const char* name) {
    return u.order_count > 0 && u.orders[0].kind == OrderRecord::BUILT_IN &&
                   u.orders[0].built_in.code == built_in_order_code(name)
               ? &u.orders[0].built_in
               : nullptr;
  }
};

TEST_F(Penguin, ThirteenKindsEachRegisteredOnceOverTheStepCodes874To913) {
  const SpeciesTaskRow kinds[] = {
      {268, "UNIT_TASK_PENGUIN_PLAY_POLAR_BEAR_ROCK", 874, 876},
      {269, "UNIT_TASK_PENGUIN_LICK_FLIPPER", 877, 877},
      {270, "UNIT_TASK_PENGUIN_LOOK_AROUND", 878, 881},
      {271, "UNIT_TASK_PENGUIN_GROUP_LOOK_AROUND", 882, 882},
      {272, "UNIT_TASK_PENGUIN_RUN_AROUND", 883, 883},
      {273, "UNIT_TASK_PENGUIN_GROUP_RUN_AROUND", 884, 884},
      {274, "UNIT_TASK_PENGUIN_SWING_HEAD", 885, 885},
      {275, "UNIT_TASK_PENGUIN_SWING_FLIPPER", 886, 886},
      {276, "UNIT_TASK_PENGUIN_LIE_ON_ICE", 887, 891},
      {277, "UNIT_TASK_PENGUIN_SLIDE", 892, 900},
      {278, "UNIT_TASK_PENGUIN_BEGIN_ASKED_FOR_FEED", 901, 904},
      {279, "UNIT_TASK_PENGUIN_ASK_FOR_FEED", 905, 908},
      {280, "UNIT_TASK_PENGUIN_IDLE_IN_GROUP", 909, 913},
  };
  expect_species_tasks_registered(kinds, penguin(4, 4), animal<UnitPanther>(8, 8), PENGUIN_FIRST_STEP,
                                  PENGUIN_LAST_STEP);
}

// In water below -16 its thirst goes; only at or below -23 does it swim,
// and crossing -23 from a real height looks its animation up at once.
TEST_F(Penguin, ThirstGoesBelowTheWaterLineButItSwimsOnlyFromItsOwnDepth) {
  struct Case {
    float ground;
    bool thirst_gone, swims;
  };
  UnitPenguin& p = penguin(18, 18);
  for (const Case t : {Case{-16.0f, false, false}, Case{-20.0f, true, false}, Case{-23.0f, true, true},
                       Case{-30.0f, true, true}}) {
    SCOPED_TRACE(t.ground);
    corner_heights(16, 16, 21, 21, t.ground);
    p.thirsty_level = 50.0f;
    p.y = 0.0f;           // the height before: a real one, above the swim depth
    p.action_entry = &p;  // a stale look, which a new lookup replaces
    p.recalc_z();
    EXPECT_FLOAT_EQ(p.y, t.ground);
    EXPECT_EQ(p.thirsty_level == 0.0f, t.thirst_gone);
    EXPECT_EQ(p.animation_condition() == COND_SWIM, t.swims);
    EXPECT_EQ(p.action_entry != &p, t.swims) << "the look switches only when it crosses -23";
  }
  // Back up through -23 switches too; from no real height (a new unit) it does not.
  corner_heights(16, 16, 21, 21, -20.0f);
  for (const float before : {-23.0f, -50.0f}) {
    p.y = before;
    p.action_entry = &p;
    p.recalc_z();
    EXPECT_EQ(p.action_entry != &p, before == -23.0f) << before;
  }
  // Sliding shows first, even in the water.
  corner_heights(16, 16, 21, 21, -30.0f);
  p.recalc_z();
  p.start_task(UNIT_TASK_PENGUIN_SLIDE, 0);
  for (const std::int32_t step : {896, 897, 898, 899}) {
    p.task.step = step;
    EXPECT_EQ(p.animation_condition(), step == 897 || step == 898 ? COND_PENGUIN_SLIDE : COND_SWIM) << step;
  }
  p.end_all_tasks();
}

// The cage's penguins are examined from the last to the first; a later one
// leads only when born strictly earlier.
TEST_F(Penguin, TheEldestIsTheFirstBornAndOfEqualBirthDaysTheOneExaminedFirst) {
  struct Case {
    std::uint32_t born[3];
    int eldest;
  };
  for (const Case t : {Case{{100, 100, 100}, 2}, Case{{50, 100, 100}, 0}, Case{{100, 90, 90}, 2},
                       Case{{90, 100, 90}, 2}, Case{{80, 90, 100}, 0}, Case{{100, 70, 90}, 1}}) {
    SCOPED_TRACE(::testing::Message() << t.born[0] << " " << t.born[1] << " " << t.born[2]);
    UnitPenguin* ps[3] = {&penguin(4, 4, t.born[0]), &penguin(6, 4, t.born[1]), &penguin(8, 4, t.born[2])};
    // A panther born before them all leads no penguin.
    animal<UnitPanther>(10, 4).birth_date = 1;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ps[i]->group_eldest(), ps[t.eldest]) << i;
      EXPECT_EQ(ps[i]->species_value(VAR_IS_LEADER), i == t.eldest ? 1.0f : 0.0f) << i;
    }
    clear_units();
  }
}

TEST_F(Penguin, OutsideACageItIsItsOwnEldestAndLooksAroundOnTheSpot) {
  UnitPenguin& p = penguin(18, 18, 100);
  UnitPenguin& older = penguin(20, 18, 10);
  ASSERT_EQ(p.cage(), nullptr);
  EXPECT_EQ(p.group_eldest(), &p);
  EXPECT_EQ(p.species_value(VAR_IS_LEADER), 1.0f);
  run_under_report(p, UNIT_TASK_PENGUIN_GROUP_LOOK_AROUND, 0);
  p.process_task();
  ASSERT_EQ(p.task.code, UNIT_TASK_PENGUIN_LOOK_AROUND);
  EXPECT_EQ(p.task.argument, 0);
  EXPECT_EQ(older.task.code, 0) << "nobody is gathered outside a cage";
  p.process_task();
  p.process_task();
  EXPECT_EQ(p.order_count, 0) << "no walk without a target";
  p.process_task();
  ASSERT_EQ(queued(p), "ORDER_PENGUIN_LOOK_AROUND");
  EXPECT_GE(queued_parameter(p), 2);
  EXPECT_LE(queued_parameter(p), 5);
  EXPECT_EQ(p.tile_x, 18);
  order_done(p, 1);
  p.process_task();
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));
}

// Inside a cage the others are drawn to a tile near the eldest; the look
// around walks there first (the group's move style) and looks on dry ground.
TEST_F(Penguin, AGroupLookAroundSendsItToATileNearTheEldest) {
  UnitPenguin& eldest = penguin(4, 4, 10);
  UnitPenguin& p = penguin(11, 11, 100);
  run_under_report(p, UNIT_TASK_PENGUIN_GROUP_LOOK_AROUND, 0);
  p.process_task();
  ASSERT_EQ(p.task.code, UNIT_TASK_PENGUIN_LOOK_AROUND);
  ASSERT_GT(p.task.argument, 0);
  const std::int16_t tx = penguin_step::packed_x(p.task.argument),
                     tz = penguin_step::packed_z(p.task.argument);
  EXPECT_LE(std::abs(tx - eldest.tile_x), 20);
  EXPECT_LE(std::abs(tz - eldest.tile_z), 20);
  EXPECT_EQ(zoo->cell(tx, tz)->area_id(), static_cast<std::uint16_t>(cage->area_id));
  p.process_task();
  p.process_task();
  // A walk is in the group's style; a failed one still looks around; in
  // the water it does not.
  if (const BuiltInOrder* walk = built_in(p, "UNIT_ORDER_MOVE")) {
    EXPECT_EQ(walk->move_flags, 2);
    order_done(p, 0);
  }
  EXPECT_EQ(p.task.step, 880);
  under_water(10, 10, 12, 12);
  p.process_task();
  EXPECT_EQ(p.order_count, 0);
  EXPECT_EQ(p.task.step, 881);
  p.process_task();
  p.process_task();
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));
}

// Every penguin of the runner's subspecies in the cage that may run gets a
// target at the same offset from its own tile; another subspecies does not.
TEST_F(Penguin, AGroupRunMovesEveryPenguinOfTheSubspeciesByOneOffset) {
  UnitPenguin& a = penguin(4, 4);
  UnitPenguin& b = penguin(8, 9);
  UnitPenguin& c = penguin(11, 5);
  UnitPenguin& stranger = penguin(6, 12);
  stranger.type = 2;
  run_under_report(a, UNIT_TASK_PENGUIN_GROUP_RUN_AROUND, 0);
  a.process_task();
  ASSERT_EQ(a.task.code, UNIT_TASK_PENGUIN_RUN_AROUND);
  EXPECT_NE(a.animal_flags & UnitAnimal::FLAG_RUNNING, 0);
  const auto offset = [](const Unit& u) {
    return std::pair<int, int>(penguin_step::packed_x(u.task.argument) - u.tile_x,
                               penguin_step::packed_z(u.task.argument) - u.tile_z);
  };
  EXPECT_NE(offset(a), (std::pair<int, int>(0, 0)));
  for (UnitPenguin* other : {&b, &c}) {
    ASSERT_EQ(other->task.code, UNIT_TASK_PENGUIN_RUN_AROUND);
    EXPECT_EQ(offset(*other), offset(a));
  }
  EXPECT_EQ(stranger.task.code, 0);
  // The runner's own run: to its tile, in the group's move style; its
  // result ends the group task and the chase flag goes with the run.
  a.process_task();
  if (const BuiltInOrder* run = built_in(a, "UNIT_ORDER_MOVE")) {
    EXPECT_EQ(run->move_flags, 2);
    order_done(a, 1);
  }
  EXPECT_EQ(report->results.size(), 1u);
  EXPECT_EQ(a.animal_flags & UnitAnimal::FLAG_RUNNING, 0);
  // Outside a cage the run has no target: it fails at once.
  UnitPenguin& alone = penguin(18, 18);
  report->results.clear();
  run_under_report(alone, UNIT_TASK_PENGUIN_GROUP_RUN_AROUND, 0);
  alone.process_task();
  alone.process_task();
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{0}));
  EXPECT_EQ(alone.order_count, 0);
  EXPECT_EQ(alone.animal_flags & UnitAnimal::FLAG_RUNNING, 0);
}

// A gathering draws k from 0 to the cage's count and starts the task on the
// first k that may take it, walking the cage from its last animal; k = 0
// starts nobody, and a sliding penguin may not be started so the next one is.
TEST_F(Penguin, AGatheringStartsTheDrawnCountFromTheEndOfTheCageSkippingASlider) {
  UnitPenguin& caller = penguin(4, 4);
  UnitPenguin* others[3] = {&penguin(6, 4), &penguin(8, 4), &penguin(10, 4)};
  for (const bool third_slides : {false, true}) {
    SCOPED_TRACE(third_slides);
    bool drawn[5] = {};
    for (std::int32_t n = 1; n <= 60; ++n) {
      // Seeds spread over the generator's range: near seeds draw alike first.
      const auto seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) * 2654435761u);
      for (UnitPenguin* o : others) o->end_all_tasks();
      if (third_slides) {
        others[2]->start_task(UNIT_TASK_PENGUIN_SLIDE, 0);
        others[2]->task.step = STEP_PENGUIN_SLIDE;
      }
      util.set_seed(seed);
      const std::int32_t k = util.random_range(0, 4);
      drawn[k] = true;
      util.set_seed(seed);
      penguin_step::gather(caller, UNIT_TASK_PENGUIN_LOOK_AROUND, 77);
      // The walk order of the ones that may start: the last first.
      std::vector<UnitPenguin*> open = third_slides
                                           ? std::vector<UnitPenguin*>{others[1], others[0]}
                                           : std::vector<UnitPenguin*>{others[2], others[1], others[0]};
      for (std::size_t i = 0; i < open.size(); ++i) {
        const bool started = static_cast<std::int32_t>(i) < k;
        EXPECT_EQ(open[i]->task.code == UNIT_TASK_PENGUIN_LOOK_AROUND, started) << "k " << k << " #" << i;
        if (started) {
          EXPECT_EQ(open[i]->task.argument, 77);
        }
      }
      if (third_slides) {
        EXPECT_EQ(others[2]->task.code, UNIT_TASK_PENGUIN_SLIDE);
      }
      EXPECT_EQ(caller.task.code, 0);
    }
    EXPECT_TRUE(drawn[0]);
    EXPECT_TRUE(drawn[4]);
  }
}

// The slide's way is every corner of the tiles between it and the free
// tile found; one corner off the ice on the map stops it, corners off the
// map do not count.
TEST_F(Penguin, ASlideCrossingOneNonIceCornerIsRefusedButCornersOffTheMapDoNotCount) {
  paint_corners(0, 0, zoo->width, zoo->height, ICE);
  UnitPenguin& p =
      penguin(static_cast<std::int16_t>(zoo->width - 1), 10);  // its last corner column is the map's edge
  const auto slide = [&](std::int32_t& step_after) {
    util.set_seed(5);
    p.start_task(UNIT_TASK_PENGUIN_SLIDE, 0);
    p.task.step = STEP_PENGUIN_SLIDE;
    EXPECT_EQ(p.animation_condition(), COND_PENGUIN_SLIDE);
    p.process_task();
    const BuiltInOrder* move = built_in(p, "UNIT_ORDER_MOVE");
    const bool slid = move && move->move_flags == 3;
    step_after = p.task.step;
    p.clear_orders();
    p.end_all_tasks();
    return slid;
  };
  std::int32_t step = 0;
  EXPECT_TRUE(slide(step));
  EXPECT_EQ(step, STEP_PENGUIN_SLIDE);
  paint_corners(zoo->width, 0, zoo->width, zoo->height, GRASS);
  EXPECT_TRUE(slide(step)) << "the edge corners lie off the map's cells";
  paint_corners(p.tile_x, p.tile_z, p.tile_x, p.tile_z, GRASS);
  EXPECT_FALSE(slide(step));
  EXPECT_EQ(step, 900);
}

TEST_F(Penguin, ItLiesDownOnIceAheadAfterSquaringItselfAndNotWhereTheIceEnds) {
  paint_corners(8, 8, 12, 12, ICE);
  UnitPenguin& p = penguin(4, 4);
  run_under_report(p, UNIT_TASK_PENGUIN_LIE_ON_ICE, 3);
  p.process_task();
  p.process_task();
  const BuiltInOrder* walk = built_in(p, "UNIT_ORDER_MOVE");
  ASSERT_NE(walk, nullptr) << "off the ice it walks to a corner of ice";
  EXPECT_EQ(species_step::corner_terrain_class(p, walk->x, walk->z), ICE);
  p.clear_orders();
  // On the ice, facing a diagonal: it turns to the main direction below.
  p.set_position(9, 9);
  p.facing.set_direction8(1);
  p.step_done(1);
  ASSERT_EQ(p.task.step, 889);
  p.process_task();
  const BuiltInOrder* turn = built_in(p, "UNIT_ORDER_TURN");
  ASSERT_NE(turn, nullptr);
  EXPECT_EQ(turn->parameter, 0);
  p.facing.set_direction8(0);
  order_done(p, 1);
  p.process_task();
  EXPECT_EQ(p.tile_x, 10) << "put on the tile ahead at once";
  EXPECT_EQ(p.tile_z, 9);
  ASSERT_EQ(queued(p), "ORDER_PENGUIN_LIE_ON_ICE");
  EXPECT_EQ(queued_parameter(p), 3);
  order_done(p, 1);
  p.process_task();
  // Facing off the ice's edge the lying down fails, and the task still ends well.
  run_under_report(p, UNIT_TASK_PENGUIN_LIE_ON_ICE, 3);
  p.set_position(12, 9);
  p.facing.set_direction8(0);
  p.task.step = 890;
  p.process_task();
  EXPECT_EQ(p.order_count, 0);
  EXPECT_EQ(p.tile_x, 12);
  EXPECT_EQ(p.task.step, 891);
  p.process_task();
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1, 1}));
}

// Grooming only on dry ground: licking ends well whatever happens, the
// swings with their order's result; in the water no order is given.
TEST_F(Penguin, InTheWaterLickingEndsWellWithoutAnOrderAndTheSwingsFail) {
  struct Case {
    std::int32_t code;
    bool wet;
    const char* order;
    std::int16_t order_result, result;
  };
  UnitPenguin& dry = penguin(4, 4);
  UnitPenguin& wet = penguin(18, 18);
  under_water(17, 17, 19, 19);
  wet.recalc_z();
  for (const Case t : {Case{UNIT_TASK_PENGUIN_LICK_FLIPPER, false, "ORDER_PENGUIN_LICK_FLIPPER", 0, 1},
                       Case{UNIT_TASK_PENGUIN_LICK_FLIPPER, true, nullptr, 0, 1},
                       Case{UNIT_TASK_PENGUIN_SWING_HEAD, false, "ORDER_PENGUIN_SWING_HEAD", 0, 0},
                       Case{UNIT_TASK_PENGUIN_SWING_HEAD, true, nullptr, 0, 0},
                       Case{UNIT_TASK_PENGUIN_SWING_FLIPPER, false, "ORDER_PENGUIN_SWING_FLIPPER", 1, 1},
                       Case{UNIT_TASK_PENGUIN_SWING_FLIPPER, true, nullptr, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << task_name(t.code) << (t.wet ? " wet" : " dry"));
    UnitPenguin& p = t.wet ? wet : dry;
    report->results.clear();
    run_under_report(p, t.code, 3);
    p.process_task();
    if (t.order) {
      ASSERT_EQ(queued(p), t.order);
      EXPECT_EQ(queued_parameter(p), 3);
      order_done(p, t.order_result);
    } else {
      EXPECT_EQ(p.order_count, 0);
    }
    EXPECT_EQ(report->results, (std::vector<std::int16_t>{t.result}));
  }
}

TEST_F(Penguin, ItPlaysOnlyOnAPolarBearRockOfItsOwnCageAndGivesItsPlaceBack) {
  const std::int16_t rock = listed_type(139, 20, 2);
  add_point(rock, 1, "USE_POLAR_BEAR_ROCK_PENGUIN", 2, 0);
  place(rock, 17, 6);  // outside the cage
  UnitPenguin& p = penguin(4, 10);
  run_under_report(p, UNIT_TASK_PENGUIN_PLAY_POLAR_BEAR_ROCK, 0);
  run_task(p, 10);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));
  EXPECT_EQ(p.use_point_count, 0);
  Item& inside = place(rock, 8, 4);
  for (int i = 0; i < 6; ++i) {
    run_under_report(p, UNIT_TASK_PENGUIN_PLAY_POLAR_BEAR_ROCK, 0);
    p.process_task();
    p.process_task();
    ASSERT_EQ(queued(p), "ORDER_PENGUIN_PLAY_PBEAR_ROCK");
    EXPECT_EQ(p.orders[0].run.item, inside.item_id);
    EXPECT_EQ(p.use_point_count, 1);
    order_done(p, 1);
    p.process_task();
    EXPECT_EQ(p.use_point_count, 0);
  }
  EXPECT_EQ(report->results, std::vector<std::int16_t>(7, 1));
}

TEST_F(Penguin, TheAskedPenguinWalksThePairTogetherThenBothPlayAndEachFailsWithoutItsPartner) {
  UnitPenguin& asked = penguin(4, 4);
  UnitPenguin& asker = penguin(8, 4);
  pair(asked, asker);
  asked.start_task(UNIT_TASK_PENGUIN_BEGIN_ASKED_FOR_FEED, 0);
  asker.start_task(UNIT_TASK_PENGUIN_ASK_FOR_FEED, 0);
  asked.task.step = 902;
  asker.task.step = 905;
  asked.process_task();
  EXPECT_EQ(asked.task.code, UNIT_TASK_PENGUIN_BEGIN_ASKED_FOR_FEED) << "waits for the asker at 906";
  asker.process_task();
  ASSERT_EQ(asker.task.step, 906);
  asker.process_task();
  EXPECT_EQ(asker.task.step, 906) << "it waits while the asked one is engaged";
  asked.process_task();
  ASSERT_EQ(asked.task.code, UNIT_TASK_WALK_TO_OTHER);
  EXPECT_EQ(asked.pair_leader, 1);
  EXPECT_EQ(asked.pair_dx, asked.size);
  EXPECT_EQ(asked.pair_dz, 0);
  EXPECT_EQ(asked.pair_direction, 4);
  // Past the walk: the asked one plays both orders once the asker is at 907.
  for (UnitPenguin* u : {&asked, &asker}) {
    u->clear_orders();
    u->end_all_tasks();
  }
  pair(asked, asker);
  asked.start_task(UNIT_TASK_PENGUIN_BEGIN_ASKED_FOR_FEED, 0);
  asker.start_task(UNIT_TASK_PENGUIN_ASK_FOR_FEED, 0);
  asked.task.step = 903;
  asker.task.step = 906;
  asked.process_task();
  EXPECT_EQ(asked.order_count, 0);
  asker.task.step = 907;
  asked.process_task();
  ASSERT_EQ(queued(asked), "ORDER_PENGUIN_ASKED_FEED");
  ASSERT_EQ(queued(asker), "ORDER_PENGUIN_ASK_FOR_FEED");
  EXPECT_EQ(asker.orders[0].run.parameter2, asked.id);
  order_done(asked, 1);
  order_done(asker, 1);
  EXPECT_EQ(asked.task.step, 904);
  EXPECT_EQ(asker.task.step, 908);
  // One that names another partner leaves the pair: both sides fail their waits.
  UnitPenguin& third = penguin(10, 4);
  asked.task.step = 902;
  asker.task.step = 906;
  asker.partner_id = third.id;
  asked.process_task();
  EXPECT_EQ(asked.task.step, 904);
  asker.partner_id = asked.id;
  asked.partner_id = third.id;
  asker.process_task();
  EXPECT_EQ(asker.task.step, 908);
}

// The eldest draws others into the group idle; a younger one only joins it.
// Together they pause 10 to 20 minutes each.
TEST_F(Penguin, IdlingInAGroupOnlyTheEldestGathersAndEachPausesTenToTwentyMinutes) {
  UnitPenguin& eldest = penguin(4, 4, 10);
  UnitPenguin& young = penguin(8, 8, 100);
  UnitPenguin& third = penguin(11, 4, 100);
  bool drawn_along = false;
  for (std::int32_t seed = 1; seed <= 30; ++seed) {
    util.set_seed(seed);
    for (UnitPenguin* p : {&eldest, &young, &third}) p->end_all_tasks();
    young.start_task(UNIT_TASK_PENGUIN_IDLE_IN_GROUP, 0);
    young.task.step = 910;
    young.process_task();
    ASSERT_NE(built_in(young, "UNIT_ORDER_MOVE"), nullptr);
    EXPECT_EQ(built_in(young, "UNIT_ORDER_MOVE")->move_flags, 2);
    EXPECT_EQ(eldest.task.code, 0);
    EXPECT_EQ(third.task.code, 0);
    young.clear_orders();
    young.end_all_tasks();
    eldest.start_task(UNIT_TASK_PENGUIN_IDLE_IN_GROUP, 0);
    eldest.task.step = 910;
    eldest.process_task();
    drawn_along |= young.task.code == UNIT_TASK_PENGUIN_IDLE_IN_GROUP ||
                   third.task.code == UNIT_TASK_PENGUIN_IDLE_IN_GROUP;
    eldest.clear_orders();
  }
  EXPECT_TRUE(drawn_along);
  for (UnitPenguin* p : {&eldest, &young, &third}) p->end_all_tasks();
  run_under_report(eldest, UNIT_TASK_PENGUIN_IDLE_IN_GROUP, 0);
  eldest.task.step = 911;
  eldest.process_task();
  ASSERT_EQ(eldest.task.code, UNIT_TASK_IDLE);
  for (UnitPenguin* p : {&eldest, &young, &third}) {
    if (p->task.code != UNIT_TASK_IDLE) continue;
    EXPECT_GE(p->task.argument, 10);
    EXPECT_LE(p->task.argument, 20);
  }
  // The pause's end moves on to grooming or to the end; outside a cage the
  // gathering step fails and the task still ends well.
  eldest.finish_task(1);
  EXPECT_TRUE(eldest.task.step == 912 || eldest.task.step == 913) << eldest.task.step;
  eldest.end_all_tasks();
  UnitPenguin& alone = penguin(18, 18);
  report->results.clear();
  run_under_report(alone, UNIT_TASK_PENGUIN_IDLE_IN_GROUP, 0);
  run_task(alone, 10);
  EXPECT_EQ(alone.order_count, 0);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));
}

}  // namespace
