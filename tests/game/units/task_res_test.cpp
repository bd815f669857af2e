// The task-rule archives: an entry's keywords and their values, the limits
// of the format, the rules the reader leaves out, and the look-ups.
#include "game/units/task_res.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/res_format.h"
#include "engine/core/text_reader.h"
#include "game/data/human_res.h"
#include "game/data/species_res.h"
#include "game/units/task_type.h"
#include "tests/support/table_image.h"
#include "tools/datakit/lib/archive_writer.h"

namespace {

// Feeds rule texts held in memory to the animal and people parsers and checks the rules, values
// and warnings that come out. Most tests go through two helpers that open a reader on the text,
// parse it under the owner name "NONE" and return the list, whose rules are numbered from 1. The
// fixture at the end loads whole archives into the global task_res instead. It fills species_res
// and human_res first, because the look-ups use the numbers those tables give to subspecies and
// human types.
AnimalTaskRuleList animal_entry(const std::string& text, std::vector<std::string>* warnings = nullptr) {
  TextReader reader;
  reader.open_memory(text.data(), text.size());
  AnimalTaskRuleList list;
  list.parse(reader, "NONE", warnings);
  return list;
}

HumanTaskRuleList human_entry(const std::string& text, std::vector<std::string>* warnings = nullptr) {
  TextReader reader;
  reader.open_memory(text.data(), text.size());
  HumanTaskRuleList list;
  list.parse(reader, "NONE", warnings);
  return list;
}

// Packs the pairs into archive bytes in the order given. Names may differ only in case, which the
// test of the first entry winning relies on.
std::vector<std::uint8_t> archive(const std::vector<std::pair<std::string, std::string>>& entries) {
  datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
  for (const auto& [name, text] : entries) writer.add(name, std::vector<std::uint8_t>(text.begin(), text.end()));
  return writer.build();
}

TEST(TaskRules, CategoriesSplitAtTheLastAmpersandAndCompareExactly) {
  const struct {
    const char* value;
    std::int32_t first, second;
  } cases[] = {
      {"ACTIVE&PLAYFUL", CATEGORY_ACTIVE, CATEGORY_PLAYFUL},
      {"PLAYFUL", CATEGORY_PLAYFUL, CATEGORY_DEFAULT},
      {"active", CATEGORY_DEFAULT, CATEGORY_DEFAULT},
      {"ACTIVE&", CATEGORY_ACTIVE, CATEGORY_DEFAULT},
      {"ACTIVE & PLAYFUL", CATEGORY_DEFAULT, CATEGORY_DEFAULT},
      {"INACTIVE&NOT_PLAYFUL", CATEGORY_INACTIVE, CATEGORY_NOT_PLAYFUL},
  };
  // Blanks around the ampersand stay part of the names: "ACTIVE & PLAYFUL" yields "ACTIVE " and "
  // PLAYFUL", which match nothing, so both halves fall back to CATEGORY_DEFAULT. Without an
  // ampersand only the first half is filled.
  for (const auto& c : cases) {
    const AnimalTaskRuleList list =
        animal_entry(std::string("task_code UNIT_TASK_ANIMAL_SIT\r\ncategory ") + c.value + "\r\n");
    ASSERT_EQ(list.count, 1) << c.value;
    EXPECT_EQ(list.rule(1).category[0], c.first) << c.value;
    EXPECT_EQ(list.rule(1).category[1], c.second) << c.value;
  }
}

TEST(TaskRules, NumbersKeepTheirLowEightBits) {
  const struct {
    const char* word;
    std::int8_t value;
  } cases[] = {{"300", 44}, {"200", -56}, {"-3", -3}, {"7x", 7}, {"x7", 0}};
  // The value is cut to a signed byte: 300 - 256 = 44, and 200 - 256 = -56. Digits are read up to
  // the first other character, so "7x" gives 7, while "x7" has no leading digits and gives 0.
  for (const auto& c : cases) {
    // All three keywords share one line, so an animal's task_code must take a single word and
    // leave the rest to be read as keywords.
    const AnimalTaskRuleList list = animal_entry(std::string("task_code UNIT_TASK_ANIMAL_SIT priority ") + c.word +
                                                 " min_skip_count " + c.word + "\r\n");
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.rule(1).priority, c.value) << c.word;
    EXPECT_EQ(list.rule(1).min_skip_count, c.value) << c.word;
  }
}

