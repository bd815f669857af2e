// The terrain editor's brushes and the bridge removal drag under scripted
// input: a held stroke raises the ground a frame after the press and is
// booked once on release; the lowering buttons; the money test; what ends a
// mode or cancels a drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/key_names.h"
#include "engine/core/util.h"
#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/view3d.h"
#include "engine/ui/text_tables.h"
#include "game/data/economy_constants.h"
#include "game/data/terrain_res.h"
#include "game/screens/screens.h"
#include "game/view/terrain_command.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/cost_readouts.h"
#include "tests/support/shown_hint.h"
#include "tests/support/table_image.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/zoo_edit_fixture.h"
#include "tests/support/zoo_picture.h"

namespace {

constexpr int W = 320, H = 240;
constexpr std::uint8_t SQUARE = TerrainEditor::SQUARE;

// The read-outs shown: their amounts and how many were red.
struct CostLog {
  std::unique_ptr<CostReadouts> shown;
  std::vector<float> amounts() const { return shown->amounts(); }
  int reds() const {
    int n = 0;
    for (int i = 1; i <= shown->count(); ++i) {
      const Color c = action_cost_display.get(i)->colour;
      n += c.r == 255 && c.g == 0;
    }
    return n;
  }
};

Plane* ground_plane(float side) {
  auto* p = new Plane(1, false);
  p->create(4, 2, 1, 1);
  const float xyz[4][3] = {{0, 0, 0}, {side, 0, 0}, {0, side, 0}, {side, side, 0}};
  for (int i = 0; i < 4; ++i) std::memcpy(p->vertices.data() + std::size_t(i) * p->vertex_size(), xyz[i], sizeof xyz[i]);
  p->set_triangle(0, 0, 0, 1, 2);
  p->set_triangle(1, 0, 2, 1, 3);
  p->mark_changed(Plane::CHANGED_ALL);
  return p;
}

class TerrainModes : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(40, {{"BRIDGE", 20, 92, 1, 0, 2, 2, 10.0f}});
    zoo_view.view = &view;
    zoo_view.zoo_id = zoo->id;
    aim_zoo_view(view, &scene, W, H, {640, 640, 0}, 1.2f, 900);
    Sector* s = scene.add_sector();
    BoundingBox box;
    box.set_point({-100, -100, -50});
    box.add_point({1400, 1400, 500});
    s->init(box, 0);
    s->set_plane(ground_plane(1280));
    economy.edit_terrain = 0.01f;
    economy.edit_texture = 0.0f;
    costs.shown = std::make_unique<CostReadouts>(*zoo);
    scripted::reset();
    input.modifiers = 0;
    terrain_editor.x1 = terrain_editor.y1 = terrain_editor.x2 = terrain_editor.y2 = -1;
    set_cash(1e6);
    saved_frame_ms = app.frame_elapsed_ms;
    app.frame_elapsed_ms = 33;  // a frame of the 30 a second
    zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_RAISE_TYPE, false);
  }
  void TearDown() override {
    scripted::reset();
    input.modifiers = 0;
    zoo_view.set_undo_command(nullptr, 0);
    zoo_view.set_terrain_undo_command(nullptr);
    zoo_view.mode = 0;
    terrain_editor.lower_button = TerrainEditor::LOWER_MIDDLE_OR_SHIFT;
    terrain_editor.brush_shape = TerrainEditor::CIRCLE;
    terrain_editor.size_slider.value = 4;
    terrain_editor.falloff_slider.value = 2;
    costs.shown.reset();
    app.frame_elapsed_ms = saved_frame_ms;
    economy = EconomyConstants{};
    view.set_scene(nullptr);
    view.release();
    ZooEditFixture::TearDown();
  }
  void screen_of_cell(int cx, int cy, std::int32_t& sx, std::int32_t& sy) {
    ASSERT_TRUE(view.project({cx * 32 + 16.0f, cy * 32 + 16.0f, 0}, sx, sy, nullptr));
  }
  // One frame of the square height brush of size 4 with no border.
  void brush_frame() { zoo_view.detect_terrain_brush(SQUARE, 4, 0, 1); }
  float z(int i, int j) const { return zoo->corner(i, j)->z; }

  View3D view;
  Scene scene;
  CostLog costs;
  std::int32_t sx = 0, sy = 0;
  std::uint32_t saved_frame_ms = 0;
};

