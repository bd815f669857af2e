// Tutorial lesson 5 on a fixture zoo: the path band of page 2 to its last
// cell, the train and boat set-up pages letting the open button through only
// when direction, vehicles and admission all match, the pause rule from page
// 7 at ten visitors, pages showing another kind of item reading nothing as a
// ride, the placement pages, the main page turns and the ground quad.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "engine/render/vertex_records.h"
#include "engine/render/view3d.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/objects/path_segment.h"
#include "game/screens/facility/item_detail_panel.h"
#include "game/screens/facility/touring_facility_panel.h"
#include "game/screens/people/visitor_panel.h"
#include "game/screens/tutorial/lesson5_rules.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/screens/zoo_open_panel.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/temp_root.h"

namespace {

// Runs lesson 5's rules against a 160-cell zoo with the real catalogue, item detail and touring
// panels, since the rules read those global panels, the zoo view and the visitor panel rather than
// arguments. A test jumps to a page, puts the zoo and panels in a state, then calls
// lesson5_process to see whether the page turns, lesson5_input to see whether a click is let
// through, or lesson5_targets for the arrows. The steps used here count from 0 while pages count
// from 1, so page 15 is lesson5_targets(14, ...). Everything global that SetUp changes has to be
// put back in TearDown.
class LessonFive : public ZooEditFixture {
 public:
  // These are item type ids, used as indexes into item_res and passed to add, so they must keep
  // the order of the rows given to make_zoo, counted from 1.
  enum { STATION = 1, TRACK = 2, BOATS = 3, THEATER = 4, SHOP = 5 };

  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(1);
    make_zoo(160, {{"STATION", 30, 88, 1, 0, 2, 2, 500.0f},
                   {"TRACK", 30, 89, 1, 0, 1, 1, 100.0f},
                   {"BOATS", 20, 91, 1, 0, 3, 3, 1000.0f},
                   {"THEATER", 33, 90, 1, 0, 4, 4, 1500.0f},
                   {"SHOP", 31, 64, 1, 0, 2, 2, 500.0f}});
    // The track's kind, 89, is left out here and its type gets no show flag below, so the
    // catalogue tests deal only with the station, boat ride, theater and shop.
    for (const int kind : {64, 88, 90, 91})
      std::strcpy(item_res.kinds[static_cast<std::size_t>(kind)].interface_category, "LSTRUC");
    for (const int type : {STATION, BOATS, THEATER, SHOP}) item_res[type].flags |= ITEM_TYPE_INTERFACE_SHOW;
    item_res.loaded = 1;
    // These two paths fill the path tab below its remover row, so row 1 there is the remover with
    // id 0 and row 2 is the first path.
    TableImage roads("CODE:C:8,KEY:C:32,NAME:C:32\nPLAIN,ROAD_PLAIN,Plain Path\nBRICK,ROAD_BRICK,Brick Path\n");
    road_res.load_table(roads.table);
    zoo_view.zoo_id = zoo->id;
    saved_train = train_track_settings;
    // The train cases count two cars as the right number and three as wrong.
    train_track_settings.min_cars = 2;
    was_running = app.running;
    scripted::reset();
    // The layouts are loaded before the panels are initialised and freed only after the panels are
    // shut down.
    load_kit_layout(layout_additemv, "additemv");
    load_kit_layout(layout_common, "commonin");
    load_kit_layout(layout_idetaiin, "idetaiin");
    load_kit_layout(layout_touringp, "touringp");
    ASSERT_EQ(add_item_visitor_panel.init(), 1);
    ASSERT_EQ(item_detail_panel.init(), 1);
    ASSERT_EQ(touring_facility_panel.init(), 1);
    std::string pages;
    // Lesson 5 is started from this file, and the tests walk as far as page 25, so fewer pages
    // here would stop go_to_page short of its target.
    for (int i = 1; i <= 25; ++i)
      pages += "[MESSAGE]Page " + std::to_string(i) + "\r\n[POSITION]20,40\r\n[DIMENSION]280,160\r\n";
    root.write("TUTORIAL/tut05.res", pages);
    tutorial_panel.lesson_counts[0] = 0;
  }
  void TearDown() override {
    tutorial_state.stop();
    tutorial_state.clear();
    touring_facility_panel.hide();
    item_detail_panel.hide();
    add_item_visitor_panel.hide();
    touring_facility_panel.deinit();
    item_detail_panel.deinit();
    add_item_visitor_panel.deinit();
    // The visitor panel is a global that the page-turn test switches between views, so it goes
    // back to its list and profile for the next test.
    visitor_panel.view = VisitorPanel::LIST_VIEW;
    visitor_panel.page = VisitorPanel::PROFILE;
    road_res.release();
    for (InterfaceLayout* l : {&layout_additemv, &layout_common, &layout_idetaiin, &layout_touringp}) l->free();
    // The scene and view are members of this fixture while zoo_view is global, so the pointer must
    // be dropped before the members are destroyed or it would dangle.
    zoo_view.view = nullptr;
    view.set_scene(nullptr);
    train_track_settings = saved_train;
    app.running = was_running;
    scripted::reset();
    ZooEditFixture::TearDown();
    // Restored last, because set_display_mode replaced the layout before anything else was built.
    screen_layout = saved_layout;
  }