TEST(TaskRules, ALongLineKeepsItsLimitAndReadingGoesOnWithTheNextLine) {
  // "1", blanks, "+ 1" ending at character 1234, then "+ 5" and more
  // blanks: 2 in ATASK.RES, 1 in HTASK.RES (the "+ 1" is cut), 7 whole.
  std::string line = "1" + std::string(1230, ' ') + "+ 1 + 5";
  // The text is 1240 characters long before this padding; 1500 puts the line's end well past the
  // "+ 5".
  line += std::string(1500 - line.size(), ' ');
  const AnimalTaskRuleList a = animal_entry("task_code UNIT_TASK_ANIMAL_SIT\r\nfrequency " + line + "\r\npriority 3\r\n");
  const HumanTaskRuleList h = human_entry("task_code UNIT_TASK_HUMAN_TALK\r\nfrequency " + line + "\r\npriority 3\r\n");
  ASSERT_EQ(a.count, 1);
  ASSERT_EQ(h.count, 1);
  EXPECT_EQ(a.rule(1).frequency->evaluate_for(nullptr), 2.0f);
  EXPECT_EQ(h.rule(1).frequency->evaluate_for(nullptr), 1.0f);
  // The priority arrives only if the cut-off rest of the long line is dropped and reading resumes
  // at the next line.
  EXPECT_EQ(a.rule(1).priority, 3);
  EXPECT_EQ(h.rule(1).priority, 3);
}

TEST(TaskRules, KeywordsCommentsAndValuesFollowTheFormat) {
  const AnimalTaskRuleList list = animal_entry(
      "// a comment task_code UNIT_TASK_ANIMAL_EAT\r\n"
      "#task_code UNIT_TASK_ANIMAL_EAT\r\n"
      "TASK_CODE UNIT_TASK_ANIMAL_SIT   \r\n"
      "unknown words are skipped one by one priority 4\r\n"
      "condition\r\n"
      "  2 + 3\r\n"
      "can_under_water 0\r\n"
      "task_code unit_task_animal_roll\r\n"
      "task_para 6 // part of the value\r\n"
      "priority 1 priority 2\r\n");
  // Only two rules come out: both lines naming UNIT_TASK_ANIMAL_EAT are comments, one opened by
  // "//" and one by "#". Keywords and task names match in either case.
  ASSERT_EQ(list.count, 2);
  const AnimalTaskRule& sit = list.rule(1);
  EXPECT_EQ(sit.index, 1);
  EXPECT_EQ(sit.task_code, 17);
  EXPECT_EQ(sit.priority, 4);
  ASSERT_TRUE(sit.condition);
  // The value stood on the line after its keyword, so the reader crosses the line break to find
  // it: 2 + 3 = 5.
  EXPECT_EQ(sit.condition->evaluate_for(nullptr), 5.0f);
  EXPECT_EQ(sit.can_under_water, 0);
  // An expression that the entry never gives stays empty, so callers must test it before
  // evaluating.
  EXPECT_FALSE(sit.frequency);
  const AnimalTaskRule& roll = list.rule(2);
  EXPECT_EQ(roll.task_code, 25);
  // This rule has no can_under_water line, so 1 is the default; the 0 set for the rule before does
  // not carry over.
  EXPECT_EQ(roll.can_under_water, 1);
  EXPECT_EQ(roll.priority, 2);  // the later value replaces the earlier
  ASSERT_TRUE(roll.task_para);  // with its "//", which belongs to the value
  EXPECT_EQ(list.find_rule(25), &roll);
  EXPECT_EQ(list.find_rule(5), nullptr);
}

