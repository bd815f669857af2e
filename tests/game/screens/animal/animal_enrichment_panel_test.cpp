// The exhibit building panel: its categories' tiles (one per user texture),
// the tile clicks and buttons that hand the zoo view its modes and fields,
// the grid scrolled to the chosen tile, the fence door, and the keys.
#include "game/screens/animal/animal_enrichment_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/app/app.h"
#include "game/flow/tutorial_state.h"
#include "game/view/zoo_view.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/temp_root.h"

namespace {

// Drives the exhibit building panel with scripted clicks and keys over a small zoo and a hand-made
// item table. A test usually calls open(), which shows the panel, ends its slide and draws it,
// then clicks or presses keys and reads back the tiles and selection along with the mode and
// fields of zoo_view. The panel, item_res and zoo_view are shared globals, so TearDown hides and
// deinits the panel before the layouts are freed and the base fixture clears up.
class ExhibitPanel : public ZooEditFixture {
 public:
  // Type numbers: a rock with two user textures, a tree, the exhibit fence
  // family (a piece of each length, post and door) and a cheaper fence.
  enum { ROCK = 1, TREE = 2, WOOD_1 = 3, WOOD_2 = 4, WOOD_P = 5, WOOD_D = 6, CHEAP_FENCE = 7 };

  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(0);  // 800 x 600
    // The rows stand in the order of the enum above, since the tests index item_res by those
    // numbers; a row put in the middle would shift every type after it.
    make_zoo(20, {{"ROCK", 8, 8, 1, 0, 1, 1, 80.0f},
                  {"TREE-1", 7, 7, 1, 0, 1, 1, 120.0f},
                  {"WOOD_1", 5, 42, 1, 0x40, 1, 1, 30.0f},
                  {"WOOD_2", 5, 42, 1, 0x40, 2, 1, 60.0f},
                  {"WOOD_P", 5, 43, 1, 0x40, 1, 1, 30.0f},
                  {"WOOD_D", 5, 44, 1, 0x40, 3, 1, 90.0f},
                  {"LOW_1", 5, 42, 1, 0x40, 1, 1, 10.0f}});
    const struct {
      int kind;
      const char* category;
    } kinds[] = {{8, "ROCK"}, {7, "FLORA"}, {42, "FENCE"}, {44, "FENCE"}};
    for (const auto& k : kinds)
      std::strcpy(item_res.kinds[static_cast<std::size_t>(k.kind)].interface_category, k.category);
    // Only these four types carry the show flag. The longer piece, the post and the door get no
    // tile, so the fences start with two tiles: the 10.0 fence, then WOOD_1 at 30.0.
    for (int i : {ROCK, TREE, WOOD_1, CHEAP_FENCE}) item_res[i].flags |= ITEM_TYPE_INTERFACE_SHOW;
    for (int i : {WOOD_1, CHEAP_FENCE}) std::strcpy(item_res[i].interface_name, "AFEN");
    // Two faces besides the plain look make three tiles for the one type, variants 0, 1 and 2.
    item_res[ROCK].add_face("ROCK_MOSS");
    item_res[ROCK].add_face("ROCK_SAND");
    item_res.loaded = 1;
    zoo_view.zoo_id = zoo->id;
    scripted::reset();
    load_kit_layout(layout_animalin, "animalin");
    load_kit_layout(layout_common, "commonin");
    ASSERT_EQ(panel().init(), 1);
  }
  void TearDown() override {
    panel().hide();
    panel().deinit();
    layout_animalin.free();
    layout_common.free();
    scripted::reset();
    ZooEditFixture::TearDown();
    screen_layout = saved_layout;
  }

