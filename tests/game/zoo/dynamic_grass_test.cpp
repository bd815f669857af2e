// Dynamic grass: the scripts of DYNGRASS.RES and the terrains that name
// them, patches built and dropped around the camera, the 36-attempt limit,
// sway weights, the distance fade and the wind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/matrix_math.h"
#include "engine/render/texture_manager.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/view3d.h"
#include "game/data/model_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/firm_array.h"
#include "game/objects/bus_line.h"
#include "game/view/zoo_view.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/dynamic_grass_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/box_recorder.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/archive_writer.h"
#include "tools/datakit/lib/picture_files.h"

namespace {

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// An upright quad `h` units high standing on the origin.
Plane* upright_quad(float h) {
  auto* p = new Plane(1, false);
  p->create(4, 2, 1, 1);
  p->set_triangle(0, 0, 0, 1, 2);
  p->set_triangle(1, 0, 2, 1, 3);
  std::uint32_t size = 0;
  std::uint8_t* v = p->get_vertices(&size);
  const float corners[4][3] = {{-2, 0, 0}, {2, 0, 0}, {-2, 0, h}, {2, 0, h}};
  for (int i = 0; i < 4; ++i) std::memcpy(v + i * size, corners[i], 12);
  return p;
}

class DynamicGrassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"tuft", "bush"}) model_res.add("MODEL\\", name, 0);
    model_res.sort_entries();
    for (ModelEntry& e : model_res.entries) {
      e.loaded_model = std::make_unique<Model>();
      const Sphere bounds{{0, 0, 0}, 50};
      e.loaded_model->create_from_plane(upright_quad(std::strcmp(e.name, "tuft") == 0 ? 30.0f : 100.0f), &bounds);
    }
    datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
    writer.add("LAWN.TXT", bytes("ActorCount 3\r\nModel tuft\r\nMin_Quantity 4\r\nMax_Quantity 4\r\nDirection 90\r\n"));
    writer.add("SCRIPTS\\BUSHES.SCR.TXT", bytes("// bushes\r\nModel bush\r\n~ Min_Quantity 2\r\nMax_Quantity 2\r\n"));
    writer.add("MANY", bytes("Direction 5\r\nModel tuft\r\nMin_Quantity 20\r\nMax_Quantity 20\r\nModel bush\r\n"
                             "Min_Quantity 20 Max_Quantity 20\r\n//no comment\r\nModel nothing\r\n"));
    writer.add("EMPTY", bytes("ActorCount 1\r\n"));
    const auto archive = writer.build();
    root.write("RESOURCE/DYNGRASS.RES", std::string(archive.begin(), archive.end()));
    dynamic_grass_res.init();

    TableImage classes("CODE:C:12,NAME:C:32,BIOMES:C:64\nGRASS,Grass,\n");
    terrain_res.load_classes(classes.table);
    TableImage types("CODE:C:8,NAME:C:32,SHORT:C:6\nNATURAL,Natural,NAT\n");
    terrain_res.load_types(types.table);
    std::string rows =
        "CLASS:C:12,TYPE:C:8,CODE:C:12,TEX:C:8,NAME:C:32,DISP:C:32,TEXT:C:128,FIRST:N:4,N1:N:3,N2:N:2,N3:N:2,"
        "F1:C:1,F2:C:1,F3:C:1,GRASS:C:32,R:N:3,G:N:3,B:N:3\n";
    for (const char* grass : {"", "lawn", "Bushes", "MANY", "EMPTY"})
      rows += std::string("GRASS,NATURAL,T") + grass + ",T,T,T,,0,80,32,32,,,," + grass + ",1,1,1\n";
    TableImage terrains(rows);
    std::string error;
    ASSERT_TRUE(terrain_res.load_terrains(terrains.table, error)) << error;

    zoo = zoo_array.add_zoo(nullptr, 1, 100, 100, false);
    ASSERT_NE(zoo, nullptr);
    paint(0, 0, 100, 100, LAWN);
    ASSERT_NE(zoo->scene, nullptr);
    ground_sectors = zoo->scene->sector_count();
    zoo_view.zoo_id = zoo->id;
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, 639, 479);
    dynamic_grass.zoo = zoo;
    dynamic_grass.distance = 768.0f;
    dynamic_grass.enabled = 1;
  }
  void TearDown() override {
    dynamic_grass.clear();
    dynamic_grass.zoo = nullptr;
    dynamic_grass.pending_rebuilds = 0;
    dynamic_grass.sway = Vector{10, 0, 0};
    dynamic_grass.sway_velocity = dynamic_grass.gust = Vector{};
    dynamic_grass.gust_timer = 0;
    zoo_view.zoo_id = 0;
    zoo_view.view = nullptr;
    view.release();
    zoo_array.release_all();
    firm_array.release();
    terrain_res.release();
    dynamic_grass_res.release();
    model_res.release();
    app.game_elapsed_ms = 0;
  }
  static constexpr std::uint8_t LAWN = 2, BUSHES = 3, MANY = 4, EMPTY = 5;
  void paint(int x1, int y1, int x2, int y2, std::uint8_t type) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) zoo->corner(x, y)->set_terrain_type(type);
  }
  // Looking straight down on (x, y) from `height`.
  void look_down(float x, float y, float height) {
    CameraState camera;
    camera.focus = Vector{x, y, 0};
    camera.pitch = 1.5707f;
    camera.distance = height;
    view.set_camera_state(camera);
    zoo_view.view = &view;
  }
  Plane& patch_plane(int x, int y) {
    const std::int32_t slot = dynamic_grass.add_patch(x, y);
    EXPECT_NE(slot, 0);
    GrassPatch* p = dynamic_grass.patch(slot);
    EXPECT_EQ(p->actor_count, 1);
    return *p->actors[0]->model->content->plane;
  }
  static float weight(Plane& plane, int i) {
    std::uint32_t size = 0;
    const std::uint8_t* v = plane.get_vertices(&size);
    float w;
    std::memcpy(&w, v + std::size_t(i) * size + 12, 4);
    return w;
  }

  TempRoot root;
  BoxRecorder boxes;
  Zoo* zoo = nullptr;
  int ground_sectors = 0;  // the zoo's own sectors, before any grass
  View3D view;
};

