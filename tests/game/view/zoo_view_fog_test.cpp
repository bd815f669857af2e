// The far plane from the draw-distance option, the fog up to it in the
// sky's colour (finite even for a sky the tuner has emptied of extinction),
// and the land grid's blocks, highlights and occupancy colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/vertex_records.h"
#include "engine/render/view3d.h"
#include "game/data/game_play_res.h"
#include "game/flow/firm_array.h"
#include "game/screens/screens.h"
#include "game/view/sky_fog_colour.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/render/global_fake_device.h"

namespace {

// The expected distances below come from this text: near plane 4, far plane from 2000 to 8144.
const std::string SETTINGS = "{VIEW3D}\n[NEARCLIP]4.0\n[MIFARCLI]2000.0\n[MAFARCLI]8144.0\n";

// Works on the global view, configuration and zoo list with a fake device in place of a real one.
// SetUp() parses the settings before anything reads them, and TearDown() puts every global back.
class ZooViewFog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_play_res.parse(SETTINGS.data(), SETTINGS.size())) << game_play_res.error();
    saved_config = config;
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, 639, 479);
    zoo_view = ZooView{};
    zoo_view.view = &view;
  }
  void TearDown() override {
    // Goes first, because the global view holds a pointer to this fixture's view.
    zoo_view = ZooView{};
    view.release();
    zoo_array.release_all();
    firm_array.release();
    game_play_res.release();
    // One test opens the terrain editor through this global flag. Clearing it here works even when
    // that test stops early.
    terrain_editor.flags &= static_cast<std::uint8_t>(~Panel::OPEN);
    config = saved_config;
  }
  Zoo& make_zoo(int width, int height) {
    Zoo* zoo = zoo_array.add_zoo(nullptr, 1, width, height, false);
    // The new scene belongs to the zoo from here on, so the fixture does not delete it.
    if (!zoo->scene) zoo->scene = new Scene;  // the zoo lets go of it
    zoo_view.zoo_id = zoo->id;
    view.set_scene(zoo->scene);
    return *zoo;
  }

  // Declared before the view, so it is destroyed after it.
  GlobalFakeDevice device;
  View3D view;
  Config saved_config;
};

TEST_F(ZooViewFog, TheFarPlaneFollowsTheDrawDistanceFromTheLeastToTheMost) {
  // The option runs from 2049 to 8193, a span of 6144, and maps linearly onto 2000 to 8144. For
  // 6827 the share is 4778 / 6144 = 0.77767, which gives a far plane of 6778.
  struct Case {
    std::int16_t option;
    float far;
  } cases[] = {{2049, 2000.0f}, {8193, 8144.0f}, {6827, 2000.0f + 0.77766927f * 6144.0f}};
  for (const Case& c : cases) {
    config.draw_distance = c.option;
    zoo_view.set_view_clip();
    EXPECT_NEAR(view.far_perspective, c.far, 0.01f) << c.option;
    EXPECT_FLOAT_EQ(view.far_orthographic, view.far_perspective) << "both camera modes alike";
    EXPECT_FLOAT_EQ(view.near, 4.0f);
  }
}

TEST_F(ZooViewFog, TheFogEndsAtTheFarPlaneAndStartsNoNearerThanTheEye) {
  // The start is the far plane less the fog distance, held at 0: 2000 - 1500 = 500, while 2000 -
  // 5000 would lie behind the eye and becomes 0.
  struct Case {
    float fog_distance, start;
  } cases[] = {{1500.0f, 500.0f}, {2000.0f, 0.0f}, {5000.0f, 0.0f}};
  // The far plane must be set before update_fog() runs, since the fog takes its end from it.
  config.draw_distance = 2049;
  zoo_view.set_view_clip();
  for (const Case& c : cases) {
    zoo_view.switch_fog_distance = c.fog_distance;
    zoo_view.update_fog();
    EXPECT_FLOAT_EQ(view.fog_start, c.start) << c.fog_distance;
    EXPECT_FLOAT_EQ(view.fog_end, 2000.0f);
  }
}

