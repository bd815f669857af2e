// The facility catalogue: its tabs' rows, the tile clicks that hand the zoo
// view its building modes and fields, the remove and move buttons, the keys
// that step the choice, and the V key that opens and closes it.
#include "game/screens/animal/add_item_visitor_panel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/model/plane.h"
#include "engine/render/vertex_records.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/kit/panel_preview.h"
#include "game/view/zoo_view.h"
#include "game/zoo/ground_tiles.h"
#include "game/zoo/zoo_draw_constants.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/temp_root.h"

namespace {

using AddItemPanel = CatalogueFixture;

// Rows are numbered from 1, not 0, so the walk runs from 1 up to and including row_count(); an
// empty tab gives an empty vector.
std::vector<std::int32_t> row_ids(const AddItemVisitorPanel& p) {
  std::vector<std::int32_t> ids;
  for (std::int32_t n = 1; n <= p.row_count(); ++n) ids.push_back(p.row(n)->id);
  return ids;
}

// The path tab is the one pressed on opening, and its list differs from the others in that its
// first row is a tool and not something to build.
TEST_F(AddItemPanel, ShowListsTheRemoverAndEveryRoadWithTheRemoverChosen) {
  open();
  EXPECT_TRUE(panel().is_open());
  EXPECT_EQ(panel().pressed_tab(), AddItemVisitorPanel::PATH_TAB);
  // The remover carries id 0 and the roads 1 to 3, so on this tab a row's number is its id plus
  // one: row 3 is road type 2.
  EXPECT_EQ(row_ids(panel()), (std::vector<std::int32_t>{0, 1, 2, 3}));
  EXPECT_STREQ(panel().row(1)->caption, "+RemovePath") << "no icon: looked for once, then the labelled box";
  EXPECT_STREQ(panel().row(2)->caption, "+ROAD_PLAIN");
  EXPECT_EQ(panel().selected, 1);
  EXPECT_EQ(panel().row(1)->pressed, 1);
  EXPECT_EQ(panel().first_visible, 1);
  // The first page's tiles stand in the grid from (31, 367) of the panel, three to a row.
  EXPECT_EQ(panel().row(2)->x1, panel().x1 + 31 + 71);
  EXPECT_EQ(panel().row(2)->y1, panel().y1 + 367);
  EXPECT_EQ(panel().row(4)->x1, panel().x1 + 31);
  EXPECT_EQ(panel().row(4)->y1, panel().y1 + 367 + 71);
}

TEST_F(AddItemPanel, EachTabListsItsShownResearchedTypesByKindThenPrice) {
  open();
  struct Case {
    AddItemVisitorPanel::Tab tab;
    std::vector<std::int32_t> ids;
  };
  // The fence gets a row for its own texture and one for its extra one; the
  // hidden type stays out; kind 60 sorts before 65, the cheap bench first.
  for (const Case& c :
       {Case{AddItemVisitorPanel::FENCE_TAB, {FENCE, FENCE}},
        Case{AddItemVisitorPanel::SMALL_TAB, {BIN, CHEAP_BENCH, BENCH}},
        Case{AddItemVisitorPanel::LARGE_TAB, {SHOP}}, Case{AddItemVisitorPanel::FLORA_TAB, {}}}) {
    // The tabs are visited in one panel without closing it, so each pass also shows that nothing
    // of the previous tab's list is left behind.
    click_tab(c.tab);
    EXPECT_EQ(panel().pressed_tab(), c.tab);
    EXPECT_EQ(row_ids(panel()), c.ids) << c.tab;
    // Since rows count from 1, a 0 in selected or first_visible means that there is no row at all,
    // as on the flora tab.
    EXPECT_EQ(panel().selected, c.ids.empty() ? 0 : 1) << c.tab;
    EXPECT_EQ(panel().first_visible, c.ids.empty() ? 0 : 1) << c.tab;
  }
  // The loop ended on the empty flora tab, so the fence tab is pressed again. Its two rows share
  // one id, and only variant tells which texture a row stands for.
  click_tab(AddItemVisitorPanel::FENCE_TAB);
  EXPECT_EQ(panel().row(1)->variant, 0);
  EXPECT_EQ(panel().row(2)->variant, 1);
}

// One panel is taken through three tabs, because each tab writes other fields of the shared zoo
// view: road_type for paths, place_type and place_texture for fences and small objects.
TEST_F(AddItemPanel, ATileClickStartsItsTabsModeWithItsFields) {
  open();
  click(*panel().row(3));  // the brick path
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_BUILD_ROAD);
  EXPECT_EQ(zoo_view.road_type, 2);
  EXPECT_EQ(panel().selected, 3);
  EXPECT_EQ(panel().row(3)->pressed, 1);
  EXPECT_EQ(panel().row(1)->pressed, 0) << "the old choice is let go";

