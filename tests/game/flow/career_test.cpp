// The career on the data kit's tree: its scenarios load, each career
// scenario is won by a scripted plan played through the game's own
// operations, the player profile records and unlocks, SAVE\CURRENT.PRF keeps
// the profile of a scenario's start, and the scenario variables count what
// the player's zoos hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/game_hooks.h"
#include "engine/core/dates.h"
#include "engine/core/file.h"
#include "engine/core/res_archive.h"
#include "game/animals/unit_animal.h"
#include "game/data/math_expression_scenario.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_record.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/player_data.h"
#include "game/flow/player_profile.h"
#include "game/flow/profile_bytes.h"
#include "game/flow/scenario_res.h"
#include "game/objects/item.h"
#include "game/objects/item_fence_door.h"
#include "game/objects/item_res.h"
#include "game/screens/kit/unlocked_map_number.h"
#include "game/zoo/cage_file_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_cell.h"
#include "game/zoo/zoo_file_array.h"
#include "tests/support/scenario_suite.h"

namespace {

// One start-up of the kit's tree for the suite.
class Career : public ScenarioSuiteTest {
 protected:
  // The scenario goes through the game's own start_game. With reload 0 the profile as it stands is
  // written to SAVE\CURRENT.PRF, and with 1 it is read back from there. After a loss it is read
  // back whatever the flag says, which AfterALossAnyScenarioStartRestoresTheProfile checks.
  static void start(std::int16_t scenario, std::uint8_t reload = 0) {
    game.start_game({GAME_KIND_SCENARIO, scenario, reload, 0, nullptr});
  }
  // Entry 1 of each array is dereferenced without a null check, so a test calls start() before it
  // uses zoo() or company().
  static Zoo& zoo() { return *zoo_array.get(1); }
  static Group& company() { return *group_array.get(1); }
  static std::int16_t subspecies(const char* code) { return species_res.find_subspecies(code); }

  // A square of wooden fence with its door on the south side, paid for as
  // the fence tool books it.
  static void build_exhibit(int x, int y, int side) {
    const auto post = static_cast<std::int16_t>(item_res.find("FNC_P"));
    const auto door = static_cast<std::int16_t>(item_res.find("FNC_D"));
    // Both calls get the same opposite corners and differ only in the sixth argument. Each draws
    // one of the two ways round between them, so it takes both to close the square. The returned
    // prices are summed and booked together below.
    float price = zoo().place_item_line(post, 0, x, y, x + side, y + side, true, nullptr, false);
    price += zoo().place_item_line(post, 0, x, y, x + side, y + side, false, nullptr, false);
    company().move_balance(ACCOUNT_ASSETS, ACCOUNT_CASH, price);
    // The door goes on the south fence just left of its middle: for corner (44, 16) and side 12
    // that is cell (49, 28). A failed assertion here leaves just this helper, and the calling test
    // goes on.
    ASSERT_NE(zoo().place_fence_door(door, 0, 0, x + side / 2 - 1, y + side, nullptr, true), nullptr);
    // The areas are worked out once fence and door both stand. The doors then read the areas
    // beside them again, so that loop has to come last. buy_animal depends on this step too, since
    // it skips cells whose area is 0.
    zoo().recal_is_outside_area();
    zoo().recal_all_cages();
    // Doors are numbered from 1, so the loop ends at 1 and not at 0. It covers the doors of the
    // whole zoo, because the recalculation was not limited to the new exhibit either.
    for (std::int32_t n = zoo().fence_door_count(); n >= 1; --n)
      if (ItemFenceDoor* d = zoo().fence_door(n)) d->read_side_areas();
  }