  AnimalEnrichmentPanel& panel() { return animal_enrichment_panel; }
  // More shown types of a kind, each dearer than the last.
  void add_types(const char* stem, int count, std::int16_t kind, float price, const char* interface_name = "") {
    for (int i = 0; i < count; ++i) {
      ItemType& t = item_res.types.emplace_back();
      t.set_defaults();
      // The new type sits at the end, so its id equals its index in the table and the enum's
      // numbers stay valid.
      t.id = static_cast<std::int16_t>(item_res.types.size() - 1);
      std::snprintf(t.name, sizeof t.name, "%s%d", stem, i);
      t.item_class = 5;
      t.kind = kind;
      t.width = t.depth = 1;
      t.price = price + static_cast<float>(i);
      t.flags = ITEM_TYPE_INTERFACE_SHOW;
      std::strcpy(t.interface_name, interface_name);
    }
  }
  void open() {
    panel().show();
    // Ends the slide by hand, so the panel is at rest without running frames before a click is
    // aimed at it.
    panel().slide_state = 0;
    draw();
  }
  void draw() {
    panel().draw();
    // The drawn flags are set by hand after the real draw, so these buttons count as drawn
    // whatever the draw itself left in them.
    for (Button* b : {&panel().close_button, &panel().adjust_button, &panel().remove_button})
      b->drawn = 1;
    for (Button& b : panel().category_buttons) b.drawn = 1;
    // A hidden door button is left unmarked, so it is not made to look drawn outside the fences.
    if (panel().door_button.visible) panel().door_button.drawn = 1;
  }
  void click(const Button& b) {
    // Passes the fixture's draw() rather than the panel's own, so a redraw during the click also
    // renews the drawn flags.
    click_panel_button(panel(), b, [this] { draw(); });
  }
  void click_category(AnimalEnrichmentPanel::Category c) { click(panel().category_buttons[c]); }
  void key(char c) {
    scripted::key_press(c);
    panel().process_input(false);
  }

  ScreenLayout saved_layout;
  BoxRecorder boxes;
};

TEST_F(ExhibitPanel, ATypeWithTwoUserTexturesGivesThreeTilesAndTheThirdPlacesTheSecondTexture) {
  open();
  EXPECT_EQ(panel().pressed_category(), AnimalEnrichmentPanel::FLORA);
  EXPECT_EQ(panel().tile_count(), 1);
  click_category(AnimalEnrichmentPanel::ROCK);
  ASSERT_EQ(panel().tile_count(), 3);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(panel().tile(n)->id, ROCK);
    // Variants count from 0 while tiles count from 1, so tile 3 carries variant 2, the
    // place_texture expected below.
    EXPECT_EQ(panel().tile(n)->variant, n - 1);
    EXPECT_STREQ(panel().tile(n)->caption + 1, "ROCK");
  }
  click(*panel().tile(3));
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_ITEM);
  EXPECT_EQ(zoo_view.place_type, ROCK);
  EXPECT_EQ(zoo_view.place_texture, 2);
  EXPECT_EQ(panel().selected, 3);
  EXPECT_EQ(panel().tile(1)->pressed, 0);
  EXPECT_TRUE(panel().is_open()) << "the panel stays open while the view places";
}

TEST_F(ExhibitPanel, ClickingThePressedCategoryKeepsItsTilesAndReturnsToSelection) {
  open();
  click(*panel().tile(1));
  ASSERT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_ITEM);
  // Keeps the row's address, not a copy: the later check is on the same object, not on equal
  // contents.
  const CatalogueRow* before = panel().tile(1);
  click_category(AnimalEnrichmentPanel::FLORA);
  EXPECT_EQ(panel().pressed_category(), AnimalEnrichmentPanel::FLORA);
  EXPECT_EQ(panel().tile(1), before) << "not rebuilt";
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
}

TEST_F(ExhibitPanel, ShowingAFenceTypeOpensTheFencesOnItsLastTileScrolledIntoView) {
  // Nine types at 11.0 to 19.0 join the 10.0 fence and fill tiles 1 to 10, leaving 11 and 12 for
  // WOOD_1 at 30.0 with its plain look and one face.
  add_types("LOW", 9, 42, 11.0f, "AFEN");  // cheaper than the exhibit fence
  item_res[WOOD_1].add_face("WOOD_1OAK");
  panel().show_item_type(WOOD_1);
  panel().slide_state = 0;
  draw();
  EXPECT_EQ(panel().pressed_category(), AnimalEnrichmentPanel::FENCE);
  ASSERT_EQ(panel().tile_count(), 12);
  EXPECT_EQ(panel().selected, 12) << "the last of the type's two tiles";
  EXPECT_EQ(panel().tile(12)->variant, 1);
  // The grid shows three rows of three. Tile 12 is in the fourth row, so the bar moves to 1 and
  // the first tile shown is 1 * 3 + 1 = 4.
  EXPECT_EQ(panel().grid_bar.value, 1);
  EXPECT_EQ(panel().first_visible, 4);
  EXPECT_EQ(panel().last_visible(), 12);
  click(*panel().tile(12));
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_ITEM_LINE) << "fences are painted in lines";
  EXPECT_EQ(zoo_view.place_type, WOOD_1);
}

