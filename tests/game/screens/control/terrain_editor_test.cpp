// The terrain editor's rules with its layouts from the data kit and scripted
// clicks: the palette's order, the entry a show selects and the window it
// scrolls to, the kept entry across the tools, the levelling buttons and
// smoothing, the brush's cell counts, the palette keys, the grid buttons,
// closing and undoing all.
#include "game/screens/control/terrain_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/config.h"
#include "engine/render/screen_layout.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/terrain_res.h"
#include "game/view/zoo_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/dynamic_grass.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/table_image.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// The file is read in binary so that its bytes reach the table unchanged. A file that cannot be
// opened gives an empty string and no error here.
std::string editor_kit_table(const char* relative) {
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Classes ROCK (1), GRASS (2), SAND (3) and SNOW (4); a rock the editor does
// not offer; twelve dunes so that the snow lies on the palette's sixth row.
void load_editor_terrains() {
  // Classes and types come first because the terrain rows name them by code. The terrain rows are
  // out of palette order on purpose: Meadow is number 1, Stone 2, Clover 3, Boulder 4, the dunes 5
  // to 16 and Snow 17. Boulder is the rock not offered, the one row with N in F3.
  TableImage classes("CODE:C:12,NAME:C:32,BIOMES:C:64\nROCK,Rock,\nGRASS,Grass,\nSAND,Sand,\nSNOW,Snow,\n");
  terrain_res.load_classes(classes.table);
  TableImage types("CODE:C:8,NAME:C:32,SHORT:C:6\nNATURAL,Natural,NAT\n");
  terrain_res.load_types(types.table);
  std::string csv =
      "CLASS:C:12,TYPE:C:8,CODE:C:12,TEX:C:8,NAME:C:32,DISP:C:32,TEXT:C:128,FIRST:N:4,N1:N:3,N2:N:2,N3:N:2,"
      "F1:C:1,F2:C:1,F3:C:1,GRASS:C:32,R:N:3,G:N:3,B:N:3\n"
      "GRASS,NATURAL,MEADOW,T_MEAD,Meadow,Meadow,Soft grass.,0,80,32,32,Y,N,Y,,1,1,1\n"
      "ROCK,NATURAL,STONE,T_STONE,Stone,Stone,,0,80,32,32,Y,N,Y,,1,1,1\n"
      "GRASS,NATURAL,CLOVER,T_CLOV,Clover,Clover,,0,80,32,32,Y,N,Y,,1,1,1\n"
      "ROCK,NATURAL,BOULDER,T_BOUL,Boulder,Boulder,,0,80,32,32,Y,N,N,,1,1,1\n";
  for (int i = 1; i <= 12; ++i) {
    // The leading zero keeps the names in number order when sorted as text; without it "Dune 10"
    // would come before "Dune 2".
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    csv += "SAND,NATURAL,DUNE" + n + ",T_DUNE,Dune" + n + ",Dune " + n + ",,0,80,32,32,Y,N,Y,,1,1,1\n";
  }
  csv += "SNOW,NATURAL,SNOW,T_SNOW,Snow,Snow,,0,80,32,32,Y,N,Y,,1,1,1\n";
  TableImage terrains(csv);
  std::string error;
  ASSERT_TRUE(terrain_res.load_terrains(terrains.table, error)) << error;
}

// Counts its undos in an integer owned by the test, which can still be read after the command has
// been dropped. That integer must outlive the command.
class TestCommand : public ZooCommand {
 public:
  explicit TestCommand(int* undone) : ZooCommand(1), undone_(undone) {}
  void undo() override { ++*undone_; }

 private:
  int* undone_;
};

class TerrainEditorTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    // Both globals are changed below, the layout by the display mode and the configuration by the
    // grass option, so copies are kept for TearDown.
    saved_layout = screen_layout;
    saved_config = config;
    set_display_mode(0);
    // The layouts and terrains are in place before the editor's init. The tables are read from
    // memory, and the loaded mark is set by hand.
    for (auto [layout, table] : {std::pair{&layout_terraine, "sets/interfac/terraine.csv"},
                                 std::pair{&layout_common, "sets/interfac/commonin.csv"}}) {
      TableImage image(editor_kit_table(table));
      ASSERT_TRUE(layout->read_table(image.table)) << table;
      layout->loaded = 1;
    }
    load_editor_terrains();
    make_zoo(8, {});
    zoo_view.zoo_id = zoo->id;
    scripted::reset();
    // Grass is switched on in the options so that the tests can tell the editor's own switching
    // off (0 while open) from the option's value coming back on closing.
    config.grass_on = 1;
    ASSERT_EQ(terrain_editor.init(), 1);
  }
  void TearDown() override {
    // The editor goes first, while the terrains and layouts it was set up with still exist; the
    // saved globals return last.
    terrain_editor.Panel::hide();
    terrain_editor.slide_state = 0;
    terrain_editor.deinit();
    terrain_res.release();
    layout_terraine.free();
    layout_common.free();
    scripted::reset();
    ZooEditFixture::TearDown();
    config = saved_config;
    screen_layout = saved_layout;
  }
  // As after a frame's drawing: every shown widget takes the mouse.
  void drawn() {
    TerrainEditor& e = terrain_editor;
    // The mark follows visibility, so a button that is hidden, such as one of the two grid
    // buttons, is not made clickable by this.
    for (Button* b :
         {&e.close_button, &e.height_button, &e.paint_button, &e.change_brush_button, &e.smooth_button,
          &e.snap_button, &e.default_button, &e.undo_one_button, &e.undo_all_button, &e.grid_on_button,
          &e.grid_off_button, &e.grid_view_buttons[0], &e.grid_view_buttons[1], &e.grid_view_buttons[2]})
      b->drawn = b->visible;
    // A first entry below 1 ends the loop at once, so no entry is fetched when none is shown.
    for (std::int32_t n = e.first_visible; n >= 1 && n <= e.last_visible(); ++n) e.entry(n)->drawn = 1;
  }
  // A left click on a button: the press, then the release.
  void click(Button& b) {
    drawn();
    const std::int32_t x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    scripted::press(x, y);
    terrain_editor.process_input_derived(false);
    drawn();
    scripted::release(x, y);
    terrain_editor.process_input_derived(false);
  }
  // One call gives exactly one input pass with the key down, so each call is one step in the
  // palette.
  void key(char c) {
    scripted::key_press(c);
    terrain_editor.process_input_derived(false);
    scripted::key_release();
  }
  // A missing entry also reads as "height", so a check for that name needs the entry's value
  // beside it.
  std::string shown_name(std::int32_t n) {
    const TerrainPaletteEntry* e = terrain_editor.entry(n);
    return e && e->terrain() ? e->terrain()->display_name : "height";
  }
  ScreenLayout saved_layout;
  Config saved_config;
};

