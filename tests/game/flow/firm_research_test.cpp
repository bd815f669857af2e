// What a firm answers about research: subjects needing none, locked ones,
// and the managers' progress.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/app/game_hooks.h"
#include "game/data/species_res.h"
#include "game/flow/game.h"
#include "game/flow/player_data.h"
#include "game/flow/player_profile.h"
#include "game/flow/research.h"
#include "game/flow/scenario_res.h"
#include "game/people/staff_kinds.h"
#include "game/screens/main_menu.h"
#include "game/view/zoo_view.h"
#include "tests/game/flow/economy_fixture.h"
#include "tests/support/game_hooks_scope.h"

namespace {

// Checks the number a firm gives as research progress and the counts built on it. The fixture
// loads three subspecies, which the names below number in row order, and puts in one curator whose
// project list the tests write by hand. The tests then ask the firm: -2 means locked or unknown,
// -1 not started, 101 no research needed, and other values are a project's own progress. Species
// tables, player data, the scenario number and the shown zoo are globals, so what a test changes
// there has to be put back before the next one runs.
enum : std::int16_t { LION = 1, RARE_LION = 2, ZEBRA = 3 };

class Research : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    TableImage types("CODE:C:8,NAME:C:32\nCAT,Cats\n");
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nCAT,LION,Lion\n");
    species_res.load_species(species.table);
    TableImage subspecies(
        "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
        "LION,AFRLION,,,,,\nLION,WHITLION,,,,,\nLION,ZEBRA,,,,,\n");
    species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
    // Bit 1 of the flags marks a subspecies as rare, which makes it depend on the player's
    // unlocked list.
    species_res.subspecies(RARE_LION).flags |= 1;
    // A research speed is what makes a subspecies need research. LION is left out on purpose, so
    // it answers 101 from the start.
    for (const std::int16_t s : {RARE_LION, ZEBRA}) species_res.subspecies(s).research_speed = 1.0f;
    curator = add_unit<UnitCurator>(2, 2, ZOO_LIST_STAFF);  // its projects are the test's
    // Scenario number 0 stands for a free game, where no scenario's lists have a say.
    game.scenario_number = 0;
    player_data = PlayerData{};
  }
  void TearDown() override {
    species_res.release();
    player_data = PlayerData{};
    EconomyFixture::TearDown();
  }
  UnitCurator* curator = nullptr;
};

TEST_F(Research, InAFreeGameARareSpeciesIsUnlockedOrNotWhateverManagersDo) {
  // The project is finished and in use, yet the answer stays -2: in a free game a rare species
  // goes by the player's unlocked list alone.
  curator->projects = {{RESEARCH_SUBSPECIES, RARE_LION, 100.0f, 1}};
  EXPECT_EQ(firm->research_progress(RESEARCH_SUBSPECIES, RARE_LION), -2.0f);
  player_data.unlock_species(RARE_LION);
  // With the projects gone, the 101 can come only from the unlocking.
  curator->projects.clear();
  EXPECT_EQ(firm->research_progress(RESEARCH_SUBSPECIES, RARE_LION), 101.0f);
}

TEST_F(Research, ManagersProjectsGiveTheProgress) {
  EXPECT_EQ(firm->research_progress(RESEARCH_SUBSPECIES, LION), 101.0f) << "needs no research";
  EXPECT_EQ(firm->research_progress(RESEARCH_SUBSPECIES, ZEBRA), -1.0f) << "nobody started it";
  // The best project in use counts. Of 30, 55 and 90 the last is not in use, so the answer is 55,
  // neither the first value nor a sum of 85.
  curator->projects = {{RESEARCH_SUBSPECIES, ZEBRA, 30.0f, 1},
                      {RESEARCH_SUBSPECIES, ZEBRA, 55.0f, 1},
                      {RESEARCH_SUBSPECIES, ZEBRA, 90.0f, 0}};  // not in use
  EXPECT_EQ(firm->research_progress(RESEARCH_SUBSPECIES, ZEBRA), 55.0f);
  // Now the first entry beats the second, 100 against 55, so the place in the list does not
  // matter.
  curator->projects[0].progress = 100.0f;
  EXPECT_EQ(firm->research_progress(RESEARCH_SUBSPECIES, ZEBRA), 100.0f);
  // Needs the zebra's 100 set just above. The zebra is the one counted here; passing true adds the
  // lion, and the locked rare lion is in neither count.
  EXPECT_EQ(firm->species_research_count(false), 1);
  EXPECT_EQ(firm->species_research_count(true), 2) << "the lion needs none";
  EXPECT_EQ(firm->goods_research_count(true, GOODS_FOOD), 1) << "candy needs none, nuts nobody researched";
  // No subspecies has number 99, and the answer is the same -2 as for a locked one.
  EXPECT_EQ(firm->research_progress(RESEARCH_SUBSPECIES, 99), -2.0f);
}