  // A grown animal bought for a free cell inside the square.
  static UnitAnimal* buy_animal(int x, int y, int side, const char* code, char sex) {
    AnimalRecord record;
    record.subspecies = subspecies(code);
    record.sex = sex;
    record.adult = 1;
    // The 'A' asks for the adult model and has to agree with the adult flag set above.
    record.model = model_species_res.find(record.subspecies, sex, 'A');
    // Dropping the fraction and adding one gives a whole number of years above the adult age: 3.5
    // gives 4, and 3 gives 4 as well.
    const int age = static_cast<int>(species_res.subspecies(record.subspecies).adult_age) + 1;
    // The birthday is the first of the current month, that many years back, so the full age has
    // been reached whatever the day of the month is now.
    record.birth_day = dates.date_to_day_number(dates.day_number_to_date(calendar.date, 'Y') - age,
                                                dates.day_number_to_date(calendar.date, 'M'), 1);
    // The search stays clear of the fence: for corner (44, 16) and side 12 it tries rows 18 to 26
    // and columns 46 to 54, row by row.
    for (int cy = y + 2; cy < y + side - 1; ++cy)
      for (int cx = x + 2; cx < x + side - 1; ++cx) {
        const ZooCell& cell = *zoo().cell(cx, cy);
        if (cell.area_id() == 0 || !cell.human_passable()) continue;
        // A refused cell gives null and the search moves on, so a second animal for the same
        // exhibit ends up on a later cell if the first one's is taken.
        if (Unit* u = zoo().add_animal(cx, cy, record, true)) return u->as_animal();
      }
    // No cell took the animal. Callers must check for null before they use the result.
    return nullptr;
  }

  static void buy_item(const char* name, int x, int y) {
    ASSERT_NE(zoo().add_item(static_cast<std::int16_t>(item_res.find(name)), 0, x, y, true, true), nullptr)
        << name;
  }

