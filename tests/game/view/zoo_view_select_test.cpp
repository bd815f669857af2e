// The select mode on a small zoo: double clicks, the Delete key, Shift and
// Ctrl clicks, the removal question's answer, the animal's call and a
// visitor's thought bubble.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "game/animals/unit_animal.h"
#include "game/data/advice_res.h"
#include "game/data/thought_bubble.h"
#include "game/data/thought_bubble_res.h"
#include "game/flow/monthly_series.h"
#include "game/flow/tutorial_state.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_bubble_hooks.h"
#include "game/view/zoo_view_unit_panels.h"
#include "platform/input/key_codes.h"
#include "tests/game/view/select_scene_fixture.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"

namespace {

// The numbers are the positions of the rows given to make_scene, counted from 1.
constexpr std::int16_t SHOP = 1, FENCE = 2;
constexpr std::uint8_t SHOP_FLAGS = ITEM_TYPE_PLAYER_DELETE | ITEM_TYPE_PLAYER_ADJUST | ITEM_TYPE_INTERFACE_SHOW;

class SelectMode : public SelectSceneFixture {
 protected:
  void SetUp() override {
    make_scene({{"SHOP", 31, 100, 1, SHOP_FLAGS, 2, 2, 500.0f},
                {"FNC_WOOD_4", ITEM_CLASS_FENCE, ITEM_KIND_FENCE, 1, 0x40 | ITEM_TYPE_PLAYER_DELETE, 1, 1, 10.0f}});
    item_res.types[SHOP].resale_deduction = 100.0f;
    set_cash(10000.0);
    shop = add(SHOP, 4, 4);
    ASSERT_NE(shop, nullptr);
    // The actor covers cells 4 to 5 both ways, the shop's 2 by 2 footprint, so a click on (4, 4)
    // meets it.
    give_actor(*shop, Actor::KIND_ITEM, 4, 4, 5, 5);
    animal = add_unit<UnitAnimal>(9, 9, ZOO_LIST_ANIMALS);
    animal->size = 1;
    animal->serial = 77;
    give_actor(*animal, Actor::KIND_UNIT, 9, 9, 9, 9);
  }
  void TearDown() override {
    // The tutorial state is global and the test that starts a tutorial doesn't end it, so it is
    // cleared here before the next test.
    tutorial_state.clear();
    SelectSceneFixture::TearDown();
  }

  Item* shop = nullptr;
  UnitAnimal* animal = nullptr;
};

TEST_F(SelectMode, DoubleClicksOpenItemPanelsExceptInScenarioOneWhileUnitsAlwaysOpen) {
  struct Case {
    std::int16_t scenario;
    bool item_panel;
  };
  for (const Case c : {Case{0, true}, Case{1, false}, Case{7, true}}) {
    SCOPED_TRACE(c.scenario);
    game.scenario_number = c.scenario;
    // Both panels are closed in each round, or one left open by the round before would pass for
    // one opened by this double click.
    item_detail_panel.hide();
    animal_panel.hide();
    double_click(4, 4);
    run_mode();
    EXPECT_EQ(item_detail_panel.is_open(), c.item_panel);
    if (c.item_panel) {
      EXPECT_EQ(item_detail_panel.shown_item, shop->item_id);
    }
    double_click(9, 9);
    run_mode();
    ASSERT_TRUE(animal_panel.is_open());
    EXPECT_EQ(animal_panel.current_animal, animal->id);
    // Positions in the list count from 1, and this is the only animal in the zoo.
    EXPECT_EQ(animal_panel.list_position, 1);
    EXPECT_EQ(animal_panel.view, ANIMAL_VIEW);
  }
}

TEST_F(SelectMode, ScenarioOneLeavesDeleteShiftAndCtrlIdle) {
  game.scenario_number = 1;
  click(4, 4, MOD_LEFT_SHIFT);
  run_mode();
  click(4, 4, MOD_LEFT_CTRL);
  run_mode();
  // The array still gives the same object for the id, so the shop was neither removed nor
  // replaced.
  EXPECT_EQ(item_array.get(shop->item_id), shop);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);
}

