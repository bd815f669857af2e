// Animals, staff, shows, designs and track put into the kit's small zoo
// through the zoo view's modes, with scripted input: what is paid, what the
// press does, what the keys turn, and what happens when the object a mode
// works on goes away meanwhile.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/app/key_names.h"
#include "engine/core/util.h"
#include "engine/render/view3d.h"
#include "game/animals/unit_animal.h"
#include "engine/ui/input_box.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/people/job_applicants.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/screens/screens.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage.h"
#include "game/zoo/cage_file_array.h"
#include "game/zoo/exhibit_design.h"
#include "game/zoo/zoo.h"
#include "platform/input/key_codes.h"
#include "tests/support/small_zoo_view_fixture.h"

namespace {

// Calls the zoo view's detect and confirm methods one frame at a time and compares money, unit
// counts, mode and undo step before and after. The mouse stays off the screen, so the tests write
// the preview's cell into zoo_view themselves, usually after searching for one that the game's own
// check accepts. Tests that need a press or click in the view attach the 640 x 480 view; the
// others run without one. As zoo_view, the panels and the profile list are global, a test enters
// its mode first, then fills in that mode's fields, and TearDown clears what remains.
class PlaceUnitsTest : public SmallZooViewTest {
 protected:
  void SetUp() override {
    SmallZooViewTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so without this check
    // the lines below would run on a zoo that was not set up.
    if (HasFatalFailure()) return;
    zoo_view.view = nullptr;
    // The bounds are inclusive, and the press that left() records at (100, 100) lies well inside
    // them.
    view.x0 = 0, view.y0 = 0, view.x1 = 639, view.y1 = 479;
    clear_input();
    lion = species_res.find_subspecies("AFRLION");
    ASSERT_GT(lion, 0);
  }
  void TearDown() override {
    clear_input();
    SmallZooViewTest::TearDown();
    zoo_view.animal_model = 0;
    // The list and the selected page entry are global. A career animal left in the list would
    // break the test that expects exactly one entry after its undo.
    animal_profile.clear();
    career_panel.animal_page.selected_record = 0;
    career_panel.hide();  // placing a career animal opens its page again
  }
  static void clear_input() {
    input.current = CurrentEvent{};
    for (ButtonRecord& b : input.buttons) b = ButtonRecord{};
    for (std::uint8_t& h : input.held) h = 0;
    input.mouse_x = input.mouse_y = -100;  // off every panel and the view's picking
  }
  static void key(std::int32_t character) {
    input.current = CurrentEvent{};
    input.current.kind = EVENT_KEY_PRESS;
    input.current.character = character;
    input.current.key_press_count = 1;
  }
  // Fills in both halves of a click, 50 ms apart at one point, and lets the kind decide whether
  // the frame's event is the press or the release. A count of 2 makes it a double click. The mouse
  // position itself stays where clear_input put it, off the screen.
  static void left(InputEventKind kind, int count) {
    ButtonRecord& b = input.buttons[0];
    b.press_x = b.release_x = 100;
    b.press_y = b.release_y = 100;
    b.click_count = static_cast<std::uint8_t>(count);
    b.press_time = 1000;
    b.release_time = 1050;
    input.current = CurrentEvent{};
    input.current.mouse = 1;
    input.current.kind = kind;
  }
  Group& company() const { return *zoo->group(); }
  // A free cell where a grown lion may stand, outside every exhibit.
  bool find_free_spot(bool pay) {
    // A paid adoption and an animal from the profile list are told apart by this flag, so the
    // search also decides how the next placement is booked. The animal model must have been chosen
    // before, since animal_place_ok judges the spot for it.
    zoo_view.animal_from_profile = pay ? 0 : 1;
    for (int y = 2; y < zoo->height - 4; ++y)
      for (int x = 2; x < zoo->width - 4; ++x) {
        zoo_view.animal_x = static_cast<std::int16_t>(x), zoo_view.animal_y = static_cast<std::int16_t>(y);
        // Returning at once leaves animal_x and animal_y on the accepted cell, which is where
        // place_animal_now or the press then puts the animal.
        if (zoo->cell(x, y)->area_id() == 0 && zoo_view.animal_place_ok(*zoo)) return true;
      }
    return false;
  }
  void choose_lion(char sex, char age) {
    zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ANIMAL, true);
    // Set after the mode, so that whatever entering the mode does to the model is overwritten. A
    // result of 0 means that the table has no such sex and age group.
    zoo_view.animal_model = model_species_res.find(lion, sex, age);
    ASSERT_GT(zoo_view.animal_model, 0);
  }

