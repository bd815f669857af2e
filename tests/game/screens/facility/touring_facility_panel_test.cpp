// The touring facility panel: fares by slider position, the train count's
// steps and jumps to its limits, opening a line (and dropping the undo of
// its station's move only) and a boat ride's counts and opening.
#include "game/screens/facility/touring_facility_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/message_res.h"
#include "game/messages/message_hooks.h"
#include "game/objects/boat_fleet.h"
#include "game/view/item_move_command.h"
#include "game/view/shaped_item_command.h"
#include "tests/game/screens/facility/facility_fixture.h"

namespace {

using T = TouringFacilityPanel;

// The position is the number of steps above the lowest fare, held to 0 to 10. A fare of 1.74 is
// 1.48 steps up and gives 1, 90 would be step 178 and gives 10, and 0.5 lies below the lowest and
// gives 0. A step of 0 gives 0 instead of a division by zero.
TEST(TouringFares, PositionsStandForStepsAboveTheLowestFare) {
  const struct {
    float fare, lowest, step;
    std::int32_t position;
  } cases[] = {{2.0f, 1.0f, 0.5f, 2},   {1.74f, 1.0f, 0.5f, 1}, {6.0f, 1.0f, 0.5f, 10},
               {90.0f, 1.0f, 0.5f, 10}, {0.5f, 1.0f, 0.5f, 0},  {3.0f, 1.0f, 0.0f, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(T::fare_position(c.fare, c.lowest, c.step), c.position) << c.fare << " step " << c.step;
  // The way back multiplies: 1.0 + 10 * 0.5 = 6.0, which matches the 6.0 row of the table.
  EXPECT_FLOAT_EQ(T::fare_at(10, 1.0f, 0.5f), 6.0f);
  EXPECT_FLOAT_EQ(T::fare_at(0, 1.0f, 0.5f), 1.0f);
}

// The message types posted to the firms.
struct PostedMessages : MessageHooks {
  // Eight firms, all with an open zoo, let a message pass whichever firm it is for.
  int firm_count() override { return 8; }
  bool zoo_open(int) override { return true; }
  std::int16_t firm_post_message(int, std::int16_t type, std::int32_t, const char*) override {
    types.push_back(type);
    // The number of messages so far serves as the result, so the first post returns 1 and not 0.
    return static_cast<std::int16_t>(types.size());
  }
  std::vector<int> types;
};

// A message table of plain rows up to the ride-without-bridge message.
void load_ride_messages() {
  // The header gives each column a name, a type and a width. The rows below must fill the columns
  // in this order.
  std::string csv =
      "CATEGORY:C:8,URGENCY:C:8,PERIOD:C:8,SPEAKER:C:8,KEY:C:16,TITLE:C:64,TEXT:C:254,FLAG:C:1,NOREPEAT:C:1,"
      "OPENONLY:C:1,THRESHA:N:6,THRESHB:N:6,EXPLAIN:C:254\n";
  // A message is found by its row number, so the rows before the wanted one are there as filler.
  for (int n = 1; n <= MESSAGE_RIDE_WITHOUT_BRIDGE; ++n)
    csv += "STAFF,normal,SKIP,,K" + std::to_string(n) + ",Title,\"Text %s\",Y,N,N,0,0,Why\n";
  TableImage image(csv);
  message_res.load(image.table);
}

// The settings for trains and boats are globals shared with other tests. They are copied after the
// base set-up, changed, and put back last in the tear-down.
class TouringPanel : public FacilityPanels {
 public:
  void SetUp() override {
    FacilityPanels::SetUp();
    saved_train = train_track_settings;
    saved_boat = boat_constants;
    train_track_settings = TrainTrackSettings{};  // not the kit's values another test loaded
    train_track_settings.max_step_spread = 1000.0f;  // the line's curves judged by length and steepness only
    // One to three trains and up to four boats are the limits that the jumps in the tests below
    // run into.
    train_track_settings.min_cars = 1;
    train_track_settings.max_cars = 3;
    boat_constants.max_boats = 4.0f;
  }
  void TearDown() override {
    // The panel is hidden while its zoo and item still exist, so this comes before the base
    // tear-down.
    touring().hide();
    FacilityPanels::TearDown();
    train_track_settings = saved_train;
    boat_constants = saved_boat;
  }
  T& touring() { return touring_facility_panel; }
  void show(Item& item) {
    touring().open(item.item_id);
    // The slide is ended by hand so that the buttons have their final places when press works out
    // their centres.
    touring().slide_state = 0;
    draw();
  }
  void draw() {
    touring().draw();
    // The buttons are marked as drawn after every draw, because the test renders no real frame
    // that would do so. Without the mark a click on them would not count.
    for (Button* b : {&touring().close_button}) b->drawn = 1;
    for (Button& b : touring().train_buttons) b.drawn = 1;
    for (Button& b : touring().boat_buttons) b.drawn = 1;
  }
  // A click is a press and a release, with an input pass and a draw after each. The draw brings
  // the enabled states up to date for the checks that follow. Mouse button 1 changes a count by
  // one step and button 2 jumps to its limit.
  void press(const Button& b, int mouse_button) {
    const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    scripted::press(x, y, mouse_button);
    touring().process_input(false);
    draw();
    scripted::release(x, y, mouse_button);
    touring().process_input(false);
    draw();
  }
  TrainTrackSettings saved_train;
  BoatConstants saved_boat;
};

TEST_F(TouringPanel, TheTrainCountStepsAndJumpsToItsLimits) {
  ItemTrainStation* s = station_with_pieces(0);
  ASSERT_NE(s, nullptr);
  s->car_count = 1;
  show(*s);
  EXPECT_FALSE(touring().train_buttons[T::FEWER_TRAINS].enabled) << "at the least already";
  // The count runs 1, 3, 2, 1 through this test: a jump to max_cars, one step down, then a jump to
  // min_cars.
  press(touring().train_buttons[T::MORE_TRAINS], 2);
  EXPECT_EQ(s->car_count, 3);
  EXPECT_FALSE(touring().train_buttons[T::MORE_TRAINS].enabled);
  press(touring().train_buttons[T::FEWER_TRAINS], 1);
  EXPECT_EQ(s->car_count, 2);
  press(touring().train_buttons[T::FEWER_TRAINS], 2);
  EXPECT_EQ(s->car_count, 1);
  press(touring().train_buttons[T::TRAIN_REVERSE], 1);
  EXPECT_NE(s->flags & ItemTrainStation::FLAG_REVERSE, 0);
  EXPECT_FALSE(touring().train_buttons[T::TRAIN_REVERSE].enabled) << "only the other direction is offered";
  press(touring().train_buttons[T::TRAIN_MODEL_2], 1);
  EXPECT_EQ(s->model_variant, 2);
  // The model buttons act as a group, so pressing one has to release the one pressed before.
  EXPECT_EQ(touring().train_buttons[T::TRAIN_MODEL_2].pressed, 1);
  EXPECT_EQ(touring().train_buttons[T::TRAIN_MODEL_0].pressed, 0);
}

TEST_F(TouringPanel, OpeningALineDropsTheUndoOfItsStationsMoveOnly) {
  ItemTrainStation* s = station_with_pieces(0);
  ASSERT_NE(s, nullptr);
  Item* piece = add(TRACK, 8, 10);
  ASSERT_NE(piece, nullptr);
  s->direction = 6;
  // The link is made from both sides: the station lists the piece and the piece names its station.
  // The path is built after that, since it runs through the attached pieces.
  s->attach_piece(piece->item_id);
  piece->as_train_track()->station_id = s->item_id;
  s->build_track_path();
  // The line cannot open without a path, so the test stops here if the pieces do not join up.
  ASSERT_GE(s->segment_count(), 2);
  Item* shop = add(SHOP, 20, 4);
  ASSERT_NE(shop, nullptr);

  // The undo concerns a shop that is no part of the line, so opening must leave it in place. The
  // address is compared to make sure that it is the same command.
  zoo_view.set_undo_command(new ItemMoveCommand(*shop), UNDO_TAG_MOVE_ITEM);
  const ZooCommand* unrelated = zoo_view.last_action_undo.get();
  show(*s);
  press(touring().train_buttons[T::OPEN_LINE], 1);
  ASSERT_TRUE(s->is_open());
  EXPECT_EQ(zoo_view.last_action_undo.get(), unrelated);
  press(touring().train_buttons[T::CLOSE_LINE], 1);
  EXPECT_FALSE(s->is_open());

  // This time the moved item is a piece of the line itself. Undoing its move would shift track
  // under a running line.
  zoo_view.set_undo_command(new ItemMoveCommand(*piece), UNDO_TAG_MOVE_ITEM);
  press(touring().train_buttons[T::OPEN_LINE], 1);
  EXPECT_TRUE(s->is_open());
  EXPECT_EQ(zoo_view.last_action_undo, nullptr) << "the move of its piece can no longer be undone";
  // The line is closed so that nothing is left running when the fixture takes the zoo down.
  s->close();
}

TEST_F(TouringPanel, ABoatRidesCountsKeepToTheirLimitsAndItOpensOnItsLoop) {
  ItemBoatRide* r = ride();
  ASSERT_NE(r, nullptr);
  show(*r);
  EXPECT_FALSE(touring().boat_buttons[T::OPEN_RIDE].enabled) << "no closed loop";
  // The jump goes to max_boats, which the fixture set to 4, and the button is then disabled.
  press(touring().boat_buttons[T::MORE_LARGE], 2);
  EXPECT_EQ(r->big_boats, 4);
  EXPECT_FALSE(touring().boat_buttons[T::MORE_LARGE].enabled);
  press(touring().boat_buttons[T::MORE_SMALL], 1);
  EXPECT_EQ(r->small_boats, 1);
  press(touring().boat_buttons[T::FEWER_LARGE], 2);
  EXPECT_EQ(r->big_boats, 0);
  press(touring().boat_buttons[T::BOAT_MODEL_3], 1);
  EXPECT_EQ(r->boat_model, 3);

  // The loop is declared closed by hand, without laying track, and the draw further down lets the
  // panel enable the button. The ride has no bridge, which is what the message is about.
  r->closed = 1;
  zoo_view.set_undo_command(new ShapedItemCommand(*r), UNDO_TAG_ADD_BOAT_TRACK);
  PostedMessages posted;
  set_message_hooks(&posted);
  load_ride_messages();
  draw();
  press(touring().boat_buttons[T::OPEN_RIDE], 1);
  EXPECT_TRUE(r->is_open());
  EXPECT_EQ(zoo_view.last_action_undo, nullptr) << "the ride's own track edit is dropped";
  // One entry is expected although eight firms are reported: the message goes out once.
  EXPECT_EQ(posted.types, std::vector<int>{MESSAGE_RIDE_WITHOUT_BRIDGE}) << "no bridge crosses the ride";
  r->close();
  // The hooks point to a local object, so they are taken out before it goes out of scope.
  set_message_hooks(nullptr);
  message_res.release();
}

TEST_F(TouringPanel, AnIdThatNamesNoRideDrawsTheFrameAndTakesNoRideInput) {
  Item* shop = add(SHOP, 20, 4);
  ASSERT_NE(shop, nullptr);
  // A shop is neither a station nor a boat ride, so the panel opens with no ride to show. The id 0
  // set below names no item at all.
  show(*shop);
  EXPECT_TRUE(touring().is_open());
  touring().shown_item = 0;
  draw();
  press(touring().close_button, 1);
  EXPECT_FALSE(touring().is_open()) << "the close button still works";
}

}  // namespace