TEST_F(TerrainModes, AHeldStrokeRaisesFromTheFrameAfterThePressAndIsBookedOnceOnRelease) {
  screen_of_cell(10, 10, sx, sy);
  scripted::press(sx, sy);
  brush_frame();
  EXPECT_FLOAT_EQ(z(10, 10), 0.0f) << "the press frame only closes the previous stroke";
  for (int frame = 1; frame <= 3; ++frame) {
    scripted::idle();
    brush_frame();
    EXPECT_FLOAT_EQ(z(10, 10), 10.0f * frame);
  }
  // Size 4 round cell 10 covers cells 9 to 12: corners 9 to 13.
  EXPECT_FLOAT_EQ(z(9, 9), 30.0f);
  EXPECT_FLOAT_EQ(z(13, 13), 30.0f);
  EXPECT_FLOAT_EQ(z(8, 10), 0.0f);
  EXPECT_FLOAT_EQ(z(14, 10), 0.0f);
  EXPECT_TRUE(costs.amounts().empty()) << "nothing is booked while the stroke runs";
  scripted::release(sx, sy);
  brush_frame();
  scripted::idle();
  brush_frame();
  ASSERT_EQ(costs.amounts().size(), 1u);
  EXPECT_EQ(costs.reds(), 1);
  const float price = 25 * 30.0f * 0.01f;
  EXPECT_FLOAT_EQ(costs.amounts()[0], price);
  EXPECT_FLOAT_EQ(static_cast<float>(group->cash()), static_cast<float>(1e6 - price));
  auto* stroke = dynamic_cast<TerrainCommand*>(zoo_view.last_action_undo.get());
  ASSERT_NE(stroke, nullptr);
  EXPECT_EQ(stroke->tag, 1);
  auto* whole = dynamic_cast<TerrainCommand*>(zoo_view.terrain_undo.get());
  ASSERT_NE(whole, nullptr);
  EXPECT_FLOAT_EQ(whole->cost.amount, price);
  EXPECT_EQ(zoo_view.stroke_flag, 0);
}

// A held brush raises by the time held, not by the frames drawn: frames of
// twice the length raise twice as much each, and the editor's cost line shows
// what the running stroke costs so far.
TEST_F(TerrainModes, AHeldBrushRaisesByTheTimeHeldAndItsRunningCostShows) {
  screen_of_cell(10, 10, sx, sy);
  scripted::press(sx, sy);
  brush_frame();
  for (const std::uint32_t ms : {33u, 66u, 16u}) {
    SCOPED_TRACE(ms);
    app.frame_elapsed_ms = ms;
    const float before = z(10, 10);
    scripted::idle();
    brush_frame();
    EXPECT_NEAR(z(10, 10) - before, 10.0f * static_cast<float>(ms) / 33.0f, 1e-3f);
  }
  ASSERT_EQ(zoo_view.stroke_flag, 1);
  EXPECT_GT(zoo_view.terrain_edit_cost(), 0.0f);
  const std::string running = terrain_editor.cost_line();
  EXPECT_EQ(running, t_terrai.text_11(Util::format_int(static_cast<std::int32_t>(zoo_view.terrain_edit_cost()), 2)));
  scripted::release(sx, sy);
  brush_frame();
  EXPECT_EQ(zoo_view.stroke_flag, 0);
  EXPECT_NE(terrain_editor.cost_line(), running) << "after the stroke the price per stroke again";
}