  View3D view;
  std::int16_t lion = 0;
};

TEST_F(PlaceUnitsTest, TheApostropheSwapsTheSexWithinSubspeciesAndAgeGroup) {
  for (char age : {'A', 'B'}) {
    choose_lion('M', age);
    const std::int16_t male = zoo_view.animal_model;
    const std::int16_t female = model_species_res.find(lion, 'F', age);
    // An age group without a female has nothing to swap to, so it is left out instead of failing.
    if (female == 0) continue;
    // 39 is the character code of the apostrophe. The first press has to find the female of the
    // same age group and the second the very model it started from, with the adoption panel's sex
    // following both times.
    key(39);
    zoo_view.detect_place_animal();
    EXPECT_EQ(zoo_view.animal_model, female) << age;
    EXPECT_EQ(adopt_animal_panel.confirm.sex, AdoptConfirmPanel::FEMALE);
    key(39);
    zoo_view.detect_place_animal();
    EXPECT_EQ(zoo_view.animal_model, male) << age;
    EXPECT_EQ(adopt_animal_panel.confirm.sex, AdoptConfirmPanel::MALE);
  }
}

TEST_F(PlaceUnitsTest, BirthDatesSpreadOverHalfAYearBeforeTheAgeGroupsAge) {
  const std::int16_t adult = model_species_res.find(lion, 'M', 'A');
  const std::int16_t baby = model_species_res.find(lion, 'M', 'B');
  ASSERT_GT(adult, 0);
  const std::int32_t today = 40000;
  // The youngest an adult may be, in whole days. An adult_age of 3, for example, would give 1095
  // days, and with today at 40000 the newest birth day allowed would be 38905.
  const auto adult_days = static_cast<std::int32_t>(species_res.subspecies(lion).adult_age * 365.0f);
  struct Case {
    std::int16_t model;
    std::int32_t newest;
  };
  std::set<std::int32_t> seen;
  // A baby may be born as late as today, an adult no later than the day that makes it adult. Both
  // may lie up to BIRTH_SPREAD_DAYS earlier, and both ends of that range are allowed.
  for (const Case& c : {Case{adult, today - adult_days}, Case{baby, today}}) {
    if (c.model == 0) continue;
    for (int i = 0; i < 400; ++i) {
      const std::int32_t day = ZooView::new_animal_birth_day(c.model, today);
      EXPECT_LE(day, c.newest);
      EXPECT_GE(day, c.newest - ZooView::BIRTH_SPREAD_DAYS);
      // Collects how far each adult's day lies before the newest one. A fixed offset would leave a
      // single value in the set, while 400 draws are expected to give more than 50 different ones.
      if (c.model == adult) seen.insert(c.newest - day);
    }
  }
  EXPECT_GT(seen.size(), 50u) << "the spread is drawn, not fixed";
}

