// The data kit's part of the goals tab, the message window and the education
// centre: every picture they draw with its file, their texts in words of
// their own, their help topics, message types of every category and urgency
// with titles and advice, programmes with their pictures, and a scenario
// with main and side goals and four awards of one type.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/core/resource_sets.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/data/award_res.h"
#include "game/data/education_res.h"
#include "game/data/message_res.h"
#include "game/flow/game_resources.h"
#include "game/flow/scenario_res.h"
#include "game/screens/report/edu_center_panel.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/layout_part_check.h"
#include "tests/support/temp_root.h"

namespace {

// Needs the layouts and the award records loaded, since the number of award icons is read from the
// records.
void expect_goal_and_message_pictures() {
  expect_states(layout_repogoal, "goal", {"U", "D", "O"});
  for (const char* base : {"Award", "Miss"}) expect_states(layout_repogoal, base, {"U", "D", "O", "Di"});
  for (const char* part : {"GtitleLG", "GtitleDG", "AtitleLG", "AtitleDG", "TimeP"})
    expect_part(layout_repogoal, part);
  for (const char* frame : {"TimeBg", "GTitle"}) expect_frame(layout_repogoal, frame);
  expect_states(layout_common, "Max", {"U", "D", "O", "Di"});
  expect_states(layout_common, "close", {"U", "D", "O", "Di"});
  for (const char* part : {"arrow_u", "arrow_d", "PrevU", "NextU"}) expect_part(layout_common, part);
  for (const char* frame : {"InBg", "PreBg", "TxtBgDG"}) expect_frame(layout_common, frame);
  // Icons are numbered from 1 by award class. With three classes, icon1 to icon3 are asked for, so
  // a class added to the data needs its icon here as well.
  for (int c = 1; c <= award_res.class_count(); ++c) expect_part(layout_awardres, "icon" + std::to_string(c));

  expect_part(layout_messagin, "frame");
  // These two bases spell their last state DI, the three below spell it Di, and ConBtn_ uses a
  // plain I. The lists stay apart because the suffix becomes part of the name that is looked up.
  for (const char* base : {"list_", "Msg_"}) expect_states(layout_messagin, base, {"U", "D", "O", "DI"});
  for (const char* base : {"FCam", "DeMsg", "DeAMsg"})
    expect_states(layout_messagin, base, {"U", "D", "O", "Di"});
  expect_states(layout_messagin, "ConBtn_", {"U", "D", "O", "I"});
  for (const char* base : {"Prev", "Next"}) expect_states(layout_messagin, base, {"U", "D", "O"});
  for (const char* part : {"RGBar", "RLGBar", "RDBar", "ROBar", "RDiBar", "Rlight", "Glight"})
    expect_part(layout_messagin, part);
}

void expect_education_pictures() {
  // Both sets of backgrounds run from 0 to 4, unlike the frames, so they are asked for part by
  // part.
  for (int k = 0; k < 5; ++k) {
    expect_part(layout_educenin, "TBg1_" + std::to_string(k));
    expect_part(layout_educenin, "PDBg_" + std::to_string(k));
  }
  for (const char* base : {"close_", "Prev_", "Next_"})
    expect_states(layout_educenin, base, {"U", "D", "O", "Di"});
  for (const char* part : {"leaf02", "Di_Bg", "QMark", "Clock", "MoraleS", "Ppl"})
    expect_part(layout_educenin, part);
  expect_frame(layout_educenin, "PreBg");
  for (const char* s : {"D", "O", "DG", "LG", "Di"}) expect_frame(layout_educenin, std::string("TxtBg") + s);
  for (const char* s : {"D", "O", "DGU", "LGU", "Di"}) expect_frame(layout_educenin, std::string("Edu") + s);
  // Fewer than four programmes end this function only; the test goes on with the messages and
  // scenarios.
  ASSERT_GE(education_res.count(), 4);
  // Each programme brings two pictures, one named by its code and one by the name the panel
  // derives from that code. Asking the panel for the second keeps the test in step with the name
  // it really uses.
  for (std::int16_t i = 1; i <= education_res.count(); ++i) {
    const EducationProgramme& p = education_res.record(i);
    expect_part(layout_edures, p.code);
    expect_part(layout_edures, EduCenterPanel::row_picture_name(p.code));
    EXPECT_NE(p.name[0], 0) << i;
    EXPECT_NE(p.description[0], 0) << i;
  }
}

void expect_messages_of_every_kind() {
  // Sets keep each value once, so many message types may share a category or an urgency; what
  // counts below is that no value is absent.
  std::set<int> categories, urgencies;
  for (int t = 1; t <= message_res.count(); ++t) {
    const MessageType& m = message_res.record(t);
    categories.insert(m.category);
    urgencies.insert(m.urgency);
    EXPECT_NE(m.title[0], 0) << "message type " << t;
    EXPECT_NE(m.explanation[0], 0) << "message type " << t << " has no advice";
  }
  // Walks the numbers between the two named categories, ends included. A category numbered between
  // them is checked without a change here, but one placed after the last would need a new bound.
  for (int c = MESSAGE_CATEGORY_GLOBAL; c <= MESSAGE_CATEGORY_ENVIRON; ++c)
    EXPECT_TRUE(categories.count(c)) << c;
  for (int u = MESSAGE_URGENT; u <= MESSAGE_MINOR; ++u) EXPECT_TRUE(urgencies.count(u)) << u;
}

// Some scenario has main and side goals and four awards of one type (the
// fourth takes the third icon's place).
void expect_a_scenario_of_goals_and_awards() {
  // One scenario has to meet all the conditions itself; goals in one and awards in another don't
  // add up. The search stops at the first that does, so the awards of later scenarios are not
  // checked.
  bool found = false;
  for (int i = 1; i <= scenario_res.count() && !found; ++i) {
    const Scenario& s = scenario_res.scenario(i);
    int main = 0, side = 0;
    // The conditional picks the counter itself, not a copy, so the increment lands in main or
    // side.
    for (const ScenarioGoal& g : s.goals) ++(g.is_main() ? main : side);
    std::map<int, int> of_type;
    for (const ScenarioAward& a : s.awards) {
      // Both bounds are checked before the award number is used for the look-up below. A number
      // out of range leaves the function at once.
      ASSERT_GE(a.award, 1) << s.name;
      ASSERT_LE(a.award, award_res.award_count()) << s.name;
      // Counts awards by type: awards of types 1, 1, 2, 1, 1 give four for type 1 and one for type
      // 2, and the four satisfies the check below.
      ++of_type[award_res.award(a.award).type];
    }
    // The goals are tested inside this loop, so a scenario without awards can't be the one found,
    // whatever goals it has.
    for (const auto& [type, n] : of_type) found = found || (main > 0 && side > 0 && n >= 4);
  }
  EXPECT_TRUE(found);
}

TEST(ReportMessagesDataKit, TheGoalsMessagesAndEducationScreensFindTheirContent) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  // The four helpers read the loaded records, so they run between loading and release. A fatal
  // check inside one ends that helper, and the ones after it still run.
  expect_goal_and_message_pictures();
  expect_education_pictures();
  expect_messages_of_every_kind();
  expect_a_scenario_of_goals_and_awards();
  release_game_resources();

