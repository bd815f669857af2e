// Switching interaction modes (clean-up and set-up), the hint a handler
// gives, the cursor of the select modes, and the booking of terrain work
// with its undo record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "game/data/economy_constants.h"
#include "game/screens/control/terrain_editor.h"
#include "game/view/terrain_command.h"
#include "game/view/zoo_view.h"
#include "tests/support/cost_readouts.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Calls zoo_view's mode, hint, cursor and booking methods directly on a 16 by 16 zoo, without
// drawing. stroke() fills in a finished brush stroke by hand; book_terrain_edit, or leaving the
// level mode, then turns it into a cost, charges the company and clears the account. The log was
// built on the zoo and so goes before it in TearDown, which also restores the economy and the
// editor's buttons, since those are globals shared with other tests.
class ZooViewModes : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(16, {});
    zoo_view.zoo_id = zoo->id;
    zoo_view.in_handler = 0;
    saved_economy = economy;
    // Work costs 1 per unit and a painted corner 5, so the tests can state simple amounts.
    economy.edit_terrain = 1.0f;
    economy.edit_texture = 5.0f;
    set_cash(1e6);
    log = std::make_unique<CostReadouts>(*zoo);
  }
  void TearDown() override {
    log.reset();
    economy = saved_economy;
    terrain_editor.snap_button.clear_pressed();
    terrain_editor.smooth_button.clear_pressed();
    ZooEditFixture::TearDown();
  }
  // The rectangle is held as low x, low y, high x, high y; the undo test sees 2 come back as x1
  // and 6 as y2.
  void stroke(float work, std::int16_t painted) {
    zoo_view.stroke_rect[0] = 2, zoo_view.stroke_rect[1] = 3;
    zoo_view.stroke_rect[2] = 5, zoo_view.stroke_rect[3] = 6;
    zoo_view.stroke_work = work;
    zoo_view.stroke_painted = painted;
  }

  std::unique_ptr<CostReadouts> log;
  EconomyConstants saved_economy;
};

TEST_F(ZooViewModes, OnlyIfChangedLeavesTheSameModeWholeAndForcingRunsBothSteps) {
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ITEM, true);
  // The flag asks for a switch only when the mode differs; had this call gone through,
  // previous_mode would now be PLACE_ITEM.
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ITEM, true);
  EXPECT_EQ(zoo_view.previous_mode, ZOOVIEW_MODE_SELECT) << "not even the previous mode changes";

  zoo_view.set_mode(ZOOVIEW_MODE_ITEM_LINE, true);
  ASSERT_NE(zoo_view.line_mask, nullptr);
  // The last of the 256 cells is marked, so the check after the switch reaches the mask's end.
  zoo_view.line_mask[16 * 16 - 1] = 1;
  zoo_view.line_start_x = 4, zoo_view.line_end_y = 9;
  // Without the flag the same mode is left and entered again, so it becomes its own previous mode.
  zoo_view.set_mode(ZOOVIEW_MODE_ITEM_LINE, false);
  EXPECT_EQ(zoo_view.previous_mode, ZOOVIEW_MODE_ITEM_LINE);
  ASSERT_NE(zoo_view.line_mask, nullptr);
  EXPECT_EQ(zoo_view.line_mask[16 * 16 - 1], 0) << "a new zero-filled mask, map-sized";
  EXPECT_EQ(zoo_view.line_start_x, -1);
  EXPECT_EQ(zoo_view.line_end_y, -1);
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
  EXPECT_EQ(zoo_view.line_mask, nullptr) << "leaving the line mode frees the mask";
}

TEST_F(ZooViewModes, LevelToSmoothUnpressesTheLevelButtonAndBooksTheStrokeOnce) {
  zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_LEVEL, true);
  EXPECT_EQ(zoo_view.level_height, ZooView::NO_LEVEL_HEIGHT);
  terrain_editor.snap_button.set_pressed();
  terrain_editor.smooth_button.set_pressed();
  stroke(40.0f, 0);
  const float cash = group->cash();
  zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_SMOOTH, true);
  EXPECT_FALSE(terrain_editor.snap_button.pressed);
  EXPECT_TRUE(terrain_editor.smooth_button.pressed) << "only the button of the mode left";
  EXPECT_EQ(log->amounts(), (std::vector<float>{40.0f}));
  EXPECT_FLOAT_EQ(group->cash(), cash - 40.0f);
  EXPECT_EQ(zoo_view.stroke_work, 0.0f);
  // The smooth mode starts its own account.
  EXPECT_EQ(zoo_view.stroke_rect[0], ZooView::NO_STROKE_LOW);
  EXPECT_EQ(zoo_view.stroke_rect[2], ZooView::NO_STROKE_HIGH);
  EXPECT_EQ(zoo_view.brush_strength, 10.0f);
}

