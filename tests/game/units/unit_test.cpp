// The unit's record and lifecycle, its texts and the person-name table
// (its saved record: unit_save_test.cpp).
#include "game/units/unit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/saved_image.h"
#include "engine/ui/text_tables.h"
#include "game/animals/animal_species.h"
#include "game/data/country_res.h"
#include "game/data/task_desc_res.h"
#include "game/people/staff_kinds.h"
#include "game/units/task_type.h"
#include "game/units/unit_hooks.h"
#include "game/units/unit_name_res.h"
#include "tests/support/bare_unit.h"
#include "tests/support/table_image.h"

namespace {

// The unit's saved fields as raw bytes. The string gets its full length before the writer takes
// its pointer, because the fields are written straight into its storage. It starts zeroed, so a
// byte that image_fields left alone would also read as zero.
std::string image_of(Unit& unit) {
  std::string bytes(Unit::IMAGE_SIZE, '\0');
  ImageWriter w(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
  unit.image_fields(w);
  return bytes;
}

TEST(Unit, ConstructedIsAllZeroAndInitSetsTheStartValues) {
  BareUnit unit;
  // This has to come before init, which sets non-zero values such as previous_y.
  EXPECT_EQ(image_of(unit), std::string(Unit::IMAGE_SIZE, '\0'));
  unit.init(0, 3, 4, 2);
  EXPECT_EQ(unit.previous_y, -9999.0f);
  EXPECT_TRUE(unit.flags & Unit::FLAG_ACTION_LOOPS);
  EXPECT_EQ(unit.tile_x, 3);
  EXPECT_EQ(unit.tile_z, 4);
  // A footprint of two tiles is 64 wide, so its centre lies 32 past the tile's edge: tile 3 gives
  // 96 + 32 = 128, tile 4 gives 160.
  EXPECT_FLOAT_EQ(unit.x, 3 * 32.0f + 32.0f);  // the footprint's centre
  EXPECT_FLOAT_EQ(unit.z, 4 * 32.0f + 32.0f);
  EXPECT_TRUE(unit.route.has_buffer());
  EXPECT_EQ(unit.route.capacity, UnitRoute::INITIAL_CAPACITY);
  unit.release();
  unit.release();  // a second release finds nothing left
  EXPECT_FALSE(unit.route.has_buffer());
}

TEST(Unit, NamesGrowAndDropTheGeneratedName) {
  UnitAnimal animal;
  // Starts non-zero, so that the 0 expected further down can only come from set_name.
  animal.name_id = 4;
  animal.set_name("");
  EXPECT_EQ(animal.name_id, 4) << "an empty name keeps the generated one";
  animal.set_name("Al");
  EXPECT_STREQ(animal.custom_name, "Al");
  EXPECT_EQ(animal.name_id, 0);
  animal.set_name("Alexander");
  EXPECT_STREQ(animal.display_name(), "Alexander");
  // Taken while the buffer holds the longest name, so "Bo" surely fits and a new allocation would
  // show as a different pointer.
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
  // The caller owns the new unit, and the pointer deletes it when the test ends.
  std::unique_ptr<UnitAnimal> jaguar(new_species_unit(11));
  EXPECT_NE(jaguar->as_panther(), nullptr) << "the jaguar is a panther";
}

TEST(Unit, CurrentOrderTextFallsBackThroughTasksToTheIdleText) {
  // A task's code is its row counted from 0: NONE is 0, T1 is 1, and T2 with the leading blank is
  // 2.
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
  // The entry in suspended[0] still holds code 1, but a count of 0 hides it, so the idle text is
  // all that remains.
  unit.suspended_count = 0;
  EXPECT_STREQ(unit.current_order_text(), "Idle");
  // Both tables are globals, so they are emptied by hand before another test runs.
  t_stafin.free();
  task_desc_res.release();
}

TEST(UnitNameRes, RowsKeepTheirFieldsAndFlags) {
  // Loaded before the names, whose load turns country codes into row numbers: USA is 1, JPN is 2.
  TableImage countries("CODE:C:8,NAME:C:20\nUSA,United States\nJPN,Japan\n");
  country_res.load(countries.table);
  TableImage names(
      "KEY:C:15,NAME:C:15,FLAG:C:1,COUNTRY:C:7,KIND:C:1\n"
      "USA_M_JACK,Jack,N,USA,M\nJPN_F_YUI,Yui,y,jpn,F\nXX_L_DOE,Doe,Y,XX,L\n");
  UnitNameRes res;
  res.load(names.table);
  ASSERT_EQ(res.count(), 3);
  // Only N turns into 0. The other letters are kept as written, so a set flag has to be tested as
  // non-zero and not as 'Y'.
  EXPECT_EQ(res.record(1).flag, 0) << "N";
  EXPECT_EQ(res.record(2).flag, 'y');
  EXPECT_EQ(res.record(3).flag, 'Y');
  EXPECT_EQ(res.record(1).country, 1);
  // The row says "jpn" and the table "JPN", so country codes match in either case, unlike the keys
  // below.
  EXPECT_EQ(res.record(2).country, 2);
  EXPECT_EQ(res.record(3).country, 0) << "a code the country table lacks";
  EXPECT_EQ(res.record(2).kind, 'F');
  EXPECT_STREQ(res.record(1).name, "Jack");
  // Rows count from 1, which leaves 0 free to mean that no key matched.
  EXPECT_EQ(res.find("JPN_F_YUI"), 2);
  EXPECT_EQ(res.find("jpn_f_yui"), 0) << "keys match exactly";
  country_res.release();
}

}  // namespace
