// The advice table: loading (fields by position, keys, targets, conditions
// with reports), the advice variables, and the remarks collected for one
// unit with their levels, texts, filter and order.
#include "game/data/advice_res.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/dyn_array.h"
#include "game/data/game_play_res.h"
#include "game/data/terrain_res.h"
#include "game/data/thought_bubble_res.h"
#include "game/objects/item_res.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/units/task_settings.h"
#include "tests/game/animals/animal_test_fixture.h"
#include "tests/support/box_recorder.h"
#include "tests/support/table_image.h"

namespace {

// Ends in a newline so that load() can put the rows straight after it; a row gives its nine values
// in this order, and an unused one still needs its comma.
constexpr const char* ADVICE_FIELDS =
    "TARGET:C:8,KEY:C:8,PRIORITY:N:2,BUBBLE:C:16,TEXT1:C:250,TEXT2:C:250,COND1:C:100,COND2:C:100,COND3:C:"
    "100\n";
// SetUp uses these as indexes into item_res.kinds and takes k - POND as the index of the name, so
// they must stay consecutive and below the 10 kinds it makes room for.
constexpr std::int16_t POND = 7, ROCK = 8, LOG = 9;  // wished item kinds

// Fills the global bubble, terrain and item tables that the advice code looks things up in. A test
// then calls load() with its own rows and collect() with a unit.
class Advice : public AnimalTest {
 protected:
  void SetUp() override {
    AnimalTest::SetUp();
    // Bubbles are numbered from 1 by row, so TB-A-UPSET is 2; the bubble checks and the filter
    // test depend on this order.
    TableImage bubbles(
        "TARGET:C:1,NAME:C:16,PICTURE:C:32,TEXT:C:8\n"
        "A,TB-A-BORED,TBABORED,BORED\nA,TB-A-UPSET,TBAUPSET,UPSET\nV,TB-V-HUNGRY,TBVHUNGY,HUNGRY\n");
    thought_bubble_res.load(bubbles.table, 3);
    // Grass becomes class 1 and sand class 2, the numbers wishing_lion() puts in its terrain
    // wishes.
    TableImage classes("CODE:C:12,NAME:C:32,BIOMES:C:64\nGRASS,Grass,\nSAND,Sand,\n");
    terrain_res.load_classes(classes.table);
    item_res.kinds.resize(10);
    const char* names[] = {"a pond", "a rock", "a log"};
    for (std::int16_t k : {POND, ROCK, LOG}) {
      ItemKind& kind = item_res.kinds[static_cast<std::size_t>(k)];
      kind.id = k;
      // The pond is alone in class 2 while rock and log share class 3. The limit of two wishes per
      // class therefore still lets all three of the lion's wishes through.
      kind.item_class = k == POND ? 2 : 3;
      std::snprintf(kind.name, sizeof kind.name, "%s", names[k - POND]);
    }
  }
  void TearDown() override {
    advice_res.release();
    thought_bubble_res.release();
    terrain_res.release();
    item_res.release();
    AnimalTest::TearDown();
  }
  // The table image ends with this call, so what the tests read later is what the load kept in
  // advice_res.
  void load(const std::string& rows) {
    TableImage table(ADVICE_FIELDS + rows);
    advice_res.load(table.table);
  }
  // Returns copies, because the list itself ends with the call. One record can give several
  // entries, as LikeItem does, so the result may be longer than the count() + 1 passed here.
  // Bubble 0 means no filter.
  std::vector<AdviceEntry> collect(Unit& u, std::uint8_t bubble = 0, bool no_text = false) {
    DynArray list(sizeof(AdviceEntry), advice_res.count() + 1);
    advice_res.collect_advice(list, &u, bubble, no_text);
    std::vector<AdviceEntry> out;
    // The list counts its items from 1, as advice_res does its records.
    for (int i = 1; i <= list.count(); ++i) out.push_back(*static_cast<AdviceEntry*>(list.item(i)));
    return out;
  }
  static std::vector<std::string> texts(const std::vector<AdviceEntry>& entries) {
    std::vector<std::string> out;
    for (const AdviceEntry& e : entries) out.emplace_back(e.text);
    return out;
  }
  // A lion in the cage that wishes for the three kinds and for sand and
  // grass (12.5 and 37.5 per cent).
  UnitAnimal& wishing_lion() {
    // The wishes belong to the subspecies, not to one animal, so another animal of subspecies 1
    // made later in the test has them too.
    Subspecies& s = sub(1);
    // The kind is stored shifted left by one bit, so POND, 7, goes in as 14.
    s.like_item[0] = LikedItem{static_cast<std::uint16_t>(POND << 1), 10.0f, 10.0f};
    s.like_item[1] = LikedItem{static_cast<std::uint16_t>(ROCK << 1), 10.0f, 10.0f};
    s.like_item[2] = LikedItem{static_cast<std::uint16_t>(LOG << 1), 10.0f, 10.0f};
    s.like_item_count = 3;
    // Both shares end in a half per cent and show as 13% and 38%, so halves round up; rounding to
    // even would make 12.5 into 12. Sand comes first in the text because it holds the first slot.
    s.like_terrain[0] = LikedTerrain{2, 0.125f};
    s.like_terrain[1] = LikedTerrain{1, 0.375f};
    s.like_terrain_count = 2;
    UnitAnimal& a = animal();
    a.set_name("Leo");
    return a;
  }
};

// The first row shows that target and key match in either case. The second has an unknown target,
// key and bubble: each reads 0, but the record is still kept and counted.
TEST_F(Advice, FieldsKeysAndTargetsReadByPosition) {
  load(
      "Staff,vtired,-3,TB-A-UPSET,first part ,second part,1,,\n"
      "BIRD,Nothing,99,NO-SUCH-BUBBLE,x,,,,\n");
  ASSERT_EQ(advice_res.count(), 2);
  const AdviceRecord& a = advice_res.record(1);
  EXPECT_EQ(a.number, 1);
  EXPECT_EQ(a.target, AdviceRes::STAFF);
  EXPECT_EQ(a.key, AdviceRes::VISITOR_TIRED);
  EXPECT_EQ(a.priority, -3);
  EXPECT_EQ(a.bubble, 2);
  EXPECT_EQ(a.text, "first partsecond part") << "each part without its trailing blanks";
  EXPECT_EQ(a.condition_count, 1);
  const AdviceRecord& b = advice_res.record(2);
  EXPECT_EQ(b.target, 0);
  EXPECT_EQ(b.key, 0);
  EXPECT_EQ(b.bubble, 0);
  EXPECT_EQ(b.condition_count, 0);
  // A found key gives the address of the stored record itself, not of a copy.
  EXPECT_EQ(advice_res.find(AdviceRes::VISITOR_TIRED), &advice_res.record(1));
  EXPECT_EQ(advice_res.find(AdviceRes::SHELTER_RAIN), nullptr);
}

// A condition that fails to compile is reported but still takes its place, so record 1 counts one
// condition, which evaluates to 0. A blank ends the list, which is why the 1 in its third field is
// left out.
TEST_F(Advice, ConditionsCompileWithReportsAndStopAtTheFirstBlank) {
  // Must exist before load(), since the reports come up while the conditions compile.
  BoxRecorder boxes;
  load("ANIMAL,LikeLand,1,,t,,health > ,,1\nANIMAL,LikeLand,1,,t,,happy_level > 1,1,\n");
  EXPECT_EQ(advice_res.record(1).condition_count, 1) << "the third stands after a blank";
  EXPECT_EQ(advice_res.record(2).condition_count, 2);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_NE(boxes.boxes[0].text.find("ADVICE record 1"), std::string::npos) << boxes.boxes[0].text;
  EXPECT_NE(boxes.boxes[1].text.find("happy_level"), std::string::npos) << boxes.boxes[1].text;
  EXPECT_EQ(advice_res.record(1).conditions[0]->evaluate_for(nullptr), 0.0f);
  UnitAnimal& a = animal();
  // Levels count from 0. The first condition becomes 0 > 1 and fails, the second is the constant 1
  // and holds, so the level is 1.
  EXPECT_EQ(AdviceRes::condition_level(advice_res.record(2), &a), 1) << "the unknown name reads 0";
}

// The conditions are tried independently: a zookeeper fails the first and still gets level 1 from
// the second. In the text %1s becomes the unit's name and %2?{his|her} picks its word by gender,
// here F.
TEST_F(Advice, TheLevelIsTheHighestConditionThatHolds) {
  load("STAFF,VTired,1,,%1s at %2?{his|her} post,,is_tourguide,is_zookeeper,morale > 50\n");
  UnitZooKeeper keeper;
  keeper.set_name("Kim");
  keeper.gender = 'F';
  std::vector<AdviceEntry> got = collect(keeper);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].advice, 1);
  EXPECT_EQ(got[0].level, 1) << "only the second holds";
  EXPECT_STREQ(got[0].text, "Kim at her post");
  keeper.morale = 60.0f;
  got = collect(keeper);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].level, 2) << "the third holds as well";
  UnitTourGuide guide;
  guide.morale = 10.0f;
  got = collect(guide);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].level, 0);
  UnitVisitor visitor;
  EXPECT_TRUE(collect(visitor).empty()) << "a staff remark";
  EXPECT_EQ(collect(keeper, 0, true)[0].text[0], '\0') << "no texts asked for";
}

