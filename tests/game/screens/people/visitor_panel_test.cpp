// The visitor panel: its rules (time in the zoo, icons, bars, the portrait's
// framing), the list view (rows, stripes, the bar, empty slots, clicks),
// the visitor view (stepping with the cameras, the first-scenario locks, the
// list button, hiding, clicks that belong to the zoo), the zoo's arrivals and
// departures, and the pages' bars.
#include "game/screens/people/visitor_panel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/dates.h"
#include "engine/ui/text_tables.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/people/unit_visitor.h"
#include "game/screens/animal/rename_panel.h"
#include "game/view/zoo_view.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/box_recorder.h"

namespace {

// Runs the panel without a render device, on the kit's real layouts and text but a zoo built by
// hand. The panel, the zoo view, the game, the calendar and the screen layout are globals, so
// whatever a test changes in them has to be put back in TearDown, or the next test starts from it.
class VisitorPanelTest : public ZooEditFixture {
 public:
  void SetUp() override {
    // Copied before set_display_mode and before a test writes the calendar, so that TearDown
    // restores the values from before the test.
    saved_layout = screen_layout;
    saved_calendar = calendar;
    set_display_mode(0);  // 800 x 600: 24 list rows, 3 log entries
    make_zoo(24, {});
    zoo_view.zoo_id = zoo->id;
    saved_scenario = game.scenario_number;
    // Scenario 1 locks three of the buttons these tests click, so the fixture starts from 0 and
    // the lock test sets 1 itself.
    game.scenario_number = 0;
    scripted::reset();
    for (auto [layout, name] : {std::pair{&layout_visitin, "visitin"}, std::pair{&layout_animalin, "animalin"},
                                std::pair{&layout_common, "commonin"}})
      load_kit_layout(*layout, name);
    // The kit's text with its line ends as the kit writes them.
    std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/resource/t_visin.txt", std::ios::binary);
    // getline drops the '\n' and the loop puts "\r\n" in its place, on the last line too. The file
    // is opened in binary mode so that the platform does not translate line ends on its own.
    std::string text, line;
    while (std::getline(in, line)) text += line + "\r\n";
    ASSERT_TRUE(t_visin.load_memory("t_visin", text.data(), text.size()));
    // The panel is initialised after its layouts and text are loaded, and TearDown goes the other
    // way: deinit first, then the text and layouts are freed.
    ASSERT_EQ(visitor_panel.init(), 1);
  }
  void TearDown() override {
    visitor_panel.hide();
    visitor_panel.deinit();
    // The panel object outlives the test. Left on another page or view, it would break tests such
    // as the one that expects a newly opened visitor to start on PROFILE.
    visitor_panel.view = VisitorPanel::LIST_VIEW;
    visitor_panel.page = VisitorPanel::PROFILE;
    visitor_panel.shown_id = visitor_panel.list_pos = 0;
    t_visin.free();
    for (InterfaceLayout* l : {&layout_visitin, &layout_animalin, &layout_common}) l->free();
    game.scenario_number = saved_scenario;
    scripted::reset();
    ZooEditFixture::TearDown();
    calendar = saved_calendar;
    screen_layout = saved_layout;
  }