TEST_F(TerrainEditorTest, ThePaletteListsHeightFirstThenClassAndNameAndShowFindsTheClass) {
  TerrainEditor& e = terrain_editor;
  e.show(0);
  e.slide_state = 0;
  // The height-only entry, Stone, two grasses, twelve dunes and Snow make 1 + 1 + 2 + 12 + 1 = 17.
  ASSERT_EQ(e.entry_count(), 17) << "the rock not offered stays out";
  EXPECT_EQ(shown_name(1), "height");
  EXPECT_EQ(e.entry(1)->value, 0);
  EXPECT_EQ(shown_name(2), "Stone");
  EXPECT_EQ(e.entry(2)->value, 2) << "the terrain's number";
  EXPECT_EQ(shown_name(3), "Clover");
  EXPECT_EQ(shown_name(4), "Meadow");
  EXPECT_EQ(shown_name(5), "Dune 01");
  EXPECT_EQ(shown_name(17), "Snow");
  EXPECT_EQ(e.entry(17)->caption, std::string("_T_SNOW"));
  EXPECT_EQ(e.entry(1)->caption, std::string("_ChgHeight"));
  EXPECT_EQ(e.selected_entry, 1) << "nothing kept yet but the height-only entry";
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_TERRAIN_RAISE_TYPE);
  EXPECT_EQ(dynamic_grass.enabled, 0);

  e.show(4);  // snow's class
  EXPECT_EQ(e.selected_entry, 17);
  EXPECT_TRUE(e.entry(17)->pressed);
  // The palette shows three rows of three. The chosen entry's row goes to the top unless the list
  // ends first: Snow is on row 6, but the last window covers rows 4 to 6, so it starts at entry 10
  // and the bar stands at 3.
  EXPECT_EQ(e.first_visible, 10) << "the lowest window that shows it";
  EXPECT_EQ(e.palette_bar.value, 3);
  e.show(2);
  // Within the class the order is by name, so Clover comes before Meadow although Meadow has the
  // lower terrain number.
  EXPECT_EQ(shown_name(e.selected_entry), "Clover") << "the class's first entry";
  EXPECT_EQ(e.first_visible, 1);

  // The paint palette has no height-only entry: -1 selects entry 1.
  e.height_button.clear_pressed();
  e.paint_button.set_pressed();
  e.show(-1);
  EXPECT_EQ(shown_name(e.selected_entry), "Stone");
  EXPECT_EQ(e.selected_entry, 1);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_TERRAIN_PAINT);
  // The brush takes the terrain's number, not its place in the palette: Stone is entry 1 here and
  // still terrain 2.
  EXPECT_EQ(zoo_view.brush_value, 2);
}