// What the editor shows before a stroke lets a player foresee what a second
// of the raising brush costs: the smallest circle, a square with a wide
// fall-off, the largest circle, each held still or swept over the ground.
TEST_F(TerrainModes, TheEditorForetellsWhatASecondOfTheHeldBrushCosts) {
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/resource/t_terrai.txt", std::ios::binary);
  std::string kit;  // with the CR LF line ends the kit writes
  for (auto c = std::istreambuf_iterator<char>(in); c != std::istreambuf_iterator<char>(); ++c)
    kit += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
  ASSERT_TRUE(t_terrai.load_memory(TTerrai::PATH, kit.data(), kit.size()));
  economy.edit_terrain = 2.0f;
  struct Case {
    std::uint8_t shape;
    std::int32_t size, falloff;
    bool swept;
  };
  constexpr std::uint8_t CIRCLE = TerrainEditor::CIRCLE;
  const Case cases[] = {{CIRCLE, 1, 2, false}, {CIRCLE, 1, 2, true},  {SQUARE, 1, 2, false},
                        {SQUARE, 3, 4, true},  {CIRCLE, 6, 4, false}, {CIRCLE, 2, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shape " << int(c.shape) << " size " << c.size << " fall-off "
                                    << c.falloff << (c.swept ? " swept" : " still"));
    for (int j = 0; j <= 40; ++j)
      for (int i = 0; i <= 40; ++i) zoo->corner(i, j)->z = 0.0f;
    terrain_editor.brush_shape = c.shape;
    terrain_editor.size_slider.value = c.size;
    terrain_editor.falloff_slider.value = c.falloff;
    zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_RAISE_TYPE, false);
    const std::int32_t foretold = terrain_editor.held_second_cost();
    EXPECT_NE(terrain_editor.cost_line().find(Util::format_int(foretold, 2)), std::string::npos)
        << terrain_editor.cost_line();
    screen_of_cell(18, 20, sx, sy);
    std::int32_t ex = 0, ey = 0;
    screen_of_cell(22, 20, ex, ey);
    scripted::press(sx, sy);
    zoo_view.run_input_handler();
    constexpr int SECOND = 30;  // frames of 33 ms
    for (int frame = 1; frame <= SECOND; ++frame) {
      if (c.swept) scripted::move(sx + (ex - sx) * frame / SECOND, sy + (ey - sy) * frame / SECOND);
      scripted::idle();
      zoo_view.run_input_handler();
    }
    scripted::release(c.swept ? ex : sx, c.swept ? ey : sy);
    zoo_view.run_input_handler();
    ASSERT_FALSE(costs.amounts().empty());
    EXPECT_NEAR(costs.amounts().back(), static_cast<float>(foretold), 0.1f * static_cast<float>(foretold));
    zoo_view.set_undo_command(nullptr, 0);
  }
  t_terrai.free();
}

TEST_F(TerrainModes, TheLoweringSchemesChooseTheButtonThatLowers) {
  screen_of_cell(20, 20, sx, sy);
  struct Case {
    std::uint8_t scheme;
    int button;
    std::uint16_t modifiers;
    float change;
  };
  const Case cases[] = {
      {TerrainEditor::LOWER_MIDDLE_OR_SHIFT, 1, MOD_LEFT_SHIFT, -10.0f},
      {TerrainEditor::LOWER_MIDDLE_OR_SHIFT, 3, 0, -10.0f},
      {TerrainEditor::LOWER_MIDDLE_OR_SHIFT, 2, 0, 0.0f},
      {TerrainEditor::LOWER_RIGHT, 2, 0, -10.0f},
      {TerrainEditor::LOWER_RIGHT, 1, MOD_LEFT_SHIFT, 10.0f},
      {TerrainEditor::LOWER_SHIFT, 1, MOD_RIGHT_SHIFT, -10.0f},
      {TerrainEditor::LOWER_SHIFT, 3, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scheme " << int(c.scheme) << " button " << c.button);
    terrain_editor.lower_button = c.scheme;
    input.modifiers = c.modifiers;
    const float before = z(20, 20);
    scripted::press(sx, sy, c.button);
    brush_frame();
    scripted::idle();
    brush_frame();
    // Which way the ground went (a left press holds its own frame back, the others need not).
    const float moved = z(20, 20) - before;
    EXPECT_EQ((moved > 0) - (moved < 0), (c.change > 0) - (c.change < 0)) << moved;
    if (c.button == 1) {
      EXPECT_FLOAT_EQ(moved, c.change);
    }
    scripted::release(sx, sy, c.button);
    input.buttons[c.button - 1].release_time = 10000;  // a long hold, not a click
    brush_frame();
    EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_TERRAIN_RAISE_TYPE);
  }
}

TEST_F(TerrainModes, ARightClickWithTheLeftButtonUpEndsTheModeAndBooksTheStroke) {
  screen_of_cell(10, 10, sx, sy);
  scripted::press(sx, sy);
  brush_frame();
  scripted::idle();
  brush_frame();
  input.held[0] = 0;  // left let go unseen: the stroke is still open
  scripted::press(sx, sy, 2);
  scripted::release(sx, sy, 2);
  brush_frame();
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  EXPECT_EQ(costs.amounts().size(), 1u) << "leaving the mode books the open stroke";
}

TEST_F(TerrainModes, ShortCashChangesNothingAndShowsTheModesHint) {
  TakeHints hints;
  set_cash(0.0);
  screen_of_cell(10, 10, sx, sy);
  scripted::press(sx, sy);
  brush_frame();
  scripted::idle();
  clear_hint();
  brush_frame();
  EXPECT_FLOAT_EQ(z(10, 10), 0.0f);
  EXPECT_EQ(shown_hint(), 65);
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);
  clear_hint();
  zoo_view.detect_terrain_brush(TerrainEditor::CIRCLE, 4, 0, 4);
  EXPECT_EQ(shown_hint(), 69);
}

