// The zoo's ground as a player sees it, drawn through the zoo's scene on the
// OpenGL device in an off-screen window: two ground types, a slope and a
// ring of road blocks.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/app/config.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/terrain_res.h"
#include "game/zoo/road_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_draw_constants.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/road_blocks.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/zoo_picture.h"
#include "tools/datakit/lib/generators.h"

namespace gfx = platform::gfx;

namespace {

// Shared by the window, the view and the pixel lookup, which must agree for a ground point to land
// on the right pixel.
constexpr int W = 256, H = 192;

class GroundGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("ground", W, H)) << SDL_GetError();
    saved_config = config;
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    install_model_scene_hooks();
    // The colours carry the later checks: grass has green 0x9A over red 0x3C, sand has red 0xD8,
    // and the road is an even grey.
    write_texture("T_GRASS", "ground_texture", {"3C9A28", "1", "64"});
    write_texture("T_SAND", "ground_texture", {"D8C080", "2", "64"});
    write_texture("ROAD_PLAIN", "ground_texture", {"707070", "3", "64"});
    write_texture("MASKALL", "mask_atlas", {});
    // Each mask is one 256 x 256 quarter of a 512 x 512 atlas, with both corner coordinates
    // inclusive.
    TableImage masks("NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,W:N:4,H:N:4\n"
                     "MASK1,MASKALL,0,0,255,255,0,248,248\nMASK2,MASKALL,256,0,511,255,0,248,248\n"
                     "MASK3,MASKALL,0,256,255,511,0,248,248\nMASK4,MASKALL,256,256,511,511,0,248,248\n");
    ASSERT_TRUE(layout_maskall.read_table(masks.table));
    load_test_terrains({"T_GRASS", "T_SAND"}, 4, 4);
    TableImage roads("CODE:C:8,KEY:C:32,NAME:C:32\nPLAIN,ROAD_PLAIN,Plain Path\n");
    road_res.load_table(roads.table);
    saved_road_size = zoo_draw_constants.road_texture_size;
    // Matches the 64 given to the road texture above.
    zoo_draw_constants.road_texture_size = 64;
  }
  void TearDown() override {
    // The view lets go of the scene first, because the scene belongs to a zoo that release_all
    // destroys. The device closes after the zoo, roads and terrains have been released.
    view.set_scene(nullptr);
    view.release();
    zoo_array.release_all();
    clear_ambient_lights();
    set_scene_model_hooks(nullptr);
    road_res.release();
    terrain_res.release();
    free_interface_layouts();
    gl.close();
    config = saved_config;
    zoo_draw_constants.road_texture_size = saved_road_size;
  }
  void write_texture(const std::string& name, const char* generator, const std::vector<std::string>& args) {
    write_kit_texture(root, name, generator, args);
  }
  // Reads the drawn picture, so it is of use only after view.render().
  std::uint32_t seen(const Vector& point) { return pixel_seen(view, point, W, H); }
  static int brightness(std::uint32_t p) { return channel(p, 16) + channel(p, 8) + channel(p, 0); }

  TempRoot root;
  GlTestRenderer gl;
  Config saved_config;
  View3D view;
  std::int16_t saved_road_size = 0;
};

TEST_F(GroundGlTest, RoadsTypesAndSlopesShowOnTheGround) {
  Zoo& zoo = *zoo_array.add_zoo(nullptr, 1, 16, 16, false);
  // Sixteen cells a side have seventeen corners, hence the inclusive bounds.
  for (int j = 0; j <= 16; ++j)
    for (int i = 0; i <= 16; ++i) {
      // The types meet in cell column 8, between corners 8 and 9. The samples in columns 5 and 13
      // keep well away from that border.
      zoo.corner(i, j)->set_terrain_type(i <= 8 ? 1 : 2);  // grass west, sand east
      zoo.corner(i, j)->z = j >= 12 ? (j - 12) * 24.0f : 0.0f;  // a slope up to the south
    }
  // A ring of eight road blocks round the block (1, 1).
  for (int bx = 0; bx < 3; ++bx)
    for (int by = 0; by < 3; ++by)
      if (bx != 1 || by != 1) lay_block(zoo, bx, by);
  // Comes after the corners and roads are set, so that the planes are built from them.
  zoo.rebuild_planes(0);
  // The test lights the ground itself, without the zoo's light stages.
  zoo.environment.release();

  light_zoo_scene(*zoo.scene, 90);

  // Cells are 32 units wide, so (256, 256) is the middle of the 512-unit map.
  aim_zoo_view(view, zoo.scene, W, H, {256, 256, 0}, 1.2f, 900);
  view.render();

  // Adding 16 moves each sample from a cell's corner to its centre.
  const std::uint32_t road = seen({2 * 32 + 16, 2 * 32 + 16, 0});    // in the ring's north-west block
  const std::uint32_t grass = seen({5 * 32 + 16, 5 * 32 + 16, 0});   // the ring's middle
  const std::uint32_t sand = seen({13 * 32 + 16, 5 * 32 + 16, 0});
  // Row 14 rises from 2 * 24 to 3 * 24, so its centre lies at 2.5 * 24 = 60.
  const std::uint32_t slope = seen({13 * 32 + 16, 14 * 32 + 16, 2.5f * 24});
  EXPECT_GT(channel(grass, 8), channel(grass, 16)) << std::hex << grass;  // green
  // Brightness and green are added together because either gap alone could be small. Before
  // lighting, the road sums to 336 and the grass to 254, a gap of 82, and green adds 112 against
  // 154, another 42. The limit of 60 leaves room for lighting and blending.
  EXPECT_GT(std::abs(brightness(road) - brightness(grass)) + std::abs(channel(road, 8) - channel(grass, 8)), 60)
      << std::hex << road << " " << grass;
  EXPECT_GT(channel(sand, 16), channel(grass, 16) + 40) << std::hex << sand << " " << grass;
  // Both samples are sand, so the difference has to come from the light falling on tilted ground.
  EXPECT_GT(std::abs(brightness(slope) - brightness(sand)), 30) << std::hex << slope << " " << sand;
  // Nothing of the sky shows through the ground.
  for (const std::uint32_t p : {road, grass, sand, slope}) EXPECT_LT(channel(p, 0), 250) << std::hex << p;
}

}  // namespace