// With no condition at all, LikeLand and VHungry give nothing, while LikeItem gives an entry for
// each wished item and LikeTxtu one entry with the terrains added to its text. Items come first by
// priority, 3 against 2, and among themselves by text, not in wish order.
TEST_F(Advice, BlankConditionsApplyOnlyForWishedItemsAndTerrains) {
  load(
      "ANIMAL,LikeLand,5,,never,,,,\n"
      "ANIMAL,VHungry,5,,never either,,,,\n"
      "ANIMAL,LikeItem,3,TB-A-BORED,%1s would like %3s (%4s).,,,,\n"
      "ANIMAL,LikeTxtu,2,TB-A-UPSET,%1s likes,,,,\n");
  UnitAnimal& a = wishing_lion();
  EXPECT_EQ(texts(collect(a)),
            (std::vector<std::string>{"Leo would like a log (Lion).", "Leo would like a pond (Lion).",
                                      "Leo would like a rock (Lion).", "Leo likes 13% Sand, 38% Grass."}));
  UnitAnimal& outside = animal(1, 15, 15);
  EXPECT_TRUE(collect(outside).empty()) << "wishes are for animals in a cage";
}

TEST_F(Advice, TwoWishesOfOneItemClassAreListedAtMost) {
  load("ANIMAL,LikeItem,3,,%3s,,,,\n");
  Subspecies& s = sub(1);
  // Three slots wish for the same rock. Two are listed and the third is dropped, while the pond,
  // of another class, is not held back by them.
  for (int e = 0; e < 3; ++e) s.like_item[e] = LikedItem{static_cast<std::uint16_t>(ROCK << 1), 10.0f, 10.0f};
  s.like_item[3] = LikedItem{static_cast<std::uint16_t>(POND << 1), 10.0f, 10.0f};
  s.like_item_count = 4;
  UnitAnimal& a = animal();
  EXPECT_EQ(texts(collect(a)), (std::vector<std::string>{"a pond", "a rock", "a rock"}));
}