TEST(TaskRules, AWordBeginningWithEqualsEndsTheEntry) {
  const AnimalTaskRuleList list = animal_entry("task_code UNIT_TASK_ANIMAL_SIT\r\npriority=5\r\ntask_code UNIT_TASK_ANIMAL_ROLL\r\n");
  // Reading stops at "=5", before priority has a value and before the second task_code is reached.
  // That leaves one rule with priority 0.
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.rule(1).priority, 0);
}

TEST(TaskRules, RulesWithoutATaskAndStrayKeywordsAreLeftOutWithAWarning) {
  std::vector<std::string> warnings;
  const AnimalTaskRuleList list = animal_entry(
      "priority 5\r\n"
      "task_code NO_SUCH_TASK\r\npriority 9\r\nfrequency 1\r\n"
      "task_code UNIT_TASK_ANIMAL_SIT\r\npriority 2\r\n",
      &warnings);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.rule(1).task_code, 17);
  // The 9 given under the unknown task must not leak into the next rule.
  EXPECT_EQ(list.rule(1).priority, 2);
  EXPECT_EQ(list.find_rule(0), nullptr);
  EXPECT_EQ(warnings.size(), 2u);  // the stray priority, the unknown task (its keywords go with it)

  // The people's task name is the rest of its line: a trailing blank names no task.
  warnings.clear();
  const HumanTaskRuleList people =
      human_entry("task_code UNIT_TASK_HUMAN_TALK \r\ntask_code UNIT_TASK_HUMAN_TALK\r\ncategory ACTIVE\r\n", &warnings);
  // Only the second task_code line makes a rule; the first is dropped with the one warning counted
  // below.
  ASSERT_EQ(people.count, 1);
  EXPECT_EQ(people.rule(1).task_code, 355);
  EXPECT_EQ(warnings.size(), 1u);
}

// A text read before resolves its task names afresh once the task kinds
// change: a name only a stand-in kind has is its code while it stands in,
// and reads as 0 with a warning again when the kind is put back.
TEST(TaskRules, ATextNamesTheTasksOfTheKindsAsTheyStandNow) {
  // Only the name matters here: the parser has to find it among the task kinds, so the callbacks
  // stay empty.
  struct StandIn : TaskType {
    StandIn() : TaskType("TEST_STAND_IN_TASK", 0) {}
    void begin(Unit&) override {}
    void update(Unit&) override {}
    void step_done(Unit&, std::int16_t) override {}
    void end(Unit&) override {}
    bool applies_to(Unit&) override { return true; }
  };
  const std::string text = "task_code UNIT_TASK_ANIMAL_SIT\r\ncondition TEST_STAND_IN_TASK\r\n";
  // Parses the text anew on each call, since names are resolved during parsing. The -1 marks a
  // missing rule or condition, which a plain 0 could not be told from.
  const auto condition = [&](std::size_t warned) {
    std::vector<std::string> warnings;
    const AnimalTaskRuleList list = animal_entry(text, &warnings);
    EXPECT_EQ(warnings.size(), warned);
    return list.count == 1 && list.rule(1).condition ? list.rule(1).condition->evaluate_for(nullptr) : -1.0f;
  };
  EXPECT_EQ(condition(1), 0.0f);
  // replace hands back the kind that held code 25. It must be kept and put back below, or later
  // tests could no longer resolve that task's name.
  std::unique_ptr<TaskType> kept = task_types.replace(25, std::make_unique<StandIn>());
  EXPECT_EQ(condition(0), 25.0f);
  task_types.replace(25, std::move(kept));
  EXPECT_EQ(condition(1), 0.0f);
}

