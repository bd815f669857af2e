// The message window over a zoo's firm with message types built here, with
// scripted clicks and a fake real-time clock: the filters, the rows' stripes
// and order, the time stamps, reading, the camera's subject check, a new
// message while open, deleting the last message and paging.
#include "game/screens/report/message_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/app.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/data/message_res.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/flow/message_store.h"
#include "game/view/zoo_view.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/bare_unit.h"
#include "tests/support/table_image.h"

namespace {

// Types 1-4: global urgent, animal normal, staff minor, unclassified.
constexpr const char* MESSAGE_TYPES =
    "CATEGORY:C:8,URGENCY:C:8,PERIOD:C:8,SPEAKER:C:8,KEY:C:16,TITLE:C:64,TEXT:C:254,FLAG:C:1,NOREPEAT:C:1,"
    "OPENONLY:C:1,THRESHA:N:6,THRESHB:N:6,EXPLAIN:C:254\n"
    "GLOBAL,URGENT,SKIP,,G,Global,%s,Y,N,N,0,0,Advice one\n"
    "ANIMAL,NORMAL,SKIP,,A,Animal,%s,Y,N,N,0,0,Advice two\n"
    "STAFF,MINOR,SKIP,,S,Staff,%s,Y,N,N,0,0,Advice three\n"
    "OTHER,LATER,SKIP,,O,Other,%s,Y,N,N,0,0,Advice four\n";
// The order has to follow the rows of MESSAGE_TYPES, since message_res.record() takes a type by
// its number and the numbers start at 1.
enum : std::int16_t { GLOBAL_URGENT = 1, ANIMAL_NORMAL, STAFF_MINOR, UNCLASSIFIED };

class MessageWindow : public ZooEditFixture {
 protected:
  void SetUp() override {
    // These three globals outlive a test, so they are saved before the lines below change them and
    // put back at the end of TearDown.
    saved_layout = screen_layout;
    saved_clock = app.real_time_ms;
    saved_firm = firm_constants;
    firm_constants.max_messages = 50;
    set_display_mode(1);
    scripted::reset();
    load_kit_layout(layout_messagin, "messagin");
    load_kit_layout(layout_common, "commonin");
    TableImage types(MESSAGE_TYPES);
    message_res.load(types.table);
    make_zoo(8, {});
    zoo_view.zoo_id = zoo->id;
    firm = zoo->firm();
    // The clock must not start at 0, because opened_at goes back to 0 once a message counts as
    // read and an opening time of 0 would look the same.
    app.real_time_ms = 5000;
    ASSERT_EQ(window.init(), 1);
  }
  // The window is a global object, so each test has to leave it closed. It goes down first, while
  // the message store, the type table, the zoo and the layouts are still there.
  void TearDown() override {
    window.Panel::hide();
    window.slide_state = 0;
    window.deinit();
    message_store.clear();
    message_res.release();
    ZooEditFixture::TearDown();
    layout_messagin.free();
    layout_common.free();
    scripted::reset();
    firm_constants = saved_firm;
    app.real_time_ms = saved_clock;
    screen_layout = saved_layout;
  }
  void open() {
    window.show();
    // Clearing slide_state puts the window at rest at once, and the draw brings the rows up to
    // date, so a test can read window.rows right after open().
    window.slide_state = 0;
    draw();
  }
  void draw() { window.draw(); }
  // Without a device the pictures do not show; the button counts as drawn all the same.
  void click(Button& b) {
    b.drawn = 1;
    click_panel_button(window, b, [this] { draw(); });
  }
  // Returns the new message's id, which the tests compare with row ids and with
  // current_message_id().
  std::int16_t post(std::int16_t kind, Firm& to, std::int16_t unit = 0) {
    return to.post_message(kind, unit, "text");
  }