TEST_F(Advice, TheTerrainRemarkAppliesUpToATerrainComfortOf80) {
  load("ANIMAL,LikeTxtu,2,,%1s likes,,,,\n");
  UnitAnimal& a = wishing_lion();
  // Called before the factor is written, so that the value set in the loop is the one the remark
  // is judged by.
  a.comfort();
  for (const auto& [factor, applies] : {std::pair{80.0f, true}, std::pair{80.5f, false}}) {
    a.comfort_factor[UnitAnimal::FACTOR_B] = factor;
    EXPECT_EQ(collect(a).size(), applies ? 1u : 0u) << factor;
  }
}

// The two parts give 250 + 245 = 495 characters and the terrain list adds 21, making 516. The
// entry keeps 512, so the last four, "ass.", are lost.
TEST_F(Advice, ALongTerrainListIsCutAtTheEntrysSize) {
  load("ANIMAL,LikeTxtu,2,," + std::string(250, 'x') + "," + std::string(245, 'y') + ",,,\n");
  UnitAnimal& a = wishing_lion();
  const std::vector<AdviceEntry> got = collect(a);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(std::string(got[0].text), std::string(250, 'x') + std::string(245, 'y') + " 13% Sand, 38% Gr");
}

// The constant condition 1 makes the rows apply, as VHungry with blank conditions would not. The
// zebra leads by its priority of 5 although its text sorts last; the other three tie at 1 and go
// by text.
TEST_F(Advice, HigherPriorityFirstThenTheTextsWithoutCase) {
  load(
      "VISITOR,VHungry,1,,banana,,1,,\n"
      "VISITOR,VHungry,1,,Apple,,1,,\n"
      "VISITOR,VHungry,5,,zebra,,1,,\n"
      "VISITOR,VHungry,1,,cherry,,1,,\n");
  UnitVisitor v;
  EXPECT_EQ(texts(collect(v)), (std::vector<std::string>{"zebra", "Apple", "banana", "cherry"}));
}