  click_tab(AddItemVisitorPanel::FENCE_TAB);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT) << "a tab change returns the view to selection";
  // Row 2 is the fence's variant 1, and that number is what arrives as place_texture.
  click(*panel().row(2));
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_ITEM_LINE);
  EXPECT_EQ(zoo_view.place_type, FENCE);
  EXPECT_EQ(zoo_view.place_texture, 1);

  click_tab(AddItemVisitorPanel::SMALL_TAB);
  // Small objects are listed as bin, cheap bench, bench, so row 3 is BENCH.
  click(*panel().row(3));
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_ITEM);
  EXPECT_EQ(zoo_view.place_type, BENCH);
  // The fence click left place_texture at 1, so a 0 here shows that the item click writes the
  // field again and does not inherit it.
  EXPECT_EQ(zoo_view.place_texture, 0);
  EXPECT_TRUE(panel().is_open()) << "the catalogue stays open while the view builds";

  panel().hide();
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
}

// The same remove button gives two results: remove_selector is 0 from the path tab and 1 from the
// fence tab, so the pressed tab decides what may be removed.
TEST_F(AddItemPanel, RemoveTakesFencesOnlyFromTheFenceTabAndMoveCarriesItems) {
  open();
  click(panel().remove_button);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_REMOVE_ITEMS);
  EXPECT_EQ(zoo_view.remove_selector, 0);
  click_tab(AddItemVisitorPanel::FENCE_TAB);
  click(panel().remove_button);
  // Changing the tab put the view back to selection, so this mode comes from the second press of
  // the button and not from the first.
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_REMOVE_ITEMS);
  EXPECT_EQ(zoo_view.remove_selector, 1);
  click(panel().move_button);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_MOVE_OBJECT);
  EXPECT_EQ(zoo_view.move_kind, 1);
}

TEST_F(AddItemPanel, ClickingThePressedTabKeepsItsRowsAndReturnsToSelection) {
  open();
  // The road mode has to be running first, otherwise the return to selection checked at the end
  // would hold without the tab click doing anything.
  click(*panel().row(2));
  ASSERT_EQ(zoo_view.mode, ZOOVIEW_MODE_BUILD_ROAD);
  // The row's address is kept, not its contents: a list built again could hold equal rows, but
  // comparing pointers asks for the very same one.
  const CatalogueRow* before = panel().row(2);
  click_tab(AddItemVisitorPanel::PATH_TAB);
  EXPECT_EQ(panel().pressed_tab(), AddItemVisitorPanel::PATH_TAB);
  EXPECT_EQ(panel().tabs[AddItemVisitorPanel::PATH_TAB].pressed, 1);
  EXPECT_EQ(panel().row(2), before) << "the rows are not built again";
  EXPECT_EQ(panel().selected, 2);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
}