TEST_F(DynamicGrassTest, ScriptsLoadByNameAndTheTerrainsFindThem) {
  ASSERT_EQ(dynamic_grass_res.script_count(), 4);
  EXPECT_STREQ(dynamic_grass_res.script(1).name, "LAWN");
  EXPECT_STREQ(dynamic_grass_res.script(2).name, "BUSHES");  // after the last backslash, before the first dot
  EXPECT_EQ(dynamic_grass_res.find_script("lawn"), 1);
  EXPECT_EQ(dynamic_grass_res.find_script("LAWN.TXT"), 0);
  const DynamicGrassScript& lawn = dynamic_grass_res.script(1);
  EXPECT_EQ(lawn.actor_count, 3);
  ASSERT_EQ(lawn.model_count(), 1);
  EXPECT_EQ(lawn.models[0].model_number, model_res.find("tuft", 0));
  EXPECT_EQ(lawn.models[0].direction, 90);
  EXPECT_EQ(dynamic_grass_res.script(2).models[0].max_quantity, 2);  // "~" is ignored
  const DynamicGrassScript& many = dynamic_grass_res.script(3);
  ASSERT_EQ(many.model_count(), 3);
  EXPECT_EQ(many.models[0].direction, 0);  // the Direction before any Model went nowhere
  EXPECT_EQ(many.models[2].model_number, 0);
  EXPECT_EQ(dynamic_grass_res.script(4).model_count(), 0);
  // One warning for the early Direction, one for the 40 models of MANY.
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_NE(boxes.boxes[0].text.find("Direction before the first Model"), std::string::npos);
  EXPECT_EQ(boxes.boxes[1].text,
            "Too many grass models!!\n\nScript name: MANY\nPlease lower the total model number to under 36\n\n"
            "The excess models will be ignored!");
  // The terrain table's look-up: blank and unknown names give 0.
  EXPECT_EQ(terrain_res[1].grass_script, 0);
  EXPECT_EQ(terrain_res[LAWN].grass_script, 1);
  EXPECT_EQ(terrain_res[BUSHES].grass_script, 2);
}