TEST_F(SelectMode, TutorialTwoOpensRemovesAndMovesNothing) {
  TempRoot root;
  root.write("TUTORIAL/tut02.res", "[MESSAGE]Build a path\r\n");
  tutorial_state.start(2);
  // Stricter than scenario 1, where units still open: in this tutorial neither the animal nor the
  // shop opens a panel.
  double_click(9, 9);
  run_mode();
  double_click(4, 4);
  run_mode();
  EXPECT_FALSE(animal_panel.is_open());
  EXPECT_FALSE(item_detail_panel.is_open());
  click(4, 4, MOD_LEFT_SHIFT);
  run_mode();
  click(9, 9, MOD_LEFT_CTRL);
  run_mode();
  EXPECT_EQ(item_array.get(shop->item_id), shop);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  // The clicks must not raise a question either, since its answer could still remove something.
  EXPECT_FALSE(popup_box.is_open());
}

TEST_F(SelectMode, ShiftClickSellsAShopForItsResaleAndHoldsTheRemovalForUndo) {
  const float cash = group->balance(ACCOUNT_CASH);
  click(4, 4, MOD_LEFT_SHIFT);
  run_mode();
  EXPECT_EQ(zoo->count_items_of_type(0, 0, SHOP, true), 0);
  // The same sum as for an area removal: the price of 500 comes back and the deduction of 100 is
  // paid, a gain of 400.
  EXPECT_FLOAT_EQ(group->balance(ACCOUNT_CASH), cash + 500.0f - 100.0f);
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  EXPECT_EQ(zoo_view.last_action_undo->tag, UNDO_TAG_REMOVE_ITEMS);
}

TEST_F(SelectMode, ShiftClickTakesAFenceAwayWithoutMoney) {
  Item* fence = add(FENCE, 7, 4);
  ASSERT_NE(fence, nullptr);
  give_actor(*fence, Actor::KIND_ITEM, 7, 4, 7, 4);
  const float cash = group->balance(ACCOUNT_CASH), assets = group->balance(ACCOUNT_ASSETS);
  // Uses the right Shift key where the shop test uses the left one, so both keys are covered.
  click(7, 4, MOD_RIGHT_SHIFT);
  run_mode();
  EXPECT_EQ(zoo->count_items_of_type(0, 0, FENCE, true), 0);
  // The fence has a price of 10, yet neither cash nor assets move when it goes.
  EXPECT_FLOAT_EQ(group->balance(ACCOUNT_CASH), cash);
  EXPECT_FLOAT_EQ(group->balance(ACCOUNT_ASSETS), assets);
}

TEST_F(SelectMode, DeleteKeyOnTheItemPanelWaitsForTheShopsGoodsPanel) {
  // The panel is given its item by hand, without a click. The Delete key therefore acts on the
  // item the panel shows and not on one under the mouse.
  item_detail_panel.shown_item = shop->item_id;
  item_detail_panel.show();
  goods_panel.show();
  // While the goods panel is open the key does nothing at all: the shop stays and so does its
  // panel. The same key works once that panel is closed.
  key(platform::KEY_DELETE);
  run_mode();
  EXPECT_EQ(item_array.get(shop->item_id), shop);
  EXPECT_TRUE(item_detail_panel.is_open());
  goods_panel.hide();
  key(platform::KEY_DELETE);
  run_mode();
  EXPECT_EQ(zoo->count_items_of_type(0, 0, SHOP, true), 0);
  EXPECT_FALSE(item_detail_panel.is_open());
}

