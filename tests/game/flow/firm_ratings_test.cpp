// The firm's ratings on a small zoo: what counts for each component, the
// dirty bits that keep them, the group's means, and the settings they read.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/data/species_res.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/flow/game.h"
#include "game/flow/group.h"
#include "game/flow/player_data.h"
#include "tests/support/table_image.h"
#include "tests/support/one_species.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// These are item type numbers and follow the order of the list given to make_zoo in SetUp,
// starting at 1. A type added or moved in one place has to be changed in the other.
enum : std::int16_t { THEATER = 1, BENCH, STATUE, ROCK, RUBBISH, DROPPINGS };

// Builds a zoo and a set of constants that let each rating be worked out by hand, such as variety
// as 70 x shown / available plus one point per animal up to 30.
class FirmRatings : public ZooEditFixture {
 protected:
  void SetUp() override {
    // Constants and scenario number are global, so they are saved before anything is changed and
    // put back in TearDown.
    saved = firm_constants;
    // A free game, whatever game an earlier test played last.
    saved_scenario = game.scenario_number;
    game.scenario_number = 0;
    FirmConstants& c = firm_constants;
    // Starting from defaults keeps settings not named below independent of earlier tests.
    c = FirmConstants{};
    c.variety_kinds = 70.0f, c.variety_number_cap = 30.0f, c.variety_number_factor = 1.0f;
    c.facility_kinds = 70.0f, c.facility_number_cap = 30.0f, c.facility_number_factor = 1.0f;
    c.decor_mean_weight = 0.5f, c.decor_density_weight = 0.5f, c.decor_area_factor = 0.01f;
    c.max_hygiene = 100.0f, c.rubbish_weight = 1.0f, c.dirty_path_weight = 1.0f, c.droppings_weight = 1.0f;
    c.hygiene_area = 576.0f;  // one unit of dirt per item on the 24 x 24 zoo
    c.standard_fee = 10.0f, c.max_fee = 40.0f;
    c.hygiene_weight = 1.0f, c.rating_divisor_factor = 1.0f;  // the zoo rating is the hygiene
    // Kind flags: 1 solid, 2 rated.
    make_zoo(24, {{"THEATER", 7, 90, 1, 0, 2, 2, 100.0f},
                  {"BENCH", 9, 70, 3, 0, 1, 1, 50.0f},
                  {"STATUE", 9, 71, 3, 0, 1, 1, 50.0f},
                  {"ROCK", 9, 72, 1, 0, 1, 1, 5.0f},
                  {"RUBBISH", 20, 63, 1, 0, 1, 1, 0.0f},
                  {"DROPPING", 20, 62, 1, 0, 1, 1, 0.0f}});
    item_res[STATUE].decoration = 10;
    load_one_species("LION");
    firm = zoo->firm();
    ASSERT_NE(firm, nullptr);
    // The ratings are set up last, when the constants, the items and the species they read are in
    // place.
    firm->init_ratings();
  }
  void TearDown() override {
    species_res.release();
    firm_constants = saved;
    game.scenario_number = saved_scenario;
    ZooEditFixture::TearDown();
  }
  // The animal is of species 1, the lion loaded in SetUp, so that it counts as a species shown.
  UnitAnimal* animal(int x, int y) {
    UnitAnimal* a = add_unit<UnitAnimal>(x, y, ZOO_LIST_ANIMALS);
    a->type = 1;
    return a;
  }

  FirmConstants saved;
  std::int16_t saved_scenario = 0;
  Firm* firm = nullptr;
};

TEST_F(FirmRatings, AZooWithoutAnimalsHasNoHappinessReputationOrVariety) {
  EXPECT_EQ(firm->animal_happiness(), 0.0f);
  // The bit stays set so that the next question computes again: the first animal to arrive then
  // counts without anyone marking the rating. Reputation and variety do clear their bits in an
  // empty zoo and need a mark later.
  EXPECT_NE(firm->dirty_marks() & Firm::DIRTY_HAPPINESS, 0) << "an empty zoo leaves the bit set";
  EXPECT_EQ(firm->animal_reputation(), 0.0f);
  EXPECT_EQ(firm->variety_rating(), 0.0f);
  EXPECT_EQ(firm->dirty_marks() & (Firm::DIRTY_REPUTATION | Firm::DIRTY_VARIETY), 0);
}

