// The unit's record and lifecycle, its saved image, its texts and the
// person-name table.
#include "game/units/unit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/file.h"
#include "engine/ui/text_tables.h"
#include "game/animals/animal_species.h"
#include "game/data/country_res.h"
#include "game/data/task_desc_res.h"
#include "game/people/staff_kinds.h"
#include "game/units/task_type.h"
#include "game/units/unit_hooks.h"
#include "game/units/unit_name_res.h"
#include "game/units/walk_stop_test.h"
#include "tests/support/bare_unit.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"

namespace {

std::string image_of(const Unit& unit) {
  std::string bytes(Unit::IMAGE_SIZE, '\0');
  unit.write_image(reinterpret_cast<std::uint8_t*>(bytes.data()));
  return bytes;
}

std::int32_t stop_at_water(Unit&, std::int16_t, std::int16_t) { return 1; }

TEST(Unit, ConstructedIsAllZeroAndInitSetsTheStartValues) {
  BareUnit unit;
  EXPECT_EQ(image_of(unit), std::string(Unit::IMAGE_SIZE, '\0'));
  unit.init(0, 3, 4, 2);
  EXPECT_EQ(unit.previous_y, -9999.0f);
  EXPECT_TRUE(unit.flags & Unit::FLAG_ACTION_LOOPS);
  EXPECT_EQ(unit.tile_x, 3);
  EXPECT_EQ(unit.tile_z, 4);
  EXPECT_FLOAT_EQ(unit.x, 3 * 32.0f + 32.0f);  // the footprint's centre
  EXPECT_FLOAT_EQ(unit.z, 4 * 32.0f + 32.0f);
  EXPECT_TRUE(unit.route.has_buffer());
  EXPECT_EQ(unit.route.capacity, UnitRoute::INITIAL_CAPACITY);
  unit.release();
  unit.release();  // a second release finds nothing left
  EXPECT_FALSE(unit.route.has_buffer());
}

TEST(Unit, TheImageRoundTrips) {
  // A code no task registers, given back as it was.
  const WalkStopTest kept = walk_stop_test(4);
  register_walk_stop_test(4, stop_at_water);
  BareUnit unit;
  unit.init(0, 7, 9, 1);
  unit.walk_stop = stop_at_water;
  unit.serial = 4711;
  unit.id = 12;
  unit.facing.set_raw(200);
  unit.task = TaskRecord{5, 99, 1200.5f, 3, 2, -4};
  unit.suspended[0] = TaskRecord{7, 1, 3.0f, 1, 0, 0};
  unit.suspended_count = 1;
  unit.order_count = 2;
  unit.orders[0].kind = OrderRecord::BUILT_IN;
  unit.orders[0].built_in.init_default(500);
  unit.orders[1].run.target_x = 17;
  unit.orders[1].run.current = 2;
  unit.action = UnitAction{810, 1, 2, 3};
  unit.add_task_history(3, 4, 5.0f);
  unit.use_points[0] = UsePointReservation{42, 2, 1};
  unit.use_point_count = 1;
  unit.carried[2] = CarriedItem{1, 77};
  unit.carried_count = 3;
  unit.passages[9] = 13;
  unit.passage_count = 10;
  unit.waypoints[2] = RouteNode{-1, 5};
  unit.waypoint_count = 3;
  const std::string image = image_of(unit);

  BareUnit copy;
  const char* fault = nullptr;
  ASSERT_TRUE(copy.read_image(reinterpret_cast<const std::uint8_t*>(image.data()), &fault)) << fault;
  EXPECT_EQ(image_of(copy), image);
  EXPECT_EQ(copy.walk_stop, stop_at_water);
  EXPECT_EQ(copy.orders[0].built_in.direction, -1);
  EXPECT_EQ(copy.task.counter, -4);
  register_walk_stop_test(4, kept);
}

TEST(Unit, TheSavedRecordCarriesTheNameAndTheRoute) {
  TempRoot root;
  UnitAnimal unit;
  unit.init(0, 2, 2, 1);
  unit.set_name("Leo");
  unit.route.nodes[3] = RouteNode{9, -4};
  unit.route.count = 4;
  unit.start_task(UNIT_TASK_RTS_MOVE, 77);
  {
    File out;
    ASSERT_TRUE(out.create("UNIT.BIN") && unit.write(out) && out.close());
  }
  UnitAnimal back;
  File in;
  ASSERT_TRUE(in.open_read("UNIT.BIN", false));
  ASSERT_TRUE(back.read(in));
  EXPECT_STREQ(back.custom_name, "Leo");
  ASSERT_EQ(back.route.capacity, UnitRoute::INITIAL_CAPACITY);
  EXPECT_EQ(back.route.nodes[3].x, 9);
  EXPECT_EQ(back.route.nodes[3].z, -4);
  EXPECT_EQ(back.task.code, UNIT_TASK_RTS_MOVE);
  EXPECT_EQ(image_of(back), image_of(unit));
  // Cut short, the record is refused.
  const std::string whole = root.read("UNIT.BIN");
  root.write("SHORT.BIN", whole.substr(0, whole.size() - 3));
  UnitAnimal cut;
  ASSERT_TRUE(in.open_read("SHORT.BIN", false));
  EXPECT_FALSE(cut.read(in));
}

TEST(Unit, AHostileImageIsRefusedAndChangesNothing) {
  BareUnit good;
  good.init(0, 1, 1, 1);
  good.order_count = 1;
  good.orders[0].kind = OrderRecord::BUILT_IN;
  good.orders[0].built_in.code = 1;
  const std::string image = image_of(good);
  struct Case {
    int at;
    std::uint8_t value;
    const char* fault;
  };
  const Case cases[] = {
      {299, 4, "order count"},        {690, 9, "task history count"}, {4, 7, "walk-stop test"},
      {321, 0x90, "task code"},       {426, 4, "suspended task count"}, {451, 4, "use point count"},
      {472, 4, "carried item count"}, {572, 9, "effect count"},      {728, 4, "waypoint count"},
      {769, 11, "passage count"},     {81 + 48, 41, "built-in order code"}, {80, 7, "order kind"},
      {306, 0x04, "action code"},
  };
  for (const Case& c : cases) {
    std::string bad = image;
    bad[static_cast<std::size_t>(c.at)] = static_cast<char>(c.value);
    if (c.at == 321) bad[322] = 1;  // task 400
    BareUnit target;
    target.serial = 5;
    const char* fault = nullptr;
    EXPECT_FALSE(target.read_image(reinterpret_cast<const std::uint8_t*>(bad.data()), &fault)) << c.fault;
    EXPECT_STREQ(fault, c.fault);
    EXPECT_EQ(target.serial, 5) << "untouched";
  }
}

TEST(Unit, NamesGrowAndDropTheGeneratedName) {
  UnitAnimal animal;
  animal.name_id = 4;
  animal.set_name("");
  EXPECT_EQ(animal.name_id, 4) << "an empty name keeps the generated one";
  animal.set_name("Al");
  EXPECT_STREQ(animal.custom_name, "Al");
  EXPECT_EQ(animal.name_id, 0);
  animal.set_name("Alexander");
  EXPECT_STREQ(animal.display_name(), "Alexander");
  const char* buffer = animal.custom_name;
  animal.set_name("Bo");
  EXPECT_EQ(animal.custom_name, buffer) << "a shorter name keeps the buffer";
  EXPECT_STREQ(animal.custom_name, "Bo");
  UnitZooKeeper keeper;
  keeper.first_name = 3, keeper.last_name = 8;
  keeper.set_name("Pat");
  EXPECT_EQ(keeper.first_name + keeper.last_name, 0);
}

TEST(Unit, AsKindQueriesAnswerForTheClassAndItsBases) {
  UnitZooKeeper keeper;
  UnitPlayerCharacter me;
  UnitGroundsKeeper grounds;
  UnitHippo hippo;
  EXPECT_EQ(keeper.as_worker(), &keeper);
  EXPECT_EQ(keeper.as_staff(), &keeper);
  EXPECT_EQ(keeper.as_human(), &keeper);
  EXPECT_EQ(me.as_zoo_keeper(), &me);
  EXPECT_EQ(grounds.as_zoo_keeper(), nullptr);
  EXPECT_EQ(grounds.as_worker(), &grounds);
  EXPECT_EQ(hippo.as_animal(), &hippo);
  EXPECT_EQ(hippo.as_bear(), nullptr);
  EXPECT_EQ(hippo.as_human(), nullptr);
  std::unique_ptr<UnitAnimal> jaguar(new_species_unit(11));
  EXPECT_NE(jaguar->as_panther(), nullptr) << "the jaguar is a panther";
}

TEST(Unit, CurrentOrderTextFallsBackThroughTasksToTheIdleText) {
  TableImage tdesc("NAME:C:64,TEXT:C:40,VALUE:N:11.2\nNONE,,0\nT1,Sleeping,0\nT2, Hidden,0\nT3,,0\n");
  task_desc_res.load(tdesc.table);
  const std::string staff = "T_STAFIN\r\n1\r\n#\r\n50||0|Idle\r\n";
  ASSERT_TRUE(t_stafin.load_memory("T_STAFIN", staff.data(), staff.size()));
  BareUnit unit;
  EXPECT_STREQ(unit.current_order_text(), "Idle");
  unit.suspended[0].code = 1;
  unit.suspended_count = 1;
  EXPECT_STREQ(unit.current_order_text(), "Sleeping") << "the suspended task's text";
  unit.task.code = 2;  // its text begins with a blank
  EXPECT_STREQ(unit.current_order_text(), "Sleeping");
  unit.task.code = 3;  // no text
  unit.suspended_count = 0;
  EXPECT_STREQ(unit.current_order_text(), "Idle");
  t_stafin.free();
  task_desc_res.release();
}

TEST(UnitNameRes, RowsKeepTheirFieldsAndFlags) {
  TableImage countries("CODE:C:8,NAME:C:20\nUSA,United States\nJPN,Japan\n");
  country_res.load(countries.table);
  TableImage names(
      "KEY:C:15,NAME:C:15,FLAG:C:1,COUNTRY:C:7,KIND:C:1\n"
      "USA_M_JACK,Jack,N,USA,M\nJPN_F_YUI,Yui,y,jpn,F\nXX_L_DOE,Doe,Y,XX,L\n");
  UnitNameRes res;
  res.load(names.table);
  ASSERT_EQ(res.count(), 3);
  EXPECT_EQ(res.record(1).flag, 0) << "N";
  EXPECT_EQ(res.record(2).flag, 'y');
  EXPECT_EQ(res.record(3).flag, 'Y');
  EXPECT_EQ(res.record(1).country, 1);
  EXPECT_EQ(res.record(2).country, 2);
  EXPECT_EQ(res.record(3).country, 0) << "a code the country table lacks";
  EXPECT_EQ(res.record(2).kind, 'F');
  EXPECT_STREQ(res.record(1).name, "Jack");
  EXPECT_EQ(res.find("JPN_F_YUI"), 2);
  EXPECT_EQ(res.find("jpn_f_yui"), 0) << "keys match exactly";
  country_res.release();
}

}  // namespace
