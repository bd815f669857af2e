// The ostrich: its task registry and saved block, resting its head on dry
// ground, the bath (three walks to the water at most, only with the water
// ahead), pebbles from dirt or savanna, the artificial animal, the young's
// walks to their mother and the walk up to a watching visitor.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/util.h"
#include "game/animals/species/unit_mandrill.h"
#include "game/animals/species/unit_ostrich.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/data/math_expression_task.h"
#include "game/data/terrain_res.h"
#include "game/flow/calendar.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_choice_tasks.h"
#include "game/units/built_in_order_table.h"
#include "tests/game/animals/species/small_species_fixture.h"
#include "tests/game/animals/species/species_registry_check.h"
#include "tests/support/terrain_tables.h"

namespace {

constexpr std::uint16_t LAST_BATH_MINUTE = 68;

// Stands in for a generic task the ostrich starts as a sub-task: counts
// its starts and ends each with the next result of its list (0 once the
// list is used up).
struct SubTaskStandIn : TaskType {
  SubTaskStandIn() : TaskType("SUB_TASK_STAND_IN", 0) {}
  void begin(Unit&) override { ++starts; }
  void update(Unit& unit) override {
    std::int16_t result = 0;
    if (!results.empty()) {
      result = results.front();
      results.pop_front();
    }
    unit.finish_task(static_cast<std::int8_t>(result));
  }
  void step_done(Unit&, std::int16_t) override {}
  void end(Unit&) override {}
  bool applies_to(Unit&) override { return true; }
  int starts = 0;
  std::deque<std::int16_t> results;
};

class Ostrich : public SmallSpecies {
 protected:
  void SetUp() override {
    SmallSpecies::SetUp();
    define_orders({"ORDER_OSTRICH_REST_HEAD", "ORDER_OSTRICH_KEEP_COOL", "ORDER_OSTRICH_KEEP_WARM",
                   "ORDER_OSTRICH_TAKE_BATH", "ORDER_OSTRICH_EAT_PEBBLES", "ORDER_OSTRICH_PLAY_AI_ANIMAL",
                   "ORDER_OSTRICH_FLAP_WINGS"});
  }
  void TearDown() override {
    // The watchers only wear the watching task's code: nothing to end.
    for (UnitVisitor* v : watchers) v->task.code = 0;
    for (auto& u : units) u->end_all_tasks();
    for (auto& [code, kind] : saved_kinds) task_types.replace(code, std::move(kind));
    saved_kinds.clear();
    terrain_res.release();
    calendar.minutes = 0.0f;
    unit_constants.unit.fwalkcha = 0.0f;
    SmallSpecies::TearDown();
  }
  // Puts a stand-in in the registry slot of `code` for the test.
  SubTaskStandIn& stand_in(std::int32_t code) {
    auto made = std::make_unique<SubTaskStandIn>();
    SubTaskStandIn& kind = *made;
    saved_kinds.emplace_back(code, task_types.replace(code, std::move(made)));
    return kind;
  }
  static std::string built_in_name(const Unit& u) {
    if (u.order_count == 0 || u.orders[0].kind != OrderRecord::BUILT_IN) return "";
    const BuiltInOrderRow* row = built_in_order_row(u.orders[0].built_in.code);
    return row ? row->name : "";
  }
  UnitOstrich& young(std::int16_t x, std::int16_t z, std::int16_t mother) {
    UnitOstrich& o = animal<UnitOstrich>(x, z);
    o.is_adult = 0;
    o.mother_id = mother;
    return o;
  }
  UnitVisitor& watcher(std::int16_t x, std::int16_t z, std::int16_t watched_area) {
    UnitVisitor& v = add_unit<UnitVisitor>(x, z);
    v.cancel_all();
    zoo->register_unit(static_cast<std::int16_t>(v.id));
    watchers.push_back(&v);
    v.task.code = UNIT_TASK_VISITOR_SEE_ANIMAL;
    v.watched_area_id = watched_area;
    return v;
  }

