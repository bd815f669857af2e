// Message posting, the timer's checks and the typed text formatter.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/data/message_res.h"
#include "game/flow/game.h"
#include "game/flow/tutorial_state.h"
#include "game/messages/message_hooks.h"
#include "game/messages/message_timer.h"
#include "game/messages/post_message.h"
#include "game/units/task_settings.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"

namespace {

// Runs the message code against a made-up world. `load_messages` turns `Row` values into a table
// for the global `message_res`, and `FakeWorld`, installed through the message hooks, answers
// every question about firms, animals and visitors and records what gets posted. The timer cases
// set the world up, mark a period due, call `process` and read `posted`. Row numbers are the
// message types, so a row has to sit at the number whose check it feeds.
struct Row {
  const char* category = "STAFF";
  const char* period = "SKIP";
  const char* text = "Text %s";
  bool no_repeat = false;
  bool open_only = false;
  int a = 0, b = 0;
};

// A MESSAGE table of `count` rows; rows not given are event-only staff rows.
void load_messages(int count, const std::map<int, Row>& rows) {
  // Each column is given as name, type and width; the values written below must keep this order.
  std::string csv =
      "CATEGORY:C:8,URGENCY:C:8,PERIOD:C:8,SPEAKER:C:8,KEY:C:16,TITLE:C:64,TEXT:C:254,FLAG:C:1,NOREPEAT:C:1,"
      "OPENONLY:C:1,THRESHA:N:6,THRESHB:N:6,EXPLAIN:C:254\n";
  for (int n = 1; n <= count; ++n) {
    const auto it = rows.find(n);
    const Row r = it == rows.end() ? Row{} : it->second;
    // The text is quoted so that a comma in it would not start a new column. The open-only flag is
    // written as a small "y" and the no-repeat flag as a capital one, so both spellings are
    // exercised.
    csv += std::string(r.category) + ",normal," + r.period + ",,K" + std::to_string(n) + ",Title,\"" + r.text +
           "\",Y," + (r.no_repeat ? "Y" : "N") + "," + (r.open_only ? "y" : "N") + "," + std::to_string(r.a) + "," +
           std::to_string(r.b) + ",Why\n";
  }
  TableImage image(csv);
  message_res.load(image.table);
}

// One stored message, with its text already formatted.
struct Posted {
  int firm, type, value;
  std::string text;
};

// Stands in for the game behind the hooks. Firms and animals are numbered from 1, as the callers
// pass them.
struct FakeWorld : MessageHooks {
  int firms = 1;
  // Index 0 is a filler, since firm numbers start at 1; firms 1 to 3 begin open.
  std::vector<bool> open{false, true, true, true};
  std::vector<Posted> posted;
  std::vector<MessageAnimal> animals;
  int visitors = 100, left = 100;
  float satisfaction = 50.0f;
  double cash = 0.0;

  int firm_count() override { return firms; }
  bool zoo_open(int firm) override { return open[static_cast<std::size_t>(firm)]; }
  // Compares the finished text within one firm, not the type or the value; the no-repeat rule
  // rests on this answer.
  bool firm_has_message_text(int firm, const char* text) override {
    for (const Posted& p : posted)
      if (p.firm == firm && p.text == text) return true;
    return false;
  }
  // Returns the new count, so a stored message never answers 0, the value that stands for "not
  // posted".
  std::int16_t firm_post_message(int firm, std::int16_t type, std::int32_t value, const char* text) override {
    posted.push_back({firm, type, value, text});
    return static_cast<std::int16_t>(posted.size());
  }
  int animal_count(int) override { return static_cast<int>(animals.size()); }
  MessageAnimal animal(int, int n) override { return animals[static_cast<std::size_t>(n - 1)]; }
  // Ratings other than satisfaction read as 0.
  float rating(int, MessageRating which) override { return which == MessageRating::SATISFACTION ? satisfaction : 0.0f; }
  double group_cash(int) override { return cash; }
  int visitor_count(int) override { return visitors; }
  int visitors_left(int) override { return left; }