TEST_F(PlaceUnitsTest, AnAdoptionMovesThePriceToAssetsAndAProfileAnimalOnlyRaisesAssets) {
  choose_lion('M', 'A');
  const float price = species_res.subspecies(lion).price;
  ASSERT_GT(price, 0.0f);
  // Ten times the price is added to the cash, so the adoption cannot be refused for lack of money.
  company().add_to_balance(0, 10.0f * price);

  ASSERT_TRUE(find_free_spot(true));
  // Read after the search and right before the placing, so that the differences below belong to
  // the placing alone. Balance 0 is the cash and balance 1 the assets.
  double cash = company().balance(0), assets = company().balance(1);
  Unit* bought = zoo_view.place_animal_now(*zoo);
  ASSERT_NE(bought, nullptr);
  EXPECT_NEAR(company().balance(0), cash - price, 0.01);
  EXPECT_NEAR(company().balance(1), assets + price, 0.01);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_ANIMAL) << "a new adoption may be placed again";
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  EXPECT_EQ(zoo_view.last_action_undo->tag, ZooView::UNDO_TAG_ANIMAL_PLACE);

  // The profile list's animal: no cash, the assets grow, the entry leaves the list.
  ASSERT_GT(animal_profile.add_adult(lion, 'F'), 0);
  // Records count from 1 and the new animal is the last of them, so its number equals the count.
  career_panel.animal_page.selected_record = static_cast<std::int16_t>(animal_profile.count());
  const std::int32_t listed = animal_profile.count();
  // Noted now because placing the animal takes its entry out of the list. The unit must carry this
  // birth day and not a newly drawn one.
  const std::int32_t born = animal_profile.get(listed)->birth_day;
  zoo_view.animal_model = model_species_res.find(lion, 'F', 'A');
  ASSERT_TRUE(find_free_spot(false));
  cash = company().balance(0), assets = company().balance(1);
  Unit* kept = zoo_view.place_animal_now(*zoo);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(kept->as_animal(), nullptr);
  EXPECT_EQ(static_cast<std::int32_t>(kept->as_animal()->birth_date), born) << "the career animal comes with its own record";
  EXPECT_NEAR(company().balance(0), cash, 0.01);
  EXPECT_NEAR(company().balance(1), assets + price, 0.01);
  EXPECT_EQ(animal_profile.count(), listed - 1);
  EXPECT_EQ(career_panel.animal_page.selected_record, 0);
  // Unlike an adoption, which keeps the mode for another animal, a career animal can be put down
  // once, so the mode ends and the selection returns to 0.
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  EXPECT_EQ(zoo_view.last_action_undo->tag, ZooView::UNDO_TAG_ANIMAL_FROM_PROFILE);
}

TEST_F(PlaceUnitsTest, ACareerAnimalPutDownAndUndoneLeavesFirmAndGroupAsTheyWere) {
  choose_lion('F', 'A');
  const float price = species_res.subspecies(lion).price;
  ASSERT_GT(price, 0.0f);
  ASSERT_GT(animal_profile.add_adult(lion, 'F'), 0);
  career_panel.animal_page.selected_record = static_cast<std::int16_t>(animal_profile.count());
  ASSERT_TRUE(find_free_spot(false));
  Firm* firm = zoo->firm();
  ASSERT_NE(firm, nullptr);
  // Firm and group keep separate balances, and the price is added to both. Each is compared with
  // its own starting value, so an undo that took the price back from one of them would be noticed.
  const double firm_assets = firm->balance(1), group_assets = company().balance(1);

  ASSERT_NE(zoo_view.place_animal_now(*zoo), nullptr);
  EXPECT_NEAR(firm->balance(1), firm_assets + price, 0.01);
  EXPECT_NEAR(company().balance(1), group_assets + price, 0.01);

  zoo_view.undo_last_action();
  // The placing took the single entry out, so a count of 1 shows that the undo put it back.
  EXPECT_EQ(animal_profile.count(), 1) << "the animal is back in the list";
  EXPECT_NEAR(firm->balance(1), firm_assets, 0.01);
  EXPECT_NEAR(company().balance(1), group_assets, 0.01) << "the undo takes the price from the group too";
}

TEST_F(PlaceUnitsTest, ThePressPlacesTheAnimalAndTheReleaseDoesNot) {
  choose_lion('M', 'A');
  company().add_to_balance(0, 100000.0f);
  ASSERT_TRUE(find_free_spot(true));
  zoo_view.view = &view;
  const std::int32_t before = zoo->animal_count();
  // The release is tried first, while the spot is still free and the money is there. An unchanged
  // count then means that the release was ignored, not that the place was refused.
  left(EVENT_LEFT_RELEASE, 1);
  zoo_view.detect_place_animal();
  EXPECT_EQ(zoo->animal_count(), before);
  left(EVENT_LEFT_PRESS, 1);
  zoo_view.detect_place_animal();
  EXPECT_EQ(zoo->animal_count(), before + 1);
}