TEST_F(DynamicGrassTest, UserTexturesGoToTheModelsTheyNameFirstListedWinning) {
  root.write("USERDATA/DYNGRASS/tuft_red.tga", "x");
  root.write("USERDATA/DYNGRASS/tuft_blue.tga", "x");
  root.write("USERDATA/DYNGRASS/" + std::string(40, 't') + ".tga", "x");
  dynamic_grass_res.load_textures();
  EXPECT_STREQ(dynamic_grass_res.script(1).models[0].texture, "tuft_blue");
  EXPECT_STREQ(dynamic_grass_res.script(3).models[0].texture, "tuft_blue");
  EXPECT_STREQ(dynamic_grass_res.script(2).models[0].texture, "");
}

TEST_F(DynamicGrassTest, AUserTextureIsTakenOnlyFromTheUserGrassFolder) {
  FakeRenderDevice device;
  const std::uint8_t level = config.texture_level;
  config.texture_level = 1;
  const auto picture = datakit::test_picture("tga32", 8, 8);
  const std::string bytes(picture.begin(), picture.end());
  for (const char* file : {"TEXTURE/blades.TGA", "USERDATA/DYNGRASS/tuft_blue.tga", "TEXTURE/bush_red.TGA",
                           "USERDATA/DYNGRASS/bush_red.tga"})
    root.write(file, bytes);
  for (ModelEntry& e : model_res.entries) {
    Texture* blades = texture_manager.load("blades", TextureManager::LOAD_2D);
    e.loaded_model->content->plane->materials[0].set_texture(0, blades);
    texture_manager.release(blades);
  }
  dynamic_grass_res.load_textures();
  DynGrassModel& tuft = dynamic_grass_res.script(1).models[0];
  DynGrassModel& bush = dynamic_grass_res.script(2).models[0];
  ASSERT_STREQ(bush.texture, "bush_red");
  EXPECT_STREQ(tuft.model()->content->plane->materials[0].textures[0]->name(), "tuft_blue");
  // "bush_red" is also a texture of the game's own folders: the user's file is not the one found.
  EXPECT_STREQ(bush.model()->content->plane->materials[0].textures[0]->name(), "blades");
  for (ModelEntry& e : model_res.entries) e.loaded_model.reset();
  config.texture_level = level;
}

TEST_F(DynamicGrassTest, PatchesCoverTheCellsNearTheCameraInsideTheMap) {
  dynamic_grass.rebuild_around(Vector{3000, 1600, 100});  // no view: every cell counts as seen
  int lowest = 1000, highest = -1;
  for (std::int32_t i = 1; i <= dynamic_grass.patch_count(); ++i)
    if (const GrassPatch* p = dynamic_grass.patch(i)) {
      EXPECT_EQ(p->x % 3, 0);
      EXPECT_EQ(p->y % 3, 0);
      lowest = std::min<int>(lowest, p->x);
      highest = std::max<int>(highest, p->x);
    }
  EXPECT_EQ(lowest, 69);   // (3000 - 768) / 32 = 69
  EXPECT_EQ(highest, 96);  // 97 is no multiple of 3, 99 lies past 100 - 3
  // A second pass keeps the listed patches; a move drops those left behind.
  const std::int32_t live = dynamic_grass.live_patch_count();
  GrassPatch* kept = dynamic_grass.patch(1);
  dynamic_grass.rebuild_around(Vector{3000, 1600, 100});
  EXPECT_EQ(dynamic_grass.live_patch_count(), live);
  EXPECT_EQ(dynamic_grass.patch(1), kept);
  dynamic_grass.rebuild_around(Vector{3200, 1600, 100});
  for (std::int32_t i = 1; i <= dynamic_grass.patch_count(); ++i)
    if (const GrassPatch* p = dynamic_grass.patch(i)) {
      EXPECT_GE(p->x, 75);
    }
  // Every patch's actor lives in the one grass sector.
  ASSERT_NE(dynamic_grass.sector, nullptr);
  for (std::int32_t i = 1; i <= dynamic_grass.patch_count(); ++i)
    if (const GrassPatch* p = dynamic_grass.patch(i)) {
      EXPECT_EQ(p->actors[0]->sector, dynamic_grass.sector);
    }
}

TEST_F(DynamicGrassTest, TheCameraTooHighRemovesEveryPatch) {
  look_down(1600, 1600, 300);
  dynamic_grass.bump_generation(1);
  dynamic_grass.process();
  EXPECT_GT(dynamic_grass.live_patch_count(), 0);
  look_down(1600, 1600, 1300);  // 1300 - 768 = 532 > 448
  dynamic_grass.process();
  EXPECT_EQ(dynamic_grass.live_patch_count(), 0);
}

