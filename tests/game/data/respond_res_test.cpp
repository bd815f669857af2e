// Unit responses: RESPOND.RES entries read word by word, the choice among
// the responses of an event (frequency, check frequency, distance, priority,
// then a draw weighted by frequency), and the names their conditions ask.
#include "game/data/respond_res.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/animals/animal_species.h"
#include "game/animals/unit_animal.h"
#include "game/objects/game_object.h"
#include "game/people/staff_kinds.h"
#include "game/units/encounter_round.h"
#include "game/units/unit_array.h"
#include "tests/support/bare_unit.h"
#include "tests/support/box_recorder.h"

namespace {

// Passes the text with its length, as a block of file bytes would be, and returns the entry it
// filled. Warnings raised on the way are not returned; tests that care about them set up a
// BoxRecorder first.
RespondEntry entry_of(const std::string& text) {
  RespondEntry e;
  RespondRes::read_entry(e, text.data(), text.size());
  return e;
}

TEST(RespondRes, ReadsListsResponsesAndTheirKeys) {
  // The sample mixes what the reader has to cope with: both comment styles, a condition carried
  // over a line end by a backslash, key names in different case, a task of N/A, and an event it
  // doesn't know.
  const RespondEntry e = entry_of(
      "// lions\r\n"
      "GoEventId GO_EVENT_UNIT_PROCESS\r\n"
      "Condition can_mate(this, other) && \\\r\n"
      "  is_both_adult(this, other)\r\n"
      "This.TaskId UNIT_TASK_ANIMAL_MATE\r\n"
      "Other.TaskId N/A\r\n"
      "unitdist 2\r\n"
      "Priority 5\r\n"
      "Frequency 10\r\n"
      "CheckFrequency 8\r\n"
      "# a note\r\n"
      "Condition 1\r\n"
      "Other.TaskId unit_task_chased\r\n"
      "GoEventId GO_EVENT_NOSUCH\r\n");
  // The unknown event still makes a list, so there are two; the size is checked before either is
  // indexed.
  ASSERT_EQ(e.lists.size(), 2u);
  const ResponseList& list = e.lists[0];
  EXPECT_EQ(list.event, GO_EVENT_UNIT_PROCESS);
  ASSERT_EQ(list.count, 2);
  const Response& mate = list.responses[0];
  ASSERT_NE(mate.condition, nullptr);
  EXPECT_EQ(mate.condition->compile_message(), "") << "both lines are one condition";
  EXPECT_EQ(mate.this_task, 9);
  // N/A reads as task 0, the same number that stands for no task elsewhere in these tests.
  EXPECT_EQ(mate.other_task, 0);
  EXPECT_EQ(mate.distance, 2);
  EXPECT_EQ(mate.priority, 5);
  EXPECT_EQ(mate.frequency, 10);
  EXPECT_EQ(mate.check_frequency, 8);
  const Response& plain = list.responses[1];
  // The second response leaves most keys out, so these lines fix the defaults: distance -1, check
  // frequency 1 and frequency 0.
  EXPECT_EQ(plain.distance, -1) << "any distance";
  EXPECT_EQ(plain.check_frequency, 1);
  EXPECT_EQ(plain.frequency, 0);
  // The task name was written in lower case in the sample, so names are matched without regard to
  // case.
  EXPECT_EQ(plain.other_task, 377);
  EXPECT_EQ(e.lists[1].event, 0) << "an unknown event";
}

TEST(RespondRes, PassesOverKeysOutOfPlaceAndAnEleventhResponseWithAWarning) {
  BoxRecorder boxes;
  // Priority comes before any list and Frequency before any condition, so neither has a response
  // to belong to. Together they raise a single warning.
  std::string text = "Priority 4\r\nGoEventId GO_EVENT_UNIT_PROCESS\r\nFrequency 3\r\n";
  // Response n gets frequency n. If the keys of a refused response fell through to the last one
  // kept, the tenth would show 11 or 12 instead of 10.
  for (int i = 0; i < 12; ++i) text += "Condition 1\r\nFrequency " + std::to_string(i + 1) + "\r\n";
  text += "GoEventId GO_EVENT_RTS_MOVE\r\nCondition 1\r\nFrequency 7\r\n";
  const RespondEntry e = entry_of(text);
  ASSERT_EQ(e.lists.size(), 2u);
  EXPECT_EQ(e.lists[0].count, ResponseList::MAX_RESPONSES);
  EXPECT_EQ(e.lists[0].responses[0].frequency, 1);
  EXPECT_EQ(e.lists[0].responses[9].frequency, 10) << "the keys of the eleventh and twelfth go with them";
  EXPECT_EQ(e.lists[1].count, 1) << "a new list takes responses again";
  EXPECT_EQ(e.lists[1].responses[0].frequency, 7);
  EXPECT_EQ(boxes.boxes.size(), 2u) << "one warning for the keys before a condition, one for the overflow";
}

TEST(RespondRes, AWordTheReaderCannotPassEndsTheEntryWithAWarning) {
  BoxRecorder boxes;
  // "Priority=5" has no blank after the key, so it is one word the reader can't pass. Reading ends
  // there: the response before it keeps its frequency of 2, and the one after it is never added.
  const RespondEntry e = entry_of(
      "GoEventId GO_EVENT_UNIT_PROCESS\r\nCondition 1\r\nFrequency 2\r\nPriority=5\r\n"
      "Condition 1\r\nFrequency 9\r\n");
  ASSERT_EQ(e.lists.size(), 1u);
  EXPECT_EQ(e.lists[0].count, 1);
  EXPECT_EQ(e.lists[0].responses[0].frequency, 2);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("RESPOND.RES"), std::string::npos);
}

