/*
 * Checks the loaders that turn tables into numbered records, and table_fit_error, which judges
 * whether a table suits a loader. Each test writes a table as text, one line of field definitions
 * and then a line per record, and passes the resulting image on. Records count from 1; a lookup by
 * code gives that number, or 0 when nothing matches. The fit check answers with an empty string
 * for a table that fits and with a reason otherwise.
 */
#include "game/data/data_table.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/dbf_table.h"
#include "game/data/animal_name_res.h"
#include "game/data/biome_res.h"
#include "game/data/country_res.h"
#include "game/data/media_res.h"
#include "game/data/task_desc_res.h"
#include "tests/support/table_image.h"

namespace {

using Table = TableImage;

TEST(DataTable, SmallTablesReadTheirFields) {
  // The doubled backslash passes the four characters \x87 on to the table image, which turns them
  // into the single byte 0x87.
  Table country("CODE:C:8,NAME:C:20\nUSA,United States\nFRA,Fran\\x87ais\n");
  CountryRes countries;
  countries.load(country.table);
  ASSERT_EQ(countries.count(), 2);
  EXPECT_EQ(countries.record(2).number, 2);
  EXPECT_STREQ(countries.record(1).name, "United States");
  // The literal is split because a hex escape takes every hex digit after it: the "a" of "ais"
  // would otherwise join \xE7.
  EXPECT_STREQ(countries.record(2).name,
               "Fran\xE7"
               "ais");  // code page 850 shown as 1252
  // Case is ignored, but the whole code must match, so the prefix FR finds nothing.
  EXPECT_EQ(countries.find("fra"), 2);
  EXPECT_EQ(countries.find("FR"), 0);
  EXPECT_EQ(countries.find("XYZ"), 0);

  Table tdesc("NAME:C:64,TEXT:C:40,VALUE:N:11.2\nNONE,,0\nTASK_001,Eating,2.5\n");
  TaskDescRes tasks;
  tasks.load(tdesc.table);
  EXPECT_STREQ(tasks.for_task(0).text, " ");  // a blank text reads as one blank
  EXPECT_STREQ(tasks.for_task(1).text, "Eating");
  EXPECT_FLOAT_EQ(tasks.for_task(1).value, 2.5f);
  // Task codes start at 0 and records at 1, so task 1 is record 2.
  EXPECT_EQ(tasks.for_task(1).number, 2);

  Table media("NAME:C:32,COST:N:10.2\nRadio,90.5\n");
  MediaRes medium;
  medium.load(media.table);
  EXPECT_FLOAT_EQ(medium.record(1).daily_cost, 90.5f);
}

TEST(DataTable, ZeroRecordsLoadAndFindNothing) {
  Table empty("CODE:C:8,NAME:C:20\n");
  EXPECT_EQ(table_fit_error(empty.table, "COUNTRY", CountryRes::RECORD_LENGTH, CountWidth::bits32), "");
  CountryRes countries;
  countries.load(empty.table);
  // An empty table still counts as loaded; release is what clears that state, not a count of 0.
  EXPECT_TRUE(countries.loaded());
  EXPECT_EQ(countries.count(), 0);
  EXPECT_EQ(countries.find("USA"), 0);
  countries.release();
  EXPECT_FALSE(countries.loaded());
}

TEST(DataTable, TablesThatDoNotFitAreRefused) {
  // Records narrower than the fields a loader reads.
  Table narrow("CODE:C:8,NAME:C:10\nUSA,States\n");
  // NAME is 10 wide here instead of 20, which makes the record shorter than RECORD_LENGTH.
  EXPECT_NE(table_fit_error(narrow.table, "COUNTRY", CountryRes::RECORD_LENGTH, CountWidth::bits32), "");
  // More records than the count width allows.
  std::string csv = "NAME:C:32,COST:N:10.2\n";
  // 127 records are one too many for the 8-bit width, though a signed byte could hold that number;
  // the 16-bit width takes them.
  for (int i = 0; i < 127; ++i) csv += "Medium,1\n";
  Table many(csv);
  EXPECT_NE(table_fit_error(many.table, "MEDIA", MediaRes::RECORD_LENGTH, CountWidth::bits8), "");
  EXPECT_EQ(table_fit_error(many.table, "MEDIA", MediaRes::RECORD_LENGTH, CountWidth::bits16), "");
}

// The biome, country, animal name and task description tables are counted
// in 32 bits: a table past 32,766 records fits and loads whole.
TEST(DataTable, TheSmallNameTablesTakeMoreRecordsThanSixteenBitsCount) {
  std::string csv = "NAME:C:64,TEXT:C:40,VALUE:N:11.2\n";
  // One record past the 16-bit limit of 32,766, each with its own name so the last can be looked
  // up.
  for (int i = 1; i <= 32767; ++i) csv += "B" + std::to_string(i) + ",t,1\n";
  Table big(csv);
  const struct {
    const char* name;
    int record_length;
    CountWidth width;
  } tables[] = {{"BIOME", BiomeRes::RECORD_LENGTH, BiomeRes::COUNT_WIDTH},
                {"COUNTRY", CountryRes::RECORD_LENGTH, CountryRes::COUNT_WIDTH},
                {"ANAME", AnimalNameRes::RECORD_LENGTH, AnimalNameRes::COUNT_WIDTH},
                {"TDESC", TaskDescRes::RECORD_LENGTH, TaskDescRes::COUNT_WIDTH}};
  for (const auto& t : tables) EXPECT_EQ(table_fit_error(big.table, t.name, t.record_length, t.width), "") << t.name;
  BiomeRes biomes;
  biomes.load(big.table);
  ASSERT_EQ(biomes.count(), 32767);
  // Finding the last record both by name and by number shows that the end of the table wasn't cut
  // off.
  EXPECT_EQ(biomes.find("B32767"), 32767);
  EXPECT_EQ(biomes.record(32767).number, 32767);
}

}  // namespace