TEST_F(AddItemPanel, AKeyChoosesTheLastOfItsVariantRows) {
  open();
  // The tab flags are switched by hand so that fill_list is called once, directly, with the key
  // under test. It fills from whichever tab is pressed, so the flags must be right before the
  // call.
  panel().tabs[AddItemVisitorPanel::PATH_TAB].clear_pressed();
  panel().tabs[AddItemVisitorPanel::FENCE_TAB].set_pressed();
  panel().fill_list(FENCE);
  // Both fence rows have the id FENCE, variant 0 in row 1 and variant 1 in row 2. The later match
  // wins, so row 2 is chosen.
  EXPECT_EQ(panel().selected, 2);
  EXPECT_EQ(panel().row(2)->pressed, 1);
  EXPECT_EQ(panel().row(1)->pressed, 0);
  panel().fill_list(SHOP);  // not on this tab: the first row
  EXPECT_EQ(panel().selected, 1);
}

TEST_F(AddItemPanel, BracketKeysStepTheChoiceWithinTheListAndFollowARunningMode) {
  open();
  click(*panel().row(2));
  ASSERT_EQ(zoo_view.road_type, 1);
  // Five steps from row 2 would lead to row 7, but the list has four rows; the surplus presses
  // must neither wrap round nor run past the end.
  for (int i = 0; i < 5; ++i) {
    // Every press gets an input pass of its own, so five presses are handled as five separate
    // steps.
    scripted::key_press(']');
    panel().process_input(false);
  }
  EXPECT_EQ(panel().selected, 4) << "held on the last row";
  // Row 4 holds road id 3. The view follows the stepped choice although no tile was clicked,
  // because the road mode was already running.
  EXPECT_EQ(zoo_view.road_type, 3) << "the running road mode takes the new type";
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_BUILD_ROAD);
  for (int i = 0; i < 5; ++i) {
    scripted::key_press('[');
    panel().process_input(false);
  }
  // Five steps back from row 4 would give -1; the choice stops at row 1, the remover.
  EXPECT_EQ(panel().selected, 1);
  EXPECT_EQ(panel().row(1)->pressed, 1);
  EXPECT_EQ(panel().row(4)->pressed, 0);
}

TEST_F(AddItemPanel, TheVKeyOpensAndClosesIt) {
  scripted::key_press('v');
  zoo_view.process_hot_keys();
  EXPECT_TRUE(panel().is_open());
  // No frames are run between the two key presses, so the slide state left by opening is zeroed by
  // hand before the panel is asked to close.
  panel().slide_state = 0;
  // A placing mode is set so that the last check means something: closing with the key must also
  // bring the view back to selection.
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ITEM, true);
  // The small letter opened the panel and the capital closes it, so both forms of the key are
  // covered.
  scripted::key_press('V');
  zoo_view.process_hot_keys();
  EXPECT_FALSE(panel().is_open());
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
}

TEST_F(AddItemPanel, WithoutAZooOnShowTheItemTabsAreEmpty) {
  open();
  // The zoo is taken away only after opening; the tab click that follows is what builds a list
  // with no zoo to draw on.
  zoo_view.zoo_id = 0;
  click_tab(AddItemVisitorPanel::SMALL_TAB);
  EXPECT_EQ(panel().row_count(), 0);
  EXPECT_EQ(panel().first_visible, 0);
  // With no rows there is nothing to step to, and process_input must answer 0 without reaching for
  // a row.
  scripted::key_press(']');
  EXPECT_EQ(panel().process_input(false), 0);
}

TEST_F(AddItemPanel, ClosedItLetsItsRowsGoAndOthersCloseIt) {
  open();
  ASSERT_GT(panel().row_count(), 0);
  // The result tells whether a panel was closed: 1 here, and 0 for the same call at the end, when
  // this one is already shut.
  EXPECT_EQ(zoo_view.close_panels(false, false), 1);
  EXPECT_FALSE(panel().is_open());
  // Hiding alone is not what is tested for the rows: they are counted after slide_state is 0 and
  // process_derived has run on the closed panel.
  panel().slide_state = 0;
  panel().process_derived();
  EXPECT_EQ(panel().row_count(), 0);
  EXPECT_EQ(zoo_view.close_panels(false, false), 0);
}