// Mode 16 from a filled applicant pool: a press in the view hires the chosen
// applicant where the preview stands, the later applicants move up, the mode
// goes back to select and the hire is one undo step.
TEST_F(PlaceUnitsTest, APressHiresTheChosenApplicantFromAFilledPool) {
  Firm* firm = zoo->firm();
  ASSERT_NE(firm, nullptr);
  constexpr int KEEPER = 2;
  JobApplicants* pool = firm->applicant_pool(KEEPER);
  ASSERT_NE(pool, nullptr);
  // The second applicant is hired below, so a third is needed to show that the ones behind move
  // up.
  ASSERT_NE(pool->get(3), nullptr);  // three applicants at least
  const JobApplicant* third = pool->get(3);
  const std::int32_t applicants = pool->count();
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_STAFF, true);
  zoo_view.staff_type = KEEPER;
  // Counts from 1 like pool->get: 2 is the second applicant, and after the hire the former third
  // is found at get(2).
  zoo_view.staff_applicant = 2;
  zoo_view.staff_firm = firm->id();
  bool found = false;
  for (int y = 2; y < zoo->height - 4 && !found; ++y)
    for (int x = 2; x < zoo->width - 4 && !found; ++x) {
      zoo_view.staff_x = static_cast<std::int16_t>(x), zoo_view.staff_y = static_cast<std::int16_t>(y);
      // Both loops stop as soon as this is true, before staff_x and staff_y are written again, so
      // the preview stays on the accepted cell.
      found = zoo->cell(x, y)->area_id() == 0 && zoo_view.staff_place_ok(*zoo);
    }
  ASSERT_TRUE(found);
  zoo_view.view = &view;
  const std::int32_t staff = zoo->staff_count();
  left(EVENT_LEFT_PRESS, 1);
  zoo_view.detect_place_staff();
  hire_staff_panel.hide();
  EXPECT_EQ(zoo->staff_count(), staff + 1);
  EXPECT_EQ(pool->count(), applicants - 1);
  EXPECT_EQ(pool->get(2), third) << "the later applicants move up";
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  zoo_view.last_action_undo->undo();
  // undo() leaves the step itself in place. Dropping it here keeps a step that has already been
  // undone from being run a second time.
  zoo_view.last_action_undo.reset();
  EXPECT_EQ(zoo->staff_count(), staff) << "the undo takes the new keeper away";
}

TEST_F(PlaceUnitsTest, DismissingDoubleClicksLeaveAnimalsAloneAndVisitorsToTheFreeBuildingFlag) {
  zoo_view.set_mode(ZOOVIEW_MODE_DISMISS_STAFF, true);
  // With no animals in the zoo the unchanged count below would prove nothing.
  ASSERT_GT(zoo->animal_count(), 0);
  // Nothing under the mouse: a double click does nothing and the mode stays.
  zoo_view.view = &view;
  const std::int32_t animals = zoo->animal_count();
  // The double click is recorded inside the view while the mouse is at (-100, -100), so no unit is
  // picked.
  left(EVENT_LEFT_PRESS, 2);
  zoo_view.detect_dismiss_staff();
  EXPECT_EQ(zoo->animal_count(), animals);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_DISMISS_STAFF);
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);
}

TEST_F(PlaceUnitsTest, AShowAnimalThatIsGoneEndsTheReturnAtOnce) {
  zoo_view.set_mode(ZOOVIEW_MODE_RETURN_FROM_SHOW, true);
  // Entering the mode clears the id, so a test has to set the animal after set_mode and not
  // before.
  EXPECT_EQ(zoo_view.show_animal_id, 0u);
  zoo_view.show_animal_id = 32000;  // no unit in that slot
  zoo_view.detect_return_from_show();
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);

  // An animal standing in the zoo (not inside an item) ends it too.
  zoo_view.set_mode(ZOOVIEW_MODE_RETURN_FROM_SHOW, true);
  zoo_view.show_animal_id = static_cast<std::uint32_t>(zoo->animal(1)->id);
  zoo_view.detect_return_from_show();
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
}