TEST_F(Advice, ABubbleFilterKeepsOnlyItsBubble) {
  load(
      "ANIMAL,LikeLand,1,TB-A-BORED,bored,,1,,\n"
      "ANIMAL,LikeLand,1,TB-A-UPSET,upset,,1,,\n"
      "ANIMAL,LikeLand,1,,none,,1,,\n");
  UnitAnimal& a = animal();
  // Filtering by bubble 2 also drops the record without a bubble, whose number is 0.
  EXPECT_EQ(texts(collect(a, 2)), (std::vector<std::string>{"upset"}));
  EXPECT_EQ(collect(a).size(), 3u);
}

// Asking a unit for a value its kind lacks must give 0, so a condition can name any variable
// whatever the unit. The animal stands alone in the cage, and its count of 1 is itself.
TEST_F(Advice, VariablesOfAnotherKindOfUnitReadZero) {
  UnitAnimal& a = animal();
  a.hungry_level = 70.0f;
  a.injured_level = 20.0f;
  UnitVisitor v;
  v.hungry_level = 30.0f;
  v.tired_level = 40.0f;
  UnitZooKeeper k;
  k.morale = 55.0f;
  struct Case {
    std::uint16_t code;
    float animal, visitor, keeper;
  };
  for (const Case& c : {Case{ADVICE_HUNGRY_LEVEL, 70, 30, 0}, Case{ADVICE_INJURED_LEVEL, 20, 0, 0},
                        Case{ADVICE_TIRED_LEVEL, 0, 40, 0}, Case{ADVICE_MORALE, 0, 0, 55},
                        Case{ADVICE_IS_ZOOKEEPER, 0, 0, 1}, Case{ADVICE_IS_MANAGER, 0, 0, 0},
                        Case{ADVICE_IS_IN_CAGE, 1, 0, 0}, Case{ADVICE_CAGE_SAME_SUBSPECIES_COUNT, 1, 0, 0}}) {
    EXPECT_EQ(MathExpressionAdvice::variable(a, c.code), c.animal) << c.code;
    EXPECT_EQ(MathExpressionAdvice::variable(v, c.code), c.visitor) << c.code;
    EXPECT_EQ(MathExpressionAdvice::variable(k, c.code), c.keeper) << c.code;
  }
}

