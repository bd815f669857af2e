// Scenario scripts, goals and availability marks, read from text built in
// the tests (no tables loaded: names that need a table give 0).
#include "game/flow/scenario_res.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/box_recorder.h"
#include "tests/support/table_image.h"

namespace {

// scenario_res is shared by all the tests here, so the teardown empties it after each one. A test
// that adds scripts directly, without load, can thus start from zero records.
class ScenarioScript : public ::testing::Test {
 protected:
  // The result refers to a record held by scenario_res, and each call releases the earlier records
  // first. Finish with one result before calling load again.
  void TearDown() override { scenario_res.release(); }
  // The record of one script named SCENARIO1.
  const Scenario& load(const std::string& text) {
    std::string error;
    scenario_res.release();
    // The parser's error text is printed on failure, since the caller only gets the record and not
    // the error.
    EXPECT_TRUE(scenario_res.add_script("SCENARIO1", text, error)) << error;
    scenario_res.finish_scripts();
    return scenario_res.scenario(1);
  }
};

// Each call gives a complete goal starting with its own GOAL_STR and ending in a newline, so two
// results can be joined with + to make a script with two goals.
std::string goal(const char* value, const char* op, const char* target, const char* type) {
  return std::string("GOAL_STR g\nGOAL_VALUE ") + value + "\nGOAL_CMP_OPERATOR " + op + "\nGOAL_TARGET " +
         target + "\nGOAL_TYPE " + type + "\n";
}

TEST_F(ScenarioScript, GoalsCompareTheirValueWithTheTarget) {
  struct Case {
    std::string script;
    bool reached;
  };
  // A yes-or-no goal is reached by a value other than zero, so 0.5 counts and 0 does not. The
  // equal pairs of 100 tell the strict operators from the inclusive ones. They also show that "=>"
  // is not taken as ">=", which would be reached.
  const Case cases[] = {
      {"GOAL_STR yes\nGOAL_IS_YES_OR_NO Yes\nGOAL_VALUE 0.5\n", true},
      {"GOAL_STR yes\nGOAL_IS_YES_OR_NO yes\nGOAL_VALUE 0\n", false},
      {goal("100", ">=", "100", "MAIN"), true},
      {goal("100", ">", "100", "MAIN"), false},
      {goal("99", "<", "100", "MAIN"), true},
      {goal("100", "<=", "100", "MAIN"), true},
      {goal("100", "=>", "100", "MAIN"), false},  // no such operator: ">" stays
  };
  for (const Case& c : cases) {
    const Scenario& s = load(c.script);
    // The count is asserted first because goal_reached takes index 0, which needs a goal to be
    // there.
    ASSERT_EQ(s.goals.size(), 1u) << c.script;
    EXPECT_EQ(s.goal_reached(0, 0), c.reached) << c.script;
  }
}

TEST_F(ScenarioScript, OnlySideGoalsAreMetWhenMainGoalsAreAsked) {
  // Both side goals fail (0 > 1 and 1 > 5). Asking with true looks at main goals only and finds
  // nothing unmet, while false takes the side goals in as well.
  const Scenario& s = load(goal("0", ">", "1", "SIDE") + goal("1", ">", "5", "SIDE"));
  EXPECT_TRUE(s.goals_met(true));
  EXPECT_FALSE(s.goals_met(false));
  // The main goal holds (7 > 5) beside a failing side goal, which must not spoil the answer for
  // main goals. This load ends the life of s, so its checks come before it.
  const Scenario& t = load(goal("0", ">", "1", "SIDE") + goal("7", ">", "5", "MAIN"));
  EXPECT_TRUE(t.goals_met(true));
  EXPECT_EQ(t.goals[1].flags & GOAL_MAIN, GOAL_MAIN);
}

TEST_F(ScenarioScript, HealthTargetsAreStoredByTheirCode) {
  EXPECT_FLOAT_EQ(load(goal("1", "<", "HEALTH_DEATH", "MAIN")).goals[0].target, 5.0f);
  // An unknown health name does not make the script fail; its target becomes 0.
  EXPECT_FLOAT_EQ(load(goal("1", "<", "HEALTH_NOWHERE", "MAIN")).goals[0].target, 0.0f);
  EXPECT_FLOAT_EQ(load(goal("1", "<", "12.5", "MAIN")).goals[0].target, 12.5f);
}

TEST_F(ScenarioScript, DetailLinesGoOnAfterTwoBackslashes) {
  // After C++ escaping, the first line ends in two backslashes and the second in one. The pair is
  // dropped and the newline kept, joining the next line. The single one is plain text and ends the
  // detail, so NAME is read as a key again.
  const Scenario& s = load("DETAIL first \\\\\nsecond \\\nNAME n\n");
  EXPECT_EQ(s.detail, "first \nsecond \\");
  EXPECT_EQ(s.name, "n");
}

TEST_F(ScenarioScript, ZooEntriesAndLinksKeepTheirFields) {
  const Scenario& s = load(
      "// a comment NAME not-read\n"
      "SCENARIO_LEVEL 3\nSCENARIO_TYPE ECONOMIC\nLOC (12, 34)\n"
      "WIN_SCENARIO scenario1\nPATH_NODE (1, 2)\nPATH_NODE (3, 4)\n"
      "START_DATE 2005/6/7\nSTART_TIME 9:30\nTIME_LIMIT 18\nPLAYER_CASH 2500.5\nGAME_SPEED 2\n"
      "ZOO_FILE a.b.zoo\nZOO_NAME The Zoo\nZOO_ENV ENV.X.ENV\nCAN_BE_UNLOCKED yes\nZOO_STATUS CLOSED\n"
      "ADMISSION_FEE 12.5\n# NAME also a comment\nDIFFICULTY VERY_HARD\n");
  EXPECT_EQ(s.level, 3);
  EXPECT_EQ(s.type, SCENARIO_TYPE_ECONOMIC);
  EXPECT_EQ(s.map_x, 12);
  EXPECT_EQ(s.map_y, 34);
  ASSERT_EQ(s.links.size(), 1u);
  // The script is itself SCENARIO1, so the link written in lower case points back to its own
  // record, number 1.
  EXPECT_EQ(s.links[0].target, 1) << "resolved without regard to case";
  EXPECT_EQ(s.links[0].nodes.size(), 2u);
  // Packs the date into one number to check three fields at once: 2005 * 10000 + 6 * 100 + 7 =
  // 20050607. The time below is in minutes: 9 * 60 + 30 = 570.
  EXPECT_EQ(s.start_year * 10000 + s.start_month * 100 + s.start_day, 20050607);
  EXPECT_EQ(s.start_hour * 60 + s.start_minute, 570);
  EXPECT_EQ(s.time_limit, 18);
  EXPECT_FLOAT_EQ(s.player_cash, 2500.5f);
  EXPECT_EQ(s.game_speed, 2);
  // The script has no line for this ratio, so 1.0 is the default.
  EXPECT_FLOAT_EQ(s.terrain_cost_ratio, 1.0f);
  ASSERT_EQ(s.zoos.size(), 1u);
  // Only the last extension is removed, so a dot inside the name survives.
  EXPECT_EQ(s.zoos[0].zoo_file, "a.b");
  EXPECT_EQ(s.zoos[0].environment, "ENV.X");
  EXPECT_EQ(s.zoos[0].zoo_name, "The Zoo");
  EXPECT_EQ(s.zoos[0].can_be_unlocked, 1);
  EXPECT_EQ(s.zoos[0].closed, 1);
  EXPECT_FLOAT_EQ(s.zoos[0].admission_fee, 12.5f);
  EXPECT_EQ(s.difficulty, 4);
  // Both NAME words in the script stand in comments, one after // and one after #, so neither may
  // set the name.
  EXPECT_TRUE(s.name.empty());
}

TEST_F(ScenarioScript, AwardsGiveCashForANumberAndAnAnimalForACode) {
  const Scenario& s = load(
      "AWARD_COND 1 + 1\nAWARD_COND_DISP_NAME Well done\nAWARD_REWARD GOLD 500\n"
      "AWARD_COND 0\nAWARD_REWARD SILVER\nAWARD_COND 1\nAWARD_REWARD BRONZE ZEBRA\n");
  // If the SILVER line took the following AWARD_COND as its second word, the third award would be
  // lost and only two would remain.
  ASSERT_EQ(s.awards.size(), 3u) << "a reward line without its second word takes no key";
  EXPECT_EQ(s.awards[0].reward_kind, REWARD_CASH);
  EXPECT_FLOAT_EQ(s.awards[0].cash, 500.0f);
  EXPECT_EQ(s.awards[0].display_name, "Well done");
  EXPECT_FLOAT_EQ(s.awards[0].condition->evaluate_for(0), 2.0f);
  EXPECT_EQ(s.awards[2].reward_kind, REWARD_ANIMAL);
  // The sum covers all awards, but only GOLD has an amount; the animal award and the one without a
  // second word add nothing.
  EXPECT_FLOAT_EQ(scenario_res.total_award_cash(), 500.0f);
}

TEST_F(ScenarioScript, FieldsAreCutToTheirWidths) {
  // Every value is longer than its field. The text is shortened without failing the load, which
  // expects add_script to succeed.
  const Scenario& s =
      load("NAME " + std::string(100, 'n') + "\nGOAL_STR " + std::string(300, 'g') + "\nZOO_FILE " +
           std::string(40, 'z') + ".ZOO\nWIN_SCENARIO " + std::string(50, 'w') + "\n");
  EXPECT_EQ(s.name.size(), 64u);
  EXPECT_EQ(s.goals[0].text.size(), 180u);
  EXPECT_EQ(s.zoos[0].zoo_file.size(), 16u);
  EXPECT_EQ(s.links[0].target_name.size(), 32u);
}

TEST_F(ScenarioScript, ScriptsBeyondTheRecordsLimitsAreRefusedByName) {
  // Each script holds five entries of one kind, which is more than a record takes. Unlike text
  // that is too long, this refuses the whole script.
  const std::string cases[] = {
      "ZOO_FILE a\nZOO_FILE b\nZOO_FILE c\nZOO_FILE d\nZOO_FILE e\n",
      "LOSE_SCENARIO A\nLOSE_SCENARIO B\nLOSE_SCENARIO C\nLOSE_SCENARIO D\nLOSE_SCENARIO E\n",
      "UNLOCK_EXHIBIT A\nUNLOCK_EXHIBIT B\nUNLOCK_EXHIBIT C\nUNLOCK_EXHIBIT D\nUNLOCK_EXHIBIT E\n",
  };
  for (const std::string& text : cases) {
    std::string error;
    EXPECT_FALSE(scenario_res.add_script("SCENARIO9", text, error)) << text;
    EXPECT_NE(error.find("SCENARIO9"), std::string::npos) << error;
  }
  // A refused script leaves no record behind, not even a partly filled one.
  EXPECT_EQ(scenario_res.count(), 0);
}

TEST_F(ScenarioScript, ALinkKeepsItsFirstTenPathPointsAndWarnsOfTheRest) {
  // The recorder must exist before load, because the warning is raised while the script is taken
  // in.
  BoxRecorder boxes;
  std::string t = "WIN_SCENARIO SCENARIO2\n";
  for (int i = 1; i <= 12; ++i) t += "PATH_NODE (" + std::to_string(i) + ", 1)\n";
  const Scenario& s = load(t + "LOSE_SCENARIO SCENARIO1\nPATH_NODE (7, 7)\n");
  ASSERT_EQ(s.links.size(), 2u);
  ASSERT_EQ(s.links[0].nodes.size(), 10u);
  // Point i has x = i, so x = 10 at index 9 shows that the first ten stay in order and points 11
  // and 12 are the ones dropped.
  EXPECT_EQ(s.links[0].nodes[9].x, 10);
  EXPECT_EQ(s.links[1].nodes.size(), 1u) << "the next link takes its own";
  // Two points are dropped, yet there is one box for the link and not one for each point.
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("SCENARIO1"), std::string::npos) << boxes.boxes[0].text;
}

