// Comfort factors, happiness, reputation, rating and the illness of animals
// in the fixture's cage.
#include <gtest/gtest.h>

#include <vector>

#include "game/flow/group_array.h"
#include "game/data/disease_res.h"
#include "game/flow/animal_record.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/objects/item_array.h"
#include "game/zoo/zoo_item_hooks.h"
#include "tests/game/animals/animal_test_fixture.h"
#include "tests/support/plane_items.h"

namespace {

using AnimalValues = AnimalTest;

// Factors A to G at 50, H at 100, only H stale.
void known_factors(UnitAnimal& a) {
  // The loop covers H as well, so H must get its 100 afterwards.
  for (float& f : a.comfort_factor) f = 50.0f;
  a.comfort_factor[UnitAnimal::FACTOR_H] = 100.0f;
  // One bit per factor. With only H's bit set, comfort() takes the 50s as they stand and works out
  // H alone, and only if H has a weight.
  a.comfort_stale = 1u << UnitAnimal::FACTOR_H;
}

TEST_F(AnimalValues, ShynessWeighsTheIsolationFactor) {
  AnimalSettings& k = unit_constants.animal;
  k.comforta = k.comfortb = k.comfortc = k.comfortd = k.comforte = k.comfortf = k.comfortg = k.comforth =
      1.0f;
  UnitAnimal& a = animal(1, 15, 15);  // outside the cage: H scores 0 when it counts
  sub(1).shyness = 0;
  known_factors(a);
  EXPECT_FLOAT_EQ(a.comfort(), 50.0f) << "SHYNESS 0: H has no weight and keeps its value";
  // Working H out here would have made it 0, as the animal stands outside the cage. The 100 left
  // in place shows that a factor without weight is not computed.
  EXPECT_FLOAT_EQ(a.comfort_factor[UnitAnimal::FACTOR_H], 100.0f);
  sub(1).shyness = 100;
  // Refills the factors and marks H stale again, since comfort() stores what it computes and each
  // case must start from the same values.
  known_factors(a);
  // Seven factors at 50 and H at 0, all of equal weight: 350 / 8 = 43.75.
  EXPECT_FLOAT_EQ(a.comfort(), 50.0f * 7.0f / 8.0f) << "weight 1/8 on H, now 0 outside a cage";
  // Weights of A to G above the sum leave H at weight 0.
  k.comforth = 0.0f;
  known_factors(a);
  EXPECT_FLOAT_EQ(a.comfort(), 50.0f);
  // No weight at all: comfort 0 instead of a division by zero.
  k.comforta = k.comfortb = k.comfortc = k.comfortd = k.comforte = k.comfortf = k.comfortg = 0.0f;
  known_factors(a);
  EXPECT_FLOAT_EQ(a.comfort(), 0.0f);
}

TEST_F(AnimalValues, CompanionsAndCageMatesMakeCompatibility) {
  AnimalSettings& k = unit_constants.animal;
  // SetUp zeroes the settings, so the other weights of this factor stay 0 and the result is this
  // one part.
  k.cfcpwei2 = 1.0f;  // t2 alone
  struct Case {
    int companions;
    float expected;
  };
  // An animal alone counts as one of its own kind: 1 of 2 wanted gives 50, 1 of 1 gives 100, and 0
  // wanted gives 0 rather than a division by zero.
  for (const Case c : {Case{2, 50.0f}, Case{1, 100.0f}, Case{0, 0.0f}}) {
    sub(1).best_companion = static_cast<std::uint8_t>(c.companions);
    UnitAnimal& a = animal();
    EXPECT_FLOAT_EQ(a.comfort_factor_g(), c.expected) << "alone with BEST_COMPANION " << c.companions;
    // The next case needs an empty cage, so the animal leaves both the unit array and the cage's
    // list before it is destroyed. `a` dangles after pop_back().
    unit_array.remove(a.id);
    cage->remove_animal(a.id);
    a.release();
    animals.pop_back();
  }
  k.cfcpwei2 = 0.0f;
  UnitAnimal& a = animal();
  EXPECT_FLOAT_EQ(a.comfort_factor_g(), 0.0f) << "weights summing to 0 give 0";
  k.cfcpwei1 = 1.0f;
  // One disliked mate takes this much off the full score: 100 - 30 = 70.
  k.cfcpdlul = 30.0f;
  *species_res.relation(2, 1) = RELATION_DONT_LIKE;
  animal(2, 6, 6);
  // The 0 computed above is cached. Without this mark the next call would return it and never see
  // the new mate.
  a.comfort_stale = 0xFF;
  EXPECT_FLOAT_EQ(a.comfort_factor_g(), 70.0f);
  EXPECT_EQ(a.incompatible_subspecies[0], 2);
  a.comfort_stale = 0;
  animal(1, 6, 7, 'F');
  EXPECT_FLOAT_EQ(a.comfort_factor_g(), 70.0f) << "cached until marked stale";
}

TEST_F(AnimalValues, AKillerFoundAfterDislikedMatesReplacesThem) {
  UnitAnimal& a = animal(1);
  *species_res.relation(2, 1) = RELATION_DONT_LIKE;
  animal(2, 6, 6);
  animal(2, 7, 7);
  // Left uninitialised on purpose of no reader: cage_census() fills both slots, writing 0 where it
  // has no subspecies to report.
  std::int16_t kinds[2];
  UnitAnimal::Census c = a.cage_census(kinds);
  EXPECT_EQ(c.dislike, 2);
  EXPECT_EQ(kinds[0], 2);
  EXPECT_EQ(c.same, 1) << "the animal itself";
  *species_res.relation(2, 1) = RELATION_KILL;
  // The relation belongs to the subspecies, so one change turns both mates into killers. The
  // census keeps no cache and sees it at once. Two animals of one subspecies fill one slot of
  // kinds.
  c = a.cage_census(kinds);
  EXPECT_EQ(c.kill, 2);
  EXPECT_EQ(kinds[0], 2);
  EXPECT_EQ(kinds[1], 0);
}

TEST_F(AnimalValues, SpaceWaterAndLikedItemsScoreTheCage) {
  AnimalSettings& k = unit_constants.animal;
  k.cfcszmul = 1.0f;
  sub(1).best_space = 60;
  sub(1).best_water_perc = 10.0f;
  UnitAnimal& a = animal();
  animal(1, 6, 6);
  // Each has 100 / 2 = 50 cells and wants 60. The 10 missing, times cfcszmul 1, come off 100.
  EXPECT_FLOAT_EQ(a.comfort_factor_d(), 90.0f) << "100 cells for two: 10 short of 60 each";
  EXPECT_FLOAT_EQ(a.comfort_factor_f(), 90.0f) << "no water, 10 % wanted";
  // The bias stretches the range 50..100 over 0..100, so the 90 from above becomes 40 / 50 = 80 %.
  k.comfbiaf = 50.0f;
  a.comfort_stale = 0xFF;
  EXPECT_FLOAT_EQ(a.comfort_factor_f(), 80.0f) << "biased: (90 - 50) / 50";
  // A liked item without a quantity needs nothing rather than divide by zero.
  sub(1).like_item[0] = LikedItem{static_cast<std::uint16_t>(7 << 1), 100.0f, 0.0f};
  sub(1).like_item_count = 1;
  EXPECT_FLOAT_EQ(a.comfort_factor_a(), 0.0f);
  sub(1).like_item_count = 0;
  // The 0 for factor A is cached by now, and changing the subspecies record does not mark it
  // stale.
  a.comfort_stale = 0xFF;
  EXPECT_FLOAT_EQ(a.comfort_factor_a(), 100.0f) << "liking nothing is full comfort";
  UnitAnimal& outside = animal(1, 15, 15);
  EXPECT_FLOAT_EQ(outside.comfort_factor_a(), 0.0f);
  EXPECT_FLOAT_EQ(outside.comfort_factor_d(), 0.0f);
}

// The cage (2..11) spans four 8-cell sectors: an item counts once, by its
// first cell, however many sectors its footprint touches.
TEST_F(AnimalValues, CageItemsCountOnceByTheirFirstCell) {
  // Types index item_res.types and kinds index item_res.kinds, so the resizes below must reach
  // past 2 and 62.
  constexpr std::int16_t TOY = 1, DROPPINGS = 2, KIND_TOY = 7, KIND_DROPPINGS = 62;
  item_res.kinds.resize(100);
  item_res.types.resize(3);
  define_item_type(TOY, "TOY", KIND_TOY, 1);
  define_item_type(DROPPINGS, "DUNG", KIND_DROPPINGS, 1);
  item_res.kinds[KIND_TOY].flags |= ITEM_KIND_LIST;
  // Sectors meet between cells 7 and 8, so this 2x2 toy touches all four and would count four
  // times if each sector added it.
  put_item(*zoo, TOY, 7, 7, 8, 8, 0);    // first cell in the cage, over four sectors
  put_item(*zoo, TOY, 10, 3, 10, 3, 0);  // in the cage
  put_item(*zoo, TOY, 1, 5, 2, 5, 0);    // first cell outside, the rest inside
  put_item(*zoo, TOY, 12, 12, 12, 12, 0);
  put_item(*zoo, DROPPINGS, 8, 8, 9, 9, 0);
  put_item(*zoo, DROPPINGS, 3, 9, 3, 9, 0);
  put_item(*zoo, DROPPINGS, 12, 2, 12, 2, 0);
  // 100 cells at 25 each: four toys wanted, two there.
  sub(1).like_item[0] = LikedItem{static_cast<std::uint16_t>(KIND_TOY << 1), 100.0f, 25.0f};
  sub(1).like_item_count = 1;
  unit_constants.animal.cfhygmul = 10.0f;
  UnitAnimal& a = animal();
  // 100 cells / 25 = 4 toys wanted and 2 found: 2 / 4 = 50 %.
  EXPECT_FLOAT_EQ(a.comfort_factor_a(), 50.0f);
  // Each dropping costs cfhygmul: 100 - 2 * 10 = 80.
  EXPECT_FLOAT_EQ(a.comfort_factor_e(), 80.0f) << "two droppings in the cage";
  // The cage's items are kept between askings: each item that comes or goes
  // counts at the next.
  Item* toy = put_item(*zoo, TOY, 4, 4, 4, 4, 0);
  Item* dung = put_item(*zoo, DROPPINGS, 5, 5, 5, 5, 0);
  UnitAnimal& mate = animal(1, 6, 6);
  // Only `a` needs the mark, as the mate was made with all its factors stale.
  a.comfort_stale = 0xFF;
  EXPECT_FLOAT_EQ(a.comfort_factor_a(), 75.0f) << "a third toy";
  EXPECT_FLOAT_EQ(a.comfort_factor_e(), 70.0f) << "a third dropping";
  EXPECT_FLOAT_EQ(mate.comfort_factor_e(), 70.0f) << "the same for a mate";
  zoo->unregister_item(*toy);
  zoo->unregister_item(*dung);
  a.comfort_stale = 0xFF;
  EXPECT_FLOAT_EQ(a.comfort_factor_a(), 50.0f);
  EXPECT_FLOAT_EQ(a.comfort_factor_e(), 80.0f);
  // The fixture's TearDown clears neither the items nor their types, so the test does it before
  // the next one starts.
  item_array.clear();
  item_res.release();
}

TEST_F(AnimalValues, HappinessFallsNoLowerThanComfortOverTheDenominator) {
  AnimalSettings& k = unit_constants.animal;
  k.happhung = 10.0f;
  k.happdeno = 4.0f;
  UnitAnimal& a = animal();
  // A value set by hand with no factor stale is used as it is, which keeps the cage out of this
  // test.
  a.comfort_cache = 80.0f;
  a.comfort_stale = 0;
  EXPECT_FLOAT_EQ(a.happiness(), 80.0f);
  a.hungry_level = 100.0f;
  // Full hunger would push the result below the floor, so the floor shows: 80 / 4 = 20.
  EXPECT_FLOAT_EQ(a.happiness(), 20.0f);
  k.happdeno = 0.0f;
  EXPECT_FLOAT_EQ(a.happiness(), 0.0f) << "a zero denominator sets no floor";
  k.happhung = 0.0f;
  k.happheal = 30.0f;
  a.health = UnitAnimal::HEALTH_SICK;
  // Hunger has no weight now, although the level is still 100. Being sick costs happheal: 80 - 30
  // = 50.
  EXPECT_FLOAT_EQ(a.happiness(), 50.0f);
}

TEST_F(AnimalValues, ARareSubspeciesMayRateAboveTheBound) {
  AnimalSettings& k = unit_constants.animal;
  // Both sets of weights are filled, so the result does not depend on which one the animals use.
  k.rep_adv[0] = k.rep_adv[1] = 1.0f;
  k.ratirepu = k.ratirari = 1.0f;
  k.ratiscal = 100.0f;
  k.ratiboun = 60.0f;
  // Equal rarity leaves the RARE column of the fixture's table, N for 1 and Y for 2, as the
  // difference between the two.
  sub(1).rarity = sub(2).rarity = 100;
  UnitAnimal& common = animal(1);
  UnitAnimal& rare = animal(2);
  for (UnitAnimal* a : {&common, &rare}) a->advertising_reputation = 100.0f;
  EXPECT_FLOAT_EQ(common.rating(), 60.0f);
  EXPECT_FLOAT_EQ(rare.rating(), 100.0f);
  k.ratiscal = 0.0f;
  EXPECT_FLOAT_EQ(rare.rating(), 0.0f) << "a zero scale rates 0";
}

TEST_F(AnimalValues, ReputationPartsStopAtTheTop) {
  AnimalSettings& k = unit_constants.animal;
  k.repuitsa = 10.0f;
  k.rep_sal[1] = 0.5f;
  UnitAnimal& a = animal();
  a.training_potential = 20.0f;  // the trainable set of weights
  // Three sales at repuitsa 10 give 30. With weight 0.5 and the other weights 0, reputation() is
  // 15.
  EXPECT_FLOAT_EQ(a.add_sales_reputation(3), 30.0f);
  EXPECT_FLOAT_EQ(a.reputation(), 15.0f);
  // 30 + 9 * 10 = 120, cut to 100. The next call starts at the top and stays there.
  EXPECT_FLOAT_EQ(a.add_sales_reputation(9), 100.0f);
  EXPECT_FLOAT_EQ(a.add_sales_reputation(9), 100.0f);
}

TEST_F(AnimalValues, AdvertisingIsPaidByTheGroupUntilFull) {
  AnimalSettings& k = unit_constants.animal;
  k.maxadver = 100.0f;
  k.advespec = 1.0f;
  UnitAnimal& a = animal();
  // 48 / maxadver 100 gives the step, and 48 / 24 hours gives the price. This test creates no
  // group.
  a.advertising_budget = 48.0f;  // a step of 0.48 an hour, 2 an hour
  EXPECT_FLOAT_EQ(a.update_advertising(), 0.0f) << "no cash to pay for it";
  k.maxadver = 0.0f;
  EXPECT_FLOAT_EQ(a.update_advertising(), 0.0f) << "a zero budget scale advertises nothing";
}

TEST_F(AnimalValues, SicknessWaitsForTheRightMomentAndNeverCuresItself) {
  AnimalSettings& k = unit_constants.animal;
  k.sickhung = 1.0f;
  k.sickhygi = 1.0f;  // a clean cage keeps the environment try at 0
  k.sickcons = 10.0f;
  sub(1).sick_resist_power = 1.0f;
  UnitAnimal& a = animal();
  a.health = UnitAnimal::HEALTH_VERY_SICK;
  a.hungry_level = 100.0f;  // p = 100: always worse
  a.animal_flags |= UnitAnimal::FLAG_SICKNESS_CHECK_DUE;
  // True means the animal is still alive. AFatalDiseaseKillsTheVerySick below gets false.
  EXPECT_TRUE(a.check_sickness());
  EXPECT_EQ(a.health, UnitAnimal::HEALTH_VERY_SICK) << "no fatal disease: stays very sick";
  EXPECT_EQ(a.animal_flags & UnitAnimal::FLAG_SICKNESS_CHECK_DUE, 0);
  a.health = UnitAnimal::HEALTH_EXCELLENT;
  EXPECT_TRUE(a.check_sickness());
  // One check worsens health by one step, from excellent to good, even at p = 100.
  EXPECT_EQ(a.health, UnitAnimal::HEALTH_GOOD);
  UnitAnimal& outside = animal(1, 15, 15);
  outside.hungry_level = 100.0f;
  EXPECT_TRUE(outside.check_sickness());
  EXPECT_EQ(outside.health, UnitAnimal::HEALTH_EXCELLENT) << "no check outside a cage";
  a.hungry_level = 0.0f;
  EXPECT_TRUE(a.check_sickness());
  // Staying at good also shows that a check which finds nothing does not heal.
  EXPECT_EQ(a.health, UnitAnimal::HEALTH_GOOD) << "p = 0 is below SICKCONS";
}

TEST_F(AnimalValues, TheHourlyRoleMarksTheSicknessCheck) {
  UnitAnimal& a = animal();
  // Sets the flag that check_sickness() clears.
  a.affect_nearby();
  EXPECT_NE(a.animal_flags & UnitAnimal::FLAG_SICKNESS_CHECK_DUE, 0);
}

TEST_F(AnimalValues, NamesComeFromTheRecordOrTheNumber) {
  UnitAnimal& a = animal();
  EXPECT_STREQ(a.display_name(), "");
  a.name_number = 3;
  EXPECT_STREQ(a.display_name(), "Lion 3");
  a.set_name("Elsa");
  // A given name wins over the number, which is still 3.
  EXPECT_STREQ(a.display_name(), "Elsa");
  EXPECT_EQ(a.training_status(), -1);
  a.training_potential = 10.0f;
  EXPECT_EQ(a.training_status(), 1);
  a.health = UnitAnimal::HEALTH_SICK;
  // Sickness is reported ahead of the potential, which is still 10.
  EXPECT_EQ(a.training_status(), -2);
}

}  // namespace

