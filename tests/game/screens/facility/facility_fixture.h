#pragma once
// A zoo with a boat ride, bridges, a train station with its track pieces
// and a shop, the item detail and touring panels initialised on the data
// kit's layouts; the panels' frames and clicks as a player's.
#include <gtest/gtest.h>

#include "game/flow/monthly_series.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/screens/animal/rename_panel.h"
#include "game/screens/facility/item_detail_panel.h"
#include "game/screens/facility/touring_facility_panel.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/boat_pieces.h"

class FacilityPanels : public ZooEditFixture {
 public:
  enum { BOATS = 1, BRIDGE = 2, STATION = 3, TRACK = 4, SHOP = 5 };

  void SetUp() override {
    make_zoo(32, {{"BOATS", 20, 91, 1, 0, 3, 3, 1000.0f},
                  {"BRIDGE", 20, 92, 1, ITEM_TYPE_PLAYER_DELETE, 4, 8, 10.0f, {{0, 0}}},
                  {"STATION", 30, 88, 1, 0, 2, 2, 500.0f},
                  {"TRACK", 30, 89, 1, 0, 1, 1, 100.0f},
                  {"SHOP", 31, 64, 1, 0, 2, 2, 500.0f}});
    item_res[TRACK].resale_deduction = 40.0f;  // each piece worth 60
    item_res.loaded = 1;
    zoo_view.zoo_id = zoo->id;
    set_cash(10000.0);
    scripted::reset();
    load_kit_layout(layout_idetaiin, "idetaiin");
    load_kit_layout(layout_touringp, "touringp");
    load_kit_layout(layout_common, "commonin");
    ASSERT_EQ(panel().init(), 1);
    ASSERT_EQ(touring_facility_panel.init(), 1);
  }
  void TearDown() override {
    panel().hide();
    panel().deinit();
    touring_facility_panel.deinit();
    rename_panel.hide();
    zoo_view.set_undo_command(nullptr, 0);
    layout_idetaiin.free();
    layout_touringp.free();
    layout_common.free();
    scripted::reset();
    ZooEditFixture::TearDown();
  }

  ItemDetailPanel& panel() { return item_detail_panel; }
  void open(Item& item) {
    panel().open(item.item_id);
    panel().slide_state = 0;
    frame();
  }
  // One tick and one drawing, the shown buttons counting as drawn.
  void frame() {
    panel().process_derived();
    panel().draw();
    for (Button& b : panel().buttons)
      if (b.visible) b.drawn = 1;
  }
  void click(ItemDetailPanel::ButtonId id) {
    click_panel_button(panel(), panel().buttons[id], [this] { frame(); });
  }
  const Button& button(ItemDetailPanel::ButtonId id) { return panel().buttons[id]; }
  const char* disabled_tip(ItemDetailPanel::ButtonId id) {
    return panel().buttons[id].disabled_tooltip_topic;
  }

  ItemTrainStation* station_with_pieces(int n) {
    Item* s = add(STATION, 4, 4);
    EXPECT_NE(s, nullptr);
    ItemTrainStation* station = s ? s->as_train_station() : nullptr;
    for (int i = 0; station && i < n; ++i) {
      Item* piece = add(TRACK, 10 + 2 * i, 4);
      EXPECT_NE(piece, nullptr);
      station->attach_piece(piece->item_id);
      piece->as_train_track()->station_id = station->item_id;
    }
    return station;
  }
  ItemBoatRide* ride() {
    Item* r = add(BOATS, 24, 24);
    EXPECT_NE(r, nullptr);
    return r ? r->as_boat_ride() : nullptr;
  }
  // A bridge standing over a straight piece of the ride's channel.
  Item* bridge_over(ItemBoatRide& r, int x, int y) {
    lay_track_piece(r, x + 1, y + 2, 1, 0);
    return zoo->place_bridge(BRIDGE, 0, x, y, nullptr, false);
  }

  BoxRecorder boxes;  // texts the test does not load are reported missing
};