  // Puts the unit straight into the zoo's visitor list, without going through zoo->add_visitor.
  // The first coordinate runs from 2 to 21 and then starts again: the visitor added when 20 are
  // present stands at 2, like the first, so thirty arrivals still fit the small zoo.
  UnitVisitor* arrive() {
    UnitVisitor* v = add_unit<UnitVisitor>(2 + static_cast<int>(zoo->visitor_count() % 20), 3, ZOO_LIST_VISITORS);
    return v;
  }
  // Ends the slide-in by hand, then runs one tick so that rows, bars and button states are up to
  // date before a test reads them.
  void open_list() {
    visitor_panel.show();
    visitor_panel.slide_state = 0;
    tick();
  }
  // Like open_list, but for one visitor's view. It can also be called while the panel is already
  // open, as the tests that move from the list to a visitor do.
  void open_visitor(UnitVisitor& visitor) {
    visitor_panel.show_visitor(visitor);
    visitor_panel.slide_state = 0;
    tick();
  }
  // A frame: drawn, then the tick; every drawn widget takes the mouse.
  void draw() {
    // A widget takes the mouse only once it counts as drawn, and without a device drawing does not
    // mark it. The marks are therefore set by hand after the panel's own draw. List rows are not
    // among them, so a test that clicks a row marks that row itself.
    visitor_panel.draw();
    VisitorPanel& p = visitor_panel;
    for (Button* b : {&p.close_button, &p.consult_button, &p.close_view_button, &p.follow_button, &p.list_button,
                      &p.previous_button, &p.next_button})
      b->drawn = 1;
    // Each page has its own button in page_buttons, and only the current page's is marked. After a
    // page change the marks have to be set again before the new page's button can be clicked.
    p.page_buttons[p.page].drawn = 1;
  }
  // process comes first because it settles which buttons are enabled and how far the bars reach;
  // draw then marks the widgets for that state.
  void tick() {
    visitor_panel.process();
    draw();
  }
  // The callback gives the click helper this fixture's draw, which sets the drawn marks again,
  // rather than the panel's bare draw.
  void click(const Button& b) {
    click_panel_button(visitor_panel, b, [this] { draw(); });
  }