namespace {

TEST_F(AnimalValues, ANewAnimalTakesItsLifeRecordAndItsToysGoOnSale) {
  ASSERT_EQ(group_array.create_group(0.0f), 1);
  group_array.get(1)->auto_toys = 1;
  // Must be set before init(), which reads the clock through the unit hooks into last_update_time.
  clock.minutes = 300.0f;
  AnimalRecord record;
  record.subspecies = 2;
  record.sex = 'F';
  record.adult = 1;
  // Built by hand because the fixture's animal() overwrites type, sex, age, health and stamina
  // after init(), which would hide what the record gave.
  auto made = std::make_unique<UnitAnimal>();
  UnitAnimal& a = *made;
  // The fixture's TearDown now removes and releases it. Moving the pointer leaves the object in
  // place, so `a` stays valid.
  animals.push_back(std::move(made));
  a.id = unit_array.add(&a);
  a.init(zoo->id, 4, 4, record);
  EXPECT_EQ(a.subspecies(), 2);
  EXPECT_EQ(a.sex(), 'F');
  EXPECT_EQ(a.is_adult, 1);
  EXPECT_EQ(a.health, UnitAnimal::HEALTH_EXCELLENT);
  EXPECT_EQ(a.stamina, 100.0f);
  EXPECT_EQ(a.comfort_stale, 0xFF);
  EXPECT_EQ(a.last_update_time, 300.0f);
  EXPECT_EQ(a.offered_at_stalls, 1);
  EXPECT_TRUE(zoo_item_hooks.sells_stuffed_toy(a.id)) << "the stalls list its toys";
  // The hook and the field are one state: switching the sale off through the hook clears
  // offered_at_stalls.
  zoo_item_hooks.set_sells_stuffed_toy(a.id, false);
  EXPECT_EQ(a.offered_at_stalls, 0);
  group_array.release();
}

}  // namespace