// The animal of subspecies 2 counts as incompatible through the one relation set here. Although
// female, it is left out of the opposite sex count, which takes in just the one lioness.
TEST_F(Advice, CageCompanyCountsPresentMatesAndIsZeroOutsideACage) {
  *species_res.relation(2, 1) = RELATION_KILL;
  UnitAnimal& a = animal(1, 5, 5, 'M');
  animal(1, 6, 6, 'F');
  animal(1, 7, 7, 'M');
  animal(2, 8, 8, 'F');
  const auto count = [](UnitAnimal& u, std::uint16_t code) {
    return MathExpressionAdvice::variable(u, code);
  };
  EXPECT_EQ(count(a, ADVICE_CAGE_INCOMPATIBLE_COUNT), 1.0f);
  EXPECT_EQ(count(a, ADVICE_CAGE_SAME_SUBSPECIES_COUNT), 3.0f) << "itself included";
  EXPECT_EQ(count(a, ADVICE_CAGE_OPPOSITE_SEX_COUNT), 1.0f);
  // Outside a cage even the count that would include the animal itself is 0.
  UnitAnimal& outside = animal(1, 15, 15);
  for (std::uint16_t code : {ADVICE_CAGE_INCOMPATIBLE_COUNT, ADVICE_CAGE_SAME_SUBSPECIES_COUNT,
                             ADVICE_CAGE_OPPOSITE_SEX_COUNT, ADVICE_CAGE_STIFFNESS_CLASS})
    EXPECT_EQ(count(outside, code), 0.0f) << code;
}

TEST_F(Advice, ThresholdsAreReadWhenTheTextCompiles) {
  const std::string text =
      "{TASK}\r\n[DRINK]40\r\n[EAT]40\r\n[OR_C]50\r\n[SLEEP]60\r\n[MATING]1\r\n"
      "[VDRINK]41\r\n[VDRINK2]61\r\n[VDRINK3]81\r\n[VEAT]42\r\n[VEAT2]62\r\n[VEAT3]82\r\n"
      "[VPEE]43\r\n[VPEE2]63\r\n[VPEE3]83\r\n[VREST]44\r\n[VREST2]64\r\n[VREST3]84\r\n"
      "[IncThirs]1\r\n[IncHungr]1\r\n[IncSleep]1\r\n[DecSleep]1\r\n[IncMate]2\r\n";
  ASSERT_TRUE(game_play_res.parse(text.data(), text.size())) << game_play_res.error();
  // Must follow the parse, as it takes the task thresholds from the parsed settings.
  load_task_settings();
  unit_constants.animal.condsic3 = 33.0f;
  const struct {
    const char* text;
    float value;
  } cases[] = {{"TASK_START_EAT_LEVEL2", 60.0f},
               {"UNIT_ANIMAL_CONDITION_SICK_INJURED_LEVEL3", 33.0f},
               {"HEALTH_SICK", 3.0f},
               {"cond_sick", 7.0f},
               {"COND_DEFAULT", 0.0f},
               {"fmodf(7, 4)", 3.0f}};
  for (const auto& c : cases) {
    MathExpressionAdvice e;
    ASSERT_TRUE(e.compile(c.text)) << c.text;
    // No unit is needed, because these expressions hold just constants and thresholds.
    EXPECT_EQ(e.evaluate_for(nullptr), c.value) << c.text;
  }
  MathExpressionAdvice e;
  e.compile("TASK_START_EAT_LEVEL2");
  // Clearing the setting leaves the compiled expression at 60, so settings must be loaded before
  // the advice conditions compile, and a later change needs a new compile.
  task_start_eat_level2 = 0.0f;
  EXPECT_EQ(e.evaluate_for(nullptr), 60.0f) << "kept from the compile";
  game_play_res.release();
}

}  // namespace