  // Ticks until the scenario is won; false when the deadline or the tick
  // budget comes first.
  static bool play_until_won(int ticks) {
    // The loop ends on a win (1) as well as on a loss (-1), and the tick budget keeps an undecided
    // scenario from running forever.
    for (int i = 0; i < ticks && game.result == 0; ++i) shared_sim->tick();
    // A win counts only while the calendar is still before the deadline date.
    return game.result == 1 && calendar.date < game.deadline_date();
  }
};

TEST_F(Career, TheKitsScenariosLoadLinkedWithTheirGoalsAndAwards) {
  ASSERT_GE(scenario_res.count(), 8);
  ResFile designs("RESOURCE\\EXHIBIT.RES", true), pictures("RESOURCE\\EXHIBITJ.RES", true);
  for (int n = 1; n <= scenario_res.count(); ++n) {
    const Scenario& s = scenario_res.scenario(n);
    // Scenario numbers run from 1 without gaps and match the position in the table.
    EXPECT_EQ(s.number, n);
    ASSERT_FALSE(s.zoos.empty()) << n;
    EXPECT_NE(zoo_file_array.find(s.zoos[0].zoo_file), nullptr) << s.zoos[0].zoo_file;
    EXPECT_FALSE(s.goals.empty()) << n;
    for (const ScenarioGoal& g : s.goals)
      EXPECT_TRUE(g.value->compile_message().empty()) << g.value->compile_message();
    for (const ScenarioAward& a : s.awards) {
      EXPECT_TRUE(a.condition->compile_message().empty()) << a.condition->compile_message();
      EXPECT_NE(a.award, 0) << n;
      // The subspecies matters for animal rewards alone, so other kinds of reward are not checked
      // for one.
      if (a.reward_kind == REWARD_ANIMAL) {
        EXPECT_NE(a.subspecies, 0) << n;
      }
    }
    // A link names its target by text, and a target of 0 means that the name was not resolved to a
    // scenario.
    for (const ScenarioLink& l : s.links) EXPECT_NE(l.target, 0) << l.target_name;
    for (const std::int16_t e : s.unlock_exhibits) {
      ASSERT_NE(e, 0) << n;
      // Design and picture share one key, "00" and the subspecies code, as in 00HIPPO. Both
      // archives need the entry, because unlocking writes both files.
      const std::string key = std::string("00") + species_res.subspecies(e).code;
      EXPECT_GT(designs.find(key.c_str()), 0) << key;
      EXPECT_GT(pictures.find(key.c_str()), 0) << key;
    }
  }
  const Scenario& first = *scenario_res.find_number(6);
  EXPECT_EQ(first.links[0].target, 7);
  EXPECT_EQ(first.links[0].nodes.size(), 2u);
  EXPECT_GT(scenario_res.total_award_count(), 0);
  EXPECT_GT(scenario_res.total_award_cash(), 0.0f);
  EXPECT_EQ(scenario_res.max_level(), 16);
  // The zebra is marked in both tables and listed once; the gift shop's kind
  // is for research, the food stall itself available at once.
  const std::int16_t zebra = subspecies("PLNZEBRA");
  EXPECT_EQ(std::count(first.subspecies_available.begin(), first.subspecies_available.end(), zebra), 1);
  EXPECT_EQ(scenario_res.find_number(7)->species_availability(subspecies("AFRELEPH")),
            AVAILABLE_AFTER_RESEARCH);
  EXPECT_EQ(first.species_availability(subspecies("GIRAFFE")), AVAILABLE_NOT);
  EXPECT_EQ(first.item_availability(static_cast<std::int16_t>(item_res.find("FOODSTAL"))), AVAILABLE_AT_ONCE);
}

// The scenario is filled by hand, so the order of precedence is tested apart from the kit's data.
// The type's own lists are consulted before those of its kind, in both directions: available over
// research, then research over available.
TEST_F(Career, AnItemTypesOwnMarkWinsOverItsKinds) {
  Scenario s;
  const auto stall = static_cast<std::int16_t>(item_res.find("FOODSTAL"));
  ASSERT_GT(stall, 0);
  s.item_kinds_research = {item_res[stall].kind};
  EXPECT_EQ(s.item_availability(stall), AVAILABLE_AFTER_RESEARCH);
  s.items_available = {stall};
  EXPECT_EQ(s.item_availability(stall), AVAILABLE_AT_ONCE);
  s.item_kinds_available = {item_res[stall].kind};
  // Without this the stall would stand in both of its own lists, and the last check would no
  // longer set the type's mark against its kind's.
  s.items_available.clear();
  s.items_research = {stall};
  EXPECT_EQ(s.item_availability(stall), AVAILABLE_AFTER_RESEARCH);
}

// Each career scenario, won within its starting cash by fencing exhibits
// and buying animals and stalls, before the deadline.
TEST_F(Career, EveryCareerScenarioIsWonByAScriptedPlan) {
  constexpr std::int32_t VISITORS_OF_THE_MONTHS = 1000;
  struct Plan {
    std::int16_t scenario;
    std::vector<std::pair<const char*, char>> first, second, third;  // animals per exhibit
    int stalls;
  };
  const Plan plans[] = {
      {6, {{"PLNZEBRA", 'M'}, {"PLNZEBRA", 'F'}}, {{"REDKANGA", 'M'}, {"REDKANGA", 'F'}}, {}, 0},
      {7, {{"PLNZEBRA", 'M'}, {"PLNZEBRA", 'F'}}, {{"OSTRICH", 'M'}, {"OSTRICH", 'F'}}, {}, 1},
      {8, {{"PLNZEBRA", 'F'}}, {{"GIRAFFE", 'F'}}, {{"REDKANGA", 'F'}}, 0},
  };
  for (const Plan& plan : plans) {
    SCOPED_TRACE(plan.scenario);
    start(plan.scenario);
    ASSERT_EQ(game.scenario_number, plan.scenario);
    const float starting_cash = company().cash();
    EXPECT_FLOAT_EQ(starting_cash, scenario_res.find_number(plan.scenario)->player_cash);
    // The corners lie 20 cells apart and the squares are 12 wide, so they span 44 to 56 and 64 to
    // 76 across, and no two exhibits share a fence.
    const int corners[3][2] = {{44, 16}, {64, 16}, {64, 36}};
    const std::vector<std::pair<const char*, char>>* animals[3] = {&plan.first, &plan.second, &plan.third};
    for (int e = 0; e < 3; ++e) {
      // An empty list means the plan has no such exhibit, so no fence is paid for.
      if (animals[e]->empty()) continue;
      build_exhibit(corners[e][0], corners[e][1], 12);
      for (const auto& [code, sex] : *animals[e])
        EXPECT_NE(buy_animal(corners[e][0], corners[e][1], 12, code, sex), nullptr) << code;
    }
    for (int i = 0; i < plan.stalls; ++i) buy_item("FOODSTAL", 30 + 4 * i, 70);
    EXPECT_GE(company().cash(), 0.0f) << "the plan stays within the starting cash";
    EXPECT_LT(company().cash(), starting_cash) << "the plan paid its way";
    // The visitors the goals ask for come over months (CareerCampaign plays
    // them through); here they pass the gate at once, free.
    company().counts.count_admissions(0.0f, VISITORS_OF_THE_MONTHS);
    EXPECT_TRUE(play_until_won(2000)) << "result " << static_cast<int>(game.result);
    // find_scenario gives a position counted from 1, hence the minus one in the index below. This
    // has to be fatal, or a missing result would index outside the list.
    ASSERT_GE(player_profile.find_scenario(plan.scenario), 1);
    EXPECT_GE(
        player_profile.results[static_cast<std::size_t>(player_profile.find_scenario(plan.scenario) - 1)]
            .result,
        RESULT_WITHOUT_ALL_GOALS);
  }
  // The three wins add up in one profile, as a start after a win with reload 0 does not restore an
  // older one. A new row in the plans changes this number.
  EXPECT_EQ(player_profile.finished_count, 3);
  EXPECT_GT(player_profile.money, 0.0f) << "cash awards went to the career money";
  EXPECT_GE(player_profile.reward_count(), 3);
  // Scenario 8 unlocks the hippo's ready-made exhibit.
  EXPECT_TRUE(Util::file_exists("EXHIBIT\\UNLOCKED\\00HIPPO.XBT"));
  EXPECT_TRUE(Util::file_exists("EXHIBIT\\UNLOCKED\\00HIPPO.JPG"));
  EXPECT_TRUE(player_data.has_name("LEVEL05")) << "an unlockable zoo map joins the player's names";
  EXPECT_FALSE(player_data.has_name("career2")) << "the second career zoo is no special map";
  EXPECT_FALSE(player_data.has_name("career3"));
  // The unlocked name opens the free game's first special map.
  bool opens_special_map = false;
  for (const std::string& name : player_data.names()) opens_special_map |= unlocked_map_number(name) == 5;
  EXPECT_TRUE(opens_special_map);
}

TEST_F(Career, AScenarioRecordedTwiceKeepsOneResultAndCountsTwo) {
  start(6);
  player_profile.add_scenario(6);
  player_profile.record_scenario_result(6);
  player_profile.record_scenario_result(6);
  // The second record replaces the first in the list of results, while the finished count still
  // goes up, so the two numbers may differ.
  EXPECT_EQ(player_profile.result_count(), 1);
  EXPECT_EQ(player_profile.finished_count, 2);
  EXPECT_EQ(player_profile.results[0].result, RESULT_WITHOUT_ALL_GOALS) << "no goal is met in an empty zoo";
}

TEST_F(Career, AfterALossAnyScenarioStartRestoresTheProfile) {
  // The money is set before the start so that the saved profile holds 500. The 9999 set afterwards
  // exists only in memory and shows whether the file was really read back.
  player_profile.money = 500.0f;
  start(6);  // writes SAVE\CURRENT.PRF
  ASSERT_TRUE(Util::file_exists(PlayerProfile::FILE_NAME));
  player_profile.money = 9999.0f;
  // A limit of no months makes the deadline due at once, so the loss comes from a direct call and
  // needs no ticks.
  game.time_limit_months = 0;
  game.check_time_limit();
  ASSERT_EQ(game.result, -1);
  EXPECT_EQ(player_profile.result_count(), 1) << "the loss is appended";
  start(7, 0);
  EXPECT_FLOAT_EQ(player_profile.money, 500.0f) << "restored though reload_profile is 0";
  EXPECT_EQ(player_profile.result_count(), 0);
  // The start writes 42 to the file, the money is then wiped in memory, and the start with reload
  // 1 has to bring the 42 back.
  player_profile.money = 42.0f;
  start(7, 0);  // not after a loss: written again
  player_profile.money = 0.0f;
  start(7, 1);
  EXPECT_FLOAT_EQ(player_profile.money, 42.0f);
}

TEST_F(Career, UnlockingAnExhibitWritesItsDesignAndPictureEachTime) {
  const std::int16_t hippo = subspecies("HIPPO");
  ResFile designs("RESOURCE\\EXHIBIT.RES", true);
  cage_file_array.scan();
  // An earlier test may already have unlocked the hippo, so the expected answer depends on what
  // the folder holds: unlock_exhibit returns true only for a design not yet listed.
  const bool listed = cage_file_array.find("EXHIBIT\\UNLOCKED\\00HIPPO.XBT") != nullptr;
  EXPECT_EQ(player_profile.unlock_exhibit(hippo), !listed);
  cage_file_array.scan();
  EXPECT_FALSE(player_profile.unlock_exhibit(hippo)) << "listed since the first";
  File file;
  ASSERT_TRUE(file.open_read("EXHIBIT\\UNLOCKED\\00HIPPO.XBT", false));
  // The file has to be as long as its archive entry, which would show up a truncated copy.
  EXPECT_EQ(static_cast<std::uint32_t>(file.size()), designs.entry_size("00HIPPO"));
  EXPECT_FALSE(player_profile.unlock_exhibit(0));
}

// The exhibit chord unlocks every scenario's ready-made exhibits and lists
// them at once.
TEST_F(Career, TheExhibitChordUnlocksEveryScenariosExhibits) {
  std::vector<std::string> designs;
  for (int n = 1; n <= scenario_res.count(); ++n)
    for (const std::int16_t e : scenario_res.scenario(n).unlock_exhibits)
      designs.push_back(std::string(CageFileArray::UNLOCKED_FOLDER) + "00" + species_res.subspecies(e).code + ".XBT");
  ASSERT_FALSE(designs.empty());
  // Designs left over from other tests are deleted and the folder is scanned again, so that the
  // check after the unlock cannot pass on old files.
  for (const std::string& d : designs) delete_file(d);
  cage_file_array.scan();
  for (const std::string& d : designs) ASSERT_EQ(cage_file_array.find(d.c_str()), nullptr) << d;
  game_hooks().unlock_all_scenario_exhibits();
  // There is deliberately no scan before this loop: the unlocking itself has to bring the list up
  // to date.
  for (const std::string& d : designs) EXPECT_NE(cage_file_array.find(d.c_str()), nullptr) << d;
}

TEST_F(Career, TheScenarioVariablesCountThePlayersZoos) {
  start(6);
  // The expression is compiled and evaluated afresh on each call, so the same text follows the
  // changes made to the zoo between two checks.
  auto value = [](const char* text) {
    MathExpressionScenario e;
    EXPECT_TRUE(e.compile(text)) << text;
    EXPECT_TRUE(e.compile_message().empty()) << e.compile_message();
    return e.evaluate_for(0);
  };
  // With no animals the averages and the lowest comfort are 0, but the highest health is 1. A goal
  // that uses these has to allow for the empty zoo.
  EXPECT_FLOAT_EQ(value("avg_animal_happiness"), 0.0f);
  EXPECT_FLOAT_EQ(value("avg_animal_comfort"), 0.0f);
  EXPECT_FLOAT_EQ(value("min_animal_comfort"), 0.0f);
  EXPECT_FLOAT_EQ(value("max_animal_health"), 1.0f);
  build_exhibit(44, 16, 12);
  build_exhibit(64, 16, 12);
  // The first exhibit holds a male zebra and a kangaroo, the second a female zebra alone. The
  // counts below rest on this mix: three animals, two subspecies, two exhibits.
  UnitAnimal* male = buy_animal(44, 16, 12, "PLNZEBRA", 'M');
  UnitAnimal* kangaroo = buy_animal(44, 16, 12, "REDKANGA", 'F');
  UnitAnimal* female = buy_animal(64, 16, 12, "PLNZEBRA", 'F');
  ASSERT_TRUE(male && kangaroo && female);
  EXPECT_FLOAT_EQ(value("total_animal_count"), 3.0f);
  EXPECT_FLOAT_EQ(value("total_animal_type_count"), 2.0f);
  EXPECT_FLOAT_EQ(value("total_cage_count"), 2.0f);
  // A call with an unsupported number of arguments still compiles without a message and simply
  // yields 0.
  EXPECT_FLOAT_EQ(value("animal_count(SUBSPEC_PLNZEBRA)"), 0.0f) << "no row for one argument";
  EXPECT_FLOAT_EQ(value("animal_count(SUBSPEC_PLNZEBRA, GENDER_ANY)"), 2.0f);
  EXPECT_FLOAT_EQ(value("animal_count(SUBSPEC_PLNZEBRA, GENDER_FEMALE)"), 1.0f);
  EXPECT_FLOAT_EQ(value("animal_count(SUBSPEC_PLNZEBRA, GENDER_ANY, AGE_TYPE_BABY)"), 0.0f);
  EXPECT_FLOAT_EQ(value("exhibit_count(SUBSPEC_PLNZEBRA)"), 1.0f) << "the other holds a kangaroo too";
  // Here an exhibit counts when it holds all the named subspecies, whatever else lives there, and
  // the zeros fill unused places. Zebra with kangaroo fits the first exhibit only, while zebra
  // alone fits both.
  EXPECT_FLOAT_EQ(value("exhibit_count_with_animals(SUBSPEC_PLNZEBRA, SUBSPEC_REDKANGA, 0, 0, 0, 0, 0)"),
                  1.0f);
  EXPECT_FLOAT_EQ(value("exhibit_count_with_animals(SUBSPEC_PLNZEBRA, 0, 0, 0, 0, 0, 0)"), 2.0f);
  // The kangaroo performing inside the animal theater counts as held but
  // is away from its exhibit and left out of the comfort.
  Item* theater = zoo().add_item(static_cast<std::int16_t>(item_res.find("THEATER")), 0, 20, 50, false, true);
  ASSERT_NE(theater, nullptr);
  // Setting the field directly puts the kangaroo inside without playing a show. With it away the
  // first exhibit holds zebras only, so exhibit_count rises from 1 to 2.
  kangaroo->inside_item = theater->item_id;
  EXPECT_FLOAT_EQ(value("total_animal_count"), 3.0f);
  EXPECT_FLOAT_EQ(value("animal_count(SUBSPEC_REDKANGA, GENDER_ANY)"), 1.0f);
  EXPECT_FLOAT_EQ(value("exhibit_count(SUBSPEC_PLNZEBRA)"), 2.0f);
  EXPECT_FLOAT_EQ(value("total_cage_count"), 2.0f);
  // Only the two zebras enter the average, and the tolerance allows for float rounding.
  EXPECT_NEAR(value("avg_animal_comfort"), (male->comfort() + female->comfort()) / 2.0f, 1e-3f);
  kangaroo->inside_item = 0;
  EXPECT_FLOAT_EQ(value("total_loan"), company().loan());
  EXPECT_FLOAT_EQ(value("item_count(ITEM_FOODST)"), 1.0f) << "the map's own stall";
  game.scenario_number = 0;
  EXPECT_FLOAT_EQ(value("is_all_avail_and_researchable_items_built"), 1.0f) << "a free game";
  // The game object is shared, so the number of the running scenario is put back for whatever
  // comes next.
  game.scenario_number = 6;
}

}  // namespace
