// The item detail panel on a small zoo: which kind tools it shows and why
// they are disabled, the whole-track and all-bridges removals with their one
// undo, the modes its tools start, the preview turned by a drag, and the
// panel following its item's removal.
#include "game/screens/facility/item_detail_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/objects/boat_fleet.h"
#include "game/objects/game_object.h"
#include "game/objects/train_system.h"
#include "game/screens/animal/animal_show_panel.h"
#include "game/screens/animal/rename_panel.h"
#include "game/view/item_edit_command.h"
#include "tests/game/screens/facility/facility_fixture.h"

namespace {

using P = ItemDetailPanel;

// Several kinds may share one sound, as 57 and 58 do, and 94 and 96. The list has gaps: 30 lies
// right after the listed 29 and has no sound.
TEST(ItemDetailSounds, EachListedKindHasItsSoundAndOthersNone) {
  const struct {
    std::int16_t kind;
    const char* sound;
  } cases[] = {{29, "I_CAMPOS"}, {57, "I_VENDMA"},  {58, "I_VENDMA"}, {94, "I_DRINST"}, {96, "I_DRINST"},
               {91, "I_TOURBO"}, {122, "I_EDUCEN"}, {30, ""},         {0, ""},          {200, ""}};
  for (const auto& c : cases) EXPECT_STREQ(P::kind_sound(c.kind), c.sound) << c.kind;
}

TEST(ItemDetailBars, AValueFillsItsShareOfTheBarAndNeverMore) {
  const struct {
    float value;
    std::int32_t width;
  } cases[] = {{150.0f, 88}, {100.0f, 88}, {50.0f, 44}, {1.0f, 0}, {0.0f, 0}};
  for (const auto& c : cases) EXPECT_EQ(P::bar_width(c.value), c.width) << c.value;
}

// A tool of the item's own kind stays visible when it cannot be used, and its tip tells why. A
// tool of another kind is hidden altogether. The same tool has different tips for missing track
// and for running boats.
TEST_F(FacilityPanels, ABoatRideWithoutTrackOffersOnlyNewTrackAndItsList) {
  ItemBoatRide* r = ride();
  ASSERT_NE(r, nullptr);
  open(*r);
  EXPECT_EQ(panel().height, P::BOAT_HEIGHT);
  for (P::ButtonId id :
       {P::ADD_BRIDGE, P::DELETE_BRIDGE, P::REMOVE_BRIDGES, P::DELETE_BOAT_TRACK, P::REMOVE_BOAT_TRACK}) {
    EXPECT_TRUE(button(id).visible) << id;
    EXPECT_FALSE(button(id).enabled) << id;
  }
  EXPECT_STREQ(disabled_tip(P::DELETE_BOAT_TRACK), "DBTrackD");
  EXPECT_STREQ(disabled_tip(P::REMOVE_BOAT_TRACK), "DABTracD");
  EXPECT_TRUE(button(P::ADD_BOAT_TRACK).enabled);
  EXPECT_TRUE(button(P::BOAT_LIST).enabled);
  for (P::ButtonId id : {P::ADD_TRACK, P::TRAIN_LIST, P::GOODS_LIST, P::ANIMAL_SHOW, P::SECURITY})
    EXPECT_FALSE(button(id).visible) << id;

  // Running boats on a piece of track: the track tools wait for them.
  lay_track_piece(*r, 24, 30, 1, 0);
  // The panel takes a fleet pointer that is set as boats running, so an empty fleet is enough
  // here. The next frame works out the button states again.
  r->fleet = new BoatFleet;
  frame();
  EXPECT_FALSE(button(P::DELETE_BOAT_TRACK).enabled);
  EXPECT_STREQ(disabled_tip(P::DELETE_BOAT_TRACK), "DBTracD2");
  EXPECT_STREQ(disabled_tip(P::REMOVE_BOAT_TRACK), "DABTraD2");
  EXPECT_TRUE(button(P::ADD_BRIDGE).enabled) << "bridges need track only";
  // This button's state is not worked out anew while a fleet exists. It was enabled in the frames
  // before, and so it stays.
  EXPECT_TRUE(button(P::ADD_BOAT_TRACK).enabled) << "kept from before the boats ran";
  // The test made the fleet and frees it itself. The pointer is cleared at once so that the ride
  // does not keep the address of a deleted object.
  delete r->fleet;
  r->fleet = nullptr;
}

TEST_F(FacilityPanels, ARunningStationDisablesItsTrackToolsButNotItsList) {
  ItemTrainStation* s = station_with_pieces(1);
  ASSERT_NE(s, nullptr);
  open(*s);
  EXPECT_EQ(panel().height, P::HEIGHT);
  // One piece of track and no running system is enough to enable all five track tools. This is the
  // state that the running system below has to change.
  for (P::ButtonId id : {P::ADD_TRACK, P::DELETE_TRACK, P::INSERT_TRACK, P::ADJUST_TRACK, P::REMOVE_TRACK})
    EXPECT_TRUE(button(id).enabled) << id;
  // The system lives on the test's stack, so the station's pointer to it must be cleared before
  // the test ends. Otherwise the station would outlive what it points to.
  TrainSystem system;
  s->system = &system;
  frame();
  const struct {
    P::ButtonId id;
    const char* tip;
  } running[] = {{P::DELETE_TRACK, "DPillaD2"},
                 {P::INSERT_TRACK, "IPillaD2"},
                 {P::ADJUST_TRACK, "ADPillD2"},
                 {P::REMOVE_TRACK, "DAPillD2"}};
  // Adding track is disabled as well, but its tip is not among those compared below.
  EXPECT_FALSE(button(P::ADD_TRACK).enabled);
  for (const auto& c : running) {
    EXPECT_FALSE(button(c.id).enabled) << c.tip;
    EXPECT_STREQ(disabled_tip(c.id), c.tip);
  }
  // The list must stay in reach while the line runs, since the trains are managed from there.
  EXPECT_TRUE(button(P::TRAIN_LIST).enabled);
  s->system = nullptr;
}

// Three pieces of price 100 and value 60: one undo holds them all, with a
// transfer of 300 and an expense of 180; the undo brings back pieces and money.
TEST_F(FacilityPanels, RemovingTheWholeTrackIsOneUndoWithItsPricesAndValues) {
  ItemTrainStation* s = station_with_pieces(3);
  ASSERT_NE(s, nullptr);
  // The balance before the removal is kept because the undo has to bring back this very amount.
  const double cash = group->balance(ACCOUNT_CASH);
  open(*s);
  click(P::REMOVE_TRACK);
  EXPECT_EQ(s->track_piece_count(), 0);
  // The pieces must leave the zoo as well as the station's own list, so both are counted.
  EXPECT_EQ(zoo->count_items_of_type(0, 0, TRACK, true), 0);
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  ASSERT_EQ(zoo_view.last_action_undo->kind, ZOO_COMMAND_ITEM_EDIT);
  // The cast is sound because the kind was asserted just above. A command of another class would
  // make it undefined behaviour.
  auto& command = static_cast<ItemEditCommand&>(*zoo_view.last_action_undo);
  // The tag is not the number of pieces: the removal of two bridges in the next test carries 3 as
  // well.
  EXPECT_EQ(command.tag, 3);
  EXPECT_EQ(command.removed_count(), 3);
  EXPECT_EQ(command.linked_item, s->item_id);
  // Three pieces at price 100 give 300, and three at value 60 give 180. The two sums are held
  // apart, in the cost and in the write-off.
  EXPECT_FLOAT_EQ(command.cost.amount, 300.0f);
  EXPECT_FLOAT_EQ(command.write_off.amount, 180.0f);
  EXPECT_EQ(command.write_off.category, 7);
  EXPECT_NE(group->balance(ACCOUNT_CASH), cash);
  zoo_view.undo_last_action();
  EXPECT_EQ(zoo->count_items_of_type(0, 0, TRACK, true), 3);
  // The money is booked in several amounts and back again, so the balance is compared to within a
  // hundredth.
  EXPECT_NEAR(group->balance(ACCOUNT_CASH), cash, 0.01);
}

TEST_F(FacilityPanels, RemovingAllBridgesLeavesARefusedOneAndKeepsTheUndoWhenNoneGoes) {
  ItemBoatRide* r = ride();
  ASSERT_NE(r, nullptr);
  // The bridge to be kept is the first one added, so the removal has to get past a refusal and
  // still take the two after it.
  Item* kept = bridge_over(*r, 2, 2);
  ASSERT_NE(bridge_over(*r, 10, 2), nullptr);
  ASSERT_NE(bridge_over(*r, 2, 14), nullptr);
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(r->bridge_count(), 3);
  UnitAnimal* on_it = add_unit(3, 3, ZOO_LIST_UNITS);
  // A unit's id at use point 1 marks the bridge as in use. It is taken off again at the end of the
  // test.
  kept->set_use_point_user(1, on_it->id, true);  // someone on the bridge: it may not go
  open(*r);
  click(P::REMOVE_BRIDGES);
  ASSERT_EQ(r->bridge_count(), 1);
  // Bridges count from 1. The refused one has moved to, or stayed at, the first place with no gaps
  // before it.
  EXPECT_EQ(r->bridge(1), kept->item_id);
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  EXPECT_EQ(zoo_view.last_action_undo->tag, 3);
  // The undo holds the two bridges that went, not the refused one.
  EXPECT_EQ(static_cast<ItemEditCommand&>(*zoo_view.last_action_undo).removed_count(), 2);

  // The address is kept to tell the same command from a new one with equal contents. An empty
  // removal must not replace an undo that the player could still use.
  const ZooCommand* held = zoo_view.last_action_undo.get();
  click(P::REMOVE_BRIDGES);
  EXPECT_EQ(r->bridge_count(), 1);
  EXPECT_EQ(zoo_view.last_action_undo.get(), held) << "nothing went: the held undo stays";
  kept->set_use_point_user(1, on_it->id, false);
}

TEST_F(FacilityPanels, TheToolsHandTheViewItsModesAndFields) {
  ItemTrainStation* s = station_with_pieces(2);
  ASSERT_NE(s, nullptr);
  open(*s);
  click(P::ADD_TRACK);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_ADD_TRAIN_TRACK);
  EXPECT_EQ(zoo_view.edited_station(), s);
  // Pieces count from 1, so with two pieces the new track links on to piece 2.
  EXPECT_EQ(zoo_view.track_link_item(), s->track_piece(2)) << "the last piece";
  click(P::DELETE_TRACK);
  // DELETE_TRACK and ADJUST_TRACK start view modes that other tools share too. The selector and
  // the move kind narrow them to track.
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_REMOVE_ITEMS);
  EXPECT_EQ(zoo_view.remove_selector, 2);
  click(P::ADJUST_TRACK);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_MOVE_OBJECT);
  EXPECT_EQ(zoo_view.move_kind, 4);

  ItemBoatRide* r = ride();
  ASSERT_NE(r, nullptr);
  // The station's ADJUST_TRACK mode is still active here. Opening the panel on another item has to
  // end it, or the view would go on editing for the wrong item.
  open(*r);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT) << "opening closed the panel's own modes";
  click(P::ADD_BOAT_TRACK);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_ADD_BOAT_TRACK);
  EXPECT_EQ(zoo_view.boat_add_ride, r->item_id);
  // Adding a bridge needs track. The piece is laid first and a frame is run so that the button
  // becomes enabled before the click.
  lay_track_piece(*r, 24, 30, 1, 0);
  frame();
  click(P::ADD_BRIDGE);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_ITEM);
  EXPECT_EQ(zoo_view.place_type, BRIDGE);
  click(P::BOAT_LIST);
  EXPECT_TRUE(touring_facility_panel.is_open());
  EXPECT_EQ(touring_facility_panel.shown_item, r->item_id);
  // The same button opens and closes the list.
  click(P::BOAT_LIST);
  EXPECT_FALSE(touring_facility_panel.is_open());
}