  std::vector<std::pair<std::int32_t, std::unique_ptr<TaskType>>> saved_kinds;
  std::vector<UnitVisitor*> watchers;
};

TEST_F(Ostrich, EachTaskIsRegisteredOnceWithItsNameClassAndSteps) {
  const SpeciesTaskRow rows[] = {
      {231, "UNIT_TASK_OSTRICH_REST_HEAD", 755, 757},
      {232, "UNIT_TASK_OSTRICH_KEEP_COOL", 758, 760},
      {233, "UNIT_TASK_OSTRICH_KEEP_WARM", 761, 763},
      {234, "UNIT_TASK_OSTRICH_TAKE_BATH", 764, 768},
      {235, "UNIT_TASK_OSTRICH_EAT_PEBBLES", 769, 772},
      {236, "UNIT_TASK_OSTRICH_WALK_TO_MOTHER", 773, 773},
      {237, "UNIT_TASK_OSTRICH_GROUP_WALK_TO_MOTHER", 774, 774},
      {238, "UNIT_TASK_OSTRICH_PLAY_WITH_ARTIFICIAL_ANIMAL", 775, 777},
      {239, "UNIT_TASK_OSTRICH_FLAP_WINGS_AND_STRETCH", 778, 778},
      {240, "UNIT_TASK_OSTRICH_WALK_TO_VISITOR", 779, 781},
  };
  expect_species_tasks_registered(rows, animal<UnitOstrich>(4, 4), animal<UnitMandrill>(8, 8),
                                  OSTRICH_FIRST_STEP, OSTRICH_LAST_STEP);
}

// Its block is the last bath's minute; the task rules read it; a value no
// minute of a month can be is refused and leaves the old one.
TEST_F(Ostrich, TheBlockKeepsTheLastBathMinute) {
  UnitOstrich a;
  a.last_bath_minute = 1234.5f;
  std::uint8_t block[UnitOstrich::OSTRICH_BLOCK_SIZE] = {9, 9, 9, 9};
  ASSERT_EQ(a.own_block_size(), 4);
  a.write_own_block(block);
  EXPECT_EQ(byte_order::get_f32(block), 1234.5f);
  UnitOstrich b;
  ASSERT_TRUE(b.read_own_block(block));
  EXPECT_EQ(b.last_bath_minute, 1234.5f);
  EXPECT_EQ(b.species_value(LAST_BATH_MINUTE), 1234.5f);
  EXPECT_EQ(b.species_value(LAST_BATH_MINUTE - 1), 0.0f);
  MathExpressionTask rule;
  ASSERT_TRUE(rule.compile("last_bath_minute + 0.5"));
  EXPECT_EQ(rule.evaluate_for(&b), 1235.0f) << "the rules read it by name";
  for (const float bad : {-1.0f, Calendar::MONTH_MINUTES, std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity()}) {
    byte_order::put_f32(block, bad);
    EXPECT_FALSE(b.read_own_block(block)) << bad;
    EXPECT_EQ(b.last_bath_minute, 1234.5f);
  }
}

// It rests its head where the lowest corner under it is -16 or higher.
TEST_F(Ostrich, ItRestsItsHeadOnlyOnGroundAtTheWaterLineOrAbove) {
  struct Case {
    float height;
    bool rests;
  };
  UnitOstrich& o = animal<UnitOstrich>(6, 6);
  for (const Case c : {Case{0.0f, true}, Case{-16.0f, true}, Case{-16.5f, false}}) {
    zoo->corner(7, 7)->z = c.height;
    run_under_report(o, UNIT_TASK_OSTRICH_REST_HEAD, 4);
    tick(o);
    tick(o);
    if (c.rests) {
      ASSERT_EQ(queued(o), "ORDER_OSTRICH_REST_HEAD") << c.height;
      EXPECT_EQ(queued_parameter(o), 4);
      order_done(o, 1);
    } else {
      EXPECT_EQ(o.order_count, 0) << c.height;
    }
    run_task(o, 10);
  }
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1, 1, 1}));
}

// Three walks to the water that fail end the bath without one; the last
// bath minute stays. Each bath counts its walks afresh, and a walk that
// gets there on the third try still leads to the bath.
TEST_F(Ostrich, ThreeFailedWalksToTheWaterEndTheBathWithoutOne) {
  SubTaskStandIn& river = stand_in(UNIT_TASK_ANIMAL_GO_RIVER);
  calendar.minutes = 500.0f;
  under_water(6, 6, 6, 6);
  UnitOstrich& o = animal<UnitOstrich>(6, 6);
  o.last_bath_minute = 77.0f;
  for (int bath = 1; bath <= 2; ++bath) {
    run_under_report(o, UNIT_TASK_OSTRICH_TAKE_BATH, 3);
    for (int i = 0; i < 30 && o.task.code != REPORT_CODE; ++i) {
      tick(o);
      EXPECT_NE(queued(o), "ORDER_OSTRICH_TAKE_BATH");
    }
    EXPECT_EQ(river.starts, 3 * bath);
    EXPECT_EQ(o.task.code, REPORT_CODE);
    EXPECT_EQ(o.last_bath_minute, 77.0f);
  }
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1, 1}));

  river.starts = 0;
  river.results = {0, 0, 1};
  run_under_report(o, UNIT_TASK_OSTRICH_TAKE_BATH, 3);
  for (int i = 0; i < 30 && o.order_count == 0 && o.task.code != REPORT_CODE; ++i) tick(o);
  EXPECT_EQ(river.starts, 3);
  ASSERT_EQ(queued(o), "ORDER_OSTRICH_TAKE_BATH");
  EXPECT_EQ(queued_parameter(o), 3);
  order_done(o, 1);
  EXPECT_EQ(o.last_bath_minute, 500.0f);
  EXPECT_EQ(o.task.step, STEP_OSTRICH_BATH_DONE);
  // A bath that fails leaves the minute.
  calendar.minutes = 900.0f;
  run_under_report(o, UNIT_TASK_OSTRICH_TAKE_BATH, 3);
  o.task.step = STEP_OSTRICH_BATH_BATHE;
  o.process_task();
  ASSERT_EQ(queued(o), "ORDER_OSTRICH_TAKE_BATH");
  order_done(o, 0);
  EXPECT_EQ(o.last_bath_minute, 500.0f);
  EXPECT_EQ(o.task.step, STEP_OSTRICH_BATH_DONE);
}