TEST_F(FirmRatings, PerformersCountForVarietyButNotForHappinessOrReputation) {
  Item* theater = add(THEATER, 10, 10);
  ASSERT_NE(theater, nullptr);
  for (int i = 0; i < 2; ++i) {
    UnitAnimal* a = animal(2 + i, 2);
    a->seen_reputation = 80.0f;
    // Being inside the theater is what makes the animal a performer, and only variety still counts
    // it.
    a->inside_item = theater->item_id;
  }
  EXPECT_EQ(firm->animal_happiness(), 0.0f);
  EXPECT_EQ(firm->animal_reputation(), 0.0f);
  // One species shown of one available, and two animals.
  EXPECT_FLOAT_EQ(firm->variety_rating(), 70.0f + 2.0f);
}

// The first question computes 70 + 1 = 71 and clears the mark. The second animal stays unseen
// until the mark is set again, and then the new value of 72 is also written to the series.
TEST_F(FirmRatings, CachedRatingsWaitForTheirMark) {
  animal(2, 2);
  EXPECT_FLOAT_EQ(firm->variety_rating(), 71.0f);
  animal(3, 2);
  EXPECT_FLOAT_EQ(firm->variety_rating(), 71.0f) << "not marked yet";
  firm->mark_variety_dirty();
  EXPECT_FLOAT_EQ(firm->variety_rating(), 72.0f);
  EXPECT_FLOAT_EQ(firm->series_value(FIRM_SERIES_VARIETY, 0), 72.0f);
}

TEST_F(FirmRatings, ALockedRareSpeciesIsNotAvailableInAFreeGame) {
  // The single lion from SetUp is replaced by one common and one rare kind of the same species
  // type.
  species_res.release();
  TableImage types("CODE:C:8,NAME:C:32\nCAT,Cats\n");
  species_res.load_types(types.table);
  TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nCAT,LION,Lion\n");
  species_res.load_species(species.table);
  TableImage subspecies("SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
                        "LION,AFRLION,,,N,,\nLION,WHTLION,,,Y,,\n");
  species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
  // The rest of the test depends on number 2 being rare, so it stops here if the table was read
  // differently.
  ASSERT_TRUE(PlayerData::is_rare_species(2));
  animal(2, 2);
  EXPECT_FLOAT_EQ(firm->variety_rating(), 70.0f + 1.0f) << "one shown of one available";
  // Unlocking alone does not refresh the kept rating, hence the mark. With two available the share
  // falls to 70 x 1 / 2 = 35, plus 1 for the animal.
  player_data.unlock_species(2);
  firm->mark_variety_dirty();
  EXPECT_FLOAT_EQ(firm->variety_rating(), 35.0f + 1.0f) << "one shown of two available";
  // The unlocked species is global player data and would change what later tests find available.
  player_data.release();
}

TEST_F(FirmRatings, WithNoSpeciesAvailableTheQuotientIsOne) {
  // With nothing available the quotient would divide by zero. It counts as 1, so the kinds part
  // gives its full 70.
  species_res.release();
  animal(2, 2);
  EXPECT_FLOAT_EQ(firm->variety_rating(), 70.0f + 1.0f);
}

