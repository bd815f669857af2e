#pragma once
// A terrain table of the given ground types for tests that draw the ground:
// one class and one type, then a terrain per texture name (code and name
// the texture's), with the texture repeats given in cells.
#include <string>
#include <vector>

#include "game/data/terrain_res.h"
#include "tests/support/table_image.h"

inline void load_test_terrains(const std::vector<std::string>& textures, int repeat_x, int repeat_y) {
  TableImage classes("CODE:C:12,NAME:C:32,BIOMES:C:64\nGRASS,Grass,\n");
  terrain_res.load_classes(classes.table);
  TableImage types("CODE:C:8,NAME:C:32,SHORT:C:6\nNATURAL,Natural,NAT\n");
  terrain_res.load_types(types.table);
  std::string csv =
      "CLASS:C:12,TYPE:C:8,CODE:C:12,TEX:C:8,NAME:C:32,DISP:C:32,TEXT:C:128,FIRST:N:4,N1:N:3,N2:N:2,N3:N:2,"
      "F1:C:1,F2:C:1,F3:C:1,GRASS:C:32,R:N:3,G:N:3,B:N:3\n";
  for (const std::string& t : textures)
    csv += "GRASS,NATURAL," + t + "," + t + "," + t + "," + t + ",,0,80," + std::to_string(repeat_x) + "," +
           std::to_string(repeat_y) + ",,,,,1,1,1\n";
  TableImage terrains(csv);
  std::string error;
  EXPECT_TRUE(terrain_res.load_terrains(terrains.table, error)) << error;
}
