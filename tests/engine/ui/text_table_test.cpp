/*
 * Builds small text tables in memory, loads them and checks what the lookups return by id and by
 * key and index, including the fallbacks for entries that are absent. Most tests go through a
 * helper that loads on construction and frees on destruction; one reads a file below a temporary
 * game root instead. The tables share their storage, so freeing one empties the others, and a test
 * must finish its lookups before the first free. The last group loads one table whose entries
 * spell out their own key, index and arguments, so that each expected string shows which entry the
 * date and span functions chose.
 */
#include "engine/ui/text_table.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text_date_hooks.h"
#include "engine/ui/text_tables.h"
#include "tests/support/temp_root.h"

namespace {

// A table file: line 1, the count, a "#" line, then the entry lines.
std::string table_file(int count, const std::string& entries) {
  // The line before the "#" is shaped like an entry on purpose: it must not be loaded, since
  // entries begin after the mark.
  return "T_TEST\r\n" + std::to_string(count) + "\r\nignored|x|1|header line\r\n#\r\n" + entries;
}

// Loads a table for the length of a scope. The file string is usually a temporary that is gone
// once the constructor returns, so the lookups rely on the table keeping its own copy of the
// texts. The destructor frees even after a failed load or an earlier free.
struct Loaded {
  TextTable table;
  std::string error;
  bool ok = false;
  explicit Loaded(const std::string& file) { ok = table.load_memory("RESOURCE\\T_TEST.TXR", file.data(), file.size(), &error); }
  ~Loaded() { table.free(); }
};

TEST(TextTable, EntryLinesLoadAsWritten) {
  Loaded t(table_file(3, " ,:\t5|KEY|1|first\r\n9||2|a|b|c\r\n12|EIGHTCHR|3|%1d items\r\n"));
  ASSERT_TRUE(t.ok) << t.error;
  ASSERT_EQ(t.table.entries().size(), 3u);
  EXPECT_EQ(t.table.count(), 3);
  EXPECT_STREQ(t.table.text(5), "first");  // leading separators dropped
  EXPECT_STREQ(t.table.text(9), "a|b|c");  // only the first three bars split
  // An empty key is matched like any other, together with its index.
  EXPECT_STREQ(t.table.keyed_text("", 2), "a|b|c");
  EXPECT_STREQ(t.table.keyed_text("EIGHTCHR", 3, 4), "4 items");
  EXPECT_STREQ(t.table.raw_keyed_text("EIGHTCHR", 3), "%1d items");
  // The search halves the sorted ids: 9 is compared first, then 5, and a miss returns the entry it
  // stopped at instead of a placeholder.
  EXPECT_STREQ(t.table.text(7), "first");  // 7 among 5, 9, 12: the last entry compared
}

TEST(TextTable, EmptyLinesAndLookupsOfAbsentIds) {
  // A single empty line between entries is passed over; in the second table below, two in a row
  // keep the entry after them from loading.
  Loaded one_gap(table_file(2, "5|A|1|five\r\n\r\n9|A|1|nine\r\n"));
  EXPECT_EQ(one_gap.table.entries().size(), 2u);
  EXPECT_STREQ(one_gap.table.text(7), "nine");  // 7 between 5 and 9: 9 was compared last
  EXPECT_STREQ(one_gap.table.keyed_text("A", 1), "five");  // the earlier of two equal pairs

  Loaded two_gaps(table_file(2, "5|A|1|five\r\n\r\n\r\n9|A|2|nine\r\n"));
  EXPECT_EQ(two_gaps.table.entries().size(), 1u);
  EXPECT_STREQ(two_gaps.table.keyed_text("A", 2), "A#2");  // a visible placeholder
}

// Keyed entries (id 0) written after numbered ones would send the id search
// astray (every id answered the last entry); the table puts them in order.
TEST(TextTable, EntriesOutOfIdOrderAreStillFoundById) {
  // As written, a search for 24 would start at the fourth of the seven entries, find id 0, go
  // right and end at "Months". In id order the keyed entries come first and the halving works.
  Loaded t(table_file(7, "24||0|Animals\r\n33||0|Male\r\n34||0|Female\r\n0|SEX|1|Sex\r\n0|AGE|1|Age\r\n"
                          "0|AGE|2|Years\r\n0|AGE|3|Months\r\n"));
  ASSERT_TRUE(t.ok) << t.error;
  EXPECT_STREQ(t.table.text(24), "Animals");
  EXPECT_STREQ(t.table.text(33), "Male");
  EXPECT_STREQ(t.table.text(34), "Female");
  EXPECT_STREQ(t.table.keyed_text("AGE", 1), "Age");
}

TEST(TextTable, BadLinesAreSkippedAndLongOnesRefused) {
  // A key may have eight characters, as EIGHTCHR shows above, but not nine. Each bad line is
  // dropped by itself, so the good one after them still loads.
  Loaded skipped(table_file(5,
                            "1|NINECHARS|1|key too long\r\n1234567890123456|A|1|id too long\r\n"
                            "2|A|123456789012|index too long\r\n3|A|two bars\r\n4|A|1|kept\r\n"));
  ASSERT_TRUE(skipped.ok);
  ASSERT_EQ(skipped.table.entries().size(), 1u);
  EXPECT_STREQ(skipped.table.text(4), "kept");

  const std::string prefix = "1|A|1|";
  // The limit covers the whole line without its line end: 599 characters load, while 600 fail the
  // entire table rather than only that line.
  Loaded longest(table_file(1, prefix + std::string(599 - prefix.size(), 'x') + "\r\n"));
  EXPECT_TRUE(longest.ok);
  EXPECT_EQ(std::string(longest.table.text(1)).size(), 599 - prefix.size());
  Loaded too_long(table_file(1, prefix + std::string(600 - prefix.size(), 'x') + "\r\n"));
  EXPECT_FALSE(too_long.ok);
  // rfind from position 0 compares just the start of the message, because the message as a whole
  // is cut to 400 characters.
  EXPECT_EQ(too_long.error.rfind("Text too long!\nText Resource File name : RESOURCE\\T_TEST.TXR\nText : 1|A|1|xxx", 0), 0u);
  EXPECT_EQ(too_long.error.size(), 400u);

  // Without a "#" line there is no start of the entries, and the load fails.
  Loaded no_mark(std::string("T\r\n1\r\n1|A|1|text\r\n"));
  EXPECT_FALSE(no_mark.ok);
  EXPECT_EQ(no_mark.error, "Error Loading RESOURCE\\T_TEST.TXR");

  Loaded miscounted(table_file(7, "1|A|1|one\r\n"));  // warns, keeps what is there
  EXPECT_EQ(miscounted.table.entries().size(), 1u);
}

TEST(TextTable, TheFirstFreeEmptiesEveryTable) {
  Loaded first(table_file(1, "1|A|1|one\r\n"));
  Loaded second(table_file(1, "2|B|1|two\r\n"));
  // The second table loses its entries too, and its lookups fall back to "#id" and "key#index".
  // Both destructors free again afterwards, so repeated frees must be harmless.
  first.table.free();
  EXPECT_TRUE(second.table.entries().empty());
  EXPECT_STREQ(second.table.text(2), "#2");
  EXPECT_STREQ(second.table.keyed_text("B", 1), "B#1");
}

TEST(TextTable, ThePoolGrowsPastTwentyBlocks) {
  std::string entries;
  // Each text repeats a letter chosen by its id, so a block that overwrote or moved an earlier
  // text would show up in the last character checked below.
  for (int id = 1; id <= 200; ++id) entries += std::to_string(id) + "|A|1|" + std::string(500, 'a' + id % 26) + "\r\n";
  Loaded big(table_file(200, entries));
  ASSERT_EQ(big.table.entries().size(), 200u);
  for (int id = 1; id <= 200; ++id) ASSERT_EQ(big.table.text(id)[499], 'a' + id % 26) << id;
}

TEST(TextTable, TablesLoadFromTheGameRoot) {
  TempRoot root;
  root.write("RESOURCE/T_BOTBAR.TXR", table_file(2, "1|UNDO|3|Undo %1s\r\n2||0|Two\r\n"));
  TBotbar table;
  table.load();
  EXPECT_STREQ(table.text_2(), "Two");
  EXPECT_STREQ(table.keyed_text("UNDO", 3, "the road"), "Undo the road");
  table.free();
}

// Every entry names its key and index and writes the arguments it gets.
// Game years count from the default start year: a game's date hooks that an
// earlier test of the process left registered are set aside meanwhile.
class TBasicDates : public ::testing::Test {
 protected:
  // The hooks go first, so that no test here counts years from a registered game's start year.
  void SetUp() override {
    set_text_date_hooks(nullptr);
    std::string entries;
    auto add = [&entries](const char* key, int index, const char* text) {
      entries += std::string("0|") + key + "|" + std::to_string(index) + "|" + text + "\r\n";
    };
    for (int i = 1; i <= 8; ++i) add("DATE", i, ("DATE" + std::to_string(i) + " %1d").c_str());
    add("YEAR", 1, "Year");
    // Unlike the DATE entries these take three arguments; one that is not passed leaves its place
    // empty, as in "TS2 0/25/".
    for (const char* key : {"TSA", "T-A", "TS", "T", "DSA", "D-A", "DS", "D"})
      for (int i = 1; i <= 4; ++i) add(key, i, (std::string(key) + std::to_string(i) + " %1d/%2d/%3d").c_str());
    // The count line says 0 although entries follow; a wrong count does not stop the load.
    const std::string file = table_file(0, entries);
    ASSERT_TRUE(basic.load_memory("T_BASIC", file.data(), file.size()));
  }
  void TearDown() override {
    basic.free();
    set_text_date_hooks(saved_hooks);
  }
  // Initialised when the fixture is constructed, before SetUp clears the registration, so it still
  // points at the earlier hooks.
  TextDateHooks* saved_hooks = &text_date_hooks();
  TBasic basic;
};

TEST_F(TBasicDates, DateTextsChooseTheirEntryFromTheFlags) {
  // The numbers start from 3: a false first flag adds 1 and a true second flag adds 4, so false
  // and true give 8.
  EXPECT_STREQ(basic.date_text(5, true, true), "DATE7 5");
  EXPECT_STREQ(basic.date_text(5, true, false), "DATE3 5");
  EXPECT_STREQ(basic.date_text(5, false, true), "DATE8 5");
  EXPECT_STREQ(basic.date_text(5, false, false), "DATE4 5");
  EXPECT_STREQ(basic.date_5_or_6(2, true), "DATE5 2");
  EXPECT_STREQ(basic.date_5_or_6(2, false), "DATE6 2");
}

TEST_F(TBasicDates, GameYearsAreCountedFromTheStartYear) {
  // The start year is itself year 1, written with two digits: 2008 - 2000 + 1 gives "09". The last
  // argument is the first flag of date_text, so 0 picks DATE4 and 1 picks DATE3.
  const char* line = basic.date_year_text(2000, 3, 2000, 0);
  EXPECT_STREQ(line, "DATE4 3 Year 01");
  EXPECT_STREQ(basic.date_year_text(2000, 3, 2008, 1), "DATE3 3 Year 09");
  // The pointer from the first call now reads the second result, so a caller must copy a text it
  // wants to keep.
  EXPECT_STREQ(line, "DATE3 3 Year 09");  // one shared line
  EXPECT_STREQ(basic.date_year_text(2000, 3, 2009, 0), "DATE4 3 Year 10");
  EXPECT_STREQ(basic.game_date_text(3, TextDateHooks::DEFAULT_START_YEAR + 1, 0), "DATE4 3 Year 02");
}

TEST_F(TBasicDates, SpansChooseTheirEntryAndArguments) {
  struct Case {
    int a, b, c;
    bool skip, plain, two;
    const char* expected;
  };
  // The flag skip adds the S and lets leading zeros choose the entry; without it entry 1 is used.
  // A false plain adds the A, and two drops the third argument. With 0, 25 and all three flags
  // set, entry 2 gets both numbers; with plain false, entry 4 gets 25 alone.
  const Case cases[] = {
      {0, 25, 10, true, true, true, "TS2 0/25/"},   {2, 5, 10, true, true, true, "TS3 2/5/"},
      {0, 25, 10, true, false, true, "TSA4 25//"},  {2, 5, 10, true, false, true, "TSA3 2/5/"},
      {0, 0, 10, true, false, false, "TSA1 0/0/10"}, {0, 5, 10, true, false, false, "TSA2 0/5/10"},
      {1, 5, 10, true, false, false, "TSA3 1/5/10"}, {1, 5, 10, false, false, false, "T-A1 1/5/10"},
      {1, 5, 10, false, false, true, "T-A1 1/5/"},   {0, 0, 10, true, true, false, "TS1 0/0/10"},
      {1, 5, 10, false, true, false, "T1 1/5/10"},   {1, 5, 10, false, true, true, "T1 1/5/"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(basic.time_span_text(c.a, c.b, c.c, c.skip, c.plain, c.two), c.expected) << c.expected;
  EXPECT_STREQ(basic.day_span_text(3, 2, 1, true, false, false), "DSA3 1/2/3");  // years, months, days
  EXPECT_STREQ(basic.day_span_text(3, 2, 0, true, false, true), "DSA4 2//");
}

TEST_F(TBasicDates, DifferencesAreToldInCalendarUnits) {
  const std::int32_t day = 2460000;
  struct Case {
    std::int32_t days;
    const char* expected;
  };
  // The results fit a span laid from 1 January of a leap year: 31 days fill January, 60 add a
  // February of 29, and 366 make the year. So 59 is one month and 28 days.
  const Case cases[] = {{0, "D1 0/0/0"}, {31, "D1 0/1/0"}, {59, "D1 0/1/28"}, {60, "D1 0/2/0"}, {366, "D1 1/0/0"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(basic.days_between_text(day, day + c.days, false, true, false), c.expected) << c.days;
    // Swapping the two days gives the same text, so the order of the arguments does not matter.
    EXPECT_STREQ(basic.days_between_text(day + c.days, day, false, true, false), c.expected) << c.days;
  }
  EXPECT_STREQ(basic.days_between_text(day, day, true, false, false), "DSA1 0/0/0");
  // The difference of 90.5 splits by sixties: one whole sixty, 30 left over, and the half as 30
  // sixtieths.
  EXPECT_STREQ(basic.seconds_between_text(10.0, 100.5, false, true, false), "T1 1/30/30");
}

}  // namespace
