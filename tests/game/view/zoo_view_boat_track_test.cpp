// The boat-track modes finishing a drag: the L of pieces the Control keys
// choose, one undo step charged per piece built, refused runs, the loop that
// ends the mode, the right button that cancels and the free removal.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/app/key_names.h"
#include "game/data/economy_constants.h"
#include "game/data/game_play_res.h"
#include "game/objects/item_boat_ride.h"
#include "game/view/shaped_item_command.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/cost_readouts.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Ends scripted boat-track drags on a ride in a 64-cell zoo and compares the pieces built, the
// cash, the cost read-outs and the undo command with what the run should give. The fixture lays
// the station, sets the cash and enters the add mode; finish then writes the drag's two squares
// straight into zoo_view, scripts a button release and calls the add or delete handler once. Track
// squares lie 8 cells apart, so the station covers the squares (16, 16) and (16, 24), and runs
// across them are partly or wholly refused.
enum : std::int16_t { BOATS = 1 };
constexpr float BOATTRAC = 30.0f;

// The read-outs shown: their amounts and how many were red.
struct CostLog {
  std::unique_ptr<CostReadouts> shown;
  std::vector<float> amounts() const { return shown->amounts(); }
  int reds() const {
    int n = 0;
    // Read-outs are counted from 1.
    for (int i = 1; i <= shown->count(); ++i) {
      const Color c = action_cost_display.get(i)->colour;
      n += c.r == 255 && c.g == 0;
    }
    return n;
  }
};

using Squares = std::set<std::pair<int, int>>;

class BoatTrackModes : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(64, {{"BOATS", 20, ITEM_KIND_BOAT_RIDE, 1, 0, 8, 16, 1000.0f, {}, 20}});
    const char settings[] = "{ITEM}\r\n[BTMaxZ]0\r\n[BTMinZ]-64\r\n";
    ASSERT_TRUE(game_play_res.parse(settings, std::strlen(settings)));
    // A map of 64 cells has 65 corners a side, hence the inclusive bounds. The height of -20 lies
    // between the BTMinZ and BTMaxZ set above.
    for (int y = 0; y <= 64; ++y)
      for (int x = 0; x <= 64; ++x) zoo->corner(x, y)->z = -20.0f;
    economy.boat_track = BOATTRAC;
    costs.shown = std::make_unique<CostReadouts>(*zoo);
    scripted::reset();
    input.modifiers = 0;
    zoo_view.zoo_id = zoo->id;
    // Station cells 16..23 by 16..31 facing +y: start square (16, 8), end (16, 32).
    ride = add(BOATS, 16, 16)->as_boat_ride();
    ASSERT_NE(ride, nullptr);
    // Set after the ride is added, so the tests count from exactly one million whatever the
    // station did to the cash.
    set_cash(1e6);
    zoo_view.set_mode(ZOOVIEW_MODE_ADD_BOAT_TRACK, true);
    zoo_view.boat_add_ride = zoo_view.boat_delete_ride = ride->item_id;
  }
  void TearDown() override {
    scripted::reset();
    input.modifiers = 0;
    // The command is dropped while the ride and zoo it was made for still exist.
    zoo_view.set_undo_command(nullptr, 0);
    zoo_view.mode = 0;
    costs.shown.reset();
    economy = EconomyConstants{};
    ZooEditFixture::TearDown();
  }
  // A drag from square a to square b let go this frame (no view: the end stays where set).
  void finish(DragRect& drag, int ax, int ay, int bx, int by, bool adding) {
    drag.x1 = static_cast<std::int16_t>(ax), drag.y1 = static_cast<std::int16_t>(ay);
    drag.x2 = static_cast<std::int16_t>(bx), drag.y2 = static_cast<std::int16_t>(by);
    scripted::release(100, 100);
    if (adding)
      zoo_view.detect_add_boat_track();
    else
      zoo_view.detect_delete_boat_track();
    // Clears the scripted release, so that the next drag ends by its own.
    scripted::idle();
  }
  void add_run(int ax, int ay, int bx, int by) { finish(zoo_view.boat_add_drag, ax, ay, bx, by, true); }
  Squares pieces() const {
    Squares s;
    for (std::int32_t i = 1; i <= ride->piece_count(false); ++i)
      if (BoatTrackPiece* p = ride->piece(i)) s.emplace(p->x, p->y);
    return s;
  }
  float cash() const { return static_cast<float>(group->cash()); }

  CostLog costs;
  ItemBoatRide* ride = nullptr;
};