TEST_F(TerrainModes, TheSquareWaterBrushMakesTheCommandsButChangesNoHeight) {
  zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_DIG_WATER, false);
  screen_of_cell(10, 10, sx, sy);
  scripted::press(sx, sy);
  zoo_view.detect_terrain_brush(SQUARE, 4, 8, 4);
  scripted::idle();
  zoo_view.detect_terrain_brush(SQUARE, 4, 8, 4);
  EXPECT_NE(zoo_view.last_action_undo, nullptr);
  EXPECT_NE(zoo_view.terrain_undo, nullptr);
  for (int j = 0; j <= 40; ++j)
    for (int i = 0; i <= 40; ++i) ASSERT_FLOAT_EQ(z(i, j), 0.0f) << i << "," << j;
}

TEST_F(TerrainModes, LevellingGoesToTheChosenHeightAndAFreshModeHasNone) {
  zoo->raise_terrain_rect(8, 8, 14, 14, 40.0f, 0, true);
  zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_LEVEL, false);
  screen_of_cell(20, 20, sx, sy);
  // No stroke start: the fresh mode's target is above every height.
  zoo_view.brush_cell_x = zoo_view.brush_cell_y = 5;
  scripted::press(sx, sy);
  scripted::idle();
  zoo_view.detect_terrain_level(SQUARE, 4);
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);

  // From the level-to-default button: height 0 wherever the stroke began.
  zoo_view.brush_cell_x = zoo_view.brush_cell_y = -1;
  zoo_view.level_height = 0.0f;
  terrain_editor.default_button.set_pressed();
  std::int32_t hx = 0, hy = 0;
  screen_of_cell(11, 11, hx, hy);
  scripted::press(hx, hy);
  zoo_view.detect_terrain_level(SQUARE, 4);
  scripted::idle();
  zoo_view.detect_terrain_level(SQUARE, 4);
  terrain_editor.default_button.clear_pressed();
  EXPECT_FLOAT_EQ(z(11, 11), 0.0f);
  EXPECT_FLOAT_EQ(z(8, 8), 40.0f) << "outside the brush";
}

TEST_F(TerrainModes, PaintingWithARingOrWaterBrushPaintsNothing) {
  zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_PAINT, false);
  screen_of_cell(10, 10, sx, sy);
  for (std::int16_t kind : {2, 4}) {
    zoo_view.paint_kind = kind;
    zoo_view.brush_value = 1;
    scripted::press(sx, sy);
    zoo_view.detect_terrain_paint(SQUARE, 4);
    scripted::idle();
    zoo_view.detect_terrain_paint(SQUARE, 4);
    EXPECT_EQ(zoo_view.stroke_painted, 0);
    scripted::release(sx, sy);
    zoo_view.detect_terrain_paint(SQUARE, 4);
  }
  EXPECT_TRUE(costs.amounts().empty());
}

// Modes 6, 2 and 1 share the height brush and differ in what it paints:
// one type, a core with a ring of the mixing record's second type, the
// record's two types blended. Driven through the mode dispatch with the
// editor's square brush of size 4 and border 2, on ground of type 1.
TEST_F(TerrainModes, TheHeightBrushModesRaiseAndPaintEachTheirOwnWay) {
  load_test_terrains({"T_BASE", "T_A", "T_B", "T_C"}, 4, 4);
  TableImage mixes("CODE:C:8,TYPE:C:8,NAME:C:32,TEXT:C:128,T1:C:32,T2:C:32,T3:C:32\nMIX_BC,NATURAL,B and C,,T_B,T_C,\n");
  mix_terrain_res.load(mixes.table);
  ASSERT_EQ(mix_terrain_res.count(), 1);
  terrain_editor.brush_shape = SQUARE;
  terrain_editor.size_slider.value = 2;    // size 4: cells 9 to 12 round cell 10, corners 9 to 13
  terrain_editor.falloff_slider.value = 1;  // border 2: corners 7, 8, 14 and 15 ring it
  struct Case {
    std::int8_t mode;
    std::int16_t value;
    std::set<int> core, ring;  // the types the corners may have after one stroke
  };
  const Case cases[] = {
      {ZOOVIEW_MODE_TERRAIN_RAISE_TYPE, 2, {2}, {1}},
      {ZOOVIEW_MODE_TERRAIN_RAISE_RING, 1, {3}, {4}},
      {ZOOVIEW_MODE_TERRAIN_RAISE_BLEND, 1, {3, 4}, {1}},
  };
  screen_of_cell(10, 10, sx, sy);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode));
    for (int j = 0; j <= 40; ++j)
      for (int i = 0; i <= 40; ++i) zoo->corner(i, j)->set_terrain_type(1), zoo->corner(i, j)->z = 0.0f;
    zoo_view.set_mode(c.mode, false);
    zoo_view.brush_value = c.value;
    scripted::press(sx, sy);
    zoo_view.run_input_handler();
    scripted::idle();
    zoo_view.run_input_handler();
    scripted::release(sx, sy);
    zoo_view.run_input_handler();
    EXPECT_FLOAT_EQ(z(11, 11), 10.0f) << "raised like every height brush";
    std::set<int> core, ring;
    for (int j = 9; j <= 13; ++j)
      for (int i = 9; i <= 13; ++i) core.insert(zoo->corner(i, j)->terrain_type());
    for (int i : {7, 8, 14, 15}) ring.insert(zoo->corner(i, 11)->terrain_type());
    EXPECT_EQ(core, c.core);
    EXPECT_EQ(ring, c.ring);
    EXPECT_EQ(zoo->corner(3, 11)->terrain_type(), 1) << "far from the brush";
    EXPECT_NE(zoo_view.last_action_undo, nullptr) << "one undo step per stroke";
    zoo_view.set_undo_command(nullptr, 0);
  }
  mix_terrain_res.release();
  terrain_res.release();
}

