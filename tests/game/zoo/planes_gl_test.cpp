// The zoo's drawn planes as a player sees them, through the zoo's scene on
// the OpenGL device in an off-screen window, with the game's own texture
// effects and pictures: water in a pond and nowhere else at every water
// quality, the border ground beyond the map's edge, a flat wire fence and a
// station's track bed. Each shows where it should and goes when dropped.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/texture.h"
#include "engine/render/texture_effect_res.h"
#include "engine/render/view3d.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/terrain_res.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/zoo/zone_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_draw_constants.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/plane_items.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/zoo_picture.h"

namespace gfx = platform::gfx;

namespace {

constexpr int W = 320, H = 240;
constexpr std::int16_t T_FENCE = 1, T_STATION = 2, T_TYPES = 3;

class PlanesGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_game_data_tree(root.path());
    ASSERT_TRUE(gl.open("planes", W, H)) << SDL_GetError();
    saved_config = config;
    saved_constants = zoo_draw_constants;
    config.texture_level = 1;
    config.reflection_quality = 0;
    ASSERT_TRUE(gl.start());
    install_model_scene_hooks();
    texture_effect_res.init();
    write_texture("T_GRASS", "ground_texture", {"3C9A28", "1", "64"});
    write_texture("MASKALL", "mask_atlas", {});
    write_texture("WIR_I", "plane_picture", {"wire", "64"});
    write_texture("TRN_TRACK", "plane_picture", {"ballast", "64"});
    TableImage masks("NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,W:N:4,H:N:4\n"
                     "MASK1,MASKALL,0,0,255,255,0,248,248\nMASK2,MASKALL,256,0,511,255,0,248,248\n"
                     "MASK3,MASKALL,0,256,255,511,0,248,248\nMASK4,MASKALL,256,256,511,511,0,248,248\n");
    ASSERT_TRUE(layout_maskall.read_table(masks.table));
    load_test_terrains({"T_GRASS"}, 4, 4);
    zoo_draw_constants.out_tile_size = 512;
    zoo_draw_constants.out_plane_tile_size = 512;
    zoo_draw_constants.track_width = 24;
    zoo_draw_constants.track_foot_width = 4;
    zoo_draw_constants.track_depth = 4;
    zoo_draw_constants.track_width_per_height = 2;
    zoo_draw_constants.track_repeats = 4;
    item_res.release();
    item_res.classes.resize(40);
    item_res.kinds.resize(200);
    item_res.types.resize(T_TYPES);
    item_res.widest_fence = 4;
    type(T_FENCE, "WIR_3", ITEM_KIND_FENCE, ITEM_CLASS_FENCE);
    item_res.types[T_FENCE].extent[0] = -30.0f;
    item_res.types[T_FENCE].extent[1] = 30.0f;
    item_res.types[T_FENCE].flags |= ITEM_TYPE_EXTENT_KNOWN;
    type(T_STATION, "TRN_STATION", 88, 30);
  }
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
    free_interface_layouts();
    texture_effect_res.release();
    gl.close();
    config = saved_config;
    zoo_draw_constants = saved_constants;
  }
  static void type(std::int16_t index, const char* name, std::int16_t kind, std::int16_t item_class) {
    define_item_type(index, name, kind, item_class);
  }
  template <class T = Item>
  T* put(std::int16_t t, int x1, int z1, int x2, int z2, int direction) {
    return put_item<T>(*zoo, t, x1, z1, x2, z2, direction);
  }
  void write_texture(const std::string& name, const char* generator, const std::vector<std::string>& args) {
    write_kit_texture(root, name, generator, args);
  }
  // The zoo: flat grass with a pond dug in its north-east, a wire fence, a
  // station with a straight stretch of track, and the land around the map.
  void build_zoo() {
    zoo = zoo_array.add_zoo(nullptr, 1, 16, 16, false);
    ASSERT_NE(zoo, nullptr);
    zoo->base_terrain = 1;
    for (int j = 0; j <= 16; ++j)
      for (int i = 0; i <= 16; ++i) {
        zoo->corner(i, j)->set_terrain_type(1);
        zoo->corner(i, j)->z = i >= 9 && i <= 12 && j >= 4 && j <= 7 ? -30.0f : 0.0f;
      }
    put(T_FENCE, 3, 12, 5, 12, 0);
    auto* station = put<ItemTrainStation>(T_STATION, 2, 2, 5, 3, 6);
    auto* line = new LineSegment;
    line->init({64, 160, 12}, {192, 160, 12});
    station->add_segment(line);
    zoo->rebuild_planes(0);
    zoo->build_track_plane(0);
    // The test lights the scene itself, without the zoo's light stages.
    zoo->environment.release();
    light_zoo_scene(*zoo->scene, 110);

    aim_zoo_view(view, zoo->scene, W, H, {256, 256, 0}, 1.1f, 1100);
  }
  std::uint32_t seen(const Vector& point) { return pixel_seen(view, point, W, H); }
  static int difference(std::uint32_t a, std::uint32_t b) {
    return std::abs(channel(a, 16) - channel(b, 16)) + std::abs(channel(a, 8) - channel(b, 8)) +
           std::abs(channel(a, 0) - channel(b, 0));
  }

  struct Samples {
    std::uint32_t pond, dry, border, fence, track;
  };
  Samples look() {
    view.render();
    return {seen({10.5f * 32, 5.5f * 32, -16}), seen({6.5f * 32, 5.5f * 32, 0}), seen({-96, 256, 0}),
            seen({144, 400, 27}), seen({128, 160, 8})};
  }

  TempRoot root;
  GlTestRenderer gl;
  Config saved_config;
  ZooDrawConstants saved_constants;
  View3D view;
  Zoo* zoo = nullptr;
};