// Every corner under it must lie at -16 or below: one corner above keeps
// it from bathing.
TEST_F(Ostrich, AnyCornerAboveTheWaterLineKeepsItFromBathing) {
  struct Case {
    int dx, dz;
    float height;
    bool bathes;
  };
  const Case cases[] = {{0, 0, -15.9f, false}, {1, 0, -15.9f, false}, {0, 1, -15.9f, false},
                        {1, 1, -15.9f, false}, {1, 1, -16.0f, true},  {0, 0, -40.0f, true}};
  UnitOstrich& o = animal<UnitOstrich>(6, 6);
  for (const std::uint8_t facing : {0, 2, 4, 6}) {
    o.set_direction(facing);
    for (const Case& c : cases) {
      under_water(6, 6, 6, 6);
      zoo->corner(6 + c.dx, 6 + c.dz)->z = c.height;
      run_under_report(o, UNIT_TASK_OSTRICH_TAKE_BATH, 2);
      o.task.step = STEP_OSTRICH_BATH_BATHE;  // as after the walk to the water
      o.process_task();
      EXPECT_EQ(queued(o), c.bathes ? "ORDER_OSTRICH_TAKE_BATH" : "none")
          << "facing " << int{facing} << " corner +" << c.dx << ",+" << c.dz << " at " << c.height;
      o.clear_orders();
      o.end_all_tasks();
    }
  }
}

// With no dirt (class 1) or savanna (class 6) in its exhibit it finds no
// pebbles and walks around when a draw is at most FWALKCHA, else it ends.
TEST_F(Ostrich, WithoutDirtOrSavannaItWalksAroundAboutFwalkchaPercentOfTheTime) {
  SubTaskStandIn& walk = stand_in(UNIT_TASK_ANIMAL_WALK_AROUND);
  load_test_terrains({"T_GRASS", "T_DIRT"}, 1, 1);
  terrain_res[1].terrain_class = 5;
  terrain_res[2].terrain_class = 1;
  for (int z = 0; z <= zoo->height; ++z)
    for (int x = 0; x <= zoo->width; ++x) zoo->corner(x, z)->set_terrain_type(1);
  for (int z = 0; z <= zoo->height; ++z) zoo->corner(20, z)->set_terrain_type(2);  // dirt outside its exhibit
  UnitOstrich& o = animal<UnitOstrich>(6, 6);
  struct Case {
    float chance;
    int fewest, most;  // walks of 200
  };
  // A fixed seed: the bounds hold for most streams, not for every stream an
  // earlier test of the process leaves behind (81 walks of 200 at 30 % was seen).
  util.set_seed(4242);
  for (const Case c : {Case{5.0f, 2, 25}, Case{30.0f, 40, 80}, Case{100.0f, 200, 200}}) {
    unit_constants.unit.fwalkcha = c.chance;
    walk.starts = 0;
    report->results.clear();
    for (int i = 0; i < 200; ++i) {
      run_under_report(o, UNIT_TASK_OSTRICH_EAT_PEBBLES, 2);
      run_task(o, 10);
      ASSERT_EQ(o.task.code, REPORT_CODE);
      ASSERT_EQ(o.order_count, 0);
    }
    EXPECT_GE(walk.starts, c.fewest) << c.chance;
    EXPECT_LE(walk.starts, c.most) << c.chance;
    EXPECT_EQ(report->results, std::vector<std::int16_t>(200, 1)) << "ends well, walk or not";
  }
}