// Mode 5: a held stroke over a bump brings it down towards its neighbours,
// and the work is booked once.
TEST_F(TerrainModes, SmoothingFlattensABump) {
  zoo->raise_terrain_rect(10, 10, 10, 10, 64.0f, 0, true);  // the corners of cell 10 stand 64 up
  terrain_editor.brush_shape = SQUARE;
  terrain_editor.size_slider.value = 2;
  zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_SMOOTH, false);
  const auto spread = [&] {
    float lo = 1e9f, hi = -1e9f;
    for (int j = 8; j <= 13; ++j)
      for (int i = 8; i <= 13; ++i) lo = std::min(lo, z(i, j)), hi = std::max(hi, z(i, j));
    return hi - lo;
  };
  const float before = spread();
  ASSERT_FLOAT_EQ(before, 64.0f);
  screen_of_cell(10, 10, sx, sy);
  scripted::press(sx, sy);
  zoo_view.run_input_handler();
  for (int frame = 0; frame < 8; ++frame) {
    scripted::idle();
    zoo_view.run_input_handler();
  }
  scripted::release(sx, sy);
  zoo_view.run_input_handler();
  scripted::idle();
  zoo_view.run_input_handler();
  EXPECT_LT(spread(), before / 4) << "the bump is flattened";
  EXPECT_LT(z(11, 11), 64.0f);
  ASSERT_EQ(costs.amounts().size(), 1u);
  EXPECT_GT(costs.amounts()[0], 0.0f);
  EXPECT_NE(zoo_view.last_action_undo, nullptr);
}

TEST_F(TerrainModes, ABridgeDragReleasedWithTheRightButtonHeldOrAPressOnTheEditorRemovesNothing) {
  zoo_view.set_mode(ZOOVIEW_MODE_REMOVE_BRIDGE, false);
  std::int32_t ex = 0, ey = 0;
  screen_of_cell(14, 14, sx, sy);
  screen_of_cell(24, 24, ex, ey);
  scripted::press(sx, sy);
  zoo_view.detect_remove_bridge();
  ASSERT_NE(zoo_view.bridge_drag.x1, -1);
  scripted::move(ex, ey);
  scripted::idle();
  zoo_view.detect_remove_bridge();
  input.held[1] = 1;
  scripted::release(ex, ey);
  zoo_view.detect_remove_bridge();
  EXPECT_EQ(zoo_view.bridge_drag.x1, -1);
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);
  input.held[1] = 0;

  // A press on the open terrain editor starts no drag.
  terrain_editor.x1 = static_cast<std::int16_t>(sx - 5), terrain_editor.x2 = static_cast<std::int16_t>(sx + 5);
  terrain_editor.y1 = static_cast<std::int16_t>(sy - 5), terrain_editor.y2 = static_cast<std::int16_t>(sy + 5);
  terrain_editor.flags |= Panel::OPEN;
  scripted::press(sx, sy);
  zoo_view.detect_remove_bridge();
  terrain_editor.flags = static_cast<std::uint8_t>(terrain_editor.flags & ~Panel::OPEN);
  EXPECT_EQ(zoo_view.bridge_drag.x1, -1);
}

}  // namespace
