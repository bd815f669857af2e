// Zoo map files of versions 1 to 23, built by the test writer.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "game/data/disease_res.h"
#include "game/data/human_res.h"
#include "game/objects/item_hooks.h"
#include "game/people/unit_visitor.h"
#include "game/units/task_type.h"
#include "game/data/model_human_res.h"
#include "game/data/model_species_res.h"
#include "game/animals/unit_animal.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_staff.h"
#include "game/objects/item_train_station.h"
#include "game/zoo/road_res.h"
#include "game/zoo/zoo_file.h"
#include "game/zoo/zoo_file_io.h"
#include "game/zoo/zoo_file_least.h"
#include "tests/support/old_zoo_file.h"
#include "tests/support/one_species.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

enum : std::int16_t { T_BENCH = 1, T_STATION };

const std::vector<ItemRow> ROWS = {
    {"bench", 30, 100, ITEM_KIND_LIST, 0, 1, 1, 10.0f},
    {"station", 30, 88, ITEM_KIND_LIST, 0, 3, 2, 10.0f},
};

constexpr int SIDE = OldZooFile::SIDE;

class ZooFileVersionsTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    load_test_terrains({"GRASS", "SAND", "ROCK"}, 4, 4);
    TableImage roads("CODE:C:8,KEY:C:32,NAME:C:32\nDIRT,DIRTPATH,Dirt\n");
    road_res.load_table(roads.table);
    TableImage people("CODE:C:8,NAME:C:32,FOOT:N:2,OFFER:N:2\nVISITOR,Visitor,1,0\nZOOKEEP,Zoo Keeper,1,4\n");
    human_res.load(people.table, nullptr, nullptr);
    // The animals of a file whose subspecies the table lacks become its first.
    load_one_species("AFRLION");
    make_zoo(SIDE, ROWS);
  }
  void TearDown() override {
    for (Zoo* z : zoos) remove_all_units(*z);
    ZooEditFixture::TearDown();
    road_res.release();
    species_res.release();
    terrain_res.release();
    human_res.release();
  }

  // Loads the bytes into a new zoo of the file's size.
  Zoo* load(const std::vector<std::uint8_t>& bytes, bool* ok = nullptr) {
    Zoo* z = zoo_array.add_zoo(nullptr, group->id(), SIDE, SIDE, false);
    zoos.push_back(z);
    ReadStream s;
    s.open_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    const bool read = ZooFile("ZOO\\OLD.ZOO").load_bytes(s, *z, true);
    if (ok) *ok = read;
    else EXPECT_TRUE(read) << zoo_file_message();
    return z;
  }

  std::vector<Zoo*> zoos;
};

TEST_F(ZooFileVersionsTest, EveryVersionLoadsItsSmallFile) {
  for (int version = 1; version <= 23; ++version) {
    SCOPED_TRACE(version);
    Zoo* z = load(OldZooFile(version).bytes());
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(z->item_count(true), 1);
    EXPECT_EQ(z->item(1, true)->x1, 2);
    const ZooFileUnitLists units = units_for_file(*z);
    // Before version 7 an animal whose subspecies the tables lack is left out.
    EXPECT_EQ(units.animals.size(), version >= 7 ? 1u : 0u);
    EXPECT_EQ(units.staff.size(), 1u);
    ASSERT_EQ(units.visitors.size(), 2u);
    ASSERT_EQ(units.parties.size(), 1u);
    EXPECT_EQ(units.visitors[0].state[0], 0.5f);
    // Six state values before version 12: the seventh keeps its start.
    EXPECT_EQ(units.visitors[0].state[6], version >= 12 ? 0.5f : 0.0f);
    if (version >= 13) {
      EXPECT_EQ(z->zoo_x2, 6);
    }
    EXPECT_NE(z->road_type_at(1, 1), 0);
    EXPECT_EQ(z->road_type_at(5, 5), 0);
  }
}