// Dirt or savanna in its exhibit: it picks pebbles near such a cell.
TEST_F(Ostrich, ItPicksPebblesNearADirtOrSavannaCellOfItsExhibit) {
  load_test_terrains({"T_GRASS", "T_DIRT"}, 1, 1);
  terrain_res[1].terrain_class = 5;
  for (int z = 0; z <= zoo->height; ++z)
    for (int x = 0; x <= zoo->width; ++x) zoo->corner(x, z)->set_terrain_type(1);
  zoo->corner(10, 11)->set_terrain_type(2);
  UnitOstrich& o = animal<UnitOstrich>(4, 4);
  for (const std::int16_t pebble_class : {1, 6}) {
    terrain_res[2].terrain_class = pebble_class;
    run_under_report(o, UNIT_TASK_OSTRICH_EAT_PEBBLES, 3);
    tick(o);
    tick(o);
    ASSERT_EQ(queued(o), "ORDER_OSTRICH_EAT_PEBBLES") << pebble_class;
    EXPECT_EQ(queued_parameter(o), 3);
    EXPECT_EQ(o.orders[0].run.item, 0);
    EXPECT_LE(std::abs(o.orders[0].run.target_x - 10) + std::abs(o.orders[0].run.target_z - 11), 12);
    order_done(o, 1);
    EXPECT_EQ(o.task.step, STEP_OSTRICH_PEBBLES_DONE);
    run_task(o, 10);
  }
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1, 1}));
}

// Only an artificial animal of its own exhibit, at its own place on it.
TEST_F(Ostrich, ItPlaysWithAnArtificialAnimalOfItsExhibitOnly) {
  const std::int16_t prey = listed_type(134, 13);
  add_point(prey, 1, "USE_ARTIFIAN_CHEETAH", 0, 1);
  Item& inside = place(prey, 8, 8);
  Item& outside = place(prey, 18, 8);
  UnitOstrich& o = animal<UnitOstrich>(4, 4);
  run_under_report(o, UNIT_TASK_OSTRICH_PLAY_WITH_ARTIFICIAL_ANIMAL, 2);
  run_task(o, 10);
  EXPECT_EQ(o.use_point_count, 0) << "the cheetah's place is not the ostrich's";
  add_point(prey, 2, "USE_ARTIFIAN_OSTRICH", 1, 0);
  for (int i = 0; i < 5; ++i) {
    run_under_report(o, UNIT_TASK_OSTRICH_PLAY_WITH_ARTIFICIAL_ANIMAL, 2);
    tick(o);
    tick(o);
    ASSERT_EQ(queued(o), "ORDER_OSTRICH_PLAY_AI_ANIMAL");
    EXPECT_EQ(o.orders[0].run.item, inside.item_id);
    EXPECT_EQ(queued_parameter(o), 2);
    order_done(o, 1);
    run_task(o, 10);
    EXPECT_EQ(inside.use_point_user(2), 0);
  }
  EXPECT_EQ(outside.use_point_user(2), 0);
  // Out of every exhibit it has none to play with.
  o.set_position(18, 4);
  run_under_report(o, UNIT_TASK_OSTRICH_PLAY_WITH_ARTIFICIAL_ANIMAL, 2);
  tick(o);
  tick(o);
  EXPECT_EQ(o.order_count, 0);
}

// A young one walks to a free tile near its mother; without a live ostrich
// mother other than itself it does not.
TEST_F(Ostrich, AYoungOneWalksToItsMother) {
  UnitOstrich& mother = animal<UnitOstrich>(10, 10, 'F');
  UnitMandrill& other_kind = animal<UnitMandrill>(4, 10, 'F');
  UnitOstrich& chick = young(4, 4, mother.id);
  run_under_report(chick, UNIT_TASK_OSTRICH_WALK_TO_MOTHER, 0);
  chick.process_task();
  ASSERT_EQ(built_in_name(chick), "UNIT_ORDER_MOVE");
  EXPECT_LE(std::abs(chick.orders[0].built_in.x - 10) + std::abs(chick.orders[0].built_in.z - 10), 12);
  order_done(chick, 1);
  for (const std::int16_t mother_id : {static_cast<std::int16_t>(other_kind.id),
                                       static_cast<std::int16_t>(chick.id), static_cast<std::int16_t>(0)}) {
    chick.mother_id = mother_id;
    run_under_report(chick, UNIT_TASK_OSTRICH_WALK_TO_MOTHER, 0);
    chick.process_task();
    EXPECT_EQ(chick.order_count, 0) << mother_id;
  }
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1, 0, 0, 0}));
}

