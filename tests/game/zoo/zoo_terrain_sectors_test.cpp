// The zoo's scene: terrain sectors, ground patches, border and plane sectors,
// the environment chosen for the zoo, and letting go of it all.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/model/actor.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "game/flow/game.h"
#include "game/flow/scenario_res.h"
#include "game/objects/actor_fade_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_draw_constants.h"

namespace {

TEST(ZooTerrainSectors, BlocksAndPatchesCoverTheMap) {
  struct Case {
    int side, terrain, patches, last_patch_width;
  };
  for (const Case c : {Case{100, 3, 7, 4}, Case{36, 1, 3, 4}, Case{16, 1, 1, 16}, Case{1, 1, 1, 1}}) {
    SCOPED_TRACE(c.side);
    Zoo zoo;
    ASSERT_TRUE(zoo.init(nullptr, 1, c.side, c.side));
    EXPECT_EQ(zoo.terrain_columns, c.terrain);
    EXPECT_EQ(zoo.terrain_rows, c.terrain);
    EXPECT_EQ(zoo.terrain_sectors.size(), std::size_t(c.terrain * c.terrain));
    EXPECT_EQ(zoo.patch_columns, c.patches);
    EXPECT_EQ(zoo.patch_rows, c.patches);
    const GroundPatch* last = zoo.ground_patch(c.side - 1, c.side - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->x2 - last->x1 + 1, c.last_patch_width);
    EXPECT_EQ(last->y2, c.side - 1);
    EXPECT_EQ(last, &zoo.ground_patches.back());
    EXPECT_EQ(zoo.ground_patch(c.side + 16, 0), nullptr);
    EXPECT_EQ(zoo.ground_patch(-1, 0), nullptr);
    // Two sectors per patch, then the four border strips and three plane sectors.
    EXPECT_EQ(zoo.scene->sector_count(), c.terrain * c.terrain + 2 * c.patches * c.patches + 7);
  }
}

TEST(ZooTerrainSectors, BoxesAndIdentifiers) {
  const float saved = zoo_draw_constants.out_tile_size;
  zoo_draw_constants.out_tile_size = 1000.0f;
  Zoo zoo;
  ASSERT_TRUE(zoo.init(nullptr, 1, 100, 50));
  const Sector* block = zoo.terrain_sector(99, 49);  // block (2, 1): cells 72..99, 36..49
  EXPECT_EQ(block->group, 0);
  EXPECT_FLOAT_EQ(block->box.min.x, 72 * 32 - 192.0f);
  EXPECT_FLOAT_EQ(block->box.min.y, 36 * 32 - 192.0f);
  EXPECT_FLOAT_EQ(block->box.max.x, 100 * 32 + 192.0f);
  EXPECT_FLOAT_EQ(block->box.max.y, 50 * 32 + 192.0f);
  EXPECT_FLOAT_EQ(block->box.max.z, 948.0f);

  const GroundPatch* p = zoo.ground_patch(97, 33);
  EXPECT_EQ(p->zoo_id, zoo.id);
  EXPECT_EQ(p->x1, 96);
  EXPECT_EQ(p->y1, 32);
  EXPECT_EQ(p->y2, 47);
  EXPECT_EQ(p->opaque_sector->group, GroundPatch::OPAQUE_GROUP);
  EXPECT_EQ(p->blended_sector->group, GroundPatch::BLENDED_GROUP);
  EXPECT_FLOAT_EQ(p->blended_sector->box.max.x, 100 * 32.0f);
  EXPECT_FLOAT_EQ(p->opaque_sector->box.min.z, -40.0f);
  EXPECT_FLOAT_EQ(p->opaque_sector->box.max.z, 448.0f);

  // East strip: from above the map's top edge down its whole height.
  EXPECT_FLOAT_EQ(zoo.border_sectors[0]->box.min.x, 3200.0f);
  EXPECT_FLOAT_EQ(zoo.border_sectors[0]->box.min.y, -1000.0f);
  EXPECT_FLOAT_EQ(zoo.border_sectors[0]->box.max.y, 1600.0f);
  EXPECT_FLOAT_EQ(zoo.border_sectors[3]->box.min.x, -1000.0f);
  EXPECT_FLOAT_EQ(zoo.border_sectors[3]->box.max.x, 3200.0f);
  EXPECT_FLOAT_EQ(zoo.track_plane_sector->box.min.z, 360.0f);
  EXPECT_FLOAT_EQ(zoo.track_plane_sector->box.max.z, 1148.0f);
  EXPECT_FLOAT_EQ(zoo.wide_sector->box.min.x, -3200.0f);
  EXPECT_FLOAT_EQ(zoo.wide_sector->box.max.y, 3200.0f);
  EXPECT_FLOAT_EQ(zoo.wide_sector->box.min.z, -440.0f);
  EXPECT_EQ(zoo.fence_plane_sector->group, 0);
  zoo_draw_constants.out_tile_size = saved;
}

TEST(ZooTerrainSectors, TerrainSectorClampsToTheMap) {
  Zoo zoo;
  ASSERT_TRUE(zoo.init(nullptr, 1, 150, 150));
  EXPECT_EQ(zoo.terrain_sector(-5, 200), zoo.terrain_sector(0, 149));
  EXPECT_EQ(zoo.terrain_sector(0, 149), zoo.terrain_sectors[4 * 5]);
  EXPECT_EQ(zoo.terrain_sector(36, 35), zoo.terrain_sectors[1]);
}

// The running scenario's zoo entries name each zoo's environment ("ZOO_ENV",
// the extension dropped); the zoo's name, in any case, is the entry's map or
// its firm's name.
TEST(ZooTerrainSectors, EnvironmentComesFromTheRunningScenariosZooEntry) {
  scenario_res.release();  // the test's own scenario only
  std::string error;
  ASSERT_TRUE(scenario_res.add_script("SCENARIO3",
                                      "ZOO_FILE other.ZOO\nZOO_NAME Other Zoo\nZOO_ENV ZOOS2L1W.ENV\n"
                                      "ZOO_FILE safari.ZOO\nZOO_NAME SAFARI PARK\nZOO_ENV X.ENV\n"
                                      "ZOO_FILE plain.ZOO\nZOO_NAME Plain Zoo\n",
                                      error))
      << error;
  game.scenario_number = 3;
  Zoo zoo;
  std::snprintf(zoo.name, sizeof zoo.name, "Safari Park");
  zoo.build_terrain_sectors();
  EXPECT_EQ(zoo.environment.setting_name(), "X");
  std::snprintf(zoo.name, sizeof zoo.name, "OTHER");  // named after its map
  zoo.build_terrain_sectors();
  EXPECT_EQ(zoo.environment.setting_name(), "ZOOS2L1W");
  std::snprintf(zoo.name, sizeof zoo.name, "Unlisted");
  zoo.build_terrain_sectors();  // twice: the old scene goes first
  EXPECT_EQ(zoo.environment.setting_name(), "ZOOS1L1W");
  std::snprintf(zoo.name, sizeof zoo.name, "Plain Zoo");
  zoo.build_terrain_sectors();
  EXPECT_EQ(zoo.environment.setting_name(), "ZOOS1L1W") << "an entry without an environment";
  game.scenario_number = 4;  // a scenario the list does not have
  std::snprintf(zoo.name, sizeof zoo.name, "Safari Park");
  zoo.build_terrain_sectors();
  EXPECT_EQ(zoo.environment.setting_name(), "ZOOS1L1W");
  game.scenario_number = 0;  // a free game
  zoo.build_terrain_sectors();
  EXPECT_EQ(zoo.environment.setting_name(), "ZOOS1L1W");
  scenario_res.release();
}

TEST(ZooTerrainSectors, ReleaseLetsGoOfEverything) {
  Zoo zoo;
  ASSERT_TRUE(zoo.init(nullptr, 1, 40, 40));
  zoo.add_zone_id(5);
  zoo.add_zone_id(6);
  // A carried actor whose carrier stands in an earlier sector: the carried
  // one lets go of its parent before the carrier is destroyed.
  auto* carrier = new Actor;
  auto* carried = new Actor;
  zoo.terrain_sectors[0]->add_actor(carrier);
  zoo.ground_patches.back().opaque_sector->add_actor(carried);
  carried->get_transform()->set_parent(carrier->get_transform());
  actor_fade_list.add(new Actor);
  zoo.release_objects();
  EXPECT_EQ(zoo.scene, nullptr);
  EXPECT_TRUE(zoo.terrain_sectors.empty());
  EXPECT_TRUE(zoo.ground_patches.empty());
  EXPECT_EQ(zoo.patch_columns, 0);
  EXPECT_EQ(zoo.terrain_rows, 0);
  EXPECT_EQ(zoo.wide_sector, nullptr);
  EXPECT_EQ(zoo.border_sectors[2], nullptr);
  EXPECT_EQ(zoo.terrain_sector(1, 1), nullptr);
  EXPECT_EQ(zoo.zone_count(), 0);
  EXPECT_EQ(actor_fade_list.count(), 0);
  EXPECT_FALSE(zoo.environment.is_bound());
  zoo.release_objects();  // again: nothing left to let go of
}

}  // namespace