TEST(TaskRules, AnEntryHoldsAtMost385Rules) {
  std::string text;
  // The remainder keeps each priority under 128, so the cut to a signed byte leaves it unchanged.
  for (int i = 0; i < 390; ++i) text += "task_code UNIT_TASK_ANIMAL_SIT priority " + std::to_string(i % 100) + "\r\n";
  std::vector<std::string> warnings;
  const AnimalTaskRuleList list = animal_entry(text, &warnings);
  EXPECT_EQ(list.count, 385);
  EXPECT_EQ(list.rules.size(), 385u);
  // Rule 385 comes from i = 384 and has priority 84, so the first 385 rules are kept in order. The
  // last five are refused with one warning each.
  EXPECT_EQ(list.rule(385).priority, 384 % 100);
  EXPECT_EQ(warnings.size(), 5u);
}

class TaskRuleArchives : public ::testing::Test {
 protected:
  // Row order sets the numbers used below: GRIZZLY is subspecies 1 and POLARBR 2; VISITOR is human
  // type 1 and ZOOKEEP 2.
  void SetUp() override {
    TableImage subspec("SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
                       "BEAR,GRIZZLY,Grizzly,,N,,\nBEAR,POLARBR,Polar,,N,,\n");
    species_res.load_subspecies(subspec.table, nullptr, nullptr, SpeciesSettings{});
    TableImage human("CODE:C:8,NAME:C:32,FOOT:N:2,OFFER:N:2\nVISITOR,Visitor,1,0\nZOOKEEP,Zoo Keeper,1,4\n");
    human_res.load(human.table, nullptr, nullptr);
  }
  void TearDown() override {
    task_res.release();
    species_res.release();
    human_res.release();
  }
};

TEST_F(TaskRuleArchives, ListsAreKeyedByTheirOwnerAndTheFirstEntryWins) {
  const auto animals = archive({{"grizzly", "task_code UNIT_TASK_ANIMAL_SIT\r\n"},
                                {"GRIZZLY", "task_code UNIT_TASK_ANIMAL_ROLL\r\n"},
                                {"NOBODY", "task_code UNIT_TASK_ANIMAL_EAT\r\n"},
                                {"POLARBR", "// only a comment\r\n\r\n"}});
  const auto people = archive({{"ZOOKEEP", "task_code UNIT_TASK_ZKEEPER_MAIN\r\n"}});
  task_res.load_animal_archive(animals.data(), animals.size());
  task_res.load_human_archive(people.data(), people.size());
  // Every entry takes a slot, even the repeated GRIZZLY and the unknown NOBODY. The latter, at
  // zero-based slot 2, is filed under subspecies 0.
  ASSERT_EQ(task_res.species_list_count, 4);
  EXPECT_EQ(task_res.species_lists[2].subspecies, 0);
  const AnimalTaskRuleList* grizzly = task_res.species_rules(1);
  ASSERT_NE(grizzly, nullptr);
  EXPECT_EQ(grizzly->index, 1);
  // "grizzly" matched its owner despite the case and came first, so its task 17 is found and task
  // 25 from the later "GRIZZLY" is not.
  EXPECT_NE(grizzly->find_rule(17), nullptr);
  EXPECT_EQ(grizzly->find_rule(25), nullptr);
  const AnimalTaskRuleList* polar = task_res.species_rules(2);
  ASSERT_NE(polar, nullptr);
  // An entry with nothing but comments still gives a list, an empty one. Null is kept for an owner
  // without an entry, such as human type 1 below.
  EXPECT_EQ(polar->count, 0);
  EXPECT_EQ(task_res.species_rules(3), nullptr);
  ASSERT_NE(task_res.human_rules(2), nullptr);
  EXPECT_EQ(task_res.human_rules(2)->rule(1).task_code, 365);
  EXPECT_EQ(task_res.human_rules(1), nullptr);
  task_res.release();
  EXPECT_EQ(task_res.species_list_count, 0);
  EXPECT_EQ(task_res.species_rules(1), nullptr);
}

}  // namespace