TEST_F(TerrainEditorTest, TheKeptEntryComesBackAcrossTheToolsAndTheKeysStopAtTheEnds) {
  TerrainEditor& e = terrain_editor;
  e.show(0);
  e.slide_state = 0;
  // The entry is kept by the terrain's number, 1 for Meadow. Its place shifts from 4 to 3 in the
  // paint palette, so the checks below compare names and not positions.
  click(*e.entry(4));  // Meadow
  EXPECT_EQ(e.kept_kind, TerrainEditor::TERRAIN_ENTRY);
  EXPECT_EQ(e.kept_value, 1);
  click(e.paint_button);
  EXPECT_TRUE(e.paint_button.pressed);
  EXPECT_FALSE(e.height_button.pressed);
  EXPECT_EQ(shown_name(e.selected_entry), "Meadow");
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_TERRAIN_PAINT);
  click(e.paint_button);  // the active tool again: nothing changes
  EXPECT_TRUE(e.paint_button.pressed);
  click(e.height_button);
  EXPECT_EQ(shown_name(e.selected_entry), "Meadow");
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_TERRAIN_RAISE_TYPE);

  // "]" from the last visible entry scrolls one row; at the last entry it stays.
  EXPECT_EQ(e.first_visible, 4) << "the lowest window that shows the kept entry";
  while (e.selected_entry < e.last_visible()) key(']');
  EXPECT_EQ(e.first_visible, 4);
  key(']');
  EXPECT_EQ(e.selected_entry, 13);
  EXPECT_EQ(e.first_visible, 7);
  // Four presses reach entry 17 from 13; the other six must neither wrap nor run past the end.
  for (int i = 0; i < 10; ++i) key(']');
  EXPECT_EQ(e.selected_entry, 17);
  EXPECT_TRUE(e.entry(17)->pressed);
  EXPECT_FALSE(e.entry(16)->pressed);
  EXPECT_EQ(zoo_view.brush_value, e.entry(17)->value) << "the running brush takes the new terrain";
  // Sixteen steps lead back to entry 1, and the four left over must stay there.
  for (int i = 0; i < 20; ++i) key('[');
  EXPECT_EQ(e.selected_entry, 1);
}

