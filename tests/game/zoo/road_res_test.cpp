// The road types: the table's fields by position, then the user's path
// pictures, with names that are too long or not plain skipped.
#include <gtest/gtest.h>

#include <string>

#include "game/zoo/road_res.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"

namespace {

TEST(RoadRes, TableRowsThenUserPathPictures) {
  TempRoot root;
  root.write("USERDATA/PATH/Garden.bmp", "x");
  root.write("USERDATA/PATH/" + std::string(32, 'a') + ".bmp", "x");  // 32 characters: kept
  root.write("USERDATA/PATH/" + std::string(33, 'b') + ".bmp", "x");  // 33: skipped
  root.write("USERDATA/PATH/notes.txt", "x");

  TableImage table("CODE:C:8,KEY:C:32,NAME:C:32\nPLAIN,ROAD_PLAIN,Plain Path\nBRICK,road_brick,Brick \x82\n");
  RoadRes res;
  res.load_table(table.table);
  res.load_user_paths();
  ASSERT_EQ(res.count(), 4);
  EXPECT_EQ(res[1].id, 1);
  EXPECT_STREQ(res[1].code, "PLAIN");
  EXPECT_STREQ(res[1].key, "ROAD_PLAIN");
  EXPECT_STREQ(res[1].name, "Plain Path");
  EXPECT_STREQ(res[2].name, "Brick \xE9");  // shown in the Windows code page
  EXPECT_EQ(res.find("Road_Brick"), 2);
  EXPECT_EQ(res.find("ROAD_NONE"), 0);
  for (int i = 3; i <= 4; ++i) {
    EXPECT_EQ(res[i].id, i);
    EXPECT_STREQ(res[i].code, "");
    EXPECT_STREQ(res[i].key, res[i].name);
  }
  EXPECT_NE(res.find("Garden"), 0);
  EXPECT_NE(res.find(std::string(32, 'a').c_str()), 0);
  res.release();
  EXPECT_EQ(res.count(), 0);
}

}  // namespace
