// The mini map's rules without a device: the panel's size and scale for a
// zoo's sides, each layer's colours in a mirrored CPU picture of a 4 x 3
// zoo, a click moving the camera to the clicked cell's corner (and an edge
// pixel doing nothing), zoom and pan staying inside the map, and a wanted
// refresh waiting for the fifth tick.
#include "game/screens/control/mini_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/render/view3d.h"
#include "game/data/game_play_res.h"
#include "game/view/camera_transition.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Packs an opaque pixel into one 32-bit word, alpha in the top byte. The channels are not masked,
// so each must lie in 0..255; a larger one would spill into its neighbour.
constexpr std::uint32_t argb(int r, int g, int b) {
  return 0xFF000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

// The rows fit a map area 86 pixels narrower and 90 lower than the panel, never less than 150 for
// the square cases. A 100-cell side leaves (150 - 100) / 2 = 25 as offset. For 200 x 300 the long
// side is scaled to 250, so the short one takes 166.7 pixels and (250 - 166.7) / 2 is cut to 41.
// The 0 x 0 row expects zeros throughout, with no division by the empty side.
TEST(MiniMapSizing, TheZoosSidesGiveThePanelScaleAndOffsets) {
  const struct {
    int w, h;
    std::int16_t width, height;
    float scale;
    std::int32_t offset_x, offset_y;
  } cases[] = {
      {100, 100, 236, 240, 1.0f, 25, 25},
      {149, 120, 236, 240, 1.0f, 0, 15},
      {200, 200, 286, 290, 1.0f, 0, 0},
      {250, 250, 336, 340, 1.0f, 0, 0},
      {200, 300, 336, 340, 250.0f / 300.0f, 41, 0},
      {500, 250, 336, 340, 0.5f, 0, 62},
      {120, 200, 206, 290, 1.0f, 0, 0},  // a short side with a long one: by the long side
      {0, 0, 0, 0, 0.0f, 0, 0},
  };
  for (const auto& c : cases) {
    const MiniMap::Sizing s = MiniMap::sizing(c.w, c.h);
    EXPECT_EQ(s.width, c.width) << c.w << " x " << c.h;
    EXPECT_EQ(s.height, c.height) << c.w << " x " << c.h;
    EXPECT_FLOAT_EQ(s.scale, c.scale) << c.w << " x " << c.h;
    EXPECT_EQ(s.offset_x, c.offset_x) << c.w << " x " << c.h;
    EXPECT_EQ(s.offset_y, c.offset_y) << c.w << " x " << c.h;
  }
  // The pairs sit on both sides of each limit: a side is rounded up to a power of two, at least 64
  // and at most 512, and 0 means that no texture fits.
  for (const auto& [side, texture] :
       {std::pair{1, 64}, {64, 64}, {65, 128}, {256, 256}, {257, 512}, {512, 512}, {513, 0}, {600, 0}})
    EXPECT_EQ(MiniMap::texture_side(side), texture) << side;
}

// A 4 x 3 zoo: the terrain colour (100, 200, 50) on flat ground.
class MiniMapPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    load_test_terrains({"GROUND"}, 1, 1);
    terrain_res[1].colour[0] = 100, terrain_res[1].colour[1] = 200, terrain_res[1].colour[2] = 50;
    ASSERT_TRUE(zoo.init(nullptr, 1, 4, 3));
  }
  // The terrain table is a global that other tests load too, so it is emptied here along with the
  // zoo.
  void TearDown() override {
    zoo.release();
    terrain_res.release();
  }
  // The picture's pixel at column c, row r.
  std::uint32_t at(const std::vector<std::uint32_t>& picture, int c, int r) {
    return picture[std::size_t(r * 4 + c)];
  }
  // The buffer starts at 0, which no expected colour equals because argb sets the alpha, so a cell
  // left unwritten shows up. The pitch is in bytes: 4 cells x 4 bytes = 16.
  std::vector<std::uint32_t> draw(int layer) {
    std::vector<std::uint32_t> picture(12, 0);
    MiniMap::write_picture(zoo, layer, reinterpret_cast<std::uint8_t*>(picture.data()), 16);
    return picture;
  }
  Zoo zoo;
};