TEST_F(FirmRatings, DecorCountsRatedItemsOutsideEveryEnclosure) {
  // A statue inside an enclosure and an unrated rock outside: nothing to rate.
  Item* fenced = add(STATUE, 5, 5);
  ASSERT_NE(fenced, nullptr);
  // A non-zero area id on its cell puts the statue inside an enclosure.
  zoo->cell(5, 5)->set_area_id(1);
  ASSERT_NE(add(ROCK, 8, 8), nullptr);
  EXPECT_EQ(firm->decor_rating(), 0.0f);
  EXPECT_NE(firm->dirty_marks() & Firm::DIRTY_DECOR, 0) << "the bit stays set";

  ASSERT_NE(add(STATUE, 12, 12), nullptr);
  ASSERT_NE(add(BENCH, 14, 12), nullptr);  // rated, decor 0
  std::int32_t sum = 0;
  // The second statue and the bench count, the fenced statue and the rock do not. The bench adds 0
  // to the sum but still lowers the mean, from 10 to 5.
  EXPECT_EQ(firm->count_rating_items(sum), 2);
  EXPECT_EQ(sum, 10);
  // 10 / 2 x 0.5 + min(100, 10 / (576 x 0.01)) x 0.5
  EXPECT_FLOAT_EQ(firm->decor_rating(), 2.5f + 10.0f / 5.76f * 0.5f);
  EXPECT_EQ(firm->dirty_marks() & Firm::DIRTY_DECOR, 0);
  // Facility variety: both rated kinds of two available, three rated items.
  EXPECT_EQ(firm->count_facility_kinds(), 2);
  // Here the fenced statue does count, unlike in the decor rating: 70 x 2 / 2 for the kinds plus 3
  // for the items.
  EXPECT_FLOAT_EQ(firm->facility_variety_rating(), 70.0f + 3.0f);
}

TEST_F(FirmRatings, TheFeeRatesFromTheStandardFeeToTheMaximum) {
  // The rating runs in a straight line between the two fees and is held at both ends: a fee of 25
  // gives (25 - 10) / (40 - 10) x 100 = 50.
  const struct {
    float fee, rating;
  } cases[] = {{10.0f, 0.0f}, {5.0f, 0.0f}, {25.0f, 50.0f}, {40.0f, 100.0f}, {90.0f, 100.0f}};
  for (const auto& c : cases) {
    firm->set_admission_fee(c.fee);
    // The fee rating is kept like the others, so without this mark each case would read the result
    // of the one before.
    firm->mark_fee_rating_dirty();
    EXPECT_FLOAT_EQ(firm->fee_rating(), c.rating) << c.fee;
  }
  // A new fee counts only once the report marks it, and the zoo rating
  // never weighs it.
  const float rating = firm->zoo_rating();
  firm->set_admission_fee(10.0f);
  EXPECT_FLOAT_EQ(firm->fee_rating(), 100.0f);
  EXPECT_FLOAT_EQ(firm->zoo_rating(), rating);
}

TEST_F(FirmRatings, HygieneWeighsRubbishDroppingsAndDirtyRoads) {
  ASSERT_NE(add(RUBBISH, 3, 3), nullptr);
  ASSERT_NE(add(DROPPINGS, 5, 3), nullptr);
  zoo->road_piece_array.add_piece(zoo->id, 8, 8, 1);
  zoo->road_piece_array.get(1)->set_dirty(true);
  EXPECT_EQ(firm->rubbish_count(), 1);
  EXPECT_EQ(firm->droppings_count(), 1);
  EXPECT_EQ(firm->dirty_path_count(), 1);
  // The area constant equals the 24 x 24 cells, so each piece of dirt takes off its plain weight:
  // 1 for rubbish, 1 for the road and 5 for the droppings make 7.
  firm_constants.droppings_weight = 5.0f;
  firm->mark_hygiene_dirty();
  EXPECT_FLOAT_EQ(firm->hygiene_level(), 100.0f - 7.0f);
}

