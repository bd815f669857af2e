// The land grid and the fog as a player sees them, drawn through the zoo's
// scene on the OpenGL device in an off-screen window: the grid's cell edges
// show every 32 units over the ground, and the ground at the far plane takes
// the fog colour the sky's scattering gives.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/config.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/game_play_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/firm_array.h"
#include "game/view/camera_pose.h"
#include "game/view/sky_fog_colour.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/zoo_picture.h"

namespace {

constexpr int W = 320, H = 240;
constexpr int MAP = 48;

class ZooViewGridFogGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("grid and fog", W, H)) << SDL_GetError();
    saved_config = config;
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    install_model_scene_hooks();
    write_kit_texture(root, "T_GRASS", "ground_texture", {"3C9A28", "1", "64"});
    write_kit_texture(root, "MASKALL", "mask_atlas", {});
    write_kit_texture(root, "LandGrid", "plane_picture", {"landgrid", "32"});
    TableImage masks(
        "NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,W:N:4,H:N:4\n"
        "MASK1,MASKALL,0,0,255,255,0,248,248\nMASK2,MASKALL,256,0,511,255,0,248,248\n"
        "MASK3,MASKALL,0,256,255,511,0,248,248\nMASK4,MASKALL,256,256,511,511,0,248,248\n");
    ASSERT_TRUE(layout_maskall.read_table(masks.table));
    load_test_terrains({"T_GRASS"}, 4, 4);
    const std::string settings = "{VIEW3D}\n[NEARCLIP]4.0\n[MIFARCLI]1000.0\n[MAFARCLI]1000.0\n";
    ASSERT_TRUE(game_play_res.parse(settings.data(), settings.size()));

    zoo = zoo_array.add_zoo(nullptr, 1, MAP, MAP, false);
    ASSERT_NE(zoo, nullptr);
    for (int j = 0; j <= MAP; ++j)
      for (int i = 0; i <= MAP; ++i) zoo->corner(i, j)->set_terrain_type(1);
    zoo->rebuild_planes(0);
    // The test lights the ground itself, without the zoo's light stages.
    zoo->environment.release();
    light_zoo_scene(*zoo->scene, 90);
    zoo_view = ZooView{};
    zoo_view.view = &view;
    zoo_view.zoo_id = zoo->id;
  }
  void TearDown() override {
    zoo_view = ZooView{};
    view.set_scene(nullptr);
    view.release();
    zoo_array.release_all();
    firm_array.release();
    clear_ambient_lights();
    set_scene_model_hooks(nullptr);
    terrain_res.release();
    free_interface_layouts();
    game_play_res.release();
    gl.close();
    config = saved_config;
  }
  std::uint32_t seen(const Vector& point) { return pixel_seen(view, point, W, H); }
  static int brightness(std::uint32_t p) { return channel(p, 16) + channel(p, 8) + channel(p, 0); }

  TempRoot root;
  GlTestRenderer gl;
  Config saved_config;
  View3D view;
  Zoo* zoo = nullptr;
};

TEST_F(ZooViewGridFogGlTest, WithTheLandGridOnCellEdgesBrightenEveryThirtyTwoUnits) {
  aim_zoo_view(view, zoo->scene, W, H, {768, 768, 0}, 1.2f, 200);
  const float y = 768 + 16;  // across the middle of a row of cells
  view.render();
  const std::uint32_t bare_edge = seen({768, y, 0}), bare_middle = seen({784, y, 0});

  zoo_view.view_options |= ZooView::LAND_GRID;
  std::unique_ptr<DynArray> grid;
  zoo_view.draw_land_grid(grid);
  ASSERT_TRUE(grid);
  view.render();
  for (int k = -2; k <= 2; ++k) {
    const float edge = 768.0f + 32.0f * static_cast<float>(k);
    const std::uint32_t on_edge = seen({edge, y, 0}), in_cell = seen({edge + 16, y, 0});
    EXPECT_GT(brightness(on_edge), brightness(in_cell) + 60)
        << "edge at x " << edge << std::hex << " " << on_edge << " " << in_cell;
    EXPECT_GT(channel(in_cell, 8), channel(in_cell, 16))
        << "the ground shows through the cell" << std::hex << in_cell;
  }
  EXPECT_GT(brightness(seen({768, y, 0})), brightness(bare_edge) + 60) << "the grid made the edge";
  EXPECT_LE(std::abs(brightness(seen({784, y, 0})) - brightness(bare_middle)), 12)
      << "and left the cell clear";

  // Once removed, the next picture is the bare ground again.
  zoo_view.remove_land_grid(grid);
  view.render();
  EXPECT_LE(std::abs(brightness(seen({768, y, 0})) - brightness(bare_edge)), 6);
}

TEST_F(ZooViewGridFogGlTest, TheFarEdgeTakesTheFogColourOfTheScatteredSky) {
  // A sky drawn with scattering: the plane's first material says so.
  auto* sky = new Plane;
  sky->create(0, 0, 1, 1);
  sky->materials[0].blend_mode = Material::SCATTERING_SKY;
  zoo->scene->set_sky_box(sky);
  ScatteringConstants& k = zoo->environment.scattering;
  const float rayleigh[3] = {0.000009f, 0.000002f, 0.000001f};  // a red-brown haze, far from the grass
  for (int i = 0; i < 3; ++i) {
    k.rayleigh[i] = rayleigh[i];
    k.mie[i] = 0.0f;
    k.second_mie[i] = 0.0f;
    k.sun_colour[i] = 1.0f;
  }
  k.sun_direction[0] = 0.0f;
  k.sun_direction[1] = 0.0f;
  k.sun_direction[2] = 1.0f;
  k.sun_colour[3] = 40.0f;
  k.rayleigh_multiplier = k.mie_multiplier = 1.0f;
  k.inscattering_multiplier = 0.2f;
  k.henyey_greenstein_g = 0.5f;
  k.extinction_scale = 1.0f;
  const Color fog = scattered_fog_colour(k);
  ASSERT_GT(fog.r, fog.g + 40) << int(fog.r) << " " << int(fog.g);

  // Over the west of the map, looking east along x: the far plane at 1000
  // cuts the ground well inside the map; the fog thickens over its last 600.
  aim_zoo_view(view, zoo->scene, W, H, {300, 768, 0}, 0.6f, 400);
  CameraState camera;
  view.get_camera_state(camera);
  camera.heading = 0.0f;
  view.set_camera_state(camera);
  zoo_view.set_view_clip();
  zoo_view.switch_fog_distance = 600.0f;
  view.set_fog_mode(View3D::FOG_DEVICE);
  view.set_fog_enabled(true);
  zoo_view.update_fog();
  ASSERT_EQ(view.fog_colour, fog.to_argb());
  view.render();

  // Ground beyond the fog's end yet short of the far plane (a point 1040
  // from the eye lies some 970 deep) shows the fog colour alone.
  const Vector eye = CameraPose::from_state(camera).eye;
  const auto ground_at = [&](float range) {
    return Vector{eye.x + std::sqrt(range * range - eye.z * eye.z), 768, 0};
  };
  const std::uint32_t far = seen(ground_at(1040.0f));
  EXPECT_NEAR(channel(far, 16), fog.r, 10) << std::hex << far;
  EXPECT_NEAR(channel(far, 8), fog.g, 10) << std::hex << far;
  EXPECT_NEAR(channel(far, 0), fog.b, 10) << std::hex << far;
  // Nearer than the fog's start the grass shows as it is.
  const std::uint32_t near = seen(ground_at(300.0f));
  EXPECT_GT(channel(near, 8), channel(near, 16) + 20) << std::hex << near;
}

}  // namespace