TEST_F(DynamicGrassTest, APatchTriesAtMost36CopiesSkippedOnesCounting) {
  paint(0, 0, 10, 10, MANY);
  Plane& full = patch_plane(3, 3);  // 20 tufts, then 16 of the 20 bushes
  EXPECT_EQ(full.vertex_count, 36 * 4);
  // Under water every attempt is skipped; the patch keeps its empty actor.
  for (int y = 6; y <= 9; ++y)
    for (int x = 6; x <= 9; ++x) zoo->corner(x, y)->z = -20.0f;
  EXPECT_EQ(patch_plane(6, 6).vertex_count, 0);
  // A copy's cell with a corner of another terrain is skipped: the bushes'
  // patch has a lawn corner in the middle and lawn round its far edges.
  paint(0, 0, 3, 3, LAWN);
  paint(0, 0, 2, 2, BUSHES);
  paint(1, 1, 1, 1, LAWN);
  EXPECT_EQ(patch_plane(0, 0).vertex_count, 0);
  // The bus keeps the cells ahead of it clear: heading +x from column 1, so
  // columns up to 3 are skipped.
  zoo->bus = new BusLine;  // the zoo deletes it
  zoo->bus->stop_x = 1 * 32 + 16;
  zoo->bus->stop_y = 20 * 32 + 16;
  zoo->bus->direction = 0;
  paint(0, 12, 3, 15, LAWN);
  EXPECT_EQ(patch_plane(0, 12).vertex_count, 0);
}

TEST_F(DynamicGrassTest, ScriptlessPatchesStayListedEmptyAndAreNotBuiltAgain) {
  paint(0, 0, 5, 5, EMPTY);
  paint(0, 6, 5, 8, 1);  // no grass script
  for (int pass = 0; pass < 2; ++pass) dynamic_grass.rebuild_around(Vector{48, 48, 100});
  int empty = 0;
  for (std::int32_t i = 1; i <= dynamic_grass.patch_count(); ++i)
    if (const GrassPatch* p = dynamic_grass.patch(i); p && p->y <= 6 && p->x <= 3) {
      EXPECT_EQ(p->actor_count, 0);
      ++empty;
    }
  EXPECT_EQ(empty, 6);  // (0|3, 0|3|6), each listed once
}

TEST_F(DynamicGrassTest, ShortTuftsSwayAtTheTopAndTallBushesStandStill) {
  Plane& tufts = patch_plane(30, 30);
  ASSERT_EQ(tufts.vertex_count, 4 * 4);
  // Ground is flat at 0: vertices 0-1 at the foot, 2-3 at the top (30 high: w 0.75).
  EXPECT_FLOAT_EQ(weight(tufts, 0), 1.0f);
  EXPECT_FLOAT_EQ(weight(tufts, 2), 0.25f);
  paint(33, 30, 36, 33, BUSHES);
  Plane& bushes = patch_plane(33, 30);
  ASSERT_EQ(bushes.vertex_count, 2 * 4);
  for (int i = 0; i < bushes.vertex_count; ++i) EXPECT_FLOAT_EQ(weight(bushes, i), 1.0f);
  // Direction 90 turns the lawn's tufts a quarter: their width runs along y.
  std::uint32_t size = 0;
  const std::uint8_t* v = tufts.get_vertices(&size);
  float a[3], b[3];
  std::memcpy(a, v, 12);
  std::memcpy(b, v + size, 12);
  EXPECT_NEAR(a[0], b[0], 1e-3f);
  EXPECT_NEAR(std::fabs(a[1] - b[1]), 4.0f, 1e-3f);
}