// The rubbish and droppings counts are kept between questions: litter
// dropped or swept up, and a second zoo asked in between, must show at once,
// or the visitors' rules and the hygiene would read a stale zoo.
TEST_F(FirmRatings, TheKeptDirtCountsFollowEveryItemFiledOrTakenAway) {
  // Asking while there is none puts a 0 into the kept count, which the litter added next has to
  // replace.
  EXPECT_EQ(firm->rubbish_count(), 0);
  Item* litter = add(RUBBISH, 3, 3);
  ASSERT_NE(litter, nullptr);
  EXPECT_EQ(firm->rubbish_count(), 1) << "dropped";
  ASSERT_NE(add(RUBBISH, 5, 5), nullptr);
  ASSERT_NE(add(DROPPINGS, 7, 3), nullptr);
  EXPECT_EQ(firm->rubbish_count(), 2);
  EXPECT_EQ(firm->droppings_count(), 1);
  zoo->remove_item(*litter, false, false, false);
  EXPECT_EQ(firm->rubbish_count(), 1) << "swept up";

  // Going from one firm to the other and back shows that a count kept for one zoo is not handed
  // out for the other.
  Zoo* second = zoo_array.add_zoo(nullptr, group->id(), 24, 24, false);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->firm()->rubbish_count(), 0) << "another zoo";
  EXPECT_EQ(firm->rubbish_count(), 1) << "and back";
  ASSERT_NE(second->add_item(RUBBISH, 0, 3, 3, false, false), nullptr);
  EXPECT_EQ(second->firm()->rubbish_count(), 1);
}

TEST_F(FirmRatings, TheGroupKeepsTheMeanOfItsFirms) {
  // Only the second zoo has rubbish, so the ratings are 60 and 60 - 20 = 40, with a mean of 50.
  // The zoo rating equals the hygiene because SetUp gives weight to nothing else.
  firm_constants.max_hygiene = 60.0f;
  firm_constants.rubbish_weight = 20.0f;
  Zoo* second = zoo_array.add_zoo(nullptr, group->id(), 24, 24, false);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second->add_item(RUBBISH, 0, 3, 3, false, false), nullptr);
  Firm* other = second->firm();
  other->init_ratings();
  EXPECT_FLOAT_EQ(firm->zoo_rating(), 60.0f);
  EXPECT_FLOAT_EQ(other->zoo_rating(), 40.0f);
  EXPECT_FLOAT_EQ(group->series_value(FIRM_SERIES_ZOO_RATING, 0), 50.0f);
  EXPECT_FLOAT_EQ(group->series_value(FIRM_SERIES_HYGIENE, 0), 50.0f);
  // The opinion level's raise is stored and averaged the same way.
  firm->add_opinion_level(80.0f);
  // Two raises of 80 stop at 100. The other firm's level is 0, so the group's mean is 50.
  firm->add_opinion_level(80.0f);
  EXPECT_FLOAT_EQ(firm->opinion_level(), 100.0f);
  EXPECT_FLOAT_EQ(group->series_value(FIRM_SERIES_OPINION, 0), 50.0f);
  // Its hourly fall stops at 0 and leaves the series at the last raise.
  firm_constants.opinion_decay = 60.0f;
  // The fall goes 100 - 60 = 40, then 40 - 60 is held at 0. Only a raise writes the series, so it
  // still shows 100.
  firm->decay_opinion_level();
  EXPECT_FLOAT_EQ(firm->opinion_level(), 40.0f);
  firm->decay_opinion_level();
  EXPECT_FLOAT_EQ(firm->opinion_level(), 0.0f);
  EXPECT_FLOAT_EQ(firm->series_value(FIRM_SERIES_OPINION, 0), 100.0f);
}

