// A boat ride as a player sees it, through the zoo's scene on the OpenGL
// device in an off-screen window: a closed ride laid on flat ground and its
// channel dug shows water in the channel and dry grass beside it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/config.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/game_play_res.h"
#include "game/data/terrain_res.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/zoo/zone_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/zoo_picture.h"
#include "tools/datakit/lib/generators.h"

namespace gfx = platform::gfx;

namespace {

// Draws a small zoo twice, before and after a boat ride's channel is dug, and compares the colours
// at two points. `SetUp` builds just enough game data for that: one grass texture, the terrain
// masks, a few settings and a single item type. `build_zoo` then lays the ground, places the ride
// and aims the camera, and the test closes the track, digs and renders again. Nearly everything
// touched is global, so `TearDown` has to release it.
constexpr int W = 320, H = 240;
// World units along one side of a cell: cell 20 begins at 640.
constexpr float CELL = 32.0f;

class BoatRideGlTest : public ::testing::Test {
 protected:
  // The order matters: the configuration is saved before it is changed, and its texture and
  // reflection settings are in place before the renderer starts. The textures are written before
  // the tables that name them are loaded.
  void SetUp() override {
    ASSERT_TRUE(gl.open("boat ride", W, H)) << SDL_GetError();
    saved_config = config;
    config.texture_level = 1;
    config.reflection_quality = 0;
    ASSERT_TRUE(gl.start());
    install_model_scene_hooks();
    write_texture("T_GRASS", "ground_texture", {"3C9A28", "1", "64"});
    write_texture("MASKALL", "mask_atlas", {});
    // The four masks are the quarters of one 512 by 512 atlas, each 256 pixels a side.
    TableImage masks("NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,W:N:4,H:N:4\n"
                     "MASK1,MASKALL,0,0,255,255,0,248,248\nMASK2,MASKALL,256,0,511,255,0,248,248\n"
                     "MASK3,MASKALL,0,256,255,511,0,248,248\nMASK4,MASKALL,256,256,511,511,0,248,248\n");
    ASSERT_TRUE(layout_maskall.read_table(masks.table));
    load_test_terrains({"T_GRASS"}, 4, 4);
    // The track's height band and what the zoo's recalculations read.
    const char settings[] =
        "{ITEM}\r\n[BTMaxZ]0\r\n[BTMinZ]-64\r\n{UVISITOR}\r\n[SEANMDIS]2\r\n[VUPROADH]48\r\n[VLOROADH]64\r\n"
        "[UPROADH]96\r\n[LOROADH]128\r\n{TASK}\r\n[EAT]40\r\n[DRINK]40\r\n";
    ASSERT_TRUE(game_play_res.parse(settings, std::strlen(settings)));
    item_res.release();
    // Type 1 is the boat ride and index 0 stays unused. Its 8 by 16 cells must agree with the
    // station's corners set in `build_zoo`: 24 to 31 and 16 to 31.
    item_res.classes.resize(40);
    item_res.kinds.resize(200);
    item_res.types.resize(2);
    item_res.kinds[ITEM_KIND_BOAT_RIDE].id = ITEM_KIND_BOAT_RIDE;
    ItemType& t = item_res.types[1];
    t.set_defaults();
    std::strcpy(t.name, "BOATRIDE");
    t.id = 1;
    t.kind = ITEM_KIND_BOAT_RIDE;
    t.width = 8;
    t.depth = 16;
  }
  // The view lets go of the scene before the zoo that owns it is released, and the window closes
  // only after the game data has gone. The saved configuration comes back last.
  void TearDown() override {
    view.set_scene(nullptr);
    view.release();
    item_array.clear();
    zoo_array.release_all();
    zone_array.clear();
    clear_ambient_lights();
    set_scene_model_hooks(nullptr);
    item_res.release();
    terrain_res.release();
    game_play_res.release();
    free_interface_layouts();
    gl.close();
    config = saved_config;
  }
  void write_texture(const std::string& name, const char* generator, const std::vector<std::string>& args) {
    write_kit_texture(root, name, generator, args);
  }
  // Flat grass at height 0 with a ride's station at cells 24..31 by 16..31
  // facing +y; the track runs around its west side.
  void build_zoo() {
    zoo = zoo_array.add_zoo(nullptr, 1, 48, 48, false);
    ASSERT_NE(zoo, nullptr);
    zoo->base_terrain = 1;
    // 48 cells have 49 corners a side, hence the inclusive limits.
    for (int j = 0; j <= 48; ++j)
      for (int i = 0; i <= 48; ++i) {
        zoo->corner(i, j)->set_terrain_type(1);
        zoo->corner(i, j)->z = 0.0f;
      }
    // The ride is put together by hand instead of through the game's placing code, so its type,
    // zoo and cells are filled in before it joins the item list and the zoo.
    ride = new ItemBoatRide;
    ride->type = 1;
    ride->zoo_id = zoo->id;
    ride->x1 = 24, ride->z1 = 16, ride->x2 = 31, ride->z2 = 31;
    item_array.add(ride);
    zoo->register_item(*ride);
    ride->station_ends();
    zoo->rebuild_planes(0);
    zoo->environment.release();
    light_zoo_scene(*zoo->scene, 110);

    // Looks at the ground at cell (22, 22), between the channel and the station, so that both
    // sampled points fall inside the picture.
    aim_zoo_view(view, zoo->scene, W, H, {22 * CELL, 22 * CELL, 0}, 1.1f, 1400);
  }
  std::uint32_t seen(const Vector& point) { return pixel_seen(view, point, W, H); }
  // Blue less green: water is bluer than grass.
  static int blueness(std::uint32_t p) { return channel(p, 0) - channel(p, 8); }