ScatteringConstants clear_sky() {
  ScatteringConstants k;
  for (int i = 0; i < 3; ++i) {
    // The coefficient grows from red to blue, 4.1e-6, 8.2e-6 and 12.3e-6, which is what makes the
    // resulting sky bluer than it is red.
    k.rayleigh[i] = 0.0000041f * float(i + 1);
    k.mie[i] = 0.000002f;
    k.second_mie[i] = 0.0f;
    k.sun_colour[i] = 1.0f;
  }
  k.sun_direction[0] = 0.3f;
  k.sun_direction[1] = 0.0f;
  k.sun_direction[2] = 0.95f;
  k.sun_colour[3] = 20.0f;
  k.rayleigh_multiplier = k.mie_multiplier = 1.0f;
  k.inscattering_multiplier = 0.2f;
  k.henyey_greenstein_g = 0.5f;
  k.extinction_scale = 1.0f;
  return k;
}

TEST_F(ZooViewFog, ASkyWithoutExtinctionGivesTheLimitColourNotNoNumber) {
  // The tuner can set the distance modifier to 0: every channel's extinction
  // vanishes while the light scattered in stays.
  ScatteringConstants none = clear_sky(), almost = clear_sky();
  // Zero extinction is compared with a scale of 1e-7, close enough to the limit that each channel
  // may differ by 1 at most.
  none.extinction_scale = 0.0f;
  almost.extinction_scale = 1e-7f;
  const Color limit = scattered_fog_colour(none), near = scattered_fog_colour(almost);
  // Guards against both colours being plain black, which would pass the comparisons below.
  EXPECT_GT(int(limit.b), 0);
  EXPECT_NEAR(limit.r, near.r, 1);
  EXPECT_NEAR(limit.g, near.g, 1);
  EXPECT_NEAR(limit.b, near.b, 1);
  EXPECT_EQ(limit.a, 255);

  // The sky itself: blue scatters most.
  const Color sky = scattered_fog_colour(clear_sky());
  EXPECT_GT(sky.b, sky.r);
  // A phase function with no number in it gives black, not a byte from nothing.
  ScatteringConstants odd = clear_sky();
  // The sun direction becomes (1, 0, 0.95), about 1.38 long, so its cosine with a unit vector can
  // go beyond -1. In the usual Henyey-Greenstein form, 1 + g * g - 2 * g * cos is here 1.81 + 1.8
  // * cos, which is negative below about -1.006, and a fractional power of that is no number.
  odd.henyey_greenstein_g = -0.9f;
  odd.sun_direction[0] = 1.0f;
  // Without the Rayleigh part only the Mie light is left, and that depends on the phase function.
  odd.rayleigh[0] = odd.rayleigh[1] = odd.rayleigh[2] = 0.0f;
  const Color dark = scattered_fog_colour(odd);
  EXPECT_EQ(dark.r, 0);
  EXPECT_EQ(dark.b, 0);
}

TEST_F(ZooViewFog, TheFogTakesTheScatteredSkyTheZoosColourOrWithoutASkyTheClearColourToo) {
  Zoo& zoo = make_zoo(8, 8);
  zoo.environment.fog_colour.set(10.0f, 20.0f, 30.0f, 255.0f);
  zoo.environment.scattering = clear_sky();
  // The same 10, 20 and 30 in hexadecimal, with full alpha on top.
  const std::uint32_t zoo_colour = 0xFF0A141Eu;
  // Starts with the target clear off and the depth clear on, so the checks show one being switched
  // on and the other being left alone.
  view.set_clear(false, true, 0xFF000000u);

  zoo_view.update_fog();
  EXPECT_EQ(view.fog_colour, zoo_colour);
  EXPECT_EQ(view.clear_colour, zoo_colour) << "no sky: the clear colour is the fog's";
  EXPECT_TRUE(view.clear_target);
  EXPECT_TRUE(view.clear_depth) << "the depth flag stays";

  auto* sky = new Plane;
  sky->create(0, 0, 1, 1);
  zoo.scene->set_sky_box(sky);
  // Back to black, so that with a sky present an untouched clear colour can be told from the
  // fog's.
  view.set_clear(true, true, 0xFF000000u);
  zoo_view.update_fog();
  EXPECT_EQ(view.fog_colour, zoo_colour) << "a plain sky";
  EXPECT_EQ(view.clear_colour, 0xFF000000u);

  // The same plane now counts as a scattering sky, and the fog switches from the zoo's fixed
  // colour to one computed from its constants.
  sky->materials[0].blend_mode = Material::SCATTERING_SKY;
  zoo_view.update_fog();
  EXPECT_EQ(view.fog_colour, scattered_fog_colour(clear_sky()).to_argb());
  // The sky tuner shows its own constants.
  zoo_view.scattering = clear_sky();
  // 5 instead of the zoo's 20, so that the tuner's constants give a colour of their own.
  zoo_view.scattering.sun_colour[3] = 5.0f;
  zoo_view.mode = ZOOVIEW_MODE_SKY_TUNER;
  zoo_view.update_fog();
  EXPECT_EQ(view.fog_colour, scattered_fog_colour(zoo_view.scattering).to_argb());
}