// A terrain section with the list of names and one type byte for every entry
// of a grid of the given side; even entries get height x / 4, odd ones 9.
std::function<void(ZooFileOut&)> terrain_grid(std::vector<const char*> names, int grid_side,
                                              std::function<std::uint8_t(int, int)> type) {
  return [=](ZooFileOut& out) {
    out.u16(static_cast<std::uint16_t>(names.size()));
    for (const char* name : names) out.name(name, 33);
    for (int x = 0; x <= grid_side; ++x)
      for (int y = 0; y <= grid_side; ++y) {
        const bool even = x % 2 == 0 && y % 2 == 0;
        out.u8(type(x, y));
        out.f32(even ? static_cast<float>(x) / 4.0f : 9.0f);
        out.u8(even ? 1 : 0);
      }
  };
}

TEST_F(ZooFileVersionsTest, EarlyTerrainHasADoubledGridOfTerrainNumbers) {
  const std::uint8_t grass = static_cast<std::uint8_t>(terrain_res.find_terrain("GRASS"));
  const std::uint8_t rock = static_cast<std::uint8_t>(terrain_res.find_terrain("ROCK"));
  const std::uint8_t sand = static_cast<std::uint8_t>(terrain_res.find_terrain("SAND"));
  // Version 3: only entries at even x and y reach the map, at half their place;
  // the byte is the terrain itself and the names are not used.
  OldZooFile v3(3);
  v3.terrain_body = terrain_grid({"ROCK", "SAND"}, 2 * SIDE, [&](int x, int y) {
    return static_cast<std::uint8_t>(x % 2 == 0 && y % 2 == 0 ? grass : sand);
  });
  Zoo* z = load(v3.bytes());
  for (int x = 1; x < SIDE; ++x)
    for (int y = 1; y < SIDE; ++y) {
      const ZooCorner& c = *z->corner(x, y);
      EXPECT_EQ(c.terrain_type(), grass) << x << "," << y;
      EXPECT_FLOAT_EQ(c.z, static_cast<float>(x) / 2.0f);
      EXPECT_TRUE(c.terrain & CORNER_BUILDABLE);
    }
  // Version 4: the byte is a position in the file's own list.
  OldZooFile v4(4);
  v4.terrain_body = terrain_grid({"ROCK", "SAND"}, SIDE, [](int, int) { return std::uint8_t{1}; });
  z = load(v4.bytes());
  EXPECT_EQ(z->corner(3, 3)->terrain_type(), rock);
}

TEST_F(ZooFileVersionsTest, AVersion10BirthDayIsNeverLaterThanToday) {
  // Today is day 0 until the calendar arrives: the age is today minus the day.
  for (const auto& [birth_day, age] : std::vector<std::pair<std::int32_t, std::int32_t>>{{100, 0}, {-30, 30}}) {
    OldZooFile f(10);
    f.birth_day = birth_day;
    const ZooFileUnitLists units = units_for_file(*load(f.bytes()));
    ASSERT_EQ(units.animals.size(), 1u);
    EXPECT_EQ(units.animals[0].age, age) << birth_day;
  }
}

TEST_F(ZooFileVersionsTest, TheZooRectangleIsStoredFromVersion13) {
  Zoo* z = load(OldZooFile(12).bytes());
  EXPECT_EQ(std::vector<int>({z->zoo_x1, z->zoo_y1, z->zoo_x2, z->zoo_y2}), std::vector<int>({0, 0, 3, 3}));
  z = load(OldZooFile(13).bytes());
  EXPECT_EQ(std::vector<int>({z->zoo_x1, z->zoo_y1, z->zoo_x2, z->zoo_y2}), std::vector<int>({1, 1, 6, 6}));
}

TEST_F(ZooFileVersionsTest, OnlyFromVersion13IsAStationStoredOpen) {
  constexpr std::uint8_t MARKED_TO_REOPEN = 0x02;  // what loading opens again
  for (int version : {12, 13}) {
    OldZooFile f(version);
    f.station_open = 1;
    Zoo* z = load(f.bytes());
    ASSERT_EQ(z->train_station_count(), 1) << version;
    EXPECT_EQ((z->train_station(1)->flags & MARKED_TO_REOPEN) != 0, version == 13);
  }
}