TEST_F(AddItemPanel, TwelveRowsMakeOneFullPageOfTheGrid) {
  // Nine more small objects: with the bin and the two benches, twelve rows.
  for (int i = 0; i < 9; ++i) {
    // The reference is good only until the next emplace_back, which may move the whole vector, so
    // each type is filled completely within its own pass.
    ItemType& t = item_res.types.emplace_back();
    t.set_defaults();
    // A type's id is its index in the table, so it is taken from the size after the append, less
    // one.
    t.id = static_cast<std::int16_t>(item_res.types.size() - 1);
    std::snprintf(t.name, sizeof t.name, "LAMP%d", i);
    t.item_class = 9;
    t.kind = 65;
    t.width = t.depth = 1;
    // The prices run from 100 to 108, all different, which leaves no ties for the sort by price.
    t.price = 100.0f + static_cast<float>(i);
    t.flags = ITEM_TYPE_INTERFACE_SHOW;
  }
  open();
  click_tab(AddItemVisitorPanel::SMALL_TAB);
  ASSERT_EQ(panel().row_count(), 12);
  EXPECT_EQ(panel().grid_bar.minimum, 0);
  // Twelve rows at three to a line make four lines, numbered 0 to 3. All four fit on the page, so
  // the bar's highest value is 0.
  EXPECT_EQ(panel().grid_bar.maximum, 3);
  EXPECT_EQ(panel().grid_bar.max_value(), 0) << "one page";
  EXPECT_EQ(panel().first_visible, 1);
  EXPECT_EQ(panel().row(12)->x1, panel().x1 + 31 + 2 * 71);
  EXPECT_EQ(panel().row(12)->y1, panel().y1 + 367 + 3 * 71);
}

TEST_F(AddItemPanel, ThePathPreviewIsTheSampleBoardAndKeepsItsTurningHeading) {
  open();
  EXPECT_EQ(panel().preview.scene.terrain_plane(), nullptr) << "the path remover shows nothing";
  // The texel table below is for a road picture of 256 texels, whatever an
  // earlier test loaded.
  const std::int16_t kept_texels = zoo_draw_constants.road_texture_size;
  // The texture size is shared by the whole program. It is changed only for the click that builds
  // the board, and put back before any check can end the test early.
  zoo_draw_constants.road_texture_size = 256;
  click(*panel().row(2));
  zoo_draw_constants.road_texture_size = kept_texels;
  Plane* board = panel().preview.scene.terrain_plane();
  ASSERT_NE(board, nullptr);
  // The board has 25 ground squares and 16 road squares, 41 in all, and each brings four vertices
  // of its own, so 164.
  EXPECT_EQ(board->vertex_count, 41 * 4);
  int terrain = 0, road = 0;
  // Material 0 marks ground and anything else road. Elements are triangles, two to a square, which
  // gives 50 and 32.
  for (std::int32_t e = 0; e < board->element_count; ++e)
    (board->element_materials[static_cast<std::size_t>(e)] == 0 ? terrain : road) += 1;
  EXPECT_EQ(terrain, 25 * 2);
  EXPECT_EQ(road, 16 * 2);
  // The ring's north-west corner square, with a road picture of 256 texels (h = 128).
  std::uint32_t size = 0;
  // The plane hands out its vertices untyped; reading them as Vertex1 is right only while the
  // board is built in that layout.
  const auto* v = reinterpret_cast<const Vertex1*>(board->get_vertices(&size));
  bool found = false;
  for (int q = 0; q < 41 && !found; ++q) {
    const Vertex1* c = v + 4 * q;
    // The square is looked up by its corner positions and not by its index, so the test does not
    // depend on where the road squares stand in the buffer.
    if (c[0].position.x != 128 || c[0].position.y != 128 || c[3].position.x != 256) continue;
    found = true;
    // The square uses the picture's quarter from 128 to 256 across and 0 to 128 down, drawn in by
    // one texel at each edge: 255 and 129 for u, 127 and 1 for v. Here u falls as x grows.
    EXPECT_FLOAT_EQ(c[0].tex.u, 255.0f / 256);
    EXPECT_FLOAT_EQ(c[0].tex.v, 127.0f / 256);
    EXPECT_FLOAT_EQ(c[1].tex.v, 1.0f / 256);
    EXPECT_FLOAT_EQ(c[3].tex.u, 129.0f / 256);
  }
  EXPECT_TRUE(found);
  // The outer ring's first square: its far edges read the ground tile's far
  // edge (1 on a whole picture), not its near one, whatever terrain an
  // earlier test left loaded.
  const std::int16_t ground_type = preview_ground_terrain();
  // With no terrain loaded the type is 0 and a default Tile stands in, so the expected values
  // follow whatever the preview itself had to work with.
  const Tile ground = ground_type != 0 ? ground_tile(ground_type) : Tile{};
  EXPECT_FLOAT_EQ(v[3].tex.u, ground.place(1.0f, true));
  EXPECT_FLOAT_EQ(v[3].tex.v, ground.place(1.0f, false));
  EXPECT_FLOAT_EQ(v[0].tex.u, ground.place(0.0f, true));
  app.frame_elapsed_ms = 0;  // not what an earlier test's last frame left
  panel().process_derived();
  app.frame_elapsed_ms = 1000;
  // One second of frame time turns the heading by -0.3, measured against the saved camera, which
  // keeps the starting heading.
  panel().process_derived();
  // The frame time goes back to 0 so that later processing does not turn the camera beyond the
  // heading just noted.
  app.frame_elapsed_ms = 0;
  const float turned = panel().preview.camera().heading;
  EXPECT_NEAR(turned, panel().preview.saved_camera.heading - 0.3f, 1e-4f);
  click(*panel().row(3));
  EXPECT_FLOAT_EQ(panel().preview.camera().heading, turned) << "the next road keeps turning from there";
  EXPECT_FLOAT_EQ(panel().preview.camera().distance, 1000.0f);
  EXPECT_FLOAT_EQ(panel().preview.camera().focus.x, 448.0f);
  click(*panel().row(1));
  EXPECT_EQ(panel().preview.scene.terrain_plane(), nullptr);
}