class ZooViewLandGrid : public ZooViewFog {
 protected:
  // Looking straight down on the map from high above: every block is in view.
  void look_down_on(const Zoo& zoo) {
    CameraState c;
    // A cell is 32 units wide, so 16 units per cell is the middle of the map.
    c.focus = {zoo.width * 16.0f, zoo.height * 16.0f, 0.0f};
    // Just under a quarter turn, so the camera looks almost straight down.
    c.pitch = 1.5707f;
    c.distance = 3000.0f;
    // The far plane of 10000 lies well beyond the camera distance of 3000, so the ground is not
    // clipped away.
    view.set_projection(4.0f, 10000.0f, 10000.0f);
    view.set_camera_state(c);
  }
  static Sector* sector_at(DynArray& list, int i) {
    Sector* s = nullptr;
    // The list stores sector pointers as raw bytes and counts from 1, so the pointer itself is
    // copied out.
    std::memcpy(&s, list.item(i), sizeof s);
    return s;
  }
  // The four vertices of cell (x, y) in a one-block grid.
  static const Vertex5* cell_vertices(Sector& sector, int x, int y, int height) {
    std::uint32_t size = 0;
    auto* v = reinterpret_cast<const Vertex5*>(sector.plane->get_vertices(&size));
    EXPECT_EQ(size, sizeof(Vertex5));
    // Cells are stored column by column, four vertices each: in a grid 4 cells high, cell (2, 1)
    // starts at vertex (2 * 4 + 1) * 4 = 36. The pointer leads into the plane's own vertices, so
    // it must not be used after the grid is removed.
    return v + (x * height + y) * 4;
  }
};

TEST_F(ZooViewLandGrid, AMapTwentySixByTenMakesTwoBlocksAcrossAndOneDown) {
  Zoo& zoo = make_zoo(26, 10);
  look_down_on(zoo);
  const std::int32_t before = zoo.scene->sector_count();
  std::unique_ptr<DynArray> grid;
  zoo_view.draw_land_grid(grid);
  ASSERT_TRUE(grid);
  ASSERT_EQ(grid->count(), 2);
  // Blocks are at most 25 cells wide, so 26 columns split into 25 and 1. Each cell has four
  // vertices of its own and two elements, and the second block starts at x = 800.
  EXPECT_EQ(sector_at(*grid, 1)->plane->vertex_count, 25 * 10 * 4);
  EXPECT_EQ(sector_at(*grid, 2)->plane->vertex_count, 1 * 10 * 4);
  EXPECT_EQ(sector_at(*grid, 2)->plane->element_count, 1 * 10 * 2);
  EXPECT_FLOAT_EQ(sector_at(*grid, 2)->box.min.x, 25 * 32.0f);
  EXPECT_EQ(zoo.scene->sector_count(), before + 2);
  // Takes the sectors out of the scene again and empties the caller's pointer.
  zoo_view.remove_land_grid(grid);
  EXPECT_FALSE(grid);
  EXPECT_EQ(zoo.scene->sector_count(), before);
}

TEST_F(ZooViewLandGrid, BlocksOutOfViewGetNoSector) {
  // 100 columns make four blocks of 800 units each, of which the low camera sees only the first.
  Zoo& zoo = make_zoo(100, 10);
  CameraState c;
  c.focus = {300.0f, 160.0f, 0.0f};  // close over the first block (x 0 to 800)
  c.pitch = 1.5707f;
  c.distance = 300.0f;
  view.set_camera_state(c);
  std::unique_ptr<DynArray> grid;
  zoo_view.draw_land_grid(grid);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->count(), 1);
  zoo_view.remove_land_grid(grid);
}