TEST_F(ExhibitPanel, TenTilesScrollOneRowWhenTheKeysStepPastThePage) {
  add_types("BUSH", 9, 7, 1.0f);
  open();
  ASSERT_EQ(panel().tile_count(), 10);
  // Nine bushes and the tree need four rows, numbered 0 to 3. With three rows in view the bar can
  // go no further than 1.
  EXPECT_EQ(panel().grid_bar.maximum, 3);
  EXPECT_EQ(panel().grid_bar.max_value(), 1);
  // Eight steps from tile 1 reach tile 9, the last of the first page, so nothing scrolls yet; the
  // ninth step must bring in a new row.
  for (int i = 0; i < 8; ++i) key(']');
  EXPECT_EQ(panel().selected, 9);
  EXPECT_EQ(panel().first_visible, 1);
  key(']');
  EXPECT_EQ(panel().selected, 10);
  EXPECT_EQ(panel().grid_bar.value, 1);
  EXPECT_EQ(panel().first_visible, 4);
  EXPECT_EQ(panel().last_visible(), 10);
  key(']');
  EXPECT_EQ(panel().selected, 10) << "held on the last tile";
  EXPECT_EQ(panel().first_visible, 4);
}

TEST_F(ExhibitPanel, TheDoorButtonPlacesTheFamilysDoorAndShowsWhileItIsPlaced) {
  open();
  EXPECT_FALSE(panel().door_button.visible) << "only among the fences";
  click_category(AnimalEnrichmentPanel::FENCE);
  ASSERT_TRUE(panel().door_button.visible);
  // The cheaper fence sorts first, which puts WOOD_1, the type whose family has a door, on tile 2.
  ASSERT_EQ(panel().tile(2)->id, WOOD_1);
  click(*panel().tile(2));
  click(panel().door_button);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_ITEM);
  EXPECT_EQ(zoo_view.place_type, WOOD_D);
  EXPECT_EQ(panel().door_button.pressed, 1);
  // Leaving the placing mode from outside the panel shows in the button after the next draw, hence
  // the draw() before the check.
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
  draw();
  EXPECT_EQ(panel().door_button.pressed, 0);
  // A fence whose family has no door: the button does nothing.
  click(*panel().tile(1));
  click(panel().door_button);
  // This is the mode the tile click just set; an unwanted door placement would have turned it into
  // ZOOVIEW_MODE_PLACE_ITEM.
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_ITEM_LINE);
  click(panel().remove_button);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_REMOVE_ITEMS);
  EXPECT_EQ(zoo_view.remove_selector, 1) << "fences only";
  click(panel().adjust_button);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_MOVE_OBJECT);
  EXPECT_EQ(zoo_view.move_kind, 1);
}

TEST_F(ExhibitPanel, TheKeysDoNothingWhileATutorialRuns) {
  open();
  click_category(AnimalEnrichmentPanel::ROCK);
  TempRoot root;
  root.write("TUTORIAL/tut01.res", "[MESSAGE]Page 1\r\n[POSITION]20,40\r\n[DIMENSION]280,160\r\n");
  // Kept and put back at the end, so the tutorial calls cannot leave the application's running
  // flag changed for later tests.
  const std::uint8_t was_running = app.running;
  tutorial_state.start(1);
  // Pressed without key(), because the return value of process_input() is checked too. These
  // checks do not stop the test, so a failure still reaches the tutorial's clean-up below.
  scripted::key_press(']');
  EXPECT_EQ(panel().process_input(false), 0);
  EXPECT_EQ(panel().selected, 1);
  tutorial_state.stop();
  tutorial_state.clear();
  app.running = was_running;
  // The same key now moves the selection, which shows that the tutorial held it back before.
  key(']');
  EXPECT_EQ(panel().selected, 2);
}

TEST_F(ExhibitPanel, TheEKeyOpensAndClosesIt) {
  scripted::key_press('e');
  zoo_view.process_hot_keys();
  EXPECT_TRUE(panel().is_open());
  panel().slide_state = 0;
  // A placing mode is set first so that closing by key has something to undo: the view must be
  // back in selection afterwards.
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ITEM, true);
  scripted::key_press('E');
  zoo_view.process_hot_keys();
  EXPECT_FALSE(panel().is_open());
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
}

}  // namespace