  TempRoot root;
  GlTestRenderer gl;
  Config saved_config;
  View3D view;
  Zoo* zoo = nullptr;
  ItemBoatRide* ride = nullptr;
};

TEST_F(BoatRideGlTest, AClosedRideDugIntoFlatGroundShowsWaterInItsChannel) {
  // The channel point lies 16 below the flat ground. Until the channel is dug, grass covers it,
  // which is what the first picture must show there.
  build_zoo();
  // The middle of the straight along y at (16, 16) and grass east of the station.
  const Vector channel_mid{20 * CELL, 20 * CELL, -16}, grass{40 * CELL, 20 * CELL, 0};
  view.render();
  const std::uint32_t before = seen(channel_mid), dry_before = seen(grass);
  EXPECT_GT(channel(before, 8), channel(before, 0)) << std::hex << before << " grass before digging";

  // The two runs lead from one end of the station around to the other, in 4 and 2 pieces. Together
  // they close the loop, which the next check confirms before anything is dug.
  ASSERT_EQ(ride->add_track_along(24, 8, 16, 24, 1), 4);
  ASSERT_EQ(ride->add_track_along(16, 32, 24, 32, 0), 2);
  ASSERT_TRUE(ride->closed);
  ride->dig_channels();
  const float bed = zoo->corner(20, 20)->z;
  // The ground started at 0 and the settings put the lowest track height at -64, so the bed must
  // come close to that limit.
  EXPECT_LE(bed, -56.0f);
  // The ground's planes still have the flat shape and must be built anew before the second
  // picture.
  zoo->rebuild_planes(0);
  ASSERT_GE(zoo->zone_count(), 1) << "the dug channel lies under the water level";
  view.render();
  const std::uint32_t water = seen(channel_mid), dry = seen(grass);
  // Compared with the same pixel before digging, so no exact water colour is needed; the margin of
  // 20 keeps small shading changes from passing as water.
  EXPECT_GT(blueness(water), blueness(before) + 20) << std::hex << water << " " << before;
  EXPECT_GT(channel(dry, 8), channel(dry, 0)) << std::hex << dry << " the grass beside stays dry";
  // The grass may shift by at most 6 steps of green between the pictures, so the digging has to
  // leave the ground beyond the station as it was.
  EXPECT_LE(std::abs(channel(dry, 8) - channel(dry_before, 8)), 6);
}

}  // namespace