TEST_F(PlanesGlTest, WaterBorderFenceAndTrackShowWhereTheyShould) {
  build_zoo();
  ASSERT_EQ(zoo->zone_count(), 1);
  const Samples all = look();
  // The border is grass, not the sky colour the view clears to.
  EXPECT_GT(channel(all.border, 8), channel(all.border, 0)) << std::hex << all.border;
  EXPECT_GT(channel(all.dry, 8), channel(all.dry, 16)) << std::hex << all.dry;

  // Dropping the border, the fence and the track takes each away.
  zoo->invalidate_border_planes();
  zoo->invalidate_fence_plane();
  zoo->invalidate_track_plane();
  const Samples bare = look();
  EXPECT_GT(difference(all.border, bare.border), 60) << std::hex << all.border << " " << bare.border;
  EXPECT_EQ(bare.border & 0xFFFFFFu, 0x0000FFu) << std::hex << bare.border;
  EXPECT_GT(difference(all.fence, bare.fence), 30) << std::hex << all.fence << " " << bare.fence;
  EXPECT_GT(difference(all.track, bare.track), 30) << std::hex << all.track << " " << bare.track;
  EXPECT_LE(difference(all.dry, bare.dry), 6);

  // The next redraw builds them again.
  zoo->rebuild_planes(1);
  zoo->build_track_plane(0);
  const Samples again = look();
  EXPECT_LE(difference(again.border, all.border), 6);
  EXPECT_LE(difference(again.fence, all.fence), 6);
  EXPECT_LE(difference(again.track, all.track), 6);
}

TEST_F(PlanesGlTest, RiverWaterGetsARenderTargetForItsProjectedStage) {
  const std::int32_t effect = texture_effect_res.find("BumpEnvWaterRiverR");
  ASSERT_NE(effect, 0);

  config.reflection_quality = 2;
  const auto saved = renderer.device->render_target();
  build_zoo();
  EXPECT_EQ(renderer.device->render_target(), saved);  // the clear put the screen back
  ASSERT_EQ(zoo->zone_count(), 1);
  ASSERT_EQ(zoo->zone(1)->kind, 2);
  Plane& plane = *zoo->zone(1)->sector->plane;
  ASSERT_EQ(plane.material_count, 1);
  const Material& m = plane.materials[0];
  EXPECT_EQ(mode_value(m.blend_mode), effect | Renderer::TEXTURE_EFFECT);
  EXPECT_EQ(plane.texture_mode, 2);
  EXPECT_EQ(m.reflection_amount, 1.0f);
  Texture* target = m.textures[2];
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->kind(), Texture::KIND_RENDER_TARGET);
  EXPECT_EQ(target->width(), 512);
  EXPECT_EQ(target->height(), 512);
  // The river draws, with its reflection rendered into the target.
  view.render();
  const std::uint32_t river = seen({10.5f * 32, 5.5f * 32, -16});
  EXPECT_NE(river & 0xFFFFFFu, 0x0000FFu) << std::hex << river;
}

// Every water quality shows the pond through its own effect and pictures:
// the pond differs from its bare bed and is bluer than it, the dry ground
// stays as it is, and the river water is no grey sheet. Quality 3 is the bed.
TEST_F(PlanesGlTest, EveryWaterQualityShowsThePond) {
  build_zoo();
  config.reflection_quality = 3;
  zoo->build_water_planes(0, 0, 15, 15);
  const Samples bare = look();
  const auto blueness = [](std::uint32_t p) { return channel(p, 0) - channel(p, 8); };
  struct Case {
    std::uint8_t quality;
    const char* name;
  };
  for (const Case c : {Case{0, "plain"}, Case{1, "lake"}, Case{2, "river"}}) {
    config.reflection_quality = c.quality;
    zoo->update_water_zones(0, 0, 15, 15);  // the river keeps one zone over the map
    zoo->build_water_planes(0, 0, 15, 15);
    const Samples water = look();
    EXPECT_GT(difference(water.pond, bare.pond), 40)
        << c.name << std::hex << " " << water.pond << " " << bare.pond;
    EXPECT_GT(blueness(water.pond), blueness(bare.pond) + 30) << c.name << std::hex << " " << water.pond;
    EXPECT_LE(difference(water.dry, bare.dry), 6)
        << c.name << std::hex << " " << water.dry << " " << bare.dry;
  }
  // The river mirrors its blue sky picture; without it the river was a
  // washed-out grey sheet (blue only 64 above red).
  const std::uint32_t river = look().pond;
  EXPECT_GT(channel(river, 0), channel(river, 16) + 90) << std::hex << river;
}

}  // namespace
