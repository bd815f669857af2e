// Interface layouts: parts read from a layout table of the INTERFAC set,
// found by number and by name; tables whose fields are not a layout's are
// refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/resource_sets.h"
#include "engine/ui/interface_layout.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/archive_writer.h"
#include "tools/datakit/lib/csv_table.h"

namespace {

// Each field is name, type and width, C for characters and N for numbers. read_table checks these,
// so the tests of unfit tables alter them one way at a time.
const std::string HEADER = "NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,WIDTH:N:4,HEIGHT:N:4\n";
// CLOSE and close differ in case alone, to show which one a search returns; the four -1 of WHOLE
// stand for the whole texture.
const std::string ROWS = "CLOSE,COMMONIN,10,20,41,51,1,32,32\nWHOLE,PANEL,-1,-1,-1,-1,0,64,48\nclose,OTHER,0,0,1,1,0,2,2\n";

// RESOURCE\INTERFAC.SET holding the given tables.
void write_interface_set(TempRoot& root, std::initializer_list<std::pair<const char*, std::string>> tables) {
  // The HEADER table carries the ID INTERFAC, the name the tests look the set up by; the layout
  // tables follow under their own names.
  datakit::ArchiveWriter w(SHORT_NAME_ARCHIVE);
  w.add("HEADER", datakit::dbf_from_csv("ID:C:8,TITLE:C:60\nINTERFAC,Interface layouts\n"));
  for (const auto& [name, csv] : tables) w.add(name, datakit::dbf_from_csv(csv));
  const auto bytes = w.build();
  root.write("RESOURCE/INTERFAC.SET", std::string(bytes.begin(), bytes.end()));
}

TEST(InterfaceLayout, PartsAreNumberedFromOneAndFoundByNameIgnoringCase) {
  TableImage table(HEADER + ROWS);
  InterfaceLayout layout;
  ASSERT_TRUE(layout.read_table(table.table));
  ASSERT_EQ(layout.part_count(), 3);
  EXPECT_EQ(layout.part(0), nullptr);
  EXPECT_EQ(layout.part(4), nullptr);
  const LayoutPart* close = layout.find_part("Close");
  ASSERT_EQ(close, layout.part(1));  // the first of two equal names
  EXPECT_STREQ(close->name, "CLOSE");
  EXPECT_STREQ(close->texture_name, "COMMONIN");
  // The corners are inclusive: 10 to 41 is 32 columns, matching the part's width.
  EXPECT_EQ(close->src_x1, 10);
  EXPECT_EQ(close->src_y2, 51);
  EXPECT_EQ(close->rotation, 1);
  EXPECT_EQ(close->width, 32);
  EXPECT_FALSE(close->whole_texture());
  const LayoutPart* whole = layout.part(2);
  EXPECT_TRUE(whole->whole_texture());
  EXPECT_EQ(whole->src_x2, -1);
  EXPECT_EQ(whole->height, 48);
  EXPECT_EQ(layout.find_part("MISSING"), nullptr);
  EXPECT_EQ(layout.find_part(nullptr), nullptr);
}

TEST(InterfaceLayout, NamesEndAtTheirFieldsWidths) {
  // Both names fill their fields, 8 and 32 characters, leaving no padding to mark the end. Without
  // a terminator added after the field's width, the comparison would read on into what follows.
  TableImage table(HEADER + "ABCDEFGH,TEXTURE_NAME_OF_THIRTY_TWO_CHARS,0,0,0,0,0,1,1\n");
  InterfaceLayout layout;
  ASSERT_TRUE(layout.read_table(table.table));
  EXPECT_STREQ(layout.part(1)->name, "ABCDEFGH");
  EXPECT_STREQ(layout.part(1)->texture_name, "TEXTURE_NAME_OF_THIRTY_TWO_CHARS");
}

TEST(InterfaceLayout, TablesWhoseFieldsAreNotALayoutsAreRefused) {
  // The second row has a NAME of 3, the third a character X1. The last widens ROT by one and
  // narrows HEIGHT by one, so its records are still 65 bytes long and a check of the length alone
  // would let it pass.
  const char* unfit[] = {
      "NAME:C:8,TEXTURE:C:32\nA,B\n",                                                          // too few fields
      "NAME:C:3,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,WIDTH:N:4,HEIGHT:N:4\nA,B,0,0,0,0,0,0,0\n",
      "NAME:C:8,TEXTURE:C:32,X1:C:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,WIDTH:N:4,HEIGHT:N:4\nA,B,0,0,0,0,0,0,0\n",
      "NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:2,WIDTH:N:4,HEIGHT:N:3\nA,B,0,0,0,0,0,0,0\n",
  };
  for (const char* csv : unfit) {
    TableImage table(csv);
    InterfaceLayout layout;
    EXPECT_FALSE(layout.read_table(table.table)) << csv;
    // A refused table leaves the layout empty, so asking for a part gives null.
    EXPECT_EQ(layout.part_count(), 0);
    EXPECT_EQ(layout.part(1), nullptr);
  }
  // Without its descriptors a table cannot show it is a layout.
  TableImage bare(HEADER + ROWS);
  // Opens the same image again, this time without reading the field descriptors, so even good rows
  // are refused.
  ASSERT_TRUE(bare.table.open_memory(bare.image.data(), bare.image.size(), false));
  InterfaceLayout layout;
  EXPECT_FALSE(layout.read_table(bare.table));
}

TEST(InterfaceLayout, LoadingAgainReplacesThePartsAndFreeingKeepsTheCount) {
  TempRoot root;
  write_interface_set(root, {{"POPUPBOX", HEADER + ROWS}, {"COMMONIN", HEADER + "CloseU,COMMONIN,0,0,19,19,0,20,20\n"}});
  resource_sets.load();
  // load is given just a table name, so the set must be selected first.
  ASSERT_TRUE(resource_sets.select(resource_sets.find_set("INTERFAC")));

  InterfaceLayout layout;
  layout.load("POPUPBOX");
  EXPECT_TRUE(layout.is_loaded());
  EXPECT_EQ(layout.part_count(), 3);
  layout.load("COMMONIN");  // the first array is freed (the leak checker would say otherwise)
  EXPECT_EQ(layout.part_count(), 1);
  EXPECT_STREQ(layout.part(1)->name, "CloseU");
  EXPECT_EQ(layout.find_part("CLOSE"), nullptr);
  layout.free();
  EXPECT_FALSE(layout.is_loaded());
  // The count outlives the parts, so it cannot tell whether a layout is loaded; is_loaded can, and
  // part gives null for a number still within the count.
  EXPECT_EQ(layout.part_count(), 1);
  EXPECT_EQ(layout.part(1), nullptr);
  EXPECT_EQ(layout.find_part("CloseU"), nullptr);
  resource_sets.release();
}

// googletest runs suites whose names end in DeathTest before the others.
TEST(InterfaceLayoutDeathTest, AnUnfitTableIsFatalNamingIt) {
  TempRoot root;
  write_interface_set(root, {{"POPUPBOX",
                              "NAME:C:3,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,WIDTH:N:4,HEIGHT:N:4\n"
                              "A,B,0,0,0,0,0,0,0\n"}});
  resource_sets.load();
  ASSERT_TRUE(resource_sets.select(resource_sets.find_set("INTERFAC")));
  InterfaceLayout layout;
  // EXPECT_EXIT runs the load in a child process and matches the message on its stderr, so the
  // test itself survives the exit and can go on to the missing table, which ends the same way.
  EXPECT_EXIT(layout.load("POPUPBOX"), ::testing::ExitedWithCode(254), "Error Loading POPUPBOX");
  EXPECT_EXIT(layout.load("MISSING"), ::testing::ExitedWithCode(254), "Error Loading MISSING");
  resource_sets.release();
}

}  // namespace
