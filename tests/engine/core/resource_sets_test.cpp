/*
 * Catalogues the .SET archives in the RESOURCE directory by the id and title in their HEADER
 * table, then opens one and reads tables from it. The calls build on each other: load fills the
 * catalogue, find_set turns an id into a row number, select opens that row's file, and table
 * fetches from the open set. Row numbers start at 1, and 0 means none.
 */
#include "engine/core/resource_sets.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/archive_writer.h"
#include "tools/datakit/lib/csv_table.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// An empty header_csv leaves HEADER out altogether. The header's column line is added here, while
// each table brings its own, as in "V:C:3\none\n": one field of 3 characters and one record.
std::string set_file(const std::string& header_csv,
                     std::initializer_list<std::pair<const char*, const char*>> tables) {
  datakit::ArchiveWriter w(SHORT_NAME_ARCHIVE);
  if (!header_csv.empty()) w.add("HEADER", datakit::dbf_from_csv("ID:C:8,TITLE:C:60\n" + header_csv));
  for (const auto& [name, csv] : tables) w.add(name, datakit::dbf_from_csv(csv));
  const Bytes b = w.build();
  return {b.begin(), b.end()};
}

// Fields are not ended by a zero, so the width has to be given. Record 1 must exist.
std::string first_field(DbfTable* t, int width) {
  return {reinterpret_cast<const char*>(t->record(1)), static_cast<std::size_t>(width)};
}

class ResourceSetsTest : public ::testing::Test {
 protected:
  TempRoot root;
  BoxRecorder boxes;
  ResourceSets sets;
};

// By plain character codes "B.SET" would come before "a.SET"; without case the order is a, B,
// whichever was written first. Ids, in contrast, are looked up with case.
TEST_F(ResourceSetsTest, CataloguedByNameWithoutCase) {
  root.write("RESOURCE/B.SET", set_file("BEE,Second\n", {}));
  root.write("RESOURCE/a.SET", set_file("AY,First\n", {}));
  sets.load();
  ASSERT_EQ(sets.count(), 2);
  EXPECT_STREQ(sets.row(1)->id, "AY");
  EXPECT_STREQ(sets.row(1)->title, "First");
  EXPECT_STREQ(sets.row(2)->id, "BEE");
  EXPECT_EQ(sets.find_set("BEE"), 2);
  EXPECT_EQ(sets.find_set("bee"), 0);
  EXPECT_EQ(sets.selected(), 0);
}

TEST_F(ResourceSetsTest, TablesShareOneObject) {
  root.write("RESOURCE/STD.SET",
             set_file("STD,Standard\n", {{"ONE", "V:C:3\none\n"}, {"TWO", "V:C:3\ntwo\n"}}));
  sets.load();
  ASSERT_TRUE(sets.select(sets.find_set("STD")));
  DbfTable* first = sets.table("ONE");
  EXPECT_EQ(first_field(first, 3), "one");
  sets.table("TWO");
  // The pointer from the first call now shows the second table, so a caller must finish with one
  // table before asking for the next.
  EXPECT_EQ(first_field(first, 3), "two");
  EXPECT_EQ(sets.table("RELEASE")->record(1), nullptr);  // missing, not reported
  EXPECT_TRUE(boxes.boxes.empty());
  sets.close_set();
  EXPECT_FALSE(sets.set_open());
}

TEST_F(ResourceSetsTest, SelectOpensTheCataloguedFile) {
  // The id in HEADER differs from the file name: the scanned file is opened.
  root.write("RESOURCE/OTHER.SET", set_file("STD,Standard\n", {{"ONE", "V:C:3\nabc\n"}}));
  sets.load();
  ASSERT_TRUE(sets.select(sets.find_set("STD")));
  EXPECT_EQ(first_field(sets.table("ONE"), 3), "abc");
  // 0 is what find_set gives for an unknown id, so select has to refuse it; 2 is past the only
  // row.
  EXPECT_FALSE(sets.select(0));
  EXPECT_FALSE(sets.select(2));
}

TEST_F(ResourceSetsTest, SetsWithoutAPlainIdAreRefused) {
  root.write("RESOURCE/A.SET", set_file("..\\X,Escapes\n", {}));
  root.write("RESOURCE/B.SET", set_file("", {{"ONE", "V:C:3\nabc\n"}}));
  root.write("RESOURCE/C.SET", set_file("OK_1,Fine\n", {}));
  sets.load();
  ASSERT_EQ(sets.count(), 1);
  EXPECT_STREQ(sets.row(1)->id, "OK_1");
  // A.SET has an id with path characters and B.SET has no HEADER. Each gets one message, and
  // loading goes on to C.SET.
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, "Error Loading RESOURCE\\A.SET");
}

TEST(ResourceSetsDeathTest, MissingTableIsFatal) {
  TempRoot root;
  root.write("RESOURCE/STD.SET", set_file("STD,Standard\n", {}));
  ResourceSets sets;
  sets.load();
  sets.select(1);
  // RELEASE may be missing without harm, but a missing SPECIES ends the program.
  EXPECT_EXIT(sets.table("SPECIES"), ::testing::ExitedWithCode(254), "Error Loading SPECIES");
}

// "INTERFAC" has the full 8 characters; "TOOLONGID" is refused for its ninth.
TEST(ResourceSetIds, PlainNamesOnly) {
  for (const char* good : {"STD", "INTERFAC", "a_1"}) EXPECT_TRUE(is_plain_set_id(good)) << good;
  for (const char* bad : {"", "..", "A\\B", "A/B", "TOOLONGID", "A B", "C:"})
    EXPECT_FALSE(is_plain_set_id(bad)) << bad;
}

}  // namespace