// Every key the loader reads, with values that load.
std::map<std::string, std::map<std::string, std::string>> good_settings() {
  std::map<std::string, std::map<std::string, std::string>> s;
  for (const char* key : {"ANIMAL", "ANIMALR", "VARIETY", "FVARIETY", "FDECOR", "HYGIENE", "SATIS", "RatinTWF",
                          "VTYPECON", "VNUMCON", "VNUMMOD", "FTYPECON", "FNUMCON", "FNUMMOD", "FDECCON1",
                          "FDECCON2", "ZSIZEMOD", "MAXHYG", "RUBMOD", "DPATHMOD", "POOMOD", "HyLvStSZ", "VICRIDEC",
                          "EXP", "COMPLAIN", "MaxMADFr", "MaxMVCis", "FEESTEP", "ADFEECON", "ORDENOM", "ADFEEMOD"})
    s["FIRMRATI"][key] = "1.0";
  s["FIRMRATI"]["STDFEE"] = "10.0";
  s["FIRMRATI"]["MAXFEE"] = "40.0";
  for (const char* key : {"VisAwarA", "VisAwarB", "VSCsHaHa", "VSTendC_", "AdvIncFt", "AdvDecCt"})
    s["FIRM"][key] = "0.5";
  s["FIRM"]["MAXMESS"] = "50";
  s["FIRM"]["RSTAFINT"] = "30";
  s["GAMEPLAY"] = {{"FVS_Para", "1.0"}, {"MCOUNTER", "30"}, {"SCOUNTER", "10"}};
  s["ANIMALPR"] = {{"MAXNUM", "200"}};
  return s;
}

TEST(FirmConstantsLoad, ValuesTheRatingsDivideByMustNotBeZero) {
  // Each case changes one value in a good table. A maximum fee equal to the standard fee is
  // refused because the fee rating divides by their difference. FVS_Para loads at 0.5 and at the
  // 1.0 of the good table, but not at 0 or 1.5.
  const struct {
    const char *section, *key, *value;
    bool loads;
  } cases[] = {{"FIRMRATI", "STDFEE", "10.0", true},   {"FIRMRATI", "MAXFEE", "10.0", false},
               {"FIRMRATI", "HyLvStSZ", "0", false},   {"FIRMRATI", "ZSIZEMOD", "0", false},
               {"FIRMRATI", "RatinTWF", "0", false},   {"FIRM", "MAXMESS", "0", false},
               {"FIRM", "MAXMESS", "1", true},         {"GAMEPLAY", "FVS_Para", "0.5", true},
               {"GAMEPLAY", "FVS_Para", "0", false},   {"GAMEPLAY", "FVS_Para", "1.5", false}};
  for (const auto& c : cases) {
    // A fresh copy for each case keeps one bad value from leaking into the next.
    auto settings = good_settings();
    settings[c.section][c.key] = c.value;
    // Writes the settings in the form the parser reads: a section in braces, then a key in
    // brackets followed directly by its value, with CRLF line ends.
    std::string text;
    for (const auto& [section, keys] : settings) {
      text += "{" + section + "}\r\n";
      for (const auto& [key, value] : keys) text += "[" + key + "]" + value + "\r\n";
    }
    GamePlayRes res;
    ASSERT_TRUE(res.parse(text.data(), text.size())) << res.error();
    FirmConstants out;
    // No case sets this value, so finding it afterwards proves that a refused table did not write
    // its limit before the error was met.
    out.max_messages = -7;
    const char* error = "";
    EXPECT_EQ(read_firm_constants(res, out, &error), c.loads) << c.key << " " << c.value;
    if (c.loads) {
      EXPECT_STREQ(error, "") << "no error when the table loads";
      // The key is compared as a std::string because comparing two const char pointers would
      // compare addresses, not text.
      EXPECT_EQ(out.max_messages, c.key == std::string("MAXMESS") ? 1 : 50);
      // Seven rating weights of 1.0 add up to 7, and the factor of 1.0 leaves that unchanged.
      EXPECT_FLOAT_EQ(out.rating_divisor(), 7.0f);
      EXPECT_FLOAT_EQ(out.awareness_factor, 0.5f);
    } else {
      EXPECT_EQ(out.max_messages, -7) << "a refused table changes nothing";
      // The message has to name the key at fault, so that whoever edits the settings can find the
      // entry.
      EXPECT_NE(std::string(error).find(c.key == std::string("RatinTWF") ? "RatinTWF" : c.key), std::string::npos)
          << error;
    }
  }
}

}  // namespace