// Runs the choice between two units of size 1, with ids 8 and 9. The ids matter because the check
// frequency is shared out by id. The clock and tick count belong to the global app, so they are
// saved and put back around each test.
class Responses : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_clock = app.game_time_ms;
    saved_ticks = app.tick_count;
    app.game_time_ms = 0;
    app.tick_count = 0;
    // A fixed seed makes the draws the same in each run, so the frequency test can't fail by
    // chance now and then.
    random.set_seed(4157);
    self.id = 8;
    other.id = 9;
    self.size = other.size = 1;
    other.tile_x = 3;
  }
  void TearDown() override {
    app.game_time_ms = saved_clock;
    app.tick_count = saved_ticks;
  }
  // The tick of the encounter round `round` on which the looker looks.
  static std::int32_t look_tick(std::uint32_t round) {
    // Rounds are ENCOUNTER_TICKS apart, which is eight: round 7 falls on tick 56.
    return static_cast<std::int32_t>(round * ENCOUNTER_TICKS);
  }
  // The task for this unit of the chosen response; 0 for none.
  std::int32_t choose(const RespondEntry& e) {
    // No response and a response whose task is 0 both come out as 0, so the tests give each
    // response a task of its own.
    const Response* r = RespondRes::find_response(e, GO_EVENT_UNIT_PROCESS, self, other, random);
    return r ? r->this_task : 0;
  }
  std::string response(int task, int priority, int frequency, const char* extra = "") {
    // The extra keys and whatever a test appends still belong to this condition. A later
    // This.TaskId replaces the one written here, which is why the tests pass 0 and then append a
    // named task.
    return "Condition 1\r\nThis.TaskId " + std::to_string(task) + "\r\nPriority " + std::to_string(priority) +
           "\r\nFrequency " + std::to_string(frequency) + "\r\n" + extra;
  }
  BareUnit self, other;
  Util random;
  std::uint32_t saved_clock = 0;
  std::int32_t saved_ticks = 0;
};

const char* const LIST = "GoEventId GO_EVENT_UNIT_PROCESS\r\n";

TEST_F(Responses, TheHighestPriorityThatPassesIsChosen) {
  // The three tasks differ, so the number returned tells which response won. The highest priority,
  // 9, has frequency 0 and must not hide the 5 below it.
  const RespondEntry e = entry_of(LIST + response(0, 3, 50) + "This.TaskId UNIT_TASK_IDLE\r\n" +
                                  response(0, 5, 1) + "This.TaskId UNIT_TASK_CHASING\r\n" +
                                  response(0, 9, 0) + "This.TaskId UNIT_TASK_CHASED\r\n");
  // The choice may involve a draw, so it is repeated; a wrong response picked now and then would
  // not get through 200 rounds.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(choose(e), 376) << "priority 5 beats 3; frequency 0 never counts";
  EXPECT_EQ(RespondRes::find_response(e, GO_EVENT_RTS_MOVE, self, other, random), nullptr) << "no such list";
}

TEST_F(Responses, EqualPrioritiesAreDrawnByFrequency) {
  // Frequencies 1 and 3 add up to 4, so the second response should take 3 of 4 draws, or 0.75.
  const RespondEntry e = entry_of(LIST + response(0, 2, 1) + "This.TaskId UNIT_TASK_IDLE\r\n" +
                                  response(0, 2, 3) + "This.TaskId UNIT_TASK_CHASING\r\n");
  int idle = 0, chasing = 0;
  for (int i = 0; i < 10000; ++i) (choose(e) == 376 ? chasing : idle) += 1;
  // The spread to be expected over 10000 draws is about 0.004, so a margin of 0.02 leaves room for
  // chance but not for an even split.
  EXPECT_NEAR(chasing / 10000.0, 0.75, 0.02);
  const RespondEntry never = entry_of(LIST + response(0, 2, 0) + "This.TaskId UNIT_TASK_IDLE\r\n");
  for (int i = 0; i < 100; ++i) ASSERT_EQ(choose(never), 0) << "frequency 0, even alone";
}