// Cell (x, y) is read at column 3 - x, row y. One zoo carries the marks for all the layers, so
// each check also shows that a layer ignores the marks of the others.
TEST_F(MiniMapPicture, EachLayerColoursItsCellsWithTheMapMirrored) {
  zoo.cell(0, 0)->set_occupancy_value(OCCUPANCY_ITEM);
  // Cells (2, 2) and (3, 2) need all six of these corners lowered. Cell (2, 1) shares two of them
  // and must still count as land, which the second check of layer 2 confirms.
  for (int y = 2; y <= 3; ++y)
    for (int x = 2; x <= 4; ++x) zoo.corner(x, y)->z = -40.0f;  // cells (2, 2) and (3, 2) under water
  // The two exhibits differ only in the animal added to the first, and that alone must separate
  // their colours in layer 1.
  Cage* full = zoo.cage_array.add_cage(zoo.id);
  Cage* empty = zoo.cage_array.add_cage(zoo.id);
  full->add_animal(7);
  zoo.cell(1, 0)->set_area_id(static_cast<std::uint16_t>(full->area_id));
  zoo.cell(2, 0)->set_area_id(static_cast<std::uint16_t>(empty->area_id));
  zoo.cell(3, 0)->set_flag(CELL_BARRIER, true);
  // This flag is cleared where the others are set: cell (1, 1), left as the zoo was made, must
  // come out as open to animals.
  zoo.cell(0, 1)->set_flag(CELL_ANIMAL, false);
  zoo.cell(1, 1)->set_flag(CELL_ITEM_FLAG_2, true);
  zoo.cell(2, 1)->set_flag(CELL_ITEM_FLAG_4, true);

  // Flat ground turns from the light: channel x 0.577 + base x 0.423, base = channel x 0.4.
  const float f = 0.57735026f;
  // The base is cut to a whole number before it is mixed in, and the sum is cut again; the exact
  // comparison depends on both cuts. For 100: 57.7 + 0.423 x 40 = 74.6, so 74. The ground is (74,
  // 149, 37).
  const auto lit = [f](int c) { return int(c * f + (1.0f - f) * int(c * 0.4f)); };
  const std::uint32_t ground = argb(lit(100), lit(200), lit(50));
  std::vector<std::uint32_t> normal = draw(0);
  EXPECT_EQ(at(normal, 3, 0), argb(128, 0, 0)) << "cell (0, 0), blocked, shows at the right";
  // This cell carries the barrier flag, yet the normal layer shows plain ground; the same pixel
  // turns brown in layer 1.
  EXPECT_EQ(at(normal, 0, 0), ground) << "cell (3, 0)";
  EXPECT_EQ(at(normal, 1, 2), argb(0, 155, 255)) << "cell (2, 2), under water";
  EXPECT_EQ(at(normal, 0, 2), argb(0, 155, 255)) << "cell (3, 2), under water";
  EXPECT_EQ(at(normal, 3, 2), ground) << "cell (0, 2)";

  std::vector<std::uint32_t> cages = draw(1);
  EXPECT_EQ(at(cages, 2, 0), argb(218, 87, 24)) << "cell (1, 0): an exhibit with animals";
  EXPECT_EQ(at(cages, 1, 0), argb(216, 164, 25)) << "cell (2, 0): an empty exhibit";
  EXPECT_EQ(at(cages, 0, 0), argb(97, 66, 13)) << "cell (3, 0): a barrier";
  EXPECT_EQ(at(cages, 3, 1), argb(255, 0, 0)) << "cell (0, 1): closed to animals";
  EXPECT_EQ(at(cages, 2, 1), argb(81, 201, 65)) << "cell (1, 1): open to animals";

  EXPECT_EQ(at(draw(2), 2, 1), argb(255, 0, 0)) << "cell (1, 1): a visitor item's footprint";
  EXPECT_EQ(at(draw(2), 1, 1), argb(81, 201, 65));
  EXPECT_EQ(at(draw(3), 1, 1), argb(255, 0, 0)) << "cell (2, 1): an animal item's footprint";
  EXPECT_EQ(at(draw(3), 2, 1), argb(81, 201, 65));
  EXPECT_EQ(at(draw(4), 1, 2), argb(0, 155, 255));
  EXPECT_EQ(at(draw(4), 3, 2), argb(81, 201, 65));
}