  std::vector<int> types() const {
    std::vector<int> t;
    for (const Posted& p : posted) t.push_back(p.type);
    return t;
  }
};

// The hooks point into the fixture's own `world`, so they are taken out before it goes. The table
// and the two task levels are global and are reset for the next test.
class Messages : public ::testing::Test {
 protected:
  void SetUp() override { set_message_hooks(&world); }
  void TearDown() override {
    set_message_hooks(nullptr);
    message_res.release();
    task_start_eat_level3 = task_start_drink_level3 = 0.0f;
  }
  FakeWorld world;
};

// Category and period are written here in lower case and still match. An unknown category word
// gives code 0.
TEST_F(Messages, RowsReadWordsFlagsAndThresholds) {
  load_messages(2, {{2, {"animal", "4hour", "Hi", true, true, 30, 60}}});
  const MessageType& m = message_res.record(2);
  EXPECT_EQ(m.number, 2);
  EXPECT_EQ(m.category, MESSAGE_CATEGORY_ANIMAL);
  EXPECT_EQ(m.urgency, MESSAGE_NORMAL);
  EXPECT_EQ(m.period, MESSAGE_PERIOD_4HOUR);
  EXPECT_EQ(m.flags, MESSAGE_LOADED | MESSAGE_NO_REPEAT | MESSAGE_OPEN_ZOO_ONLY);
  EXPECT_EQ(m.threshold_a, 30);
  EXPECT_EQ(m.threshold_b, 60);
  EXPECT_STREQ(m.key, "K2");
  EXPECT_EQ(message_category_code("OTHER"), 0);
}

// The arguments of `post_message_to` are type, value and firm, followed by the text's arguments.
// Row 3 keeps the defaults, so neither flag can hold it back and only the tutorial or the scenario
// does.
TEST_F(Messages, PostingRespectsRepeatOpenZooAndBlocking) {
  load_messages(3, {{1, {.no_repeat = true}}, {2, {.open_only = true}}});
  // Two identical no-repeat posts store one; another argument is a new text.
  EXPECT_NE(post_message_to(1, 7, 1, {"Leo"}), 0);
  // Refused because firm 1 still lists "Text Leo".
  EXPECT_EQ(post_message_to(1, 7, 1, {"Leo"}), 0);
  EXPECT_NE(post_message_to(1, 8, 1, {"Mia"}), 0);
  // Once the earlier message leaves the list it may be posted again.
  world.posted.erase(world.posted.begin());
  EXPECT_NE(post_message_to(1, 7, 1, {"Leo"}), 0);
  // Open-zoo-only skips the closed zoo while post_message reaches the others.
  world.posted.clear();
  world.firms = 3;
  world.open[2] = false;
  post_message(2, 0, {"x"});
  ASSERT_EQ(world.posted.size(), 2u);
  // Firms are served from the last to the first, and the closed firm 2 is left out.
  EXPECT_EQ(world.posted[0].firm, 3);
  EXPECT_EQ(world.posted[1].firm, 1);
  EXPECT_EQ(post_message_to(2, 0, 2), 0);
  // While a tutorial runs: nothing anywhere; an unknown type neither.
  {
    TempRoot root;
    // The tutorial needs a page file to start from, even though its content plays no part here.
    root.write("TUTORIAL/tut01.res", "[MESSAGE]Look around\r\n");
    tutorial_state.start(1);
    EXPECT_EQ(post_message_to(3, 0, 1), 0);
    tutorial_state.stop();
  }
  // During the first scenario neither; the second posts again.
  game.scenario_number = 1;
  EXPECT_EQ(post_message_to(3, 0, 1), 0);
  post_message(3, 0);
  game.scenario_number = 2;
  // Still the two messages from firms 3 and 1: neither the tutorial nor scenario 1 let anything
  // through.
  EXPECT_EQ(world.posted.size(), 2u);
  EXPECT_NE(post_message_to(3, 0, 1), 0);
  // `game` is global, so the scenario number goes back to 0.
  game.scenario_number = 0;
  EXPECT_EQ(post_message_to(99, 0, 1), 0);
  EXPECT_EQ(world.posted.size(), 3u);
}

TEST(MessageFormat, TypedArgumentsNeverReadPastTheList) {
  struct Case {
    const char* format;
    std::vector<MessageArg> args;
    const char* expected;
  };
  // A missing argument prints as nothing. 3.25 lies exactly between two tenths and prints as 3.2,
  // padded to five places. A number follows its own type: 1.6 under "%ld" is rounded to 2, and 12
  // under "%s" prints its digits. "%n" and "%*d" print nothing, so the 5 is never shown, while a
  // text given to "%d" is printed as it is. A lone sign at the end is dropped.
  const std::vector<Case> cases = {
      {"%s has %s.", {"Leo"}, "Leo has ."},
      {"%d%% of %5.1f", {42, 3.25}, "42% of   3.2"},
      {"%ld and %s", {1.6, 12}, "2 and 12"},
      {"%s%n%*d%y!", {"a", 5}, "ay!"},  // an unknown "%y" loses its sign
      {"%s %d", {"a", "b"}, "a b"},
      {"end %", {1}, "end "},
  };
  for (const Case& c : cases) EXPECT_EQ(format_message_text(c.format, c.args), c.expected) << c.format;
  // 400 letters are more than a message holds, so the result is cut to the full length.
  EXPECT_EQ(format_message_text("%s", std::vector<MessageArg>{std::string(400, 'x').c_str()}).size(),
            MESSAGE_TEXT_LENGTH);
}

// The band leaves out its lower limit and includes its upper one: with 30 and 60, the animals at
// 30.5 and 60 are reported, those at 30 and 60.5 are not.
TEST_F(Messages, HappinessBandFiresInsideItOnly) {
  load_messages(12, {{12, {"ANIMAL", "4HOUR", "%s", false, false, 30, 60}}});
  // The unit id is ten times the happiness, so a posted value of 305 names the animal at 30.5.
  for (float h : {30.0f, 30.5f, 60.0f, 60.5f}) world.animals.push_back({.unit_id = static_cast<int>(h * 10), .happiness = h});
  // Its happiness lies inside the band, so only being in a show keeps it from being reported.
  world.animals.push_back({.unit_id = 1, .happiness = 45.0f, .in_show = true});
  message_timer.mark_due(MESSAGE_PERIOD_4HOUR);
  message_timer.process();
  ASSERT_EQ(world.posted.size(), 2u);
  EXPECT_EQ(world.posted[0].value, 600);  // last animal first
  EXPECT_EQ(world.posted[1].value, 305);
  // The due flag was cleared: nothing more until it is due again.
  message_timer.process();
  EXPECT_EQ(world.posted.size(), 2u);
}

// Each row has a reason to stay silent: row 6 has the period SKIP, row 9 is a staff row, row 12
// has the category GLOBAL although the animal's 50 lies within its limits, and row 24 waits for
// cash below 0.
TEST_F(Messages, TimerSkipsSkipPeriodsStaffAndOtherFirmlessChecks) {
  load_messages(24, {{6, {"ANIMAL", "SKIP", "x", false, false, 0, 0}},
                     {9, {"STAFF", "HOUR", "x"}},
                     {12, {"GLOBAL", "HOUR", "x", false, false, 0, 100}},
                     {24, {"GLOBAL", "HOUR", "x"}}});
  world.animals.push_back({.unit_id = 3, .happiness = 50.0f, .health_state = 3});
  for (int p = 1; p <= 6; ++p) message_timer.mark_due(p);
  message_timer.process();
  EXPECT_TRUE(world.posted.empty());
  // Due flags are cleared even when nothing was posted.
  for (int p = 1; p <= 6; ++p) EXPECT_FALSE(message_timer.due(p));
  // Out of money is checked once, without a firm, and goes to every firm.
  world.cash = -1.0;
  world.firms = 2;
  message_timer.mark_due(MESSAGE_PERIOD_HOUR);
  message_timer.process();
  EXPECT_EQ(world.types(), (std::vector<int>{24, 24}));
}

// Two counts gate these messages: at least 30 visitors, and more than 80 who left. Satisfaction
// stays at 50 throughout, so only the counts change the outcome.
TEST_F(Messages, VisitorMessagesWaitForEnoughVisitors) {
  load_messages(41, {{38, {"VISITOR", "2HOUR", "a", false, false, 40, 60}},
                     {39, {"VISITOR", "2HOUR", "b", false, false, 40, 0}},
                     {40, {"VISITOR", "2HOUR", "c", false, false, 60, 0}},
                     {41, {"VISITOR", "2HOUR", "d", false, false, 40, 60}}});
  // `process` clears the due flag, so each run has to mark the period again.
  const auto run = [&] {
    world.posted.clear();
    message_timer.mark_due(MESSAGE_PERIOD_2HOUR);
    message_timer.process();
    return world.types();
  };
  world.visitors = 29;
  EXPECT_TRUE(run().empty());
  world.visitors = 30;
  world.left = 80;
  EXPECT_TRUE(run().empty());
  world.left = 81;
  EXPECT_EQ(run(), (std::vector<int>{38, 39, 40, 41}));
}

// Hunger is reported from the third eating level on, set to 80 here: the cub at 85 is over it, the
// other animal at 79 is not. The cub's subspecies turns type 19 into 44.
TEST_F(Messages, HungerUsesTheSubspeciesMessage) {
  load_messages(53, {{19, {"ANIMAL", "HOUR", "%s is hungry"}}, {44, {"ANIMAL", "HOUR", "%s young"}}});
  task_start_eat_level3 = 80.0f;
  world.animals.push_back({.unit_id = 5, .name = "Cub", .hunger = 85.0f, .subspecies = 2, .adult = false});
  world.animals.push_back({.unit_id = 6, .name = "Old", .hunger = 79.0f, .subspecies = 1});
  message_timer.mark_due(MESSAGE_PERIOD_HOUR);
  message_timer.process();
  ASSERT_EQ(world.types(), (std::vector<int>{44}));
  EXPECT_EQ(world.posted[0].text, "Cub young");

  struct Case {
    int subspecies;
    bool adult;
    int need, expected;
  };
  // The same subspecies gets another type for need 2, as 2 does with 44 and 48. Subspecies 0 and
  // 42 have no message of their own and fall back to 19 for need 1 and 21 for need 2. Need 3 gives
  // 19 even for subspecies 2.
  for (const Case& c : std::vector<Case>{{2, false, 1, 44}, {2, false, 2, 48}, {14, true, 1, 47}, {19, true, 2, 52},
                                         {28, false, 2, 50}, {6, false, 2, 51}, {0, false, 1, 19}, {42, false, 2, 21},
                                         {2, false, 3, 19}})
    EXPECT_EQ(need_message_type(c.subspecies, c.adult, c.need), c.expected) << c.subspecies << " " << c.need;
}

}  // namespace