TEST_F(FacilityPanels, WithoutABridgeTypeAddingABridgeDoesNothing) {
  ItemBoatRide* r = ride();
  ASSERT_NE(r, nullptr);
  lay_track_piece(*r, 24, 30, 1, 0);
  // Changing the kind of the one bridge type leaves the search for a bridge type without a result.
  // The button itself is still enabled because the ride has track.
  item_res[BRIDGE].kind = 93;
  open(*r);
  click(P::ADD_BRIDGE);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  EXPECT_EQ(zoo_view.place_type, 0);
}

TEST_F(FacilityPanels, ADragInThePreviewTurnsItByTheDistanceUpToItsLimit) {
  Item* shop = add(SHOP, 4, 4);
  ASSERT_NE(shop, nullptr);
  open(*shop);
  // A stand-in for the model's object: the panel lets it go as it would the model's.
  auto* object = new GameObject;
  // The object needs its init before the panel can draw or free it.
  object->init();
  panel().preview.objects[0] = object;
  panel().preview.count = 1;
  const std::int32_t x = panel().x1 + 150, y = panel().y1 + 140;
  const float start = panel().preview.camera().heading;
  scripted::press(x, y);
  // The first pass with the button down sets the point from which the drag is measured. No turn is
  // expected from it.
  panel().process_input(false);
  scripted::move(x - 400, y);
  scripted::idle();
  // The turn is taken from the distance to the pressed point, not from the last pass. Holding the
  // mouse still 400 pixels away therefore adds 1.0 on both passes.
  for (int pass = 1; pass <= 2; ++pass) {
    EXPECT_EQ(panel().process_input(false), 1);
    EXPECT_NEAR(panel().preview.camera().heading, start + pass * 1.0f, 1e-4f) << pass;
  }
  // At the same rate 4000 pixels would turn by 10 in one pass, so the limit applies.
  scripted::move(x - 4000, y);
  const float before = panel().preview.camera().heading;
  panel().process_input(false);
  EXPECT_NEAR(panel().preview.camera().heading - before, P::MAX_DRAG_TURN, 1e-4f);
  // The button is let go so that the scripted mouse does not stay pressed for the next test.
  scripted::release(x - 4000, y);
}