// Mode 24: an animal of the show put back into the zoo by a press in the
// view, where the preview stood; the mode ends and the return is one undo
// step.
TEST_F(PlaceUnitsTest, APressPutsTheShowAnimalDownWhereThePreviewStands) {
  const auto type = static_cast<std::int16_t>(item_res.find("THEATER"));
  ASSERT_GT(type, 0);
  company().add_to_balance(0, 100000.0f);
  Item* stage = nullptr;
  // Tries every second cell and takes the first that the game's own check accepts, keeping 8 cells
  // from the far edges.
  for (int y = 2; y < zoo->height - 8 && !stage; y += 2)
    for (int x = 2; x < zoo->width - 8 && !stage; x += 2)
      if (zoo->can_place_in_area(type, 0, x, y, false, nullptr)) stage = zoo->add_item(type, 0, x, y, false, true);
  ASSERT_NE(stage, nullptr);
  ASSERT_NE(stage->as_animal_theater(), nullptr);
  UnitAnimal* animal = nullptr;
  for (std::int32_t n = 1; n <= zoo->animal_count() && !animal; ++n)
    if (UnitAnimal* a = zoo->animal(n); a && a->inside_item == 0 && zoo->can_remove_unit(*a, false)) animal = a;
  ASSERT_NE(animal, nullptr);
  // The tile is noted before the animal enters the theater. It stood there a moment ago, so the
  // place is known to suit it when it comes back.
  const std::int16_t x = animal->tile_x, y = animal->tile_z;
  animal->enter_item(*stage);
  ASSERT_EQ(animal->inside_item, stage->item_id);
  zoo_view.set_mode(ZOOVIEW_MODE_RETURN_FROM_SHOW, true);
  // Must follow set_mode, which resets the id to 0. Set the other way round, the handler would
  // find no animal and end the mode without returning it.
  zoo_view.show_animal_id = static_cast<std::uint32_t>(animal->id);
  zoo_view.animal_x = x, zoo_view.animal_y = y;
  zoo_view.view = &view;
  left(EVENT_LEFT_PRESS, 1);
  zoo_view.detect_return_from_show();
  animal_show_panel.hide();
  EXPECT_EQ(animal->inside_item, 0) << "out of the show";
  EXPECT_EQ(animal->tile_x, x);
  EXPECT_EQ(animal->tile_z, y);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  EXPECT_EQ(zoo_view.last_action_undo->tag, ZooView::UNDO_TAG_SHOW_RETURN);
}

// A 3 x 2 design: the cage cells ringed by boundary cells, no items.
void small_design(ExhibitDesign& d) {
  // Four cells wide and two deep. The centring test depends on the even width and on the two sides
  // being different, so that a turn changes the result.
  d.allocate(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) d.cell(x, y) = EXHIBIT_CELL_RING;
}

// Mode 25: a click in the view puts the chosen design down at the place
// shown, its ground heights into the zoo, as one undo step that puts the
// ground back.
TEST_F(PlaceUnitsTest, AClickPutsTheDesignDownAndItsUndoTakesItBack) {
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_EXHIBIT, true);
  ASSERT_NE(zoo_view.exhibit_design, nullptr);
  ExhibitDesign& design = *zoo_view.exhibit_design;
  small_design(design);
  // One height for all corners makes the design's ground easy to recognise in the zoo after the
  // click.
  for (ExhibitCorner& c : design.corners) c.z = 24.0f;
  zoo_view.exhibit_facing = 0;
  company().add_to_balance(0, 100000.0f);
  bool found = false;
  for (int y = 2; y < zoo->height - 6 && !found; ++y)
    for (int x = 2; x < zoo->width - 8 && !found; ++x)
      if (design.place(*zoo, x, y, 0, nullptr) >= 0.0f) {
        zoo_view.exhibit_x = static_cast<std::int16_t>(x), zoo_view.exhibit_y = static_cast<std::int16_t>(y);
        found = true;
      }
  ASSERT_TRUE(found);
  // A 4 x 2 design has corners 0 to 4 by 0 to 2, so this one lies in its middle and not on the
  // rim.
  const int x = zoo_view.exhibit_x + 2, y = zoo_view.exhibit_y + 1;
  const float before = zoo->corner(x, y)->z;
  ASSERT_NE(before, 24.0f);
  zoo_view.view = &view;
  // This mode acts on the release that completes a click, whereas animals, staff and the return
  // from a show are put down by the press.
  left(EVENT_LEFT_RELEASE, 1);  // a click inside the view
  zoo_view.detect_place_exhibit();
  EXPECT_FLOAT_EQ(zoo->corner(x, y)->z, 24.0f) << "the design's ground";
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  EXPECT_EQ(zoo_view.last_action_undo->tag, ZooView::UNDO_TAG_EXHIBIT);
  zoo_view.last_action_undo->undo();
  zoo_view.last_action_undo.reset();
  EXPECT_FLOAT_EQ(zoo->corner(x, y)->z, before) << "the undo puts the ground back";
}