TEST_F(BoatTrackModes, AClickAddsOneSquareChargedAsOneUndoStep) {
  add_run(16, 8, 16, 8);
  EXPECT_EQ(pieces(), (Squares{{16, 8}}));
  EXPECT_FLOAT_EQ(cash(), 1e6f - BOATTRAC);
  EXPECT_EQ(costs.amounts(), std::vector<float>{BOATTRAC});
  EXPECT_EQ(costs.reds(), 1);
  auto* command = dynamic_cast<ShapedItemCommand*>(zoo_view.last_action_undo.get());
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->tag, 12);
  EXPECT_EQ(command->cost.category, 8);
  EXPECT_FLOAT_EQ(command->cost.amount, BOATTRAC);
  EXPECT_EQ(zoo_view.boat_add_drag.x1, -1) << "the drag ends";
}

TEST_F(BoatTrackModes, ControlMovesTheCornerOfTheL) {
  add_run(16, 8, 8, 24);
  // Without Control the run goes down the column x = 16 first: (16, 16) and (16, 24) are under the
  // station and refused, leaving the start and the far end.
  EXPECT_EQ(pieces(), (Squares{{16, 8}, {8, 24}})) << "the station stands in the column";
  zoo_view.last_action_undo->undo();
  zoo_view.set_undo_command(nullptr, 0);
  EXPECT_TRUE(pieces().empty());

  input.modifiers = MOD_RIGHT_CTRL;
  add_run(16, 8, 8, 24);
  // With Control the corner is at (8, 8), clear of the station, so all four squares are built for
  // 4 x 30 = 120.
  EXPECT_EQ(pieces(), (Squares{{8, 8}, {8, 16}, {8, 24}, {16, 8}}));
  EXPECT_FLOAT_EQ(cash(), 1e6f - BOATTRAC * 4) << "the undo refunded the first run";
}

TEST_F(BoatTrackModes, ARefusedRunLeavesNoCommandAndAPartRunChargesOnlyItsPieces) {
  add_run(16, 16, 16, 24);  // the station's own cells
  EXPECT_TRUE(pieces().empty());
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);
  EXPECT_TRUE(costs.amounts().empty());
  EXPECT_FLOAT_EQ(cash(), 1e6f);

  add_run(16, 8, 16, 24);  // the start square, then two under the station
  EXPECT_EQ(pieces(), (Squares{{16, 8}}));
  EXPECT_FLOAT_EQ(cash(), 1e6f - BOATTRAC);
}

TEST_F(BoatTrackModes, ClosingTheLoopLeavesTheMode) {
  // Built directly on the ride, which takes no cash; the last argument 1 chooses the same corner
  // as Control does above. The drag then adds (8, 32) and reaches the end square (16, 32).
  ASSERT_EQ(ride->add_track_along(16, 8, 8, 24, 1), 4);
  add_run(8, 32, 16, 32);
  EXPECT_TRUE(ride->closed);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
}

TEST_F(BoatTrackModes, ARightButtonHeldAtTheReleaseCancels) {
  input.held[1] = 1;
  add_run(16, 8, 16, 8);
  input.held[1] = 0;
  EXPECT_TRUE(pieces().empty());
  EXPECT_EQ(zoo_view.boat_add_drag.x1, -1);
  EXPECT_FLOAT_EQ(cash(), 1e6f);
}

TEST_F(BoatTrackModes, RemovingIsOneFreeUndoStepAndTheModeStays) {
  ASSERT_EQ(ride->add_track_along(16, 8, 8, 24, 1), 4);
  zoo_view.set_mode(ZOOVIEW_MODE_DELETE_BOAT_TRACK, true);
  zoo_view.boat_delete_ride = ride->item_id;
  finish(zoo_view.boat_delete_drag, 8, 16, 8, 24, false);
  EXPECT_EQ(pieces(), (Squares{{8, 8}, {16, 8}}));
  auto* command = dynamic_cast<ShapedItemCommand*>(zoo_view.last_action_undo.get());
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->tag, 13);
  // The four pieces were laid without charge, so an unchanged million shows that removing two of
  // them neither costs nor refunds anything.
  EXPECT_FLOAT_EQ(cash(), 1e6f);
  EXPECT_TRUE(costs.amounts().empty());
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_DELETE_BOAT_TRACK);
}

TEST_F(BoatTrackModes, ARideGoneMeanwhileEndsTheMode) {
  // The id still finds a ride, but a stamp that differs from its placed_time marks it as another
  // one, so nothing is built on it.
  zoo_view.boat_add_stamp = ride->placed_time + 1;  // a later ride in the same slot
  add_run(16, 8, 16, 8);
  EXPECT_TRUE(pieces().empty());
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  EXPECT_EQ(zoo_view.boat_add_ride, 0);
}

}  // namespace
