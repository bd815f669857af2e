// The rename dialog on a zoo's animal, person and item: the name it shows,
// a confirm that changes nothing for the same name in other letters, a
// proposal overtaken by typing, the proposal list's scroll range, Enter on
// an empty field, the item's missing drop-down, a subject that went away,
// and the zoo closing the dialog when it removes the subject.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/screen_layout.h"
#include "game/animals/unit_animal.h"
#include "game/data/animal_name_res.h"
#include "game/data/country_res.h"
#include "game/people/unit_zoo_keeper.h"
#include "game/screens/animal/rename_panel.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_name_res.h"
#include "game/view/rename_command.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/animal/window_layouts.h"
#include "tests/support/table_image.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

RenamePanel& panel() { return rename_panel; }

class RenamePanelTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(1);
    scripted::reset();
    // Unit ids from 1, whatever units an earlier suite left listed: a test
    // gives a unit and an item the same number.
    unit_array.release_all();
    make_zoo(8, {{"BENCH", 9, 65, 1, 0, 1, 1, 30.0f}});
    ASSERT_EQ(panel().init(), 1);
  }
  void TearDown() override {
    panel().hide();
    panel().deinit();
    animal_name_res.release();
    unit_name_res.release();
    country_res.release();
    scripted::reset();
    ZooEditFixture::TearDown();
    screen_layout = saved_layout;
  }
  void open(std::int8_t kind, std::int16_t id) {
    panel().open(kind, id);
    panel().slide_state = 0;
    frame();
  }
  // A frame: the tick follows the field, the panel draws (its buttons count as drawn).
  void frame() {
    panel().process_derived();
    panel().draw();
    for (Button* b : {&panel().tick_button, &panel().close_button, &panel().drop_button}) b->drawn = 1;
  }
  void input_frame() {
    panel().process_input(false);
    frame();
  }
  void click(const Button& b) {
    const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    scripted::press(x, y);
    input_frame();
    scripted::release(x, y);
    input_frame();
  }
  void key(std::int32_t c) {
    scripted::key_press(c);
    input_frame();
    scripted::key_release();
    input_frame();
  }
  void animal_names(int n) {
    std::string csv = "KEY:C:15,NAME:C:15,LETTER:C:1\n";
    for (int i = 1; i <= n; ++i) csv += "N" + std::to_string(i) + ",Name" + std::to_string(i) + ",F\n";
    TableImage table(csv);
    animal_name_res.load(table.table);
  }

  WindowLayouts layouts;  // before the window, which takes its buttons from them
  ScreenLayout saved_layout;
};

TEST_F(RenamePanelTest, TheSameNameInOtherLettersChangesNothingButCloses) {
  UnitAnimal* lion = add_unit(2, 2, ZOO_LIST_ANIMALS);
  lion->set_name("leo");
  open(RenamePanel::ANIMAL, lion->id);
  EXPECT_STREQ(panel().name_field.get_text(), "leo");
  EXPECT_EQ(panel().x1, (1024 - 333) / 2);
  EXPECT_EQ(panel().y1, (768 - 144) / 2);
  panel().name_field.set_text("Leo");
  click(panel().tick_button);
  EXPECT_FALSE(panel().is_open());
  EXPECT_STREQ(lion->display_name(), "leo");
  // A new name is taken at one click on the tick, though the field had the focus.
  open(RenamePanel::ANIMAL, lion->id);
  panel().name_field.set_text("Simba");
  click(panel().tick_button);
  EXPECT_STREQ(lion->display_name(), "Simba");
}

TEST_F(RenamePanelTest, AProposalThenATypedCharacterNamesByTheTypedText) {
  animal_names(3);
  UnitAnimal* lion = add_unit(2, 2, ZOO_LIST_ANIMALS);
  open(RenamePanel::ANIMAL, lion->id);
  click(panel().drop_button);
  ASSERT_EQ(panel().proposals_open, 1);
  ASSERT_EQ(panel().proposal_count(), 3);
  frame();
  click(*panel().proposals[1]);
  EXPECT_STREQ(panel().name_field.get_text(), "Name2");
  EXPECT_EQ(panel().animal_name_choice, 2);
  EXPECT_EQ(panel().proposals_open, 0);
  // Into the field, one more letter, Enter.
  scripted::press(panel().name_field.x1 + 2, panel().name_field.y1 + 2);
  input_frame();
  ASSERT_TRUE(panel().name_field.focused);
  key('x');
  EXPECT_EQ(panel().animal_name_choice, 0) << "typing replaces the proposal";
  key(RenamePanel::KEY_ENTER);
  EXPECT_FALSE(panel().is_open());
  EXPECT_STREQ(lion->display_name(), "Name2x");
  EXPECT_EQ(lion->name_id, 0);
  // Taken as it stands, a proposal names the animal by its record.
  open(RenamePanel::ANIMAL, lion->id);
  click(panel().drop_button);
  frame();
  click(*panel().proposals[2]);
  click(panel().tick_button);
  EXPECT_EQ(lion->name_id, 3);
  EXPECT_STREQ(lion->display_name(), "Name3");
}

TEST_F(RenamePanelTest, ThirtyNamesScrollTwentyFiveStepsAndTheLastShowsRowsTwentyFiveToThirty) {
  EXPECT_EQ(RenamePanel::proposal_bar_maximum(6), 0);
  animal_names(30);
  UnitAnimal* lion = add_unit(2, 2, ZOO_LIST_ANIMALS);
  open(RenamePanel::ANIMAL, lion->id);
  click(panel().drop_button);
  EXPECT_EQ(panel().proposal_bar.maximum, 25);
  panel().proposal_bar.set_value(24);
  EXPECT_EQ(panel().proposal_bar.value, 24);
  frame();
  for (int i = 1; i <= 30; ++i)
    EXPECT_EQ(panel().proposals[static_cast<std::size_t>(i - 1)]->enabled != 0, i >= 25) << i;
}