  MessagePanel& window = message_panel;
  Firm* firm = nullptr;
  ScreenLayout saved_layout;
  FirmConstants saved_firm;
  std::uint32_t saved_clock = 0;
};

// An importance of 0 lets each urgency through, 1 the urgent and the unclassified, 2 the normal
// ones as well; minor messages pass only with 0. A category of 0 lets each category through,
// another has to match. Both filters must pass.
TEST_F(MessageWindow, FiltersPassByUrgencyAndCategory) {
  struct Case {
    std::int16_t type, importance, category;
    bool shown;
  };
  const Case cases[] = {
      {GLOBAL_URGENT, 0, 0, true},
      {GLOBAL_URGENT, 1, 0, true},
      {GLOBAL_URGENT, 0, MESSAGE_CATEGORY_ANIMAL, false},
      {ANIMAL_NORMAL, 1, 0, false},
      {ANIMAL_NORMAL, 2, 0, true},
      {ANIMAL_NORMAL, 0, MESSAGE_CATEGORY_ANIMAL, true},
      {STAFF_MINOR, 1, 0, false},
      {STAFF_MINOR, 2, 0, false},
      {STAFF_MINOR, 0, MESSAGE_CATEGORY_STAFF, true},
      {UNCLASSIFIED, 1, 0, true},
      {UNCLASSIFIED, 0, MESSAGE_CATEGORY_STAFF, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MessagePanel::passes_filters(&message_res.record(c.type), c.importance, c.category), c.shown)
        << c.type << " under " << c.importance << "/" << c.category;
  EXPECT_TRUE(MessagePanel::passes_filters(nullptr, 2, 0))
      << "a type outside the table counts as unclassified";
  EXPECT_FALSE(MessagePanel::passes_filters(nullptr, 0, MESSAGE_CATEGORY_ANIMAL));
}

TEST_F(MessageWindow, RowsComeNewestFirstStripedByTheirPlaceInTheFirmsList) {
  for (std::int16_t kind : {ANIMAL_NORMAL, STAFF_MINOR, ANIMAL_NORMAL, ANIMAL_NORMAL}) post(kind, *firm);
  window.category_filter = MESSAGE_CATEGORY_ANIMAL;
  open();
  ASSERT_EQ(window.rows.size(), 3u);
  EXPECT_EQ(window.rows[0]->id, firm->message(4));
  EXPECT_EQ(window.rows[2]->id, firm->message(1));
  // The stripe goes by the place in the firm's list, not on the screen: the rows show places 4, 3
  // and 1, the staff message at 2 being filtered out, so the even 4 gets one picture and the odd 3
  // and 1 share the other.
  EXPECT_STREQ(window.rows[0]->pictures[Button::UP].picture_name, "RLGBar");
  EXPECT_STREQ(window.rows[1]->pictures[Button::UP].picture_name, "RGBar");
  EXPECT_STREQ(window.rows[2]->pictures[Button::UP].picture_name, "RGBar") << "two neighbours share a stripe";
  EXPECT_EQ(window.current_message_id(), firm->message(4));
  // The all-categories button brings the staff message back.
  click(window.category_buttons[0]);
  EXPECT_EQ(window.category_filter, 0);
  EXPECT_EQ(window.rows.size(), 4u);
  EXPECT_TRUE(window.category_buttons[0].pressed);
}

TEST_F(MessageWindow, TimeStampsUseTheTwelveHourClock) {
  const std::string am = t_basic.ampm_1(), pm = t_basic.ampm_2();
  // The mark turns from morning to afternoon between 719 and 750 minutes. Hours past 12 lose whole
  // twelves: 780 is hour 13 and reads 01, 1440 is hour 24 and reads 00. The hour after midnight
  // stays 00, so 45 reads 00:45.
  const struct {
    std::int32_t minutes;
    std::string text;
  } cases[] = {{750, "12:30" + pm}, {45, "00:45" + am},  {0, "00:00" + am},
               {719, "11:59" + am}, {780, "01:00" + pm}, {1440, "00:00" + pm}};
  for (const auto& c : cases) EXPECT_EQ(MessagePanel::time_stamp_text(c.minutes), c.text) << c.minutes;
}

TEST_F(MessageWindow, AMessageIsReadAfterTenMillisecondsInTheSingleView) {
  post(ANIMAL_NORMAL, *firm);
  open();
  click(*window.rows[0]);
  ASSERT_EQ(window.view, MessagePanel::MESSAGE_VIEW);
  MessageRecord* m = message_store.get(window.current_message_id());
  ASSERT_NE(m, nullptr);
  // Taken from opened_at, the times hold whenever the click opened the view. The comparison is
  // strict, so 11 is the first difference that marks the message.
  app.real_time_ms = window.opened_at + 10;
  window.process();
  EXPECT_EQ(m->read_marker, 0) << "10 ms is not yet more than 10";
  app.real_time_ms = window.opened_at + 11;
  window.process();
  EXPECT_EQ(m->read_marker, 1);
  EXPECT_EQ(window.opened_at, 0u);
  EXPECT_EQ(firm->unread_message_count(), 0);
}

TEST_F(MessageWindow, TheCameraWantsTheSameUnitNotJustItsNumber) {
  auto* unit = add_unit<BareUnit>(2, 2, ZOO_LIST_UNITS);
  unit->created_clock = 1234;
  MessageRecord m;
  m.unit_id = unit->id;
  m.unit_stamp = 1234;
  EXPECT_TRUE(MessagePanel::subject_still_there(m));
  m.unit_stamp = 999;  // the number was given to another unit since
  EXPECT_FALSE(MessagePanel::subject_still_there(m));
  m.unit_id = 0;
  EXPECT_FALSE(MessagePanel::subject_still_there(m));
}

TEST_F(MessageWindow, ANewMessageComesOnTopAndTheOneReadStaysCurrent) {
  post(ANIMAL_NORMAL, *firm);
  const std::int16_t read = post(ANIMAL_NORMAL, *firm);
  open();
  click(*window.rows[0]);
  ASSERT_EQ(window.current_message_id(), read);
  Zoo* other = zoo_array.add_zoo(nullptr, group->id(), 8, 8, false);
  ASSERT_NE(other, nullptr);
  post(ANIMAL_NORMAL, *other->firm());
  EXPECT_EQ(window.list_changed, 0) << "another firm's message rebuilds nothing";
  const std::int16_t fresh = post(STAFF_MINOR, *firm);
  // Posting only sets the flag; the rows are rebuilt at the next draw.
  EXPECT_EQ(window.list_changed, 1);
  draw();
  ASSERT_EQ(window.rows.size(), 3u);
  EXPECT_EQ(window.rows[0]->id, fresh);
  EXPECT_EQ(window.current_message_id(), read);
  // Rows are counted from 1. The new message took row 1, and the selection followed the message's
  // id down to row 2 instead of staying on the first row.
  EXPECT_EQ(window.current_row, 2);
}

TEST_F(MessageWindow, PagingWrapsAndDeletingTheLastMessageClosesTheWindow) {
  for (int i = 0; i < 3; ++i) post(ANIMAL_NORMAL, *firm);
  open();
  click(*window.rows[2]);
  ASSERT_EQ(window.current_row, 3);
  click(window.next_button);
  EXPECT_EQ(window.current_row, 1) << "next on the last row wraps to the first";
  click(window.previous_button);
  EXPECT_EQ(window.current_row, 3);
  // Delete all three, one by one from the single view: the newest stays current.
  for (int left = 2; left >= 0; --left) {
    click(window.delete_button);
    EXPECT_EQ(firm->message_count(), left);
    EXPECT_EQ(window.view, MessagePanel::MESSAGE_VIEW);
    if (left > 0) {
      EXPECT_EQ(window.current_message_id(), firm->message(left));
    }
  }
  EXPECT_FALSE(window.is_open()) << "the change that left no row closed the window at the draw";
}

// The window closes itself when a change leaves it without rows, as in the test above; a list that
// was empty from the start is no such change.
TEST_F(MessageWindow, OpenedOnAnEmptyListItStaysOpen) {
  open();
  draw();
  EXPECT_TRUE(window.is_open());
  EXPECT_EQ(window.current_message_id(), 0);
}

}  // namespace