TEST_F(Research, OnTheMainMenuEverythingIsAvailable) {
  main_menu.show();
  // Nothing unlocked this species, so without the menu showing the answer would be -2.
  EXPECT_EQ(firm->research_progress(RESEARCH_SUBSPECIES, RARE_LION), 101.0f);
  main_menu.hide();
}

TEST_F(Research, AFenceAnswersForItsPostTypeAndOneWithoutUnderscoreForItself) {
  // Items are numbered by row: FNC_A is 1, FNC_P is 2 and WALL is 3. The scenario lists and the
  // project below use these numbers.
  fill_item_rows({{"FNC_A", ITEM_CLASS_FENCE, ITEM_KIND_FENCE, 0, 0, 1, 1, 10.0f},
                  {"FNC_P", ITEM_CLASS_FENCE, ITEM_KIND_FENCE_POST, 0, 0, 1, 1, 10.0f},
                  {"WALL", ITEM_CLASS_FENCE, ITEM_KIND_FENCE, 0, 0, 1, 1, 10.0f}});
  // The scenario marks the post for research and the other two available.
  std::string error;
  scenario_res.release();
  ASSERT_TRUE(scenario_res.add_script("SCENARIO1", "NAME Posts\n", error));
  scenario_res.finish_scripts();
  scenario_res.scenario(1).items_research = {2};
  scenario_res.scenario(1).items_available = {1, 3};
  game.scenario_number = 1;
  curator->projects = {{RESEARCH_ITEM, 2, 60.0f, 1}};
  // Item 1 is itself listed as available and would answer 101. The 60 shows that the firm looked
  // up the post, item 2, instead.
  EXPECT_EQ(firm->research_progress(RESEARCH_ITEM, 1), 60.0f) << "FNC_A is researched as FNC_P";
  EXPECT_EQ(firm->research_progress(RESEARCH_ITEM, 3), 101.0f) << "WALL answers for itself";
  // The number goes back to 0 before the scenarios are released, so it does not name one that is
  // gone.
  game.scenario_number = 0;
  scenario_res.release();
}

// The developer chords through the game's hooks: every unfinished project of
// the shown zoo's managers is done, and the company is found and paid.
TEST_F(Research, TheDeveloperChordsFinishResearchAndPayTheCompany) {
  const GameHooksScope hooks;
  zoo_view.zoo_id = zoo->id;
  // One project is unfinished and not in use, the other already done, so the chord must change the
  // first and leave the second as it is.
  curator->projects = {{RESEARCH_SUBSPECIES, ZEBRA, 30.0f, 0}, {RESEARCH_SUBSPECIES, RARE_LION, 100.0f, 1}};
  game_hooks().complete_research();
  for (const ResearchProject& p : curator->projects) {
    EXPECT_FLOAT_EQ(p.progress, 100.0f);
    // Progress alone would not be enough, because the firm passes over projects that are not in
    // use.
    EXPECT_EQ(p.active, 1);
  }
  EXPECT_EQ(firm->research_progress(RESEARCH_SUBSPECIES, ZEBRA), 100.0f);

  EXPECT_TRUE(game_hooks().has_group(group->id()));
  EXPECT_FALSE(game_hooks().has_group(group->id() + 1));
  const double cash = group->balance(0);
  game_hooks().add_to_balance(group->id(), 0, 1000.0);
  EXPECT_DOUBLE_EQ(group->balance(0), cash + 1000.0);
  EXPECT_FALSE(game_hooks().tutorial_running());
  zoo_view.zoo_id = 0;

  // Won and lost at once: the profile keeps each scenario's result.
  const std::vector<ScenarioResult> saved = player_profile.results;
  const std::int16_t saved_finished = player_profile.finished_count;
  game_hooks().add_scenario(77);
  game_hooks().record_scenario_result(78);  // no such record: won without its goals
  ASSERT_NE(player_profile.find_scenario(77), 0);
  ASSERT_NE(player_profile.find_scenario(78), 0);
  // find_scenario gives a place counted from 1, with 0 for no record. Hence the checks above and
  // the minus 1 here.
  EXPECT_EQ(player_profile.results[static_cast<std::size_t>(player_profile.find_scenario(77) - 1)].result,
            RESULT_TIME_RAN_OUT);
  EXPECT_EQ(player_profile.results[static_cast<std::size_t>(player_profile.find_scenario(78) - 1)].result,
            RESULT_WITHOUT_ALL_GOALS);
  player_profile.results = saved;
  player_profile.finished_count = saved_finished;
}