TEST_F(Responses, CheckFrequencyAndDistanceFilter) {
  const RespondEntry every8 = entry_of(LIST + response(0, 1, 1, "CheckFrequency 8\r\n") +
                                       "This.TaskId UNIT_TASK_IDLE\r\n");
  int turns = 0;
  // In 64 rounds a check frequency of 8 gives 8 turns. For id 8 they are rounds 0, 8, 16 and so on
  // up to 56, where id plus round divides by 8.
  for (std::uint32_t round = 0; round < 64; ++round) {
    app.tick_count = look_tick(round);
    if (choose(every8) != 0) {
      ++turns;
      EXPECT_EQ((self.id + round) % 8, 0u);
    }
  }
  EXPECT_EQ(turns, 8);
  // Another unit takes its turns in other rounds.
  self.id = 9;
  // For id 9 in round 0 the sum is 9, which leaves 1, so there is no turn; in round 7 it is 16,
  // which divides by 8.
  app.tick_count = look_tick(0);
  EXPECT_EQ(choose(every8), 0);
  app.tick_count = look_tick(7);
  EXPECT_NE(choose(every8), 0);
  self.id = 8;
  // A check frequency of 1, or one below 1, looks every round.
  for (const char* every : {"CheckFrequency 1\r\n", "CheckFrequency 0\r\n", "CheckFrequency -3\r\n"}) {
    // Zero and negative values come from the data as they are, so the choice must neither divide
    // by zero nor shut the response out for good.
    const RespondEntry e = entry_of(LIST + response(0, 1, 1, every) + "This.TaskId UNIT_TASK_IDLE\r\n");
    for (std::uint32_t round = 0; round < 16; ++round) {
      app.tick_count = look_tick(round);
      ASSERT_NE(choose(e), 0) << every << round;
    }
  }
  app.tick_count = 0;
  const RespondEntry touching = entry_of(LIST + response(0, 1, 1, "UnitDist 0\r\n") + "This.TaskId UNIT_TASK_IDLE\r\n");
  // Distance is counted between cells, not edges: side by side is already 1, more than the 0
  // allowed.
  other.tile_x = 1;
  EXPECT_EQ(choose(touching), 0) << "neighbours are a cell apart";
  other.tile_x = 0;
  EXPECT_NE(choose(touching), 0) << "footprints that overlap";
}

// A table of conditions over a herd, a keeper and two managers: each row
// evaluated for (this, other) by unit id.
// The game clock moves 4 x 33 ms a tick at the fastest speed and a unit looks
// round on one tick in eight: each unit the looker meets still gets its turn
// at a response checked one look in four (a clock-timed turn never came for
// three units in four, and no pair of them ever mated).
TEST_F(Responses, EveryUnitGetsItsTurnAtTheFastestSpeed) {
  const RespondEntry every4 = entry_of(LIST + response(0, 1, 1, "CheckFrequency 4\r\n") +
                                       "This.TaskId UNIT_TASK_IDLE\r\n");
  // Four ids in a row cover every remainder by 4, so a unit that never gets its turn would show up
  // here.
  for (const std::int16_t id : {8, 9, 10, 11}) {
    self.id = id;
    int turns = 0;
    app.game_time_ms = 0;
    for (std::int32_t tick = 0; tick < 640; ++tick) {
      app.tick_count = tick;
      // The clock gains 132 ms a tick, or 1056 ms between two looks. It moves here to show that
      // turns follow the rounds and not the clock.
      app.game_time_ms += 4 * 33;
      // The looker here is the other unit. With id 9 it looks on ticks 1, 9, 17 and so on, which
      // makes 80 looks in 640 ticks.
      if (static_cast<std::uint32_t>(tick) % ENCOUNTER_TICKS == static_cast<std::uint32_t>(other.id) % ENCOUNTER_TICKS)
        turns += choose(every4) != 0;
    }
    EXPECT_EQ(turns, 80 / 4) << "unit " << id << ": one look in four of the looker's 80";
  }
}