// An 8 x 8 zoo shown in the view, the map open over it.
class MiniMapOpen : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(8, {{"Bench", 1, 1, 1, 0, 1, 1, 0.0f}});
    const std::string limits =
        "{MOUSELIM}\n[scoffset]16.0\n[min_vdir]10.0\n[max_vdir]85.0\n[minCamDs]100.0\n[maxCamDs]3000.0\n"
        "[boundEye]F\n[perspfld]0.75\n";
    ASSERT_TRUE(game_play_res.parse(limits.data(), limits.size()));
    // The zoo view is a global, so it gets this test's zoo, the fixture's own view and a new
    // transition, whose target the click test reads.
    zoo_view.zoo_id = zoo->id;
    zoo_view.view = &view;
    zoo_view.transition = std::make_unique<CameraTransition>();
    scripted::reset();
    ASSERT_EQ(mini_map.init(), 1);
    mini_map.show();
    mini_map.slide_state = 0;
    app.tick_count = 0;
  }
  void TearDown() override {
    // The qualified call runs the base class's hide, whatever the mini map itself may override.
    mini_map.Panel::hide();
    mini_map.deinit();
    // The mini map outlives the test, so the zoom and pan a test leaves behind are put back to the
    // whole map.
    mini_map.zoom_level = 1;
    mini_map.pan_x = mini_map.pan_y = 0;
    scripted::reset();
    // The view is a member of this fixture and dies with it; the global must not keep pointing at
    // it.
    zoo_view.view = nullptr;
    ZooEditFixture::TearDown();
  }
  // Press and release each need an input pass of their own, or the panel would not see both halves
  // of the click.
  void click(std::int32_t x, std::int32_t y) {
    scripted::press(x, y);
    mini_map.process_input_derived(false);
    scripted::release(x, y);
    mini_map.process_input_derived(false);
  }
  View3D view;
};

TEST_F(MiniMapOpen, AClickMovesTheCameraToTheCellsCornerAndTheEdgeTakesNone) {
  ASSERT_FLOAT_EQ(mini_map.scale, 1.0f);
  // The smallest map area is 150 pixels wide, so 8 cells at scale 1 start (150 - 8) / 2 = 71
  // pixels in.
  EXPECT_EQ(mini_map.map_offset_x, 71);
  const std::int32_t left = mini_map.area_left(), top = mini_map.area_top();
  click(left + 2, top + 5);  // column 2 (cell 5), row 5
  // Column 2 mirrors to cell 5, which spans x 160 to 192. The target is (8 - 2) x 32 = 192, the
  // cell's high side in x, because the mirror turns its left edge on screen into that side. In y
  // there is no mirror, and row 5 gives the low side, 160.
  EXPECT_EQ(zoo_view.transition->target.focus.x, (8 - 2) * 32.0f);
  EXPECT_EQ(zoo_view.transition->target.focus.y, 5 * 32.0f);
  EXPECT_EQ(zoo_view.transition->duration, MiniMap::CLICK_MOVE_MS);
  // No cell lies at -1, so the value survives only if none of the next three clicks moves the
  // camera.
  zoo_view.transition->target.focus.x = -1.0f;
  click(left, top + 5);
  click(left + 7, top + 5);  // the last pixel: left + w x scale - 1
  click(left + 3, top + 7);
  EXPECT_EQ(zoo_view.transition->target.focus.x, -1.0f) << "clicks on the edge pixels do nothing";
}