TEST_F(ScenarioScript, AGapInTheNumberingWarnsAndTheRestStaysReachable) {
  BoxRecorder boxes;
  std::string error;
  scenario_res.release();
  // Number 3 is added before number 1 so that the order checked below can only come from sorting.
  ASSERT_TRUE(scenario_res.add_script("SCENARIO3", "NAME three\n", error));
  ASSERT_TRUE(scenario_res.add_script("SCENARIO1", "NAME one\n", error));
  scenario_res.finish_scripts();
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(scenario_res.scenario(1).name, "one") << "sorted by number";
  // scenario() counts places in the sorted list, while find_number() goes by the number in the
  // name. SCENARIO3 is in second place but is still found as 3, and the missing 2 gives a null
  // pointer.
  EXPECT_EQ(scenario_res.find_number(3)->name, "three");
  EXPECT_EQ(scenario_res.find_number(2), nullptr);
}

TEST_F(ScenarioScript, TableMarksFillTheListsOnceAndSkipHighNumbers) {
  BoxRecorder boxes;  // 22 follows 2: a gap
  std::string error;
  scenario_res.release();
  for (const char* name : {"SCENARIO1", "SCENARIO2", "SCENARIO22"})
    ASSERT_TRUE(scenario_res.add_script(name, "NAME x\n", error));
  scenario_res.finish_scripts();
  // No tables are loaded here: every name looks up as 0, which shows the marks.
  const std::string header = "KIND:C:8,NAME:C:32,NOTE:C:32,MARKS:C:21\n";
  // The character at place n in MARKS is for scenario number n: Y means available, R means
  // research and N means neither, in either case. "Yr" therefore makes the subspecies available in
  // scenario 1 and a research subject in scenario 2.
  TableImage avail(header + "SUBSPEC,ANY,,Yr\nITEMINFO,ANY,,RY\nitemtype,ANY,,nN\nOTHER,ANY,,YY\n");
  TableImage species_marks(header + "SUBSPEC,ANY,,YR\n");
  scenario_res.add_availability(avail.table);
  // The second table repeats the same subspecies marks. As both names look up as 0, the entry is
  // already listed and must not be added twice.
  scenario_res.add_availability(species_marks.table);
  const Scenario& one = scenario_res.scenario(1);
  EXPECT_EQ(one.subspecies_available.size(), 1u) << "marked Y in both tables";
  EXPECT_TRUE(one.subspecies_research.empty());
  EXPECT_EQ(one.items_research.size(), 1u);
  EXPECT_TRUE(one.item_kinds_available.empty());
  const Scenario& two = scenario_res.scenario(2);
  EXPECT_EQ(two.subspecies_research.size(), 1u);
  EXPECT_EQ(two.items_available.size(), 1u);
  // Place 3 in the list is SCENARIO22, and a MARKS column 21 characters wide has no character for
  // it.
  EXPECT_TRUE(scenario_res.scenario(3).subspecies_available.empty()) << "no marks above 21";
}

TEST_F(ScenarioScript, AvailabilityPrefersTheOwnList) {
  // The record is filled by hand, so these lookups need no script. 4 and 7 stand in both lists and
  // must count as available at once; 5 and 8 are in the research list only; 6 and 9 are in
  // neither.
  Scenario s;
  s.subspecies_available = {4};
  s.subspecies_research = {4, 5};
  s.items_available = {7};
  s.items_research = {7, 8};
  s.staff = {2};
  EXPECT_EQ(s.species_availability(4), AVAILABLE_AT_ONCE);
  EXPECT_EQ(s.species_availability(5), AVAILABLE_AFTER_RESEARCH);
  EXPECT_EQ(s.species_availability(6), AVAILABLE_NOT);
  EXPECT_EQ(s.item_availability(7), AVAILABLE_AT_ONCE);
  EXPECT_EQ(s.item_availability(8), AVAILABLE_AFTER_RESEARCH);
  EXPECT_EQ(s.item_availability(9), AVAILABLE_NOT);
  EXPECT_TRUE(s.staff_available(2));
  EXPECT_FALSE(s.staff_available(3));
}

}  // namespace