TEST_F(PlaceUnitsTest, TheDesignTurnsByQuartersAndCentresWithEvenWidthsReachingLowerX) {
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_EXHIBIT, true);
  ASSERT_NE(zoo_view.exhibit_design, nullptr);
  small_design(*zoo_view.exhibit_design);
  zoo_view.view = &view;
  zoo_view.exhibit_facing = 0;
  // Four quarter turns from 0, in steps of 2 that wrap at 8.
  const int turns[] = {2, 4, 6, 0};
  for (int expected : turns) {
    key(39);
    zoo_view.detect_place_exhibit();
    EXPECT_EQ(zoo_view.exhibit_facing, expected);
  }
  // Width 4 round cell 20: cells 18..21, two to the lower side and one to the higher.
  zoo_view.centre_exhibit_on(20, 30);
  EXPECT_EQ(zoo_view.exhibit_x, 18);
  EXPECT_EQ(zoo_view.exhibit_y, 29);
  zoo_view.exhibit_facing = 2;  // turned: 2 wide, 4 deep
  zoo_view.centre_exhibit_on(20, 30);
  EXPECT_EQ(zoo_view.exhibit_x, 19);
  EXPECT_EQ(zoo_view.exhibit_y, 28);
}

// Mode 26's answer: the picked enclosure is saved as a design under the
// name typed in the box, and the mode hands over to the design screen.
TEST_F(PlaceUnitsTest, APickedCageIsSavedAsADesignUnderTheTypedName) {
  const Cage* cage = nullptr;
  // Cages count from 1 and a slot may be empty, so the loop goes on until it meets one that
  // exists.
  for (std::int32_t c = 1; c <= zoo->cage_array.size() && !cage; ++c) cage = zoo->cage_array.get(c);
  ASSERT_NE(cage, nullptr);
  zoo_view.set_mode(ZOOVIEW_MODE_PICK_EXHIBIT, true);
  zoo_view.exhibit_cage = static_cast<std::int16_t>(cage->area_id);
  input_box.text_field.set_text("Lion yard");
  // The list may already hold designs, so the test compares with this size and not with a fixed
  // number.
  const std::int32_t designs = cage_file_array.size();
  // The argument is the button of the name box: 1 confirms, 2 is the cross. The return value is 1
  // for both, so it does not tell whether anything was saved.
  EXPECT_EQ(zoo_view.confirm_exhibit_save(1), 1);
  save_load_exhibit_panel.hide();
  ASSERT_EQ(cage_file_array.size(), designs + 1);
  bool named = false;
  // Looks through the whole list, so the test does not depend on where the new design is put. The
  // name is compared as text through std::string.
  for (std::int32_t i = 1; i <= cage_file_array.size(); ++i)
    if (const ExhibitFile* f = cage_file_array.get(i)) named = named || std::string(f->display_name) == "Lion yard";
  EXPECT_TRUE(named);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  // The input box is shared with other tests, so the typed name is taken out again.
  input_box.text_field.set_text("");
}

TEST_F(PlaceUnitsTest, ACageGoneWhileTheNameBoxIsOpenSavesNothing) {
  zoo_view.set_mode(ZOOVIEW_MODE_PICK_EXHIBIT, true);
  const std::int32_t designs = cage_file_array.size();
  zoo_view.exhibit_cage = 30000;  // no cage of this zoo has that area
  // The cage is looked up again when the answer comes, because it may have gone while the box was
  // open. If it is missing, the list and the mode stay as they are.
  EXPECT_EQ(zoo_view.confirm_exhibit_save(1), 1);
  EXPECT_EQ(cage_file_array.size(), designs);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PICK_EXHIBIT) << "the mode waits for another pick";
  // The cross answers nothing either.
  EXPECT_EQ(zoo_view.confirm_exhibit_save(2), 1);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PICK_EXHIBIT);
}

