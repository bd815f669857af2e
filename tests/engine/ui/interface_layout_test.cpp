// Interface layouts: parts read from a layout table and found by name.
#include <gtest/gtest.h>

#include "engine/ui/interface_layout.h"
#include "tests/support/table_image.h"

namespace {

const std::string HEADER = "NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,WIDTH:N:4,HEIGHT:N:4\n";

TEST(InterfaceLayout, PartsAreReadInTableOrderAndFoundIgnoringCase) {
  TableImage table(HEADER + "CLOSE,COMMONIN,10,20,41,51,1,32,32\nWHOLE,PANEL,-1,-1,-1,-1,0,64,48\nclose,OTHER,0,0,1,1,0,2,2\n");
  InterfaceLayout layout;
  ASSERT_TRUE(layout.read_table(table.table));
  ASSERT_EQ(layout.part_count(), 3);
  const LayoutPart* close = layout.find_part("Close");
  ASSERT_EQ(close, layout.part(1));  // the first of two equal names
  EXPECT_STREQ(close->texture_name, "COMMONIN");
  EXPECT_EQ(close->src_x1, 10);
  EXPECT_EQ(close->src_y2, 51);
  EXPECT_EQ(close->rotation, 1);
  EXPECT_EQ(close->width, 32);
  EXPECT_FALSE(close->whole_texture());
  EXPECT_TRUE(layout.part(2)->whole_texture());
  EXPECT_EQ(layout.find_part("MISSING"), nullptr);
}

TEST(InterfaceLayout, RecordsTooShortForALayoutAreRefused) {
  TableImage table("NAME:C:8,TEXTURE:C:32\nA,B\n");
  InterfaceLayout layout;
  EXPECT_FALSE(layout.read_table(table.table));
  EXPECT_EQ(layout.part_count(), 0);
}

}  // namespace