  ScreenLayout saved_layout;
  Calendar saved_calendar;
  BoxRecorder boxes;  // texts the test does not load are reported missing
  std::int16_t saved_scenario = 0;
};

TEST_F(VisitorPanelTest, TheRulesOfTheGaugesIconsAndBars) {
  // Time: 24 hours a month, 12 months a year, from the creation's date and time.
  const std::int32_t created = dates.date_to_day_number(2000, 1, 1);
  // A calendar month counts as one day of 24 hours. April 2000 at 23:59 is 3 * 24 + 23 = 95 hours
  // after January, May at 0:00 is 4 * 24 = 96, and January 2001 is 12 * 24 = 288. The gauge still
  // shows a sliver at 95 hours and is empty from 96 on.
  const struct {
    std::int32_t year, month;
    float minutes;
    std::int32_t hours;
    bool sliver;
  } times[] = {{2000, 1, 600.0f, 10, true},
               {2000, 4, 23 * 60.0f + 59.0f, 95, true},
               {2000, 5, 0.0f, 96, false},
               {2001, 1, 0.0f, 288, false}};
  for (const auto& t : times) {
    calendar.year = t.year;
    calendar.month = t.month;
    calendar.minutes = t.minutes;
    EXPECT_EQ(VisitorPanel::hours_in_zoo(created, 0.0f), t.hours) << t.year << "/" << t.month;
    EXPECT_EQ(VisitorPanel::time_fill(t.hours) > 0.0f, t.sliver) << t.hours;
  }
  // Nine complaints are held at seven icons and at five tooltip lines; a negative count gives no
  // icons.
  EXPECT_EQ(VisitorPanel::complaint_icons(9), 7);
  EXPECT_EQ(VisitorPanel::complaint_tooltip_count(9), 5);
  EXPECT_EQ(VisitorPanel::complaint_icons(-2), 0);
  // One icon stands for five points, rounded down and held between 0 and 10: 27.9 / 5 = 5.58 gives
  // 5, 4 gives 0, and 120 gives 10 instead of 24.
  const struct {
    float score;
    std::int32_t icons;
  } scores[] = {{50.0f, 10}, {120.0f, 10}, {4.0f, 0}, {27.9f, 5}, {-8.0f, 0}};
  for (const auto& s : scores) EXPECT_EQ(VisitorPanel::happy_icons(s.score), s.icons) << s.score;
  // A bar's maximum is the number of positions it can take, and 0 when everything fits. Four
  // details give 3, as 4 - 2 + 1, and five complaints give 3, as 5 - 3 + 1.
  EXPECT_EQ(VisitorPanel::activity_detail_maximum(2), 0);
  EXPECT_EQ(VisitorPanel::activity_detail_maximum(4), 3);
  EXPECT_EQ(VisitorPanel::complaint_text_maximum(3), 0);
  EXPECT_EQ(VisitorPanel::complaint_text_maximum(5), 3);
  // Needs are held between 0 and 100 and lose their fraction, so 42.7 shows as 42.
  EXPECT_EQ(VisitorPanel::need_bar_value(120.0f), 100);
  EXPECT_EQ(VisitorPanel::need_bar_value(-5.0f), 0);
  EXPECT_EQ(VisitorPanel::need_bar_value(42.7f), 42);
}

// Subject 0 stands for an activity without an animal and is not counted, and repeats count once:
// 3, 0, 5, 3, 0, 7 leaves 3, 5 and 7.
TEST_F(VisitorPanelTest, SpeciesSeenCountsDistinctSubspeciesOfTheActivities) {
  UnitVisitor* v = arrive();
  for (std::int16_t subject : {3, 0, 5, 3, 0, 7}) {
    DiaryEntry entry;
    entry.subject = subject;
    v->diary.push_back(entry);
  }
  EXPECT_EQ(VisitorPanel::species_seen(*v), 3);
}

TEST_F(VisitorPanelTest, ThirtyVisitorsFillTwentyFourStripedRowsAndARowClickShowsItsVisitor) {
  std::vector<UnitVisitor*> visitors;
  for (int i = 0; i < 30; ++i) visitors.push_back(arrive());
  open_list();
  // Every visitor gets a row, also those outside the window; the rows that do not fit are disabled
  // rather than left out.
  ASSERT_EQ(visitor_panel.rows.size(), 30u);
  // Thirty rows in a window of 24 have 30 - 24 + 1 = 7 positions.
  EXPECT_EQ(visitor_panel.list_bar.maximum, 7);
  EXPECT_STREQ(visitor_panel.rows[0]->button.pictures[Button::UP].picture_name, "LISTDARK");
  EXPECT_STREQ(visitor_panel.rows[1]->button.pictures[Button::UP].picture_name, "LISTLIGH");
  EXPECT_TRUE(visitor_panel.rows[23]->button.enabled);
  EXPECT_FALSE(visitor_panel.rows[24]->button.enabled) << "below the window";
  VisitorListRow& third = *visitor_panel.rows[2];
  EXPECT_EQ(third.button.y1, VisitorPanel::Y + 96 + 17 * 2);
  third.button.drawn = 1;  // without a device the pictures do not show
  click(third.button);
  EXPECT_EQ(visitor_panel.view, VisitorPanel::VISITOR_VIEW);
  EXPECT_EQ(visitor_panel.shown_id, visitors[2]->id);
  // list_pos counts from 1 while rows counts from 0, so the click on rows[2] gives position 3.
  EXPECT_EQ(visitor_panel.list_pos, 3);
  EXPECT_TRUE(visitor_panel.list_button.enabled);
}

TEST_F(VisitorPanelTest, AnEmptySlotIsADisabledRowThatNeitherCrashesNorHoldsUpStepping) {
  UnitVisitor* first = arrive();
  // The list holds ids, not units, so it can name a unit that does not exist. The slot still takes
  // a row, which keeps row numbers and list positions in step.
  add_id(zoo->list(ZOO_LIST_VISITORS), 999);  // a slot whose unit is gone
  UnitVisitor* third = arrive();
  open_list();
  ASSERT_EQ(visitor_panel.rows.size(), 3u);
  EXPECT_FALSE(visitor_panel.rows[1]->button.enabled);
  visitor_panel.rows[1]->button.enable();  // even a click that gets through is ignored
  visitor_panel.rows[1]->button.drawn = 1;
  click(visitor_panel.rows[1]->button);
  EXPECT_EQ(visitor_panel.view, VisitorPanel::LIST_VIEW);
  open_visitor(*first);
  click(visitor_panel.next_button);
  EXPECT_EQ(visitor_panel.shown_id, third->id) << "the empty slot is stepped over";
  EXPECT_EQ(visitor_panel.list_pos, 3);
  // Only empty slots beside the one shown: stepping ends where it began.
  zoo->list(ZOO_LIST_VISITORS).clear();
  // Clearing the list drops the ids but leaves the units, so the third visitor can be listed
  // again, now in the first place.
  add_id(zoo->list(ZOO_LIST_VISITORS), third->id);
  add_id(zoo->list(ZOO_LIST_VISITORS), 998);
  // The list was changed behind the panel's back and its position still says 3, so it is set to
  // the visitor's new place. Next then tries position 2, finds it empty, wraps to 1 and stops
  // there instead of searching for ever.
  visitor_panel.list_pos = 1;
  click(visitor_panel.next_button);
  EXPECT_EQ(visitor_panel.shown_id, third->id);
  EXPECT_EQ(visitor_panel.list_pos, 1);
}

TEST_F(VisitorPanelTest, SteppingMovesTheCloseViewOrTheFollowingCameraOrClearsBoth) {
  UnitVisitor* a = arrive();
  UnitVisitor* b = arrive();
  UnitVisitor* c = arrive();
  open_visitor(*a);
  click(visitor_panel.close_view_button);
  // The view keeps the unit's id as an unsigned number, hence the cast; 0 means that no unit is in
  // the close view. followed_unit works the same way.
  EXPECT_EQ(zoo_view.close_view_unit, static_cast<std::uint32_t>(a->id));
  click(visitor_panel.next_button);
  EXPECT_EQ(visitor_panel.shown_id, b->id);
  EXPECT_EQ(zoo_view.close_view_unit, static_cast<std::uint32_t>(b->id)) << "the close view moves along";

  click(visitor_panel.follow_button);  // the following camera takes over from the close view
  EXPECT_EQ(zoo_view.followed_unit, static_cast<std::uint32_t>(b->id));
  click(visitor_panel.next_button);
  EXPECT_EQ(visitor_panel.shown_id, c->id);
  EXPECT_EQ(zoo_view.close_view_unit, 0u);
  EXPECT_EQ(zoo_view.followed_unit, static_cast<std::uint32_t>(c->id)) << "only the camera follows";

  click(visitor_panel.follow_button);  // off again
  click(visitor_panel.next_button);
  EXPECT_EQ(visitor_panel.shown_id, a->id) << "on from the last wraps to the first";
  EXPECT_EQ(zoo_view.close_view_unit, 0u);
  EXPECT_EQ(zoo_view.followed_unit, 0u);
  click(visitor_panel.previous_button);
  EXPECT_EQ(visitor_panel.shown_id, c->id) << "back from the first wraps to the last";
}

TEST_F(VisitorPanelTest, TheFirstScenarioLocksConsultCloseViewAndFollow) {
  UnitVisitor* v = arrive();
  game.scenario_number = 1;
  open_visitor(*v);
  // Pointers to members let one loop check the enabled state and the disabled tooltip of each
  // locked button.
  const struct {
    Button VisitorPanel::*button;
    const char* tooltip;
  } locks[] = {{&VisitorPanel::consult_button, "Visi2S1D"},
               {&VisitorPanel::close_view_button, "Visi3S1D"},
               {&VisitorPanel::follow_button, "Visi4S1D"}};
  for (const auto& lock : locks) {
    EXPECT_FALSE((visitor_panel.*lock.button).enabled) << lock.tooltip;
    EXPECT_STREQ((visitor_panel.*lock.button).disabled_tooltip_topic, lock.tooltip);
  }
  game.scenario_number = 0;
  // The locks are worked out again in the tick, not when the scenario number changes. The tooltip
  // topic goes back as well, so a button disabled later for another reason does not show the
  // scenario's text.
  tick();
  EXPECT_TRUE(visitor_panel.close_view_button.enabled);
  EXPECT_STREQ(visitor_panel.follow_button.disabled_tooltip_topic, "VisThirD");
}

TEST_F(VisitorPanelTest, TheListButtonEndsTheCloseViewAndHidingClosesTheConsultantAtOnce) {
  UnitVisitor* v = arrive();
  // The rename panel is not part of the fixture, so this test sets it up and takes it down itself.
  ASSERT_EQ(rename_panel.init(), 1);
  open_visitor(*v);
  click(visitor_panel.close_view_button);
  ASSERT_EQ(zoo_view.close_view_unit, static_cast<std::uint32_t>(v->id));
  click(visitor_panel.list_button);
  EXPECT_EQ(visitor_panel.view, VisitorPanel::LIST_VIEW);
  EXPECT_EQ(zoo_view.close_view_unit, 0u);
  EXPECT_FALSE(visitor_panel.list_button.enabled);

  open_visitor(*v);
  // Opened directly instead of through the consult button, since only the closing is under test.
  visitor_panel.consult_window.show(v->id, 0);
  ASSERT_TRUE(visitor_panel.consult_window.is_open());
  visitor_panel.hide();
  EXPECT_FALSE(visitor_panel.consult_window.is_open());
  // A window that was still sliding out would outlive the panel it belongs to, so both the slide
  // state and the drawer's offset must already be back at 0.
  EXPECT_EQ(visitor_panel.consult_window.slide_state, 0) << "no slide out";
  EXPECT_EQ(visitor_panel.consult_window.drawer_offset, 0);
  rename_panel.deinit();
}

// process_input returns 1 when the panel has used the mouse and 0 when the zoo may have it. Press
// and release are checked separately, because a click on the zoo needs both halves to get through.
TEST_F(VisitorPanelTest, AClickOnTheZooWhileAVisitorIsShownStillReachesTheZoo) {
  UnitVisitor* v = arrive();
  open_visitor(*v);
  const int x = visitor_panel.x2 + 200, y = 300;  // well right of the panel
  scripted::press(x, y);
  EXPECT_EQ(visitor_panel.process_input(false), 0);
  scripted::release(x, y);
  EXPECT_EQ(visitor_panel.process_input(false), 0);
  scripted::press(visitor_panel.x1 + 60, visitor_panel.y1 + 400);
  EXPECT_EQ(visitor_panel.process_input(false), 1) << "a press in the panel is the panel's";
}

TEST_F(VisitorPanelTest, TheZooKeepsTheListInStepWithArrivalsAndDepartures) {
  arrive();
  UnitVisitor* shown = arrive();
  open_list();
  EXPECT_EQ(visitor_panel.rows.size(), 2u);
  Unit* arrived = zoo->add_visitor(5, 5, 'F', nullptr, nullptr);
  ASSERT_NE(arrived, nullptr);
  // No tick runs between the arrival and this check: adding through the zoo must update an open
  // list by itself.
  EXPECT_EQ(visitor_panel.rows.size(), 3u) << "listed at once";
  open_visitor(*shown);
  // The visitor on show is the one that leaves, so the panel has to fall back to the list rather
  // than keep the id of a unit that is gone.
  zoo->remove_unit(*shown, true, false);
  EXPECT_EQ(visitor_panel.view, VisitorPanel::LIST_VIEW);
  EXPECT_EQ(visitor_panel.rows.size(), 2u);
}

TEST_F(VisitorPanelTest, PagesShowTheThreeNewestEntriesAndNeedsHeldAtAHundred) {
  UnitVisitor* v = arrive();
  for (int i = 1; i <= 5; ++i) {
    DiaryEntry entry;
    entry.score = static_cast<float>(10 * i);
    v->diary.push_back(entry);
  }
  v->hungry_level = 120.0f;
  v->thirsty_level = 30.5f;
  open_visitor(*v);
  EXPECT_EQ(visitor_panel.page, VisitorPanel::PROFILE);
  // Bar 1 is hunger, where 120 is held at 100, and bar 2 is thirst, where 30.5 loses its fraction.
  EXPECT_EQ(visitor_panel.need_bars[1].value, 100);
  EXPECT_EQ(visitor_panel.need_bars[2].value, 30);
  // A page's button leads on to the next page, so the button to click is that of the page being
  // left.
  click(visitor_panel.page_buttons[VisitorPanel::PROFILE]);
  ASSERT_EQ(visitor_panel.page, VisitorPanel::ACTIVITY);
  tick();  // the tick enables the page's own button
  // Five entries with three in view have 5 - 3 + 1 = 3 positions; position 0 is the newest end.
  EXPECT_EQ(visitor_panel.activity_bar.maximum, 3);
  EXPECT_EQ(visitor_panel.activity_bar.value, 0);
  click(visitor_panel.page_buttons[VisitorPanel::ACTIVITY]);
  EXPECT_EQ(visitor_panel.page, VisitorPanel::COMPLAINTS);
  tick();
  click(visitor_panel.page_buttons[VisitorPanel::COMPLAINTS]);
  EXPECT_EQ(visitor_panel.page, VisitorPanel::PROFILE) << "the pages cycle";
}

}  // namespace
