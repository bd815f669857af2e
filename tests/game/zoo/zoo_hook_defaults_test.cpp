// What the flocks, the grass and the redraw find in the zoo itself: its
// terrain sectors and bus cell; a redraw keeps its water zones, draws its
// planes and tells the mini map; letting go of its scene takes the grass
// shown in it along.
#include <gtest/gtest.h>

#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "game/objects/bus_line.h"
#include "game/screens/control/mini_map.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/zone_list.h"
#include "game/zoo/zoo.h"

namespace {

TEST(ZooOwnAnswers, SectorsAndBusCellComeFromTheZoo) {
  Zoo zoo;
  ASSERT_TRUE(zoo.init(nullptr, 1, 80, 80));
  ASSERT_NE(zoo.scene, nullptr);
  EXPECT_EQ(zoo.terrain_sector(50, 10), zoo.terrain_sectors[1]);
  EXPECT_EQ(zoo.terrain_sector(-4, 200), zoo.terrain_sector(0, 79));  // clamped

  int x = -1, y = -1, direction = -1;
  EXPECT_FALSE(zoo.bus_cell(x, y, direction));  // no bus line yet
  zoo.bus = new BusLine;                               // the zoo deletes it
  zoo.bus->stop_x = 100.0f;
  zoo.bus->stop_y = 200.0f;
  zoo.bus->direction = 4;
  ASSERT_TRUE(zoo.bus_cell(x, y, direction));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 6);
  EXPECT_EQ(direction, 4);
}

TEST(ZooOwnAnswers, RedrawKeepsTheWaterZones) {
  Zoo zoo;
  ASSERT_TRUE(zoo.init(nullptr, 1, 40, 40));
  while (zoo.rebuild_planes(1)) {}  // the first full redraw, on dry land
  EXPECT_EQ(zoo.zone_count(), 0);
  for (int y = 4; y <= 6; ++y)
    for (int x = 4; x <= 6; ++x) zoo.corner(x, y)->z = -40.0f;
  mini_map.refresh_wanted = false;
  zoo.invalidate_area(4, 4, 5, 5, 1);
  EXPECT_TRUE(mini_map.refresh_wanted);
  mini_map.refresh_wanted = false;
  EXPECT_TRUE(zoo.rebuild_planes(1));
  ASSERT_EQ(zoo.zone_count(), 1);
  EXPECT_EQ(zoo.zone(1)->x2, 39);
  // The zoo draws its own planes: the new zone's water and the fence plane.
  ASSERT_NE(zoo.zone(1)->sector, nullptr);
  ASSERT_NE(zoo.zone(1)->sector->plane, nullptr);
  EXPECT_GT(zoo.zone(1)->sector->plane->vertex_count, 0);
  EXPECT_NE(zoo.fence_plane_sector->plane, nullptr);
  zoo.release();
  zone_array.clear();
}

TEST(ZooOwnAnswers, GrassGoesBeforeTheSceneIsFreed) {
  Zoo zoo;
  ASSERT_TRUE(zoo.init(nullptr, 1, 40, 40));
  dynamic_grass.zoo = &zoo;
  dynamic_grass.create_sector();  // in the zoo's own scene
  ASSERT_NE(dynamic_grass.sector, nullptr);
  EXPECT_EQ(dynamic_grass.sector->scene, zoo.scene);

  zoo.build_terrain_sectors();  // built again: the old scene goes
  EXPECT_EQ(dynamic_grass.sector, nullptr);
  EXPECT_EQ(dynamic_grass.zoo, nullptr);

  dynamic_grass.zoo = &zoo;
  dynamic_grass.create_sector();
  ASSERT_NE(dynamic_grass.sector, nullptr);
  zoo.release_objects();
  EXPECT_EQ(dynamic_grass.sector, nullptr);
  EXPECT_EQ(dynamic_grass.zoo, nullptr);
  dynamic_grass.clear();  // reaches no freed sector
}

}  // namespace