TEST_F(RenamePanelTest, EnterOnAnEmptyFieldDoesNotConfirm) {
  UnitAnimal* lion = add_unit(2, 2, ZOO_LIST_ANIMALS);
  lion->set_name("Leo");
  open(RenamePanel::ANIMAL, lion->id);
  panel().name_field.set_text("");
  frame();
  EXPECT_FALSE(panel().tick_button.enabled);
  key(RenamePanel::KEY_ENTER);
  EXPECT_TRUE(panel().is_open());
  EXPECT_STREQ(lion->display_name(), "Leo");
}

TEST_F(RenamePanelTest, AnItemHasNoDropDownAndTakesItsName) {
  Item* bench = add(1, 3, 3);
  ASSERT_NE(bench, nullptr);
  open(RenamePanel::ITEM, static_cast<std::int16_t>(bench->item_id));
  EXPECT_FALSE(panel().drop_button.enabled);
  click(panel().drop_button);
  EXPECT_EQ(panel().proposals_open, 0);
  panel().name_field.set_text("Rest Stop");
  frame();
  EXPECT_TRUE(panel().tick_button.enabled);
  click(panel().tick_button);
  EXPECT_FALSE(panel().is_open());
  EXPECT_STREQ(bench->display_name(), "Rest Stop");
}

TEST_F(RenamePanelTest, ASubjectGoneMakesConfirmInertAndTheZooClosesTheDialogOfWhatItRemoves) {
  UnitAnimal* lion = add_unit(2, 2, ZOO_LIST_ANIMALS);
  open(RenamePanel::ANIMAL, lion->id);
  panel().subject_id = 999;  // gone
  panel().name_field.set_text("Simba");
  click(panel().tick_button);
  EXPECT_TRUE(panel().is_open()) << "confirm is inert";
  click(panel().close_button);
  EXPECT_FALSE(panel().is_open()) << "cancel works";

  open(RenamePanel::ANIMAL, lion->id);
  zoo->remove_unit(*lion, false, false);
  EXPECT_FALSE(panel().is_open());
  Item* bench = add(1, 3, 3);
  open(RenamePanel::ITEM, static_cast<std::int16_t>(bench->item_id));
  zoo->remove_item(*bench, false, false, false);
  EXPECT_FALSE(panel().is_open());

  // Units and items number apart: removing one leaves the other's dialog.
  UnitAnimal* zebra = add_unit(4, 4, ZOO_LIST_ANIMALS);
  Item* sign = add(1, 6, 6);
  ASSERT_EQ(sign->item_id, zebra->id);
  open(RenamePanel::ITEM, static_cast<std::int16_t>(sign->item_id));
  zoo->remove_unit(*zebra, false, false);
  EXPECT_TRUE(panel().is_open()) << "the item of the same number is still being named";
  UnitAnimal* okapi = add_unit(5, 5, ZOO_LIST_ANIMALS);
  open(RenamePanel::ANIMAL, okapi->id);
  zoo->remove_item(*sign, false, false, false);
  EXPECT_TRUE(panel().is_open()) << "the animal of the same number is still being named";
}

TEST_F(RenamePanelTest, PeopleAreOfferedTwentyFirstAndLastNamesOfTheirCountryAndNeverHangWithout) {
  TableImage countries("CODE:C:8,NAME:C:20\nAUS,Australia\nBRA,Brazil\n");
  country_res.load(countries.table);
  TableImage names(
      "KEY:C:15,NAME:C:15,FLAG:C:1,COUNTRY:C:7,KIND:C:1\nA1,Jack,Y,AUS,M\nA2,Mia,Y,AUS,F\nA3,Smith,N,AUS,L\n"
      "B1,Pedro,Y,BRA,M\nB2,Silva,N,BRA,L\n");
  unit_name_res.load(names.table);
  UnitZooKeeper* keeper = add_unit<UnitZooKeeper>(2, 2, ZOO_LIST_STAFF);
  keeper->country = 1;
  keeper->gender = 'M';
  open(RenamePanel::STAFF, keeper->id);
  click(panel().drop_button);
  ASSERT_EQ(panel().proposal_count(), RenamePanel::PERSON_ROWS);
  for (const auto& row : panel().proposals) {
    EXPECT_STREQ(row->caption, "Jack Smith");
    EXPECT_EQ(row->first_name, 1);
    EXPECT_EQ(row->last_name, 3);
  }
  frame();
  click(*panel().proposals[0]);
  click(panel().tick_button);
  EXPECT_EQ(keeper->first_name, 1);
  EXPECT_EQ(keeper->last_name, 3);
  EXPECT_STREQ(keeper->display_name(), "Jack Smith");
  // No first name of her kind anywhere: no rows, and no endless search.
  keeper->gender = 'X';
  open(RenamePanel::STAFF, keeper->id);
  click(panel().drop_button);
  EXPECT_EQ(panel().proposal_count(), 0);
}

TEST_F(RenamePanelTest, ANameLengthSettingOutsideOneTo400IsHeldIn) {
  const std::int16_t saved = unit_constants.unit.maxdname;
  for (const auto& [setting, held] : {std::pair<std::int16_t, std::int16_t>{0, 400}, {-3, 400}, {900, 400}, {24, 24}}) {
    panel().deinit();
    unit_constants.unit.maxdname = setting;
    ASSERT_EQ(panel().init(), 1);
    EXPECT_EQ(panel().name_field.max_length, held) << setting;
  }
  unit_constants.unit.maxdname = saved;
}

}  // namespace