TEST_F(TerrainEditorTest, LevellingButtonsExcludeEachOtherAndSmoothReleasesThem) {
  TerrainEditor& e = terrain_editor;
  e.show(0);
  e.slide_state = 0;
  click(e.default_button);
  EXPECT_TRUE(e.default_button.pressed);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_TERRAIN_LEVEL);
  EXPECT_EQ(zoo_view.level_height, 0.0f);
  click(e.snap_button);
  EXPECT_TRUE(e.snap_button.pressed);
  EXPECT_FALSE(e.default_button.pressed) << "default then snap leaves only snap";
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_TERRAIN_LEVEL);
  // Snap and default share the levelling mode, so the mode alone cannot show which one runs; the
  // buttons and the level's kind are checked as well.
  EXPECT_EQ(zoo_view.level_kind, TerrainEditor::HEIGHT_ONLY);
  click(e.smooth_button);
  EXPECT_TRUE(e.smooth_button.pressed);
  EXPECT_FALSE(e.snap_button.pressed);
  EXPECT_FALSE(e.default_button.pressed);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_TERRAIN_SMOOTH);
  // A second click on the pressed button switches smoothing off. The snap released earlier does
  // not come back; the tool's ordinary brush does.
  click(e.smooth_button);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_TERRAIN_RAISE_TYPE) << "smoothing off: back to the brush";
  const std::int16_t shape = e.brush_shape;
  click(e.change_brush_button);
  EXPECT_NE(e.brush_shape, shape);
}

TEST_F(TerrainEditorTest, TheBrushCountsItsCells) {
  // The size is the reach from the centre cell: 1 gives 3 x 3 = 9. For the circle of 6, 113 cells
  // lie within dx² + dy² <= 36, against 13 x 13 = 169 in the square.
  EXPECT_EQ(TerrainEditor::core_cells(TerrainEditor::SQUARE, 1), 9);
  EXPECT_EQ(TerrainEditor::core_cells(TerrainEditor::CIRCLE, 6), 113);
  terrain_editor.size_slider.value = 3;
  EXPECT_EQ(terrain_editor.brush_size(), 6) << "the zoo view's brush: twice the slider";
}

TEST_F(TerrainEditorTest, TheGridButtonsTurnTheFiltersAndCloseAndUndoAllPutTheZooBack) {
  TerrainEditor& e = terrain_editor;
  e.show(0);
  e.slide_state = 0;
  // The three filter buttons depend on the grid: disabled while it is off, enabled once it is on,
  // disabled again after the off button.
  for (const Button& b : e.grid_view_buttons) EXPECT_FALSE(b.enabled);
  click(e.grid_on_button);
  EXPECT_NE(zoo_view.view_options & ZooView::LAND_GRID, 0);
  for (const Button& b : e.grid_view_buttons) EXPECT_TRUE(b.enabled);
  EXPECT_TRUE(e.grid_off_button.visible);
  EXPECT_FALSE(e.grid_on_button.visible);
  e.show(0);  // opening again keeps the grid on
  EXPECT_NE(zoo_view.view_options & ZooView::LAND_GRID, 0);
  click(e.grid_off_button);
  EXPECT_EQ(zoo_view.view_options & ZooView::LAND_GRID, 0);
  for (const Button& b : e.grid_view_buttons) EXPECT_FALSE(b.enabled);

  // Both commands count into the same integer, so a total of 1 shows that just one of them was
  // undone.
  int undone = 0;
  zoo_view.set_terrain_undo_command(new TestCommand(&undone));
  zoo_view.set_undo_command(new TestCommand(&undone), 1);
  // The commands were handed to the zoo view directly, so the editor's buttons are brought up to
  // date before one is clicked.
  e.update_buttons();
  click(e.undo_all_button);
  EXPECT_EQ(undone, 1) << "the whole edit is undone; the last action only dropped";
  EXPECT_FALSE(zoo_view.can_undo_whole_terrain_edit());
  EXPECT_FALSE(zoo_view.can_undo_last_action());

  // Makes sure that another mode is running first; otherwise the select mode found after closing
  // would prove nothing.
  ASSERT_NE(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  click(e.close_button);
  EXPECT_FALSE(e.is_open());
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  EXPECT_EQ(dynamic_grass.enabled, 1) << "the grass as the options have it";
}

}  // namespace