TEST_F(ZooFileVersionsTest, AVersion21VisitorHasNoChoiceLists) {
  std::vector<std::uint8_t> bytes = OldZooFile(21).bytes();
  const ZooFileUnitLists units = units_for_file(*load(bytes));
  ASSERT_EQ(units.visitors.size(), 2u);
  EXPECT_EQ(units.parties.size(), 1u);
  // Read as version 22, the next marker would be taken for a choice count.
  bytes[2] = 22;
  bool ok = false;
  const ZooFileUnitLists misread = units_for_file(*load(bytes, &ok));
  EXPECT_FALSE(ok && misread.visitors.size() == 2);
}

// A stored keeper's variants are clamped to its model's in every version
// that stores them, the second too from version 15 on, where the stored
// person record follows the look; and a save writes the clamped look.
TEST_F(ZooFileVersionsTest, AKeepersVariantsAreClampedInEveryVersion) {
  TableImage models(
      "TYPE:C:8,GENDER:C:1,MODEL:C:32,AGE:C:1,FLAG:C:1,HEAD:C:32,BODY1:C:32,BODY2:C:32,BODY3:C:32,BODY4:C:32,"
      "BODY5:C:32,SIZEMIN:N:4.2,SIZEMAX:N:4.2,AGEMIN:N:2,AGEMAX:N:2\n"
      "ZOOKEEP,M,keeper,A,N,k_head,k_body1,k_body2,k_body3,k_body4,,1.00,1.00,20,60\n");
  model_human_res.load(models.table);
  for (int version = 8; version <= 24; ++version) {
    SCOPED_TRACE(version);
    OldZooFile file(version);
    file.staff_variants[0] = 7;
    file.staff_variants[1] = 9;
    Zoo* z = load(file.bytes());
    ASSERT_EQ(z->staff_count(), 1);
    const UnitStaff& keeper = *z->staff(1);
    EXPECT_EQ(keeper.look.variant1, 1) << "one head";
    EXPECT_EQ(keeper.look.variant2, 4) << "four bodies";
    const ZooFileUnitLists units = units_for_file(*z);
    ASSERT_EQ(units.staff.size(), 1u);
    EXPECT_EQ(units.staff[0].variant2, 4);
    EXPECT_EQ(units.staff[0].snapshot.variant2, 4);
  }
  model_human_res.release();
}

// Activity choices naming no task of this game are dropped on loading.
TEST_F(ZooFileVersionsTest, ActivityChoicesOfUnknownTasksAreDropped) {
  for (int version = 22; version <= 24; ++version) {
    SCOPED_TRACE(version);
    OldZooFile file(version);
    file.choices = {"UNIT_TASK_LIVE_INSIDE_FOR_ZOO_FILE", "UNIT_TASK_NO_SUCH_TASK", "",
                    "UNIT_TASK_VISITOR_LEAVE_ZOO"};
    const ZooFileUnitLists units = units_for_file(*load(file.bytes()));
    ASSERT_EQ(units.visitors.size(), 2u);
    std::vector<std::string> kept;
    for (const ActivityChoiceEntry& c : units.visitors[0].choices) kept.push_back(c.task.name);
    EXPECT_EQ(kept, (std::vector<std::string>{"UNIT_TASK_LIVE_INSIDE_FOR_ZOO_FILE",
                                              "UNIT_TASK_VISITOR_LEAVE_ZOO"}));
  }
}

void expect_same_entries(const std::vector<DiaryEntry>& got, const std::vector<DiaryEntry>& want, bool with_times) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].task_code, want[i].task_code) << i;
    EXPECT_EQ(got[i].score, want[i].score) << i;
    EXPECT_EQ(got[i].subject, want[i].subject) << i;
    EXPECT_STREQ(got[i].name, want[i].name) << i;
    EXPECT_EQ(got[i].detail, want[i].detail) << i;
    if (with_times) EXPECT_EQ(got[i].start_time, want[i].start_time) << i;
  }
}