TEST_F(ZooViewModes, TerrainCostIsAtLeastOneAndNeverMoreThanTheCashNorBelowNothing) {
  // The cost is work x 1 plus painted corners x 5, raised to 1 if there is any, then held between
  // 0 and the cash: 2 corners give 10, and 500 against a cash of 200 gives 200.
  const struct {
    float work;
    std::int16_t painted;
    double cash;
    float booked;
  } cases[] = {
      {0.3f, 0, 1e6, 1.0f},      // a little work still costs 1
      {0.0f, 2, 1e6, 10.0f},     // painted corners
      {500.0f, 0, 200, 200.0f},  // no more than the cash
      {500.0f, 0, -50, 0.0f},    // a company in debt is not paid for digging
      {0.0f, 0, 1e6, 0.0f},
  };
  for (const auto& c : cases) {
    set_cash(c.cash);
    action_cost_display.init();  // none shown yet
    stroke(c.work, c.painted);
    EXPECT_FLOAT_EQ(zoo_view.capped_terrain_edit_cost(), c.booked) << c.work << " at " << c.cash;
    zoo_view.book_terrain_edit(zoo, true);
    EXPECT_FLOAT_EQ(static_cast<float>(group->cash()), static_cast<float>(c.cash) - c.booked) << c.work;
    EXPECT_EQ(log->count(), c.booked != 0.0f ? 1 : 0);
    EXPECT_EQ(zoo_view.stroke_rect[0], 16) << "the account starts again";
    EXPECT_EQ(zoo_view.stroke_rect[2], -1);
  }
}

TEST_F(ZooViewModes, BookingFillsTheHeldTerrainCommandsAndTheirUndoPutsTheGroundBack) {
  zoo->corner(3, 4)->z = 10.0f;
  // Both commands are made while the corner is still at 10, because they keep the ground as it is
  // then; made after the change to 50, they could not bring 10 back.
  auto* whole = new TerrainCommand(*zoo);
  zoo_view.set_terrain_undo_command(whole);
  auto* last = new TerrainCommand(*zoo);
  zoo_view.set_undo_command(last, 1);
  zoo->corner(3, 4)->z = 50.0f;
  stroke(30.0f, 0);
  zoo_view.book_terrain_edit(zoo, false);
  EXPECT_EQ(last->tag, 1);
  EXPECT_EQ(last->cost.amount, 30.0f);
  EXPECT_EQ(last->cost.category, 8);
  EXPECT_EQ(last->x1, 2);
  EXPECT_EQ(last->y2, 6);
  EXPECT_EQ(whole->cost.amount, 30.0f) << "the whole edit adds up its strokes";

  const float cash = group->cash();
  last->undo();
  const float z = zoo->corner(3, 4)->z;  // a packed field: read, not referenced
  EXPECT_EQ(z, 10.0f);
  EXPECT_FLOAT_EQ(group->cash(), cash + 30.0f);
  EXPECT_EQ(whole->cost.amount, 0.0f) << "the undone stroke leaves the whole edit's total";
  // The commands were handed to the view, so they are dropped through it, while the zoo still
  // exists.
  zoo_view.set_undo_command(nullptr, 0);
  zoo_view.set_terrain_undo_command(nullptr);
}

TEST_F(ZooViewModes, ATerrainUndoOnAZooOfAnotherSizeDoesNothing) {
  TerrainCommand command(*zoo);
  const std::int16_t id = zoo->id;
  zoo_array.release_all();
  zoo = zoo_array.add_zoo(nullptr, group->id(), 24, 24, false);
  ASSERT_NE(zoo, nullptr);
  // The new zoo has the id the command was made for, so the differing size is what has to stop the
  // undo.
  ASSERT_EQ(zoo->id, id);
  // Corner (20, 20) lies outside the old 17 by 17 grid; 24 cells a side have 25 corners.
  zoo->corner(20, 20)->z = 7.0f;
  command.undo();
  EXPECT_EQ(zoo->corner_grid().size(), 25u * 25u);
  const float kept = zoo->corner(20, 20)->z;
  EXPECT_EQ(kept, 7.0f);
}

TEST_F(ZooViewModes, TheHintIsTakenOnlyWhileAHandlerRunsAndCutAt800) {
  zoo_view.set_hint("from a panel");
  EXPECT_STREQ(zoo_view.hint, "");
  const std::string long_text(900, 'x');
  zoo_view.in_handler = 1;
  zoo_view.set_hint(long_text.c_str());
  EXPECT_EQ(std::string(zoo_view.hint), long_text.substr(0, 800));
  zoo_view.set_hint("second");
  EXPECT_STREQ(zoo_view.hint, "second") << "each setting replaces the text";
  zoo_view.in_handler = 0;
  zoo_view.set_hint("late");
  EXPECT_STREQ(zoo_view.hint, "second");
}

TEST_F(ZooViewModes, ThePickModesCursorChangesOnlyOnEveryTenthTick) {
  const std::int32_t saved_ticks = app.tick_count;
  // This mode gives cursor 5, which differs from the 1 expected later and so shows when the pick
  // mode first changes it.
  zoo_view.set_mode(ZOOVIEW_MODE_REMOVE_ITEMS, true);
  zoo_view.update_cursor();
  ASSERT_EQ(zoo_view.cursor_image, 5);
  zoo_view.set_mode(ZOOVIEW_MODE_PICK_EXHIBIT, true);
  // Ticks 11 to 19 are not multiples of ten, so the cursor stays 5 until tick 20.
  for (std::int32_t tick = 11; tick < 20; ++tick) {
    app.tick_count = tick;
    zoo_view.update_cursor();
    EXPECT_EQ(zoo_view.cursor_image, 5) << tick;
  }
  app.tick_count = 20;
  zoo_view.update_cursor();
  EXPECT_EQ(zoo_view.cursor_image, 1) << "nothing under the mouse";
  app.tick_count = saved_ticks;
}

}  // namespace