// Its call starts the young of its mother that may walk, even when its own
// rules keep it from walking; an adult or another mother's young stays.
TEST_F(Ostrich, CallingItsSiblingsStartsThemEvenWhenItCannotStartItself) {
  load_species_rules(1,
                     "task_code UNIT_TASK_OSTRICH_WALK_TO_MOTHER\r\npriority 6\r\nfrequency 0\r\n"
                     "condition hungry_level < 50\r\n");
  UnitOstrich& mother = animal<UnitOstrich>(11, 11, 'F');
  UnitOstrich& caller = young(4, 4, mother.id);
  caller.hungry_level = 80.0f;  // its rule says no
  UnitOstrich& sister = young(8, 4, mother.id);
  UnitOstrich& brother = young(4, 8, mother.id);
  UnitOstrich& cousin = young(8, 8, 0);
  UnitOstrich& grown = animal<UnitOstrich>(6, 10);
  grown.mother_id = mother.id;
  run_under_report(caller, UNIT_TASK_OSTRICH_GROUP_WALK_TO_MOTHER, 0);
  caller.process_task();
  EXPECT_EQ(sister.task.code, UNIT_TASK_OSTRICH_WALK_TO_MOTHER);
  EXPECT_EQ(brother.task.code, UNIT_TASK_OSTRICH_WALK_TO_MOTHER);
  EXPECT_EQ(cousin.task.code, 0);
  EXPECT_EQ(grown.task.code, 0);
  EXPECT_EQ(mother.task.code, 0);
  EXPECT_EQ(caller.task.code, REPORT_CODE);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{0})) << "it could not walk itself";

  // When it may, it walks too, and its call ends with its own walk.
  sister.end_all_tasks();
  brother.end_all_tasks();
  caller.hungry_level = 10.0f;
  run_under_report(caller, UNIT_TASK_OSTRICH_GROUP_WALK_TO_MOTHER, 0);
  caller.process_task();
  ASSERT_EQ(caller.task.code, UNIT_TASK_OSTRICH_WALK_TO_MOTHER);
  EXPECT_EQ(caller.suspended[caller.suspended_count - 1].code, UNIT_TASK_OSTRICH_GROUP_WALK_TO_MOTHER);
  EXPECT_EQ(sister.task.code, UNIT_TASK_OSTRICH_WALK_TO_MOTHER);
  caller.process_task();
  ASSERT_EQ(built_in_name(caller), "UNIT_ORDER_MOVE");
  order_done(caller, 1);
  EXPECT_EQ(caller.task.code, REPORT_CODE);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{0, 1}));
}

// It walks up to the nearest visitor watching its exhibit: first to 4
// tiles on the visitor's +x side and 2 toward -z, facing 4; with that taken
// 4 to -x, facing 0; then 2 to -x and 4 to -z, facing 2 (the third spot,
// 4 to +z, lies outside its exhibit).
TEST_F(Ostrich, TheFirstSpotIsFourTilesToTheVisitorsPlusXAndTwoTowardMinusZ) {
  UnitOstrich& o = animal<UnitOstrich>(6, 6);
  watcher(6, 20, static_cast<std::int16_t>(cage->area_id));  // farther
  UnitVisitor& near = watcher(6, 14, static_cast<std::int16_t>(cage->area_id));
  watcher(7, 14, static_cast<std::int16_t>(cage->area_id + 1));  // watching another exhibit
  struct Case {
    std::int16_t x, z, facing;
  };
  const Case spots[] = {{10, 12, 4}, {2, 12, 0}, {4, 10, 2}};
  for (const Case& spot : spots) {
    run_under_report(o, UNIT_TASK_OSTRICH_WALK_TO_VISITOR, 0);
    tick(o);
    o.process_task();
    ASSERT_EQ(built_in_name(o), "UNIT_ORDER_MOVE");
    EXPECT_EQ(o.orders[0].built_in.x, spot.x);
    EXPECT_EQ(o.orders[0].built_in.z, spot.z);
    EXPECT_EQ(o.orders[0].built_in.direction, spot.facing);
    EXPECT_EQ(o.orders[0].built_in.parameter, 0);
    EXPECT_EQ(o.task.argument, near.id);
    o.clear_orders();
    o.end_all_tasks();
    block(spot.x, spot.z, spot.x, spot.z);  // taken from now on
  }
  // With every spot taken it does not go.
  run_under_report(o, UNIT_TASK_OSTRICH_WALK_TO_VISITOR, 0);
  run_task(o, 10);
  EXPECT_EQ(o.order_count, 0);
  EXPECT_EQ(report->results.back(), 1);
}

}  // namespace