namespace {

// Adds two diseases for mammals to the fixture: 1 is contagious but not fatal, 2 is fatal but not
// contagious.
class AnimalIllness : public AnimalTest {
 protected:
  void SetUp() override {
    AnimalTest::SetUp();
    TableImage table(
        "CODE:C:8,NAME:C:64,CAT:C:8,WEIGHT:N:3,FATAL:C:1,CONTAG:C:1,RS:N:11.2,RMIN:N:11.2,RMAX:N:11.2,"
        "TYPES:C:40,SUBS:C:240,TEXT:C:128\n"
        "COLD,Cold,ILLNESS,1,N,Y,0,0,0,MAMMAL,,\nPLAGUE,Plague,ILLNESS,1,Y,N,0,0,0,MAMMAL,,\n");
    disease_res.load(table.table);
  }
  void TearDown() override {
    disease_res.release();
    AnimalTest::TearDown();
  }
};

TEST_F(AnimalIllness, ContagionReachesMatesWithinTheDistance) {
  AnimalSettings& k = unit_constants.animal;
  k.cdissifa = 100.0f;
  UnitAnimal& sick = animal();
  sick.health = UnitAnimal::HEALTH_SICK;
  sick.disease = 1;
  UnitAnimal& mate = animal();  // the same cell: a gap of 0
  sick.affect_nearby();
  // cdisdist is still 0 from SetUp, so even a mate on the same cell is out of reach.
  EXPECT_EQ(mate.health, UnitAnimal::HEALTH_EXCELLENT) << "a reach of 0 spreads nothing";
  k.cdisdist = 10.0f;
  sick.affect_nearby();
  // Contagion skips the steps between: the mate goes from excellent straight to sick and takes
  // over the carrier's disease number.
  EXPECT_EQ(mate.health, UnitAnimal::HEALTH_SICK);
  EXPECT_EQ(mate.disease, 1);
  // Made after the spread above, so it is still healthy. The infected mate cannot reach it, as
  // only `sick` acts below.
  UnitAnimal& other = animal();
  sick.disease = 2;  // not contagious
  sick.affect_nearby();
  EXPECT_EQ(other.health, UnitAnimal::HEALTH_EXCELLENT);
}

TEST_F(AnimalIllness, AFatalDiseaseKillsTheVerySick) {
  AnimalSettings& k = unit_constants.animal;
  k.sickhung = 1.0f;
  k.sickcons = 10.0f;
  sub(1).sick_resist_power = 1.0f;
  UnitAnimal& a = animal();
  a.health = UnitAnimal::HEALTH_VERY_SICK;
  a.disease = 2;
  a.hungry_level = 100.0f;
  // Hunger 100 at weight 1 is far above sickcons 10, so the animal worsens. Already very sick with
  // a fatal disease, it has only death left, and false reports that.
  EXPECT_FALSE(a.check_sickness());
  EXPECT_EQ(a.health, UnitAnimal::HEALTH_DEATH);
}

}  // namespace