// A unit's entry: the first of its subspecies (an animal) or of its person
// type (a keeper), also for entries added after a look-up.
TEST(RespondRes, AUnitGetsTheFirstEntryOfItsSubspeciesOrPersonType) {
  RespondRes res;
  UnitAnimal lion;
  UnitZooKeeper keeper;
  // Both units get the same number on purpose, so only the kind of unit can tell their entries
  // apart.
  lion.type = keeper.type = 2;
  res.add_entry().person_type = 2;
  // This look-up comes before the lion's entries exist. The same question must find them
  // afterwards, so an earlier answer of none must not stick.
  EXPECT_EQ(res.responses_for(lion), nullptr) << "a person type is no subspecies";
  res.add_entry().subspecies = 2;
  res.add_entry().subspecies = 2;
  // Entries are numbered from 1 in the order added. Entries 2 and 3 both name subspecies 2, and
  // the earlier one wins.
  EXPECT_EQ(res.responses_for(lion), &res.entry(2));
  EXPECT_EQ(res.responses_for(keeper), &res.entry(1));
  // Tries a number no entry has, one far above those in use and a negative one; each must give no
  // entry.
  for (const std::int16_t type : {3, 400, -2}) {
    lion.type = type;
    EXPECT_EQ(res.responses_for(lion), nullptr) << type;
  }
  res.add_entry().subspecies = -2;
  // The lion still has type -2 from the last pass of the loop above, so the entry just added now
  // matches it.
  EXPECT_EQ(res.responses_for(lion), &res.entry(4)) << "a negative number is looked for too";
  res.release();
  EXPECT_EQ(res.responses_for(keeper), nullptr);
}

TEST(RespondNames, AskTheUnitsByTheirIds) {
  UnitAnimal mother, baby, baby2;
  mother.sex_letter = 'F';
  mother.is_adult = 1;
  mother.mating_desire = 75.0f;
  UnitKoala koala_a, koala_b, koala_young;
  koala_a.is_adult = koala_b.is_adult = 1;
  UnitCurator curator;
  curator.type = 6;
  UnitPlayerCharacter player;
  player.type = 11;
  UnitZooKeeper keeper;
  keeper.type = 2;
  Unit* const all[] = {&mother, &baby, &baby2, &koala_a, &koala_b, &koala_young, &curator, &player, &keeper};
  // Conditions name units by id and find them through the global array, so each unit is entered
  // there first. The links between mother, baby and riders below are made of these ids and can't
  // be set earlier.
  for (Unit* u : all) u->id = unit_array.add(u);
  baby.mother_id = mother.id;
  // The young koala rides on koala_b, who has climbed a tree since it got
  // on: a rider counts as on its mother's tree.
  koala_young.riding_adult_id = koala_b.id;
  koala_b.riding_baby_id = koala_young.id;
  // Only the adult gets a tree number. The rider's own is left alone, so the row for koala_young
  // passes only if its mother's tree is used.
  koala_b.tree_id = 7;

  struct Row {
    const char* text;
    Unit *a, *b;
    float value;
  };
  // A unit name stands for its id in arithmetic: ids 1 and 2 would make the first row 102. Where
  // answers are weighted by 1, 2 and 4, the sum shows which held: 3 means female and baby, but not
  // adult. Ids 0 and 32000 name no unit here and count as 0.
  const Row rows[] = {
      {"this * 100 + other", &mother, &baby, mother.id * 100.0f + baby.id},
      {"abs(0 - 3)", &mother, &baby, 3},
      {"is_female(this) + 2 * is_baby(other) + 4 * is_adult(other)", &mother, &baby, 3},
      {"is_same_age_group(this, other)", &mother, &baby, 0},
      {"is_same_age_group(this, other)", &baby, &baby2, 1},
      {"is_both_child(this, other)", &baby, &baby2, 1},
      {"is_mother(this, other)", &baby, &mother, 0},
      {"is_mother(this, other)", &mother, &baby, 1},
      {"can_supervise(this, other)", &player, &keeper, 0},
      {"can_supervise(this, other)", &curator, &player, 1},
      {"can_supervise(this, other)", &curator, &mother, 0},
      {"is_on_same_tree(this, other)", &koala_a, &koala_b, 0},
      {"is_on_same_tree(this, other)", &koala_young, &koala_b, 1},
      {"is_on_same_tree(this, other)", &koala_a, &koala_young, 0},
      {"is_staff(this) + is_visitor(this) + is_adult(this)", &curator, &player, 1},
      {"age(0) + is_staff(32000) + fierceness(other)", &mother, &keeper, 0},
      {"unit_task_idle", &mother, &mother, 375},
      {"mating_desire(this) + mating_desire(other)", &mother, &keeper, 75},
  };
  for (const Row& r : rows) {
    MathExpressionRespond e;
    ASSERT_TRUE(e.compile(r.text)) << r.text;
    // Exact comparison works because the expected values are small whole numbers, which a float
    // holds exactly.
    EXPECT_EQ(e.evaluate_for(r.a, r.b), r.value) << r.text << " for units " << r.a->id << ", " << r.b->id;
  }
  // The array holds pointers to units that are local to this test, so they are taken out before
  // they go out of scope.
  for (Unit* u : all) unit_array.remove(u->id);
}

}  // namespace