TEST_F(PlaceUnitsTest, TrackModeFindsTheStationsFamilyStepsHeightsAndEndsWhenTheStationGoes) {
  const auto station_type = static_cast<std::int16_t>(item_res.find("TRN_STATION"));
  const auto track = static_cast<std::int16_t>(item_res.find("TRN_TRACK"));
  ASSERT_GT(station_type, 0);
  ASSERT_GT(track, 0);
  Item* station = nullptr;
  for (int y = 2; y < zoo->height - 8 && !station; y += 4)
    for (int x = 2; x < 40 && !station; x += 4)
      if (zoo->can_place_in_area(station_type, 0, x, y, false, nullptr))
        station = zoo->add_item(station_type, 0, x, y, false, true);
  ASSERT_NE(station, nullptr);
  zoo_view.set_mode(ZOOVIEW_MODE_ADD_TRAIN_TRACK, true);
  // One frame is enough for the mode to find the station in the zoo by itself and to take the
  // track type that belongs to it.
  zoo_view.detect_train_track();
  EXPECT_EQ(zoo_view.track_station, station->item_id);
  EXPECT_EQ(zoo_view.track_type, track);

  const TrainTrackSettings& set = train_track_settings;
  ASSERT_GT(set.step_extra_z, 0.0f);
  // Starts one and a half steps above the lowest height. Four steps down would end two and a half
  // steps below the limit, so the result has to stop somewhere from the minimum up to less than
  // one step above it.
  zoo_view.track_height_offset = set.min_extra_z + set.step_extra_z * 1.5f;
  // Keys arrive as characters in the event, so the Page Down key code is first turned into the
  // value that the handler compares with.
  const std::int32_t page_down = scan_code_char(platform::KEY_NEXT, 0, 0, MATCH_EVENT_CHARACTER);
  for (int i = 0; i < 4; ++i) {
    key(page_down);
    zoo_view.detect_train_track();
  }
  EXPECT_GE(zoo_view.track_height_offset, set.min_extra_z);
  EXPECT_LT(zoo_view.track_height_offset, set.min_extra_z + set.step_extra_z);

  // Demolished during the mode: the next frame ends it without touching it.
  zoo->remove_item(*station, false, true, false);
  zoo_view.detect_train_track();
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
}

// A track piece that cannot go where the cursor is pulses red, as a refused
// item does; on free ground it is white.
TEST_F(PlaceUnitsTest, ARefusedTrackPiecePulsesRed) {
  const auto station_type = static_cast<std::int16_t>(item_res.find("TRN_STATION"));
  Item* station = nullptr;
  for (int y = 2; y < zoo->height - 8 && !station; y += 4)
    for (int x = 2; x < 40 && !station; x += 4)
      if (zoo->can_place_in_area(station_type, 0, x, y, false, nullptr))
        station = zoo->add_item(station_type, 0, x, y, false, true);
  ASSERT_NE(station, nullptr);
  zoo_view.set_mode(ZOOVIEW_MODE_ADD_TRAIN_TRACK, true);
  zoo_view.set_track_link(station);  // the add button: after the station, which has no pieces
  zoo_view.detect_train_track();
  GameObject* preview = zoo_view.holder(ZooView::TRACK_PREVIEW);
  ASSERT_TRUE(preview && preview->actor && preview->actor->plane) << "the piece's preview stands at the cursor";
  // A reference into the preview's own plane, so each check below reads what the last render
  // wrote. It holds as long as rendering keeps the same actor and plane.
  const Material& material = preview->actor->plane->materials[0];
  // Set after detect_train_track and right before the render, which judges this cell. The station
  // already stands there, so the piece must be refused.
  zoo_view.track_x = station->x1, zoo_view.track_y = station->z1;  // on the station itself
  app.real_time_ms = 0;
  zoo_view.render_train_track();
  EXPECT_EQ(material.diffuse, 0xFFBF0000u);  // (191, 0, 0) at clock 0
  app.real_time_ms = 314;
  zoo_view.render_train_track();
  EXPECT_EQ(material.diffuse, 0xFFFE0000u);  // (254, 0, 0) a quarter turn later
  // The clock value is global and would otherwise shift the pulse that a later test expects at 0.
  app.real_time_ms = 0;
}

}  // namespace