TEST_F(MiniMapOpen, ZoomedInTwiceThePanStaysOnTheMapAndAtLevelOneItHasNoRoom) {
  mini_map.pan_x = 5;
  mini_map.clamp_pan();
  EXPECT_EQ(mini_map.pan_x, 0) << "the whole map shows: no room to pan";
  mini_map.zoom_level = 3;
  std::int32_t sw = 0, sh = 0;
  mini_map.zoom_window(sw, sh);
  // The division drops the remainder: 8 / 3 = 2 cells. With no pan the window is centred, (8 - 2)
  // / 2 = 3.
  EXPECT_EQ(sw, 2) << "a third of the map";
  EXPECT_EQ(mini_map.window_left, 3);
  // A pan of 100 is far beyond the 8 cells either way, so only the clamp can keep the window
  // inside the map. It has to run before the window is asked for, since the window is placed from
  // the pan.
  for (std::int16_t pan : {-100, 100}) {
    mini_map.pan_x = mini_map.pan_y = pan;
    mini_map.clamp_pan();
    mini_map.zoom_window(sw, sh);
    EXPECT_GE(mini_map.window_left, 0);
    EXPECT_LE(mini_map.window_left + sw, 8);
    EXPECT_GE(mini_map.window_top, 0);
    EXPECT_LE(mini_map.window_top + sh, 8);
  }
  // Dragging left pans right, a zoom level's share of the mouse's move.
  mini_map.pan_x = mini_map.pan_y = 0;
  // The drag starts in the middle of the map. Moving 3 pixels left at zoom level 3 gives a pan of
  // 3 / 3 = 1.
  const std::int32_t x = mini_map.area_left() + 4, y = mini_map.area_top() + 4;
  scripted::press(x, y);
  mini_map.process_input_derived(false);
  scripted::idle();
  scripted::move(x - 3, y);
  mini_map.process_input_derived(false);
  EXPECT_EQ(mini_map.pan_x, 1);
  EXPECT_TRUE(mini_map.dragging);
  scripted::release(x - 3, y);
  // The end of the drag is noticed by the regular update, with no further input pass after the
  // release.
  mini_map.process_derived();
  EXPECT_FALSE(mini_map.dragging);
}

TEST_F(MiniMapOpen, AnEditAsksForARefreshThatWaitsForTheFifthTick) {
  mini_map.process_derived();  // the zoo on show becomes the last one: a refresh
  // Tick 5 takes the first refresh out of the way, so that the flag seen after the edit can only
  // come from the edit.
  app.tick_count = 5;
  mini_map.process_derived();
  ASSERT_FALSE(mini_map.refresh_wanted);
  add(1, 3, 3);
  EXPECT_TRUE(mini_map.refresh_wanted) << "the zoo asks after an item is placed";
  // None of these ticks divides by five, so the request must stay pending through each update;
  // tick 10 then serves it.
  for (std::int32_t tick : {6, 7, 8, 9}) {
    app.tick_count = tick;
    mini_map.process_derived();
    EXPECT_TRUE(mini_map.refresh_wanted) << tick;
  }
  app.tick_count = 10;
  mini_map.process_derived();
  EXPECT_FALSE(mini_map.refresh_wanted);
  // Zoom buttons: out is off at level 1.
  EXPECT_FALSE(mini_map.buttons[MiniMap::ZOOM_OUT].enabled);
  EXPECT_TRUE(mini_map.buttons[MiniMap::ZOOM_IN].enabled);
  // The fixture's TearDown above does not touch the tick count, so the test puts it back itself.
  app.tick_count = 0;
}

}  // namespace