TEST_F(DynamicGrassTest, TuftsFadeOverTheLastQuarterOfTheDistance) {
  EXPECT_EQ(dynamic_grass.fade_alpha(768.0f), 0);
  EXPECT_EQ(dynamic_grass.fade_alpha(900.0f), 0);
  EXPECT_EQ(dynamic_grass.fade_alpha(576.0f), 255);
  EXPECT_EQ(dynamic_grass.fade_alpha(100.0f), 255);
  EXPECT_EQ(dynamic_grass.fade_alpha(672.0f), 127);
  // In a pass a far patch turns translucent without its alpha reference; a
  // near one stays opaque. Without a view the camera stands at the origin.
  dynamic_grass.bump_generation(1);
  dynamic_grass.process();
  int faded = 0, opaque = 0;
  for (std::int32_t i = 1; i <= dynamic_grass.patch_count(); ++i) {
    const GrassPatch* p = dynamic_grass.patch(i);
    if (p == nullptr) continue;
    Actor* a = p->actors[0];
    const float dx = 32.0f * p->x + 48, dy = 32.0f * p->y + 48;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d <= 570.0f) {
      EXPECT_EQ(a->opaque, 1);
      ++opaque;
    } else if (d > 600.0f && d < 760.0f) {
      EXPECT_EQ(a->opaque, 0);
      EXPECT_EQ(a->translucent, 1);
      EXPECT_EQ(a->plane->materials[0].side_mode & 0xF00u, 0u);
      ++faded;
    }
  }
  EXPECT_GT(faded, 0);
  EXPECT_GT(opaque, 0);
}

TEST_F(DynamicGrassTest, WindMovesWithGameTimeAndAPausedGameKeepsTheSway) {
  config.grass_density = 768.0f;
  config.grass_on = 1;
  dynamic_grass.reset();
  look_down(1600, 1600, 100);
  app.game_elapsed_ms = 33;
  dynamic_grass.process();
  dynamic_grass.process();
  const Vector moved = dynamic_grass.sway;
  EXPECT_LT(moved.x, 10.0f);  // the spring pulls the sway back from 10
  Transform* bone = nullptr;
  for (std::int32_t i = 1; i <= dynamic_grass.patch_count() && !bone; ++i)
    if (GrassPatch* p = dynamic_grass.patch(i); p && p->actor_count) bone = p->actors[0]->plane->get_bone(1);
  ASSERT_NE(bone, nullptr);
  EXPECT_FLOAT_EQ(bone->local.m[12], moved.x);
  app.game_elapsed_ms = 0;
  for (int i = 0; i < 5; ++i) dynamic_grass.process();
  EXPECT_FLOAT_EQ(dynamic_grass.sway.x, moved.x);
  EXPECT_FLOAT_EQ(dynamic_grass.sway.y, moved.y);
  EXPECT_FLOAT_EQ(bone->local.m[12], moved.x);
  // Many seconds of wind never push the sway past 10.
  app.game_elapsed_ms = 50;
  for (int i = 0; i < 2000; ++i) {
    dynamic_grass.step_wind(0.05f);
    EXPECT_LE(length(dynamic_grass.sway), 10.0001f);
  }
}

TEST_F(DynamicGrassTest, SwitchingAndMapChangesDropPatches) {
  const std::int32_t a = dynamic_grass.add_patch(3, 3), b = dynamic_grass.add_patch(6, 6);
  dynamic_grass.drop_patches_in_area(5, 5, 5, 5);  // (3..5, 3..5) overlaps, (6..8) not
  EXPECT_EQ(dynamic_grass.patch(a), nullptr);
  EXPECT_NE(dynamic_grass.patch(b), nullptr);
  dynamic_grass.set_enabled(0);
  EXPECT_EQ(dynamic_grass.live_patch_count(), 0);
  EXPECT_EQ(dynamic_grass.sector, nullptr);
  EXPECT_EQ(zoo->scene->sector_count(), ground_sectors);  // the grass's sector went
  const std::int16_t pending = dynamic_grass.pending_rebuilds;
  dynamic_grass.set_enabled(1);
  EXPECT_EQ(dynamic_grass.pending_rebuilds, pending + 1);
  // Nothing happens with grass off, a distance of 0 or no zoo on view.
  look_down(1600, 1600, 100);
  for (int mode = 0; mode < 3; ++mode) {
    dynamic_grass.enabled = mode != 0;
    dynamic_grass.distance = mode == 1 ? 0.0f : 768.0f;
    zoo_view.zoo_id = mode == 2 ? 0 : zoo->id;
    dynamic_grass.bump_generation(1);
    dynamic_grass.process();
    EXPECT_EQ(dynamic_grass.live_patch_count(), 0) << mode;
  }
}

}  // namespace