TEST_F(FacilityPanels, WhileTheRenameOrShowPanelIsOpenThePanelTakesNoInput) {
  Item* shop = add(SHOP, 4, 4);
  ASSERT_NE(shop, nullptr);
  open(*shop);
  // Both panels are handled through their base class, so one loop covers them.
  for (Panel* other : {static_cast<Panel*>(&rename_panel), static_cast<Panel*>(&animal_show_panel)}) {
    other->show();
    click(P::CLOSE);
    EXPECT_TRUE(panel().is_open());
    // The qualified name calls the base hide directly and passes over any override, so just the
    // open state is undone.
    other->Panel::hide();
  }
  click(P::CLOSE);
  EXPECT_FALSE(panel().is_open());
}

TEST_F(FacilityPanels, RemovingTheShownItemHidesThePanelAndItsTouringList) {
  ItemTrainStation* s = station_with_pieces(0);
  ASSERT_NE(s, nullptr);
  open(*s);
  click(P::TRAIN_LIST);
  ASSERT_TRUE(touring_facility_panel.is_open());
  // The removal mode is set by hand so that its return to the select mode can be seen below.
  zoo_view.set_mode(ZOOVIEW_MODE_REMOVE_ITEMS, true);
  zoo->remove_item(*s, false, false, false);
  EXPECT_FALSE(panel().is_open());
  // Both panels must drop the id as well as hide. An id kept after the removal could later name a
  // different item.
  EXPECT_EQ(panel().shown_item, 0);
  EXPECT_FALSE(touring_facility_panel.is_open());
  EXPECT_EQ(touring_facility_panel.shown_item, 0);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);

  // Another item going leaves a shown one alone.
  Item* shop = add(SHOP, 20, 4);
  Item* other = add(SHOP, 4, 20);
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(other, nullptr);
  open(*shop);
  zoo->remove_item(*other, false, false, false);
  EXPECT_TRUE(panel().is_open());
  EXPECT_EQ(panel().shown_item, shop->item_id);
}

}  // namespace