TEST_F(SelectMode, RemovalAnswerActsOnlyOnOkForTheUnitItWasAskedAbout) {
  zoo_edit_menu.free_building = 1;  // visitors may be sent away only then
  auto* visitor = add_unit<UnitVisitor>(2, 2, ZOO_LIST_VISITORS);
  visitor->serial = 5;
  zoo_view.ask_unit_removal(*visitor);
  ASSERT_TRUE(popup_box.is_open());
  EXPECT_EQ(zoo_view.removal_unit_id, visitor->id);

  // Cancel comes first because the question's unit must still be there for the check of the stamp
  // that follows.
  EXPECT_EQ(zoo_view.confirm_unit_removal(PopupBox::CANCEL), 1);
  EXPECT_EQ(unit_array.get(visitor->id), visitor);
  // The id given to another unit since: the stamp tells them apart.
  zoo_view.removal_unit_stamp = 6;
  // The stamp is now 6 while the visitor's serial is 5. The id still matches, so only the stamp
  // keeps this OK from sending the wrong unit away.
  zoo_view.confirm_unit_removal(PopupBox::OK);
  EXPECT_EQ(unit_array.get(visitor->id), visitor);
}

TEST_F(SelectMode, AnOkAnswerSendsTheVisitorItWasAskedAboutAway) {
  zoo_edit_menu.free_building = 1;
  // Filed by hand: the fixture would remove it again at the end.
  auto owned = std::make_unique<UnitVisitor>();
  // The object belongs to the local unique_ptr until the test ends. The array gets only a pointer
  // and the lists only the id.
  UnitVisitor* visitor = owned.get();
  unit_array.add(visitor);
  visitor->zoo_index = zoo->id;
  visitor->serial = 9;
  add_id(zoo->list(ZOO_LIST_UNITS), visitor->id);
  add_id(zoo->list(ZOO_LIST_VISITORS), visitor->id);
  // Copied before the removal, so the last checks don't depend on what the visitor's own field
  // holds afterwards.
  const std::int16_t id = visitor->id;
  zoo_view.ask_unit_removal(*visitor);
  ASSERT_EQ(zoo_view.removal_unit_id, id);
  zoo_view.confirm_unit_removal(PopupBox::OK);
  EXPECT_EQ(unit_array.get(id), nullptr);
  EXPECT_EQ(zoo->visitor_count(), 0);
}

TEST_F(SelectMode, ACtrlClickedAnimalIsCarriedInTheSameFrame) {
  click(9, 9, MOD_LEFT_CTRL);
  run_mode();
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_MOVE_OBJECT);
  // Kind 2 is a unit; a carried item has kind 1.
  EXPECT_EQ(zoo_view.move_kind, 2);
  EXPECT_EQ(zoo_view.move_back_to_select, 1);
  EXPECT_EQ(zoo_view.carried_unit(), animal);
  // A right click drops it and goes back to the select mode.
  input.current = CurrentEvent{};
  // Entry 1 is the right button, entry 0 the left. The press lasts 50 ms, from 1000 to 1050. The
  // event is emptied first, so nothing of the Ctrl click is left in it.
  input.buttons[1] = ButtonRecord{};
  input.buttons[1].click_count = 1;
  input.buttons[1].press_time = 1000;
  input.buttons[1].release_time = 1050;
  input.current.kind = EVENT_RIGHT_RELEASE;
  input.current.mouse = 1;
  run_mode();
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  EXPECT_EQ(zoo_view.move_unit_id, 0u);
}

TEST(AnimalCall, EndsInTheSexForAdultsOfSubspecies22TheYoungLetterAndAVariantDigit) {
  struct Case {
    std::int16_t subspecies;
    std::uint8_t adult;
    char sex;
    int draw;
    const char* ending;
  };
  // The digit is the draw modulo 3 plus 1: draw 4 gives 2, draw 5 gives 3 and draw 3 gives 1. The
  // young get S before it in either subspecies, and only adults of 22 get an underscore and the
  // sex letter.
  for (const Case c : {Case{22, 1, 'M', 0, "_M1"}, Case{22, 1, 'F', 4, "_F2"}, Case{22, 0, 'F', 5, "S3"},
                       Case{12, 1, 'M', 2, "3"}, Case{12, 0, 'M', 3, "S1"}}) {
    UnitAnimal animal;
    animal.type = c.subspecies;
    animal.is_adult = c.adult;
    animal.sex_letter = c.sex;
    const std::string name = animal_call_name(animal, c.draw);
    SCOPED_TRACE(name);
    ASSERT_GE(name.size(), std::strlen(c.ending));
    EXPECT_EQ(name.substr(name.size() - std::strlen(c.ending)), c.ending);
    if (c.subspecies != 22) {
      // The ending "3" alone would also match "_M3", so the absence of the sex part is checked
      // separately.
      EXPECT_EQ(name.find('_'), std::string::npos);
    }
  }
}