// A map visitor's activity choices are its diary, each dated back from now:
// the last 15 to 30 minutes before now, each earlier one 15 to 30 before the
// next, 1440 once below 0. The writer takes them from the diary, so a map
// saved and loaded again brings the same entries back, and a saved game keeps
// them whole.
TEST_F(ZooFileVersionsTest, AMapVisitorsChoicesAreItsDiaryDatedBackFromNow) {
  // The calendar's time of the month, for as long as the test runs.
  struct Clock : ItemHooks {
    Clock() { set_item_hooks(this); }
    ~Clock() override { set_item_hooks(nullptr); }
    float calendar_time() override { return now; }
    float now = 0.0f;
  } clock;
  const std::int32_t see = task_code_by_name("UNIT_TASK_VISITOR_SEE_ANIMAL");
  const std::int32_t eat = task_code_by_name("UNIT_TASK_ANIMAL_EAT");
  const std::int32_t leave = task_code_by_name("UNIT_TASK_VISITOR_LEAVE_ZOO");
  for (const float now : {200.0f, 40.0f}) {
    SCOPED_TRACE(now);
    clock.now = now;
    OldZooFile file(24);
    file.choices = {{"UNIT_TASK_VISITOR_SEE_ANIMAL", 2.5f, "AFRLION", "Leo", "UNIT_TASK_ANIMAL_EAT"},
                    "UNIT_TASK_NO_SUCH_TASK",
                    {"UNIT_TASK_VISITOR_LEAVE_ZOO", 0.5f, "NOBODY", "", "UNIT_TASK_NO_SUCH_TASK"},
                    "UNIT_TASK_VISITOR_LEAVE_ZOO"};
    Zoo* z = load(file.bytes());
    EXPECT_STREQ(z->visitor(1)->custom_name, "Ann") << "its own name comes with it";
    const std::vector<DiaryEntry> diary = z->visitor(1)->diary;
    ASSERT_EQ(diary.size(), 3u);
    EXPECT_EQ(diary[0].task_code, see);
    EXPECT_EQ(diary[0].score, 2.5f);
    EXPECT_EQ(diary[0].subject, 1) << "the subspecies found by its code";
    EXPECT_STREQ(diary[0].name, "Leo");
    EXPECT_EQ(diary[0].detail, eat);
    EXPECT_EQ(diary[1].task_code, leave);
    EXPECT_EQ(diary[1].subject, 0) << "an unknown subspecies is none";
    EXPECT_EQ(diary[1].detail, 0) << "an unknown second task is none";
    float later = now;
    for (int i = 2; i >= 0; --i) {
      const auto t = static_cast<float>(diary[static_cast<std::size_t>(i)].start_time);
      if (t == 1440.0f) {
        EXPECT_LT(later, 30.0f) << "wrapped only when it would fall below 0";
      } else {
        EXPECT_GE(later - t, 14.0f) << i;  // whole minutes of the month
        EXPECT_LE(later - t, 31.0f) << i;
      }
      later = t;
    }

    // The map stores no times: a map saved and loaded again dates them anew.
    expect_same_entries(load(ZooFile("ZOO\\AGAIN.ZOO").image(*z))->visitor(1)->diary, diary, false);
    TempRoot root;
    File out;
    ASSERT_TRUE(out.create("VISITOR.BIN", false, true) && z->visitor(1)->write(out) && out.close());
    File in;
    UnitVisitor back;
    ASSERT_TRUE(in.open_read("VISITOR.BIN", false, true) && back.read(in));
    expect_same_entries(back.diary, diary, true);
  }
}