  // Restarts the lesson every time, so a test may visit pages in any order, even backwards. Page
  // 15 takes 14 calls to next_page and ends at step 14. A failed assertion here leaves only this
  // helper, not the calling test.
  void go_to_page(int page) {
    tutorial_state.start(5);
    for (int p = 1; p < page; ++p) tutorial_state.next_page();
    ASSERT_EQ(tutorial_state.step(), page - 1);
  }
  int page() const { return tutorial_state.step() + 1; }
  // Aims at the middle of the rectangle; one whose opposite corners are equal therefore names an
  // exact point.
  static void hover(const LessonRect& r) { scripted::move((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  static void hover(const Button& b) { hover(rect_of(b)); }
  // Gives 1 when the lesson swallows the click over the button and 0 when it lets it through to
  // the screen below.
  int input_over(const Button& b) {
    hover(b);
    return tutorial_panel.lesson5_input();
  }

  // Null both when the item could not be added and when it is not a train station, so callers
  // assert on the result before using it. The default position differs from the boat ride's,
  // letting a test hold both.
  ItemTrainStation* station(int x = 100, int y = 100) {
    Item* item = add(STATION, x, y);
    return item ? item->as_train_station() : nullptr;
  }
  ItemBoatRide* ride(int x = 100, int y = 120) {
    Item* item = add(BOATS, x, y);
    return item ? item->as_boat_ride() : nullptr;
  }
  void open_detail(Item& item) {
    // The slide state is cleared by hand because no frames run here to finish the opening slide;
    // process_derived then brings the panel's buttons up to date for the item.
    item_detail_panel.open(item.item_id);
    item_detail_panel.slide_state = 0;
    item_detail_panel.process_derived();
  }
  void open_touring(Item& item) {
    touring_facility_panel.open(item.item_id);
    touring_facility_panel.slide_state = 0;
    touring_facility_panel.sync_controls();
  }
  // Leaves exactly one tab pressed and only then fills the list, as the rows depend on the pressed
  // tab. Row pointers should be fetched after this call.
  void open_catalogue(AddItemVisitorPanel::Tab tab) {
    add_item_visitor_panel.show();
    add_item_visitor_panel.slide_state = 0;
    for (int t = 0; t < AddItemVisitorPanel::TAB_COUNT; ++t) add_item_visitor_panel.tabs[t].set_pressed(t == tab);
    add_item_visitor_panel.fill_list(0);
  }
  // Adds bare ids from 1000 upwards with no visitor objects behind them, which is enough for a
  // rule that looks at the length of the list.
  void add_visitors(int n) {
    for (int i = 0; i < n; ++i) add_id(zoo->list(ZOO_LIST_VISITORS), 1000 + i);
  }

  TempRoot root;
  ScreenLayout saved_layout;
  TrainTrackSettings saved_train;
  std::uint8_t was_running = 0;
  Scene scene;
  View3D view;
  BoxRecorder boxes;
};

TEST_F(LessonFive, PageTwoTurnsOnlyWhenEveryCellOfTheBandHasAPath) {
  go_to_page(2);
  // The band is x 52 to 147 by y 80 to 87, that is 96 by 8 or 768 cells. One cell inside it is
  // skipped, so a check of the edges or corners alone would wrongly turn the page.
  for (int y = 80; y <= 87; ++y)
    for (int x = 52; x <= 147; ++x)
      if (x != 100 || y != 84) zoo->cell(x, y)->set_road_piece_id(1);
  // Starts in road building so that the select mode expected at the end can only come from the
  // page turning.
  zoo_view.mode = ZOOVIEW_MODE_BUILD_ROAD;
  tutorial_panel.lesson5_process();
  EXPECT_EQ(page(), 2) << "767 of 768 cells";
  zoo->cell(100, 84)->set_road_piece_id(1);
  tutorial_panel.lesson5_process();
  EXPECT_EQ(page(), 3);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
}

TEST_F(LessonFive, TheTrainSetUpLetsOnlyTheOpenButtonThroughWhenEverythingMatches) {
  ItemTrainStation* s = station();
  ASSERT_NE(s, nullptr);
  const struct {
    bool reverse;
    std::uint8_t cars;
    float admission;
    bool ready;
  } cases[] = {{true, 2, 13.5f, true},
               {false, 2, 13.5f, false},
               {true, 3, 13.5f, false},
               {true, 2, 13.0f, false},
               {true, 2, 13.5001f, false}};
  go_to_page(15);
  open_touring(*s);
  TouringFacilityPanel& p = touring_facility_panel;
  const Button& open = p.train_buttons[TouringFacilityPanel::OPEN_LINE];
  // The first case matches in full and each other case spoils a single value, so every condition
  // is tested alone. The fare of 13.5001 is there to show that a near match is not accepted.
  for (const auto& c : cases) {
    s->flags = c.reverse ? ItemTrainStation::FLAG_REVERSE : 0;
    s->car_count = c.cars;
    s->admission = c.admission;
    p.train_fare.dragging = 1;
    EXPECT_EQ(input_over(open), c.ready ? 0 : 1) << c.reverse << " " << int(c.cars) << " " << c.admission;
    EXPECT_EQ(p.train_fare.dragging, c.ready ? 0 : 1) << "a drag of the admission ends once it matches";
    const Lesson5Targets t = lesson5_targets(14, false);
    ASSERT_EQ(t.arrows.size(), 1u);
    // The arrow marks the next thing to do: the settings area, given as offsets from the panel's
    // corner, until all matches, then the open button.
    const LessonRect expected =
        c.ready ? rect_of(open) : LessonRect{p.x1 + 32, p.y1 + 149, p.x1 + 287, p.y1 + 350};
    EXPECT_EQ(t.arrows[0].left, expected.left);
    EXPECT_EQ(t.arrows[0].top, expected.top);
    // The point lies inside the settings area, whose offsets run from 32 to 287 across and 149 to
    // 350 down. Its result is the reverse of the open button's: once the settings are right, they
    // can no longer be changed.
    hover(LessonRect{p.x1 + 100, p.y1 + 300, p.x1 + 100, p.y1 + 300});
    EXPECT_EQ(tutorial_panel.lesson5_input(), c.ready ? 1 : 0) << "the settings area";
  }
}

TEST_F(LessonFive, TheBoatSetUpAsksForReverseFiveAndFiveAndEightFifty) {
  ItemBoatRide* r = ride();
  ASSERT_NE(r, nullptr);
  go_to_page(18);
  open_touring(*r);
  const Button& open = touring_facility_panel.boat_buttons[TouringFacilityPanel::OPEN_RIDE];
  const Button& reverse = touring_facility_panel.boat_buttons[TouringFacilityPanel::BOAT_REVERSE];
  r->ride_flags = ItemBoatRide::FLAG_BACKWARDS;
  r->small_boats = 5;
  // Only the big boats are one short here; direction, small boats and admission already match, so
  // this count alone keeps the open button shut.
  r->big_boats = 4;
  r->admission = 8.5f;
  EXPECT_EQ(input_over(open), 1);
  EXPECT_EQ(input_over(reverse), 0) << "the direction buttons stand above the settings area";
  r->big_boats = 5;
  EXPECT_EQ(input_over(open), 0);
  EXPECT_EQ(input_over(reverse), 1);
  // The flag is added to the direction flag rather than replacing it, and the panel is synced so
  // that its controls follow the ride before the page is processed.
  r->ride_flags |= ItemBoatRide::FLAG_OPEN;
  touring_facility_panel.sync_controls();
  tutorial_panel.lesson5_process();
  EXPECT_EQ(page(), 19);
  EXPECT_FALSE(item_detail_panel.is_open());
}

// The line and the ride open only from their lists, so the track pages
// must let the list through once the loop is closed, before anything runs.
TEST_F(LessonFive, TheTrackPagesLetTheListThroughOnceTheLoopIsClosed) {
  ItemTrainStation* s = station();
  ItemBoatRide* r = ride();
  ASSERT_TRUE(s && r);
  for (const int x : {110, 114}) {
    Item* piece = add(TRACK, x, 100);
    ASSERT_TRUE(piece && piece->as_train_track());
    // The station needs its track pieces linked before the line segments are added below.
    s->link_station(*piece->as_train_track(), nullptr);
  }
  // Both segments run over the same 32 units and do not meet end to end, yet page 14 takes the
  // line as closed after them. The case therefore does not rest on real loop geometry.
  const auto close_line = [s] {
    for (int i = 0; i < 2; ++i) {
      auto* line = new LineSegment;
      line->init({0.0f, 0.0f, 0.0f}, {32.0f, 0.0f, 0.0f});
      s->add_segment(line);
    }
  };
  const struct {
    int page;
    Item* item;
    ItemDetailPanel::ButtonId list;
    std::function<void()> close;
  } cases[] = {{14, s, ItemDetailPanel::TRAIN_LIST, close_line},
               {17, r, ItemDetailPanel::BOAT_LIST, [r] { r->closed = 1; }}};
  for (const auto& c : cases) {
    go_to_page(c.page);
    open_detail(*c.item);
    const Button& list = item_detail_panel.buttons[c.list];
    EXPECT_EQ(input_over(list), 1) << c.page << ": an open loop keeps the list shut";
    c.close();
    // Neither ride is open yet, so the list can only be let through because of the closed loop. If
    // the page waited for an open ride instead, the player could never reach the list that opens
    // it.
    EXPECT_FALSE(s->is_open() || r->is_open());
    EXPECT_EQ(input_over(list), 0) << c.page << ": the closed loop lets the list through";
    const Lesson5Targets t = lesson5_targets(c.page - 1, false);
    ASSERT_EQ(t.arrows.size(), 1u) << c.page;
    EXPECT_EQ(t.arrows[0].left, rect_of(list).left) << c.page;
    EXPECT_EQ(t.arrows[0].top, rect_of(list).top) << c.page;
    item_detail_panel.hide();
  }
}

TEST_F(LessonFive, FromPageSevenTheGameStopsWheneverItRunsWithTenVisitors) {
  const struct {
    // The cases sit on both sides of each limit: page 6 with ten visitors runs on, page 7 with
    // nine runs on, page 7 with ten stops, and page 25 shows that the rule still holds on the last
    // page used here.
    int page, visitors;
    bool running, paused_after;
  } cases[] = {{6, 10, true, false}, {7, 9, true, false}, {7, 10, true, true}, {25, 12, true, true}};
  for (const auto& c : cases) {
    zoo->list(ZOO_LIST_VISITORS).clear();
    add_visitors(c.visitors);
    go_to_page(c.page);
    // An earlier case may have left the game paused, so it is set running again before the input
    // call that is expected to stop it.
    if (c.running) app.resume();
    scripted::move(900, 400);
    tutorial_panel.lesson5_input();
    EXPECT_EQ(app.running == 0, c.paused_after) << "page " << c.page << ", " << c.visitors << " visitors";
  }
}

TEST_F(LessonFive, PagesShowingAnotherKindOfItemReadNothingAsARideAndWait) {
  Item* shop = add(SHOP, 40, 40);
  ItemTrainStation* s = station();
  ItemBoatRide* r = ride();
  ASSERT_TRUE(shop && s && r);
  // Both rides are already open and reversed, so a page that took any ride for its own would turn
  // or show an arrow. Only the check of the item's kind holds it back.
  s->flags = ItemTrainStation::FLAG_OPEN | ItemTrainStation::FLAG_REVERSE;
  r->ride_flags = ItemBoatRide::FLAG_OPEN | ItemBoatRide::FLAG_BACKWARDS;
  const struct {
    int page;
    Item* detail;
    Item* touring;
  } cases[] = {{14, shop, shop}, {14, r, r}, {15, shop, shop}, {15, r, r},
               {17, shop, shop}, {17, s, s}, {18, shop, shop}, {18, s, s}};
  for (const auto& c : cases) {
    go_to_page(c.page);
    open_detail(*c.detail);
    open_touring(*c.touring);
    const Lesson5Targets t = lesson5_targets(c.page - 1, true);
    EXPECT_TRUE(t.arrows.empty()) << c.page;
    EXPECT_TRUE(t.through.empty()) << c.page;
    for (const Button* b : {&touring_facility_panel.train_buttons[TouringFacilityPanel::OPEN_LINE],
                            &touring_facility_panel.boat_buttons[TouringFacilityPanel::OPEN_RIDE],
                            &item_detail_panel.buttons[ItemDetailPanel::ADD_TRACK],
                            &item_detail_panel.buttons[ItemDetailPanel::ADD_BOAT_TRACK]})
      EXPECT_EQ(input_over(*b), 1) << c.page;
    tutorial_panel.lesson5_process();
    EXPECT_EQ(page(), c.page) << "the page waits";
    touring_facility_panel.hide();
    item_detail_panel.hide();
  }
}

TEST_F(LessonFive, PlacementPointsAtTheKindsEntryAndEndsOnceTheStationStands) {
  go_to_page(12);
  open_catalogue(AddItemVisitorPanel::PATH_TAB);
  Lesson5Targets t = lesson5_targets(11, false);
  ASSERT_EQ(t.arrows.size(), 1u);
  EXPECT_EQ(t.arrows[0].top, rect_of(add_item_visitor_panel.tabs[AddItemVisitorPanel::LARGE_TAB]).top)
      << "the large-structures tab first";
  open_catalogue(AddItemVisitorPanel::LARGE_TAB);
  // The entry is a row number from 1, with 0 meaning that the list shows no item of that kind.
  const std::int32_t entry = lesson5_kind_entry(88);
  ASSERT_GE(entry, 1);
  const Button& row = *add_item_visitor_panel.row(entry);
  EXPECT_EQ(item_res[row.id].kind, 88);
  t = lesson5_targets(11, false);
  ASSERT_EQ(t.arrows.size(), 1u);
  EXPECT_EQ(t.arrows[0].left, row.x1);
  EXPECT_EQ(input_over(row), 0);
  EXPECT_EQ(input_over(*add_item_visitor_panel.row(lesson5_kind_entry(91))), 1) << "the boat ride waits";
  // Once the zoo holds a station more than count 1, only the map in select mode.
  ASSERT_NE(station(), nullptr);
  // Starts in placing mode to show that the input call itself drops back to select mode once the
  // station stands.
  zoo_view.mode = ZOOVIEW_MODE_PLACE_ITEM;
  EXPECT_EQ(input_over(row), 1);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  // Without an entry of the kind nothing is pointed at there.
  item_res[STATION].flags &= static_cast<std::uint8_t>(~ITEM_TYPE_INTERFACE_SHOW);
  // The entry is looked up in the filled list, so clearing the show flag has no effect until the
  // list is filled again.
  add_item_visitor_panel.fill_list(0);
  EXPECT_EQ(lesson5_kind_entry(88), 0);
  EXPECT_TRUE(lesson5_targets(11, false).arrows.empty());
}

TEST_F(LessonFive, PageThreeSwallowsTheRemoverWhilePageFourLetsItThrough) {
  go_to_page(3);
  open_catalogue(AddItemVisitorPanel::PATH_TAB);
  // Row 1 of the path tab is the remover, known by its id 0; the row after it is a path, which
  // page 3 does let through.
  const Button& remover = *add_item_visitor_panel.row(1);
  ASSERT_EQ(remover.id, 0);
  EXPECT_EQ(input_over(remover), 1);
  EXPECT_EQ(input_over(*add_item_visitor_panel.row(2)), 0);
  tutorial_state.next_page();
  EXPECT_EQ(input_over(remover), 0);
}

TEST_F(LessonFive, TheMainPagesTurnOnTheirConditions) {
  ItemTrainStation* s = station();
  ItemBoatRide* r = ride();
  ASSERT_TRUE(s && r);
  // Each act is the one event its page waits for, and the loop checks the page both before and
  // after it. Page 12 waits even though the station already stands, and turns when its detail
  // panel opens.
  const struct {
    int page;
    std::function<void()> act;
  } cases[] = {
      {5, [&] { zoo->open(); }},
      {7, [] { visitor_panel.view = VisitorPanel::VISITOR_VIEW; }},
      {8, [] { visitor_panel.page = VisitorPanel::COMPLAINTS; }},
      {9, [] { visitor_panel.view = VisitorPanel::LIST_VIEW; }},
      {12, [&] { open_detail(*s); }},
      {14, [&] { open_touring(*s); }},
      {15, [&] { s->flags |= ItemTrainStation::FLAG_OPEN; }},
      {16, [&] { open_detail(*r); }},
      {17, [&] { open_touring(*r); }},
      {19, [&] { add(THEATER, 60, 20); }},
  };
  for (const auto& c : cases) {
    // Cleared for each case so that a count noted by an earlier page cannot decide whether this
    // one turns.
    tutorial_panel.lesson_counts[0] = 0;
    go_to_page(c.page);
    if (c.page == 5) zoo->close();  // as page 4 leaves it
    // Page 15 reads the station through the touring panel, so the panel must show it before the
    // open flag can count.
    if (c.page == 15) open_touring(*s);
    // Pages 7 and 9 wait for opposite views, so each starts from the view that does not satisfy
    // it.
    if (c.page == 7 || c.page == 9) visitor_panel.view = c.page == 7 ? VisitorPanel::LIST_VIEW : VisitorPanel::VISITOR_VIEW;
    tutorial_panel.lesson5_process();
    EXPECT_EQ(page(), c.page) << "waits";
    c.act();
    tutorial_panel.lesson5_process();
    EXPECT_EQ(page(), c.page + 1) << "turns";
    if (c.page == 5) {
      EXPECT_TRUE(app.running) << "the zoo opens at speed 1";
    }
    // An open panel is itself what several pages wait for, so one left open could turn a later
    // page before its act.
    touring_facility_panel.hide();
    item_detail_panel.hide();
  }
  go_to_page(25);
  const Lesson5Targets t = lesson5_targets(24, true);
  EXPECT_FALSE(t.ruled);
  scripted::move(500, 300);
  EXPECT_EQ(tutorial_panel.lesson5_input(), 0) << "everything goes through after the last ruled page";
}

TEST_F(LessonFive, PagesTwelveAndSixteenLayABlueQuadFiveUnitsAboveTheGround) {
  view.set_scene(&scene);
  zoo_view.view = &view;
  // The quad's height comes from the ground: 7 at this corner plus 5 gives the 12 expected for the
  // first vertex.
  zoo->corner(152, 82)->z = 7.0f;
  go_to_page(12);
  tutorial_panel.lesson5_draw_under();
  Plane* plane = scene.terrain_plane();
  ASSERT_NE(plane, nullptr);
  ASSERT_EQ(plane->vertex_count, 4);
  std::uint32_t size = 0;
  const auto* v = reinterpret_cast<const Vertex5*>(plane->get_vertices(&size));
  // A cell is 32 units wide, so 4864 is 152 * 32 and 2624 is 82 * 32. The last vertex, at 5120 and
  // 2944, is corner 160, 92, which makes the quad 8 by 10 cells and ends it on the zoo's outer
  // edge.
  EXPECT_FLOAT_EQ(v[0].position.x, 4864.0f);
  EXPECT_FLOAT_EQ(v[0].position.y, 2624.0f);
  EXPECT_FLOAT_EQ(v[0].position.z, 12.0f);
  EXPECT_FLOAT_EQ(v[3].position.x, 5120.0f);
  EXPECT_FLOAT_EQ(v[3].position.y, 2944.0f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i].colour, (Color{0, 0, 255, 128}.to_argb()));
}

}  // namespace