TEST_F(ZooViewLandGrid, CellsLieOnTheirCornersAndHighlightByTheColouringMode) {
  Zoo& zoo = make_zoo(4, 4);
  look_down_on(zoo);
  zoo.corner(1, 1)->z = 40.0f;
  ZooCell& cell = *zoo.cell(1, 1);
  // Cell (1, 1) gets both properties at once, so several colouring modes can pick it out while
  // cell (0, 0) stays plain.
  cell.set_human_passable(false);
  cell.set_flag(CELL_OUTSIDE, true);
  struct Case {
    int colouring;
    bool highlighted;
  } cases[] = {{0, false}, {1, true}, {2, false}, {3, false}, {4, true}, {5, true}, {6, false}};
  for (const Case& c : cases) {
    // The mode sits above bit 0 of the options: mode 5 is stored as 10.
    zoo_view.grid_options = static_cast<std::uint8_t>(c.colouring << 1);
    std::unique_ptr<DynArray> grid;
    zoo_view.draw_land_grid(grid);
    ASSERT_EQ(grid->count(), 1);
    const Vertex5* v = cell_vertices(*sector_at(*grid, 1), 1, 1, 4);
    // The texture has two halves: plain cells use u from 0 to 0.5, highlighted ones from 0.5 to 1.
    EXPECT_FLOAT_EQ(v[0].tex.u, c.highlighted ? 0.5f : 0.0f) << "mode " << c.colouring;
    EXPECT_FLOAT_EQ(v[3].tex.u, c.highlighted ? 1.0f : 0.5f) << "mode " << c.colouring;
    EXPECT_FLOAT_EQ(v[0].position.z, 42.0f) << "two units above the corner";
    // Vertex 3 is on the far side of the cell in x: (1 + 1) * 32 = 64.
    EXPECT_FLOAT_EQ(v[3].position.x, 64.0f);
    const Vertex5* plain = cell_vertices(*sector_at(*grid, 1), 0, 0, 4);
    EXPECT_FLOAT_EQ(plain[0].tex.u, c.colouring == 5 ? 0.5f : 0.0f) << "no guard anywhere in mode 5";
    zoo_view.remove_land_grid(grid);
  }
}

TEST_F(ZooViewLandGrid, OccupancyColoursTheCellsOnlyWhileTheTerrainEditorIsClosed) {
  Zoo& zoo = make_zoo(4, 4);
  look_down_on(zoo);
  zoo.cell(2, 1)->set_occupancy_value(OCCUPANCY_GATE);
  zoo_view.grid_options = 6 << 1;
  // Closed comes first, because the flag once set stays on until TearDown().
  for (const bool editor_open : {false, true}) {
    if (editor_open) terrain_editor.flags |= Panel::OPEN;
    std::unique_ptr<DynArray> grid;
    zoo_view.draw_land_grid(grid);
    Sector& sector = *sector_at(*grid, 1);
    // The gate's cell turns red only while the editor is closed. The alpha of 0xB0 is the same in
    // both states, and the neighbouring cell stays white throughout.
    EXPECT_EQ(cell_vertices(sector, 2, 1, 4)->colour, editor_open ? 0xB0FFFFFFu : 0xB0FF4444u);
    EXPECT_EQ(cell_vertices(sector, 1, 1, 4)->colour, 0xB0FFFFFFu);
    EXPECT_EQ(mode_value(sector.plane->materials[0].blend_mode), editor_open ? 0x20000 : 0x20010)
        << "alpha from the vertex colour alone while colouring";
    EXPECT_EQ(mode_value(sector.plane->materials[0].stage_mode), 6);
    EXPECT_EQ(sector.plane->materials[0].alpha_mode, 2u);
    zoo_view.remove_land_grid(grid);
  }
}

TEST_F(ZooViewLandGrid, WithoutAZooOrAViewNothingIsDrawn) {
  // No zoo has been made here, so drawing must leave the pointer empty, and removing a grid that
  // does not exist must be accepted too.
  std::unique_ptr<DynArray> grid;
  zoo_view.draw_land_grid(grid);
  EXPECT_FALSE(grid);
  zoo_view.remove_land_grid(grid);
}

}  // namespace