  load_text_tables();
  const std::regex stand_in(R"((Report|Education|Goals winlosin) \d+.*)");
  for (int id : {94, 95, 96, 97, 98, 99, 100, 101, 102, 105, 106, 107, 108, 165, 166, 167, 172, 174, 175}) {
    const std::string text = t_report.text(static_cast<std::int16_t>(id));
    EXPECT_FALSE(text.empty()) << "T_REPORT " << id;
    EXPECT_FALSE(std::regex_match(text, stand_in)) << "T_REPORT " << id << " is a stand-in: " << text;
  }
  for (int id : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
    const std::string text = t_educen.text(static_cast<std::int16_t>(id));
    EXPECT_FALSE(text.empty()) << "T_EDUCEN " << id;
    EXPECT_FALSE(std::regex_match(text, stand_in)) << "T_EDUCEN " << id << " is a stand-in: " << text;
  }
  // All seven pointers are collected before the first is checked, so each text has to stay valid
  // while the others are fetched.
  for (const char* text : {t_winlos.winlosin_16(), t_winlos.winlosin_17(), t_winlos.winlosin_18(),
                           t_basic.ampm_1(), t_basic.ampm_2(), t_basic.message_3(), t_basic.message_2(3)}) {
    EXPECT_NE(text[0], 0);
    EXPECT_FALSE(std::regex_match(text, stand_in)) << text;
  }
  // A yes-or-no goal shows this text as its target and as its value: it names
  // the answer the goal asks for, not the choice.
  EXPECT_STREQ(t_winlos.winlosin_16(), "Yes");
  // The tables are released after the last text has been compared, as the checks above read texts
  // through plain pointers.
  free_text_tables();

  help_text.load("HELP.RES");
  for (const char* key : {"RepoGoal", "ReAward",  "ReMiss",   "GNote",  "Retract", "Expand",  "MessList",
                          "MessMess", "MessNext", "MessPrev", "MSGFIA", "MSGFII",  "MSGFIU",  "MSGFTAL",
                          "MSGFTAN",  "MSGFTV",   "MSGFTS",   "MSGFTB", "MSGFTE",  "MessCam", "MessCons",
                          "MessDel",  "MessDelA", "ReadMess", "CloseD", "EduPrev", "EduNext"}) {
    const HelpEntry* e = help_text.find_topic(key);
    // The title and length are read through this pointer, so a missing topic has to stop the test
    // here.
    ASSERT_NE(e, nullptr) << key;
    EXPECT_NE(e->title[0], 0) << key;
    EXPECT_GT(e->text_length, 1) << key;
  }
  help_text.free();
}

}  // namespace
