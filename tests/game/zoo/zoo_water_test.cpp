// Water zones: one per 50 x 50 block holding water, one over the whole map
// with river water, and the global zone list behind them.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "game/flow/firm_array.h"
#include "game/zoo/zone_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

// The 120 x 60 map does not divide evenly into blocks of 50, so its last column and last row of
// blocks are cut short. The reflection quality is a global setting and is put back after each
// test.
class ZooWater : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_quality = config.reflection_quality;
    // At 1 the water gets block zones; the river test switches to 2 for the zone over the whole
    // map.
    config.reflection_quality = 1;
    zoo = zoo_array.add_zoo(nullptr, 1, 120, 60, false);
    ASSERT_NE(zoo, nullptr);
  }
  void TearDown() override {
    config.reflection_quality = saved_quality;
    zoo->remove_all_zones();
    zoo_array.release_all();
    firm_array.release();
    zone_array.clear();
  }
  std::int32_t zones_of(std::uint8_t kind) const {
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= zoo->zone_count(); ++i) n += zoo->zone(i)->kind == kind;
    return n;
  }

  Zoo* zoo = nullptr;
  std::uint8_t saved_quality = 0;
};

TEST_F(ZooWater, ABlockGetsAZoneWhileItsLowestCornerIsAtMostTheWaterLevel) {
  // Exactly -16.0 still counts as water, while -15.9 below no longer does.
  zoo->corner(60, 10)->z = -16.0f;  // block (50, 0)
  zoo->update_water_zones(0, 0, 119, 59);
  ASSERT_EQ(zoo->zone_count(), 1);
  const ZoneRecord* z = zoo->zone(1);
  EXPECT_EQ(z->x1, 50);
  EXPECT_EQ(z->z1, 0);
  EXPECT_EQ(z->x2, 99);
  EXPECT_EQ(z->z2, 49);
  EXPECT_EQ(z->kind, 0);
  EXPECT_EQ(z->level, 100);
  EXPECT_EQ(z->frame_count, 65);
  // The cells passed do not touch the low corner at (60, 10), yet the zone stays: the whole block
  // around them is judged.
  zoo->update_water_zones(55, 5, 56, 6);  // again: nothing new
  EXPECT_EQ(zoo->zone_count(), 1);

  zoo->corner(60, 10)->z = -15.9f;
  zoo->update_water_zones(60, 10, 60, 10);
  EXPECT_EQ(zoo->zone_count(), 0);

  // Unclipped, the block at (100, 50) would reach to (149, 99).
  zoo->corner(119, 59)->z = -30.0f;  // the last block is clipped to the map
  zoo->update_water_zones(110, 55, 119, 59);
  ASSERT_EQ(zoo->zone_count(), 1);
  EXPECT_EQ(zoo->zone(1)->x2, 119);
  EXPECT_EQ(zoo->zone(1)->z2, 59);
}

TEST_F(ZooWater, RiverWaterMakesExactlyOneZoneOverTheMap) {
  zoo->corner(0, 0)->z = -20.0f;
  zoo->update_water_zones(0, 0, 119, 59);
  ASSERT_EQ(zoo->zone_count(), 1);
  config.reflection_quality = 2;
  // New water in another block adds no block zone at this quality, and the repeated update adds no
  // second river zone.
  zoo->corner(100, 50)->z = -20.0f;
  zoo->update_water_zones(0, 0, 119, 59);
  zoo->update_water_zones(0, 0, 119, 59);
  EXPECT_EQ(zones_of(2), 1);
  EXPECT_EQ(zones_of(0), 1) << "block zones are left alone";
  const ZoneRecord* river = zoo->zone(zoo->find_zone(0, 0, 0, 0, 2));
  ASSERT_NE(river, nullptr);
  EXPECT_EQ(river->x2, 119);
  EXPECT_EQ(river->z2, 59);

  zoo->corner(0, 0)->z = 0.0f;
  zoo->corner(100, 50)->z = 0.0f;
  // One cell is passed, but the river zone depends on the whole map and goes once no water is
  // left.
  zoo->update_water_zones(0, 0, 0, 0);
  EXPECT_EQ(zones_of(2), 0);
  EXPECT_EQ(zones_of(0), 1);
}

TEST_F(ZooWater, ZonesOffTheMapAreRefused) {
  // Column 120 is one past the last, 119. The next two calls have a negative start and corners in
  // the wrong order.
  EXPECT_EQ(zoo->add_zone(100, 0, 120, 10, 0), nullptr);
  EXPECT_EQ(zoo->add_zone(-1, 0, 10, 10, 0), nullptr);
  EXPECT_EQ(zoo->add_zone(10, 10, 5, 5, 0), nullptr);
  EXPECT_EQ(zoo->zone_count(), 0);
  EXPECT_EQ(zoo->find_zone(0, 0, 119, 59, 0), 0);
}

TEST(ZoneList, FreedIdsAreReusedAndClearingFreesTheSectors) {
  ZoneList list;
  const std::int32_t a = list.add(1, 0, 0, 9, 9, 0);
  const std::int32_t b = list.add(1, 10, 0, 19, 9, 0);
  EXPECT_EQ(list.get(b)->id, b);
  list.remove(a);
  EXPECT_EQ(list.get(a), nullptr);
  EXPECT_EQ(list.add(2, 0, 0, 1, 1, 2), a);

  Scene scene;
  // The sector goes with its zone: removing or clearing zones takes it out of the scene too.
  list.get(a)->sector = scene.add_sector();
  list.get(b)->sector = scene.add_sector();
  ASSERT_EQ(scene.sector_count(), 2);
  list.remove(b);
  EXPECT_EQ(scene.sector_count(), 1);
  list.clear();
  EXPECT_EQ(scene.sector_count(), 0);
  EXPECT_EQ(list.size(), 0);
}

TEST(ZoneList, TheFrameLoopsOverTheCountTwentyTimesASecond) {
  ZoneRecord zone;
  zone.frame_count = 65;
  app.game_time_ms = 0;
  EXPECT_EQ(zone.frame_for_now(), 1);
  app.game_time_ms = 50;
  EXPECT_EQ(zone.frame_for_now(), 2);
  // A frame lasts 50 ms, so 65 frames take 3250 ms. 3249 / 50 gives 64, which is frame 65, and at
  // 3250 the loop is back at frame 1.
  app.game_time_ms = 3249;
  EXPECT_EQ(zone.frame_for_now(), 65);
  app.game_time_ms = 3250;
  EXPECT_EQ(zone.frame_for_now(), 1);
  app.game_time_ms = 0;
}

}  // namespace