// Versions 1 to 6 store values in place of the life record: ten for values
// 2 to 11, one for the trainability (within the subspecies' range), and a
// health state and disease that count when the disease is known.
TEST_F(ZooFileVersionsTest, AVersion6AnimalTakesItsStoredValuesHealthAndDisease) {
  species_res.release();
  load_one_species("LION");
  species_res.subspecies(1).min_training_potential = 10.0f;
  species_res.subspecies(1).max_training_potential = 60.0f;
  TableImage models(
      "SUBSPEC:C:8,GENDER:C:1,AGE:C:1,FOOTW:N:1,FOOTL:N:1,VALUE:N:4,MODEL:C:32,PX:N:6.1,PY:N:6.1,PZ:N:6.1,"
      "SWIM:C:1,FACTOR:N:7.2\nLION,F,A,1,1,0,lion_f,0,0,0,N,1\n");
  model_species_res.load(models.table);
  TableImage diseases(
      "CODE:C:8,NAME:C:64,CAT:C:8,WEIGHT:N:3,FATAL:C:1,CONTAG:C:1,RS:N:11.2,RMIN:N:11.2,RMAX:N:11.2,"
      "TYPES:C:40,SUBS:C:240,TEXT:C:128\nCOLD,Cold,ILLNESS,1,N,Y,0,0,0,MAMMAL,,\n");
  disease_res.load(diseases.table);

  OldZooFile file(6);
  for (int i = 0; i < 11; ++i) file.animal_values[i] = 20.0f + static_cast<float>(i);
  file.animal_values[10] = 95.0f;
  file.animal_health = "HEALTH_VERY_SICK";
  file.animal_disease = "COLD";
  Zoo* z = load(file.bytes());
  ASSERT_EQ(z->animal_count(), 1);
  const UnitAnimal& a = *z->animal(1);
  const float got[] = {a.strength,     a.fierceness,  a.hungry_level, a.thirsty_level, a.sleepy_level,
                       a.angry_level,  a.injured_level, a.scared_level, a.mating_desire, a.stamina};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], 20.0f + static_cast<float>(i)) << "value " << i + 2;
  EXPECT_EQ(a.training_potential, 60.0f) << "the eleventh, within the subspecies' range";
  EXPECT_EQ(a.health, 4);
  EXPECT_EQ(a.disease, 1);

  file.animal_disease = "MEASLES";  // no such disease: the new animal's state stands
  Zoo* healthy = load(file.bytes());
  ASSERT_EQ(healthy->animal_count(), 1);
  EXPECT_EQ(healthy->animal(1)->health, 1);
  EXPECT_EQ(healthy->animal(1)->disease, 0);
  EXPECT_EQ(healthy->animal(1)->stamina, 29.0f);
  disease_res.release();
  model_species_res.release();
}

// Versions 15 and 16 store the person's name and thirteen values: the four
// of every staff member, then those of managers, zoo keepers, tour guides,
// maintenance workers and grounds keepers, each taken by its kind only.
TEST_F(ZooFileVersionsTest, Version15StaffTakeTheirNameAndTheValuesOfTheirKind) {
  TableImage people(
      "CODE:C:8,NAME:C:32,FOOT:N:2,OFFER:N:2\nVISITOR,Visitor,1,0\nZOOKEEP,Zoo Keeper,1,4\n"
      "GROUNDSK,Grounds Keeper,1,4\n");
  human_res.load(people.table, nullptr, nullptr);
  for (const char* type : {"ZOOKEEP", "GROUNDSK"}) {
    SCOPED_TRACE(type);
    OldZooFile file(15);
    file.staff_type = type;
    for (int i = 0; i < 13; ++i) file.staff_values[i] = 10.0f + static_cast<float>(i);
    file.staff_values[3] = 750.0f;  // the salary
    Zoo* z = load(file.bytes());
    ASSERT_EQ(z->staff_count(), 1);
    UnitStaff& s = *z->staff(1);
    EXPECT_STREQ(s.display_name(), "Kim");
    EXPECT_EQ(s.diligence, 10.0f);
    EXPECT_EQ(s.target_morale, 11.0f);
    EXPECT_EQ(s.morale, 12.0f);
    EXPECT_EQ(s.salary, 750.0f);
    if (UnitZooKeeper* k = s.as_zoo_keeper()) {
      EXPECT_EQ((std::vector<float>{k->subdue, k->care, k->feeding, k->curing}),
                (std::vector<float>{16.0f, 17.0f, 18.0f, 19.0f}));
    } else {
      ASSERT_NE(s.as_grounds_keeper(), nullptr);
      EXPECT_EQ(s.as_grounds_keeper()->cleaning, 22.0f);
    }
  }
}

}  // namespace