// A visitor's thought bubble floats over the visitor's head; a double click
// on it opens the visitor's panel with the consultant's window on that advice.
TEST_F(SelectMode, DoubleClickingAVisitorsBubbleOpensTheConsultantOnItsAdvice) {
  TableImage types("TARGET:C:1,NAME:C:16,PICTURE:C:32,TEXT:C:8\nV,TB-V-HUNGRY,TBVHUNGY,HUNGRY\n");
  thought_bubble_res.load(types.table, 3);
  // The bubble settings are global; the copy goes back at the end of the test.
  const ThoughtBubbleSettings saved_settings = thought_bubble_settings;
  thought_bubble_settings = {40.0f, 500, 3000, 500, 8000};
  TableImage advice(
      "TARGET:C:8,KEY:C:8,PRIORITY:N:2,BUBBLE:C:16,TEXT1:C:250,TEXT2:C:250,COND1:C:100,COND2:C:100,COND3:C:100\n"
      "VISITOR,VTired,3,TB-V-HUNGRY,tired,,1,,\nVISITOR,VHungry,5,TB-V-HUNGRY,hungry,,1,,\n");
  advice_res.load(advice.table);
  set_bubble_hooks(&unit_bubble_hooks);
  auto* visitor = add_unit<UnitVisitor>(12, 4, ZOO_LIST_VISITORS);
  visitor->size = 1;
  // A cell is 32 units wide, so this is the middle of cell 12: 12 * 32 + 16 = 400. In z it is 4 *
  // 32 + 16 = 144.
  visitor->x = 12 * 32 + 16.0f;
  visitor->z = 4 * 32 + 16.0f;
  give_actor(*visitor, Actor::KIND_UNIT, 12, 4, 12, 4);
  // The 2 comes back below as scroll_to_advice and names the second row, VHungry. Both advice rows
  // use the same bubble, so the picture alone couldn't tell which advice to open.
  visitor->show_bubble(2, 1);
  ThoughtBubble* bubble = bubble_array.get(visitor->bubble_id);
  ASSERT_NE(bubble, nullptr);
  // Moves the bubble to its visitor. Its position and height are read only after this.
  bubble_array.update_all();
  EXPECT_NEAR(bubble->x, visitor->x, 8.0f);
  EXPECT_NEAR(bubble->z, visitor->z, 8.0f);
  EXPECT_FLOAT_EQ(bubble->height, 60.0f) << "over the visitor's actor";
  // The bubble's stand-in: a square whose top lies at the bubble's place.
  Actor* shown = give_actor(*bubble, Actor::KIND_BUBBLE, 12, 4, 12, 4);
  ASSERT_NE(shown, nullptr);
  shown->set_position(bubble->x, bubble->z, bubble->height - 20.0f);
  draw_frame();

  // Writes the screen position of the bubble straight into the mouse coordinates, so the double
  // click lands on the bubble and not on the visitor below it.
  ASSERT_TRUE(view.project(Vector{bubble->x, bubble->z, bubble->height}, input.mouse_x, input.mouse_y, nullptr));
  input.current = CurrentEvent{};
  input.modifiers = 0;
  second_press_here();
  run_mode();
  EXPECT_TRUE(visitor_panel.is_open());
  EXPECT_TRUE(visitor_panel.consult_window.is_open());
  EXPECT_EQ(visitor_panel.consult_window.subject_unit, visitor->id);
  EXPECT_EQ(visitor_panel.consult_window.scroll_to_advice, 2);

  // The bubble goes while its hooks and tables are still in place; only then are those released.
  // The bubble pointer must not be used after remove_bubble.
  bubble->detach_actor(false);
  visitor->remove_bubble();
  set_bubble_hooks(nullptr);
  advice_res.release();
  thought_bubble_res.release();
  thought_bubble_settings = saved_settings;
}

}  // namespace