// After a scenario the company's list of bred species keeps only the rare
// ones the player had not unlocked: those are unlocked now.
TEST_F(Research, OnlyRareLockedSpeciesStayAsNewlyUnlocked) {
  species_res.subspecies(ZEBRA).flags |= 1;  // rare, and the player's already
  player_data.unlock_species(ZEBRA);
  ASSERT_EQ(group->id(), 1) << "the player's company";
  // One of each case: the lion is not rare, the rare lion is rare and locked, the zebra is rare
  // but already unlocked. Only the second may stay in the list.
  for (const std::int16_t s : {LION, RARE_LION, ZEBRA}) group->add_rare_born(s);
  player_profile.unlock_species();
  ASSERT_EQ(group->rare_born_count(), 1);
  EXPECT_EQ(group->rare_born(1), RARE_LION);
  EXPECT_TRUE(player_data.is_species_unlocked(RARE_LION));
}

// The staff chord gives every staff member of the shown zoo but the player's
// character full skills in the fields hiring fills; the visitor chord adds
// to the zoo's visitor bonus within 0 to 100.
TEST_F(Research, TheDeveloperChordsMaxTheStaffsSkillsAndRaiseTheVisitorBonus) {
  const GameHooksScope hooks;
  UnitZooKeeper* keeper = add_unit<UnitZooKeeper>(3, 3, ZOO_LIST_STAFF);
  UnitGroundsKeeper* sweeper = add_unit<UnitGroundsKeeper>(4, 4, ZOO_LIST_STAFF);
  UnitPlayerCharacter* self = add_unit<UnitPlayerCharacter>(5, 5, ZOO_LIST_STAFF);
  // Called before a zoo is shown, to prove that the chord works on the shown zoo and not on
  // whichever zoo exists.
  game_hooks().max_staff_skills();
  EXPECT_FLOAT_EQ(keeper->subdue, 0.0f) << "no zoo shown: nothing";
  zoo_view.zoo_id = zoo->id;
  game_hooks().max_staff_skills();
  for (const float skill : {curator->diligence, curator->management, curator->knowledge, keeper->diligence,
                            keeper->subdue, keeper->care, keeper->feeding, keeper->curing, sweeper->cleaning})
    EXPECT_FLOAT_EQ(skill, 100.0f);
  EXPECT_FLOAT_EQ(self->subdue, 0.0f) << "the player's character keeps its skills";
  EXPECT_FLOAT_EQ(self->diligence, 0.0f);

  const struct {
    std::int8_t before;
    int step;
    std::int8_t after;
  } bonuses[] = {{0, 10, 10}, {95, 10, 100}, {5, -10, 0}};
  for (const auto& b : bonuses) {
    zoo->target_adjustment = b.before;
    game_hooks().raise_visitor_bonus(b.step);
    // The bonus is an 8-bit integer, which a stream would print as a character, so it is widened
    // for the failure text.
    EXPECT_EQ(zoo->target_adjustment, b.after) << int{b.before} << " + " << b.step;
  }
  zoo_view.zoo_id = 0;
  zoo->target_adjustment = 0;
}

}  // namespace