TEST_F(AddItemPanel, TheInfoBarCountsTheDescriptionAndTheDecorationLine) {
  open();
  EXPECT_EQ(panel().info_bar.maximum, 1) << "a path: one line";
  // The decoration is set on the type before its tab is opened and its row chosen, so the info bar
  // is worked out with the new value.
  item_res[BENCH].decoration = 3;
  click_tab(AddItemVisitorPanel::SMALL_TAB);
  click(*panel().row(3));
  ASSERT_EQ(panel().row(3)->id, BENCH);
  EXPECT_EQ(panel().info_bar.maximum, 1) << "no description, the decoration's line";
  EXPECT_EQ(panel().info_bar.value, 1);
}

TEST_F(AddItemPanel, AtTheFifthLessonsTenthStepATileIsChosenButNoModeStarts) {
  TempRoot root;
  std::string pages;
  for (int i = 1; i <= 12; ++i)
    pages += "[MESSAGE]Page " + std::to_string(i) + "\r\n[POSITION]20,40\r\n[DIMENSION]280,160\r\n";
  // The lesson's pages must be on disk before start(5) looks for them. Twelve are written so that
  // step 11, used below, still has a page.
  root.write("TUTORIAL/tut05.res", pages);
  // app.running is shared by all tests, so its value is kept here and restored at the end, after
  // the tutorial has been stopped.
  const std::uint8_t was_running = app.running;
  open();
  tutorial_state.start(5);
  for (int i = 0; i < 10; ++i) tutorial_state.next_page();
  ASSERT_EQ(tutorial_state.step(), 10);
  click(*panel().row(2));
  // The click is only half refused: the tile becomes the choice, but the view is not handed the
  // road mode.
  EXPECT_EQ(panel().selected, 2);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  tutorial_state.next_page();
  click(*panel().row(3));
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_BUILD_ROAD) << "the next step builds";
  tutorial_state.stop();
  tutorial_state.clear();
  app.running = was_running;
}

}  // namespace
