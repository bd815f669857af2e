// The animal panel on a small zoo of named lions and tigers: the list's
// orders and stripes, its scrolling, the icon names, an animal inside an
// item, removal and the animal profile through the buttons with their undo,
// the scenario limits, the theatre button's reasons, stepping, the member
// windows' exclusion, the name check, the theatre list and the zoo's calls.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/screen_layout.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/flow/game.h"
#include "game/flow/monthly_series.h"
#include "game/objects/item_animal_theater.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/animal/rename_panel.h"
#include "game/screens/scenario_panel.h"
#include "game/view/zoo_command.h"
#include "game/view/zoo_view.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/table_image.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Drives the global animal_panel through scripted clicks and direct calls, then reads back its
// state, the zoo, the firm's books and the undo slot. The fixture builds a zoo and three small
// species tables in memory, points zoo_view at that zoo and only then initialises the panel. Tests
// add animals, open the panel on the list or on one animal, and run a frame wherever the panel
// must catch up with a change. Since the panels, the profile, the constants and the view are
// globals shared by the tests, TearDown puts back or empties what a test may have left in them.
enum : std::int16_t { BENCH_TYPE = 1, THEATRE_TYPE };
// The row order gives the type numbers, so BENCH must stay first and THEATRE second to match the
// enum above.
const std::vector<ItemRow> PANEL_ITEMS = {
    {"BENCH", 12, 140, 1, ITEM_TYPE_PLAYER_DELETE, 1, 1, 70.0f},
    {"THEATRE", 40, 90, 1, 0, 3, 3, 500.0f, {}, 20},
};
// These numbers follow the row order of the subspecies table in SetUp: AFRLION is row 1 and BENGAL
// row 2.
constexpr std::int16_t LION = 1, TIGER = 2;
// Set on the lion subspecies in SetUp; the profile test expects the books to fall by exactly this
// sum.
constexpr float LION_PRICE = 1000.0f;

// Fills a layout straight from the data directory's CSV and sets its loaded mark by hand. A failed
// read is reported with the layout's name but does not stop the caller, because EXPECT lets the
// function run on.
void read_layout(InterfaceLayout& layout, const char* name) {
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/sets/interfac/" + name + ".csv", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  TableImage table(s.str());
  EXPECT_TRUE(layout.read_table(table.table)) << name;
  layout.loaded = 1;
}

class AnimalPanelTest : public ZooEditFixture {
 protected:
  // The order matters: the screen layout is saved before set_display_mode changes it, the button
  // layout is read before init, and the zoo exists before zoo_view is given its id. A fatal
  // failure in here skips the test body, but TearDown still runs.
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(0);
    scripted::reset();
    read_layout(layout_animalin, "animalin");
    make_zoo(40, PANEL_ITEMS);
    // The three tables build on one another by code: the species rows name the type CAT, and the
    // subspecies rows name the species LION and TIGER. They must therefore be loaded in this
    // order.
    TableImage types("CODE:C:8,NAME:C:32\nCAT,Cats\n");
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nCAT,LION,Lion\nCAT,TIGER,Tiger\n");
    species_res.load_species(species.table);
    TableImage subspecies(
        "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
        "LION,AFRLION,Lion,,,,\nTIGER,BENGAL,Tiger,,,,\n");
    species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
    TableImage no_relations("ROW:C:20\n");  // every pair unrelated
    species_res.load_relations(no_relations.table);
    // The table has no price column, so the price can only be given once the subspecies row
    // exists.
    species_res.subspecies(LION).price = LION_PRICE;
    saved_capacity = firm_constants.profile_capacity;
    // Leaves room for the tests that put an animal in the profile; one test lowers it to 0 to get
    // a full profile.
    firm_constants.profile_capacity = 4;
    zoo_view.zoo_id = zoo->id;
    ASSERT_EQ(animal_panel.init(), 1);
  }
  // The panels are closed and deinitialised while the zoo, the species and the layout still exist;
  // those go afterwards. The saved screen layout comes back last.
  void TearDown() override {
    popup_box.close();
    animal_panel.hide();
    animal_panel.deinit();
    scenario_panel.hide();
    rename_panel.hide();
    // Empties the undo slot before the zoo goes, so no command from this test outlives the zoo it
    // was made for.
    zoo_view.set_undo_command(nullptr, 0);
    zoo_view.zoo_id = 0;
    game.scenario_number = 0;
    animal_profile.clear();
    firm_constants.profile_capacity = saved_capacity;
    ZooEditFixture::TearDown();
    species_res.release();
    layout_animalin.free();
    scripted::reset();
    screen_layout = saved_layout;
  }

  // Places each new animal by the current count, fifteen to a row and two cells apart: the first
  // stands at (2, 2), the fifteenth at (30, 2) and the sixteenth at (2, 4). Returns null when the
  // zoo does not take the animal. After a removal the count drops, so a later animal may be given
  // a cell already used.
  UnitAnimal* animal(const char* name, char sex, std::int16_t sub = LION) {
    AnimalRecord record;
    record.subspecies = sub;
    record.adult = 1;
    record.sex = sex;
    Unit* unit = zoo->add_animal(2 + 2 * (zoo->animal_count() % 15), 2 + 2 * (zoo->animal_count() / 15), record,
                                 false);
    UnitAnimal* a = unit ? unit->as_animal() : nullptr;
    if (a) a->set_name(name);
    return a;
  }
  Item* theatre_at(int x, int y) { return add(THEATRE_TYPE, x, y); }

  // The panel open on the list, slid in and drawn once.
  void open() {
    animal_panel.show();
    animal_panel.slide_state = 0;
    frame();
  }
  // The panel open on one animal, as a double click in the zoo opens it.
  void open_on(UnitAnimal& a) {
    open();
    // The choice is held twice, as the animal's id and as its 1-based place in the zoo. Both are
    // set together so that they name the same animal before the frame runs.
    animal_panel.current_animal = a.id;
    animal_panel.list_position = position_of(a);
    animal_panel.view = ANIMAL_VIEW;
    frame();
  }
  // Counts from 1 as the zoo does, which leaves 0 free to mean that the animal is not in this zoo.
  std::int16_t position_of(const UnitAnimal& a) const {
    for (std::int32_t n = 1; n <= zoo->animal_count(); ++n)
      if (zoo->animal(n) == &a) return static_cast<std::int16_t>(n);
    return 0;
  }
  // Processing comes before drawing, and no input is offered; clicks reach the panel only through
  // click().
  void frame() {
    animal_panel.process();
    animal_panel.draw();
  }
  // A click on the button: press and release, the button counting as drawn.
  void click(Button& b, int clicks = 1) {
    // Aims at the middle, rounded by integer division: edges 10 and 21 give 15. The point is
    // worked out once, so the release lands where the press did even if the press changes the
    // panel. The click count goes with the press only, and idle() at the end keeps the input from
    // reaching a later step.
    const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    b.drawn = 1;
    scripted::press(x, y, 1, clicks);
    animal_panel.process_input(false);
    b.drawn = 1;
    scripted::release(x, y);
    animal_panel.process_input(false);
    scripted::idle();
  }
  // A row stores the animal's place in the zoo, not a pointer, so the names come out in list order
  // while the zoo's own order stays untouched.
  std::vector<std::string> listed_names() const {
    std::vector<std::string> names;
    for (const auto& row : animal_panel.list_rows) names.emplace_back(zoo->animal(row->position)->display_name());
    return names;
  }

  ScreenLayout saved_layout;
  std::int16_t saved_capacity = 0;
};

// The names mix upper and lower case on purpose: a plain byte comparison would put Dora before
// bella. Within each subspecies and each sex, the order of adding and the order of names agree, so
// the expected lists hold whichever of the two settles a tie.
TEST_F(AnimalPanelTest, EachSortKeyOrdersTheRowsAndTheStripesStartAtTheTop) {
  animal("bella", 'F', LION);
  animal("Adam", 'M', TIGER);
  animal("carl", 'M', LION);
  animal("Dora", 'F', TIGER);
  const struct {
    std::int16_t key;
    std::vector<std::string> names;
  } cases[] = {
      {SORT_BY_NAME, {"Adam", "bella", "carl", "Dora"}},
      {SORT_BY_SUBSPECIES, {"bella", "carl", "Adam", "Dora"}},
      {SORT_BY_SEX, {"Adam", "carl", "bella", "Dora"}},
      {SORT_BY_PLACE, {"bella", "Adam", "carl", "Dora"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The key is written directly, so the list has to be rebuilt by hand; the panel is not even
    // open yet.
    animal_panel.sort_key = c.key;
    animal_panel.rebuild_list();
    EXPECT_EQ(listed_names(), c.names);
    // The stripe goes by the row's index after sorting, not by the animal: rows 0 and 2 carry one
    // picture, rows 1 and 3 the other.
    for (std::size_t i = 0; i < animal_panel.list_rows.size(); ++i)
      EXPECT_STREQ(animal_panel.list_rows[i]->button.pictures[Button::UP].picture_name,
                   i % 2 == 0 ? "alistDa" : "alistLi")
          << i;
  }
  // The arrows step the key round, and the list follows.
  animal_panel.sort_key = SORT_BY_PLACE;
  // Starting from SORT_BY_PLACE makes the next arrow wrap to SORT_BY_NAME, and the previous arrow
  // then has to wrap back the other way.
  open();
  click(animal_panel.next_sort);
  EXPECT_EQ(animal_panel.sort_key, SORT_BY_NAME);
  EXPECT_EQ(listed_names().front(), "Adam");
  frame();
  click(animal_panel.previous_sort);
  EXPECT_EQ(animal_panel.sort_key, SORT_BY_PLACE);
}

// The bar's set_value returns the value it accepted. With ten rows there is nothing to scroll, so
// 5 becomes 0; with eleven the highest first row is 11 - 10 = 1, so 5 becomes 1.
TEST_F(AnimalPanelTest, TheListScrollsOnlyPastItsRows) {
  for (int n = 1; n <= AnimalPanel::ROWS_800; ++n) animal(("a" + std::to_string(n)).c_str(), 'M');
  animal_panel.rebuild_list();
  EXPECT_EQ(animal_panel.list_bar.set_value(5), 0) << "ten rows fit";
  animal("a11", 'F');
  animal_panel.rebuild_list();
  EXPECT_EQ(animal_panel.list_bar.set_value(5), 1) << "eleven scroll by one";
}

// Each row pins one outcome. A long model name is cut, elephant_af to _elephan; a young lion loses
// its last letter, _lio against the adult's _lion. Some cases end in a sex letter, as deer_red
// does with _deer_rF. For the young lion_af the female gets _lion_aF but the male plain _lion_a.
// The penguin's name is matched in either letter case and gives the same icon for both sexes.
TEST_F(AnimalPanelTest, IconNamesFollowTheModelsNameSexAndAge) {
  const struct {
    const char* model;
    char age;
    std::int16_t subspecies;
    char sex;
    const char* icon;
  } cases[] = {
      {"EPenguinBaby", 'B', 5, 'F', "_Emperor"},  {"epenguinbaby", 'B', 5, 'M', "_Emperor"},
      {"elephant_af", 'A', 12, 'M', "_elephan"},  {"lion", 'B', 3, 'M', "_lio"},
      {"lion", 'A', 3, 'M', "_lion"},             {"deer_red_m", 'A', 10, 'M', "_deer_rM"},
      {"deer_red", 'A', 10, 'F', "_deer_rF"},     {"deer_wt_baby", 'B', 11, 'M', "_deer_wtM"},
      {"tiger", 'B', 11, 'F', "_tigeF"},          {"tiger", 'A', 11, 'F', "_tiger"},
      {"lion_af", 'B', 22, 'F', "_lion_aF"},      {"lion_af", 'B', 22, 'M', "_lion_a"},
      {"lion_af", 'A', 22, 'F', "_lion_af"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AnimalPanel::model_icon_name(c.model, c.age, c.subspecies, c.sex), c.icon)
        << c.model << " " << c.age << " " << c.subspecies << " " << c.sex;
}

TEST_F(AnimalPanelTest, AnAnimalInAnUnlistedItemShowsTheBareIconAndAMessageAfterTheLineBreak) {
  UnitAnimal* a = animal("Leo", 'M');
  Item* bench = add(BENCH_TYPE, 30, 30);
  ASSERT_NE(bench, nullptr);
  a->enter_item(*bench);
  EXPECT_EQ(AnimalPanel::row_icon_name(*a), "_");
  open();
  ASSERT_EQ(animal_panel.list_rows.size(), 1u);
  click(animal_panel.list_rows[0]->button);
  ASSERT_TRUE(popup_box.is_open());
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the message begins with the line break.
  EXPECT_EQ(popup_box.message.rfind('\n', 0), 0u) << popup_box.message;
  EXPECT_EQ(popup_box.answer_callback, &AnimalPanel::on_inside_item_answer);
  // The panel remembers which item holds the animal while the question is open.
  EXPECT_EQ(animal_panel.inside_item, bench->item_id);
  EXPECT_EQ(animal_panel.view, ANIMAL_LIST_VIEW) << "the list stays";
  // A row of an animal outside opens the animal view.
  UnitAnimal* b = animal("Max", 'M');
  animal_panel.rebuild_list();
  frame();
  // The row is found by its animal rather than by index, so the check does not depend on the
  // list's current order.
  for (auto& row : animal_panel.list_rows)
    if (zoo->animal(row->position) == b) click(row->button);
  EXPECT_EQ(animal_panel.view, ANIMAL_VIEW);
  EXPECT_EQ(animal_panel.current_animal, b->id);
}

TEST_F(AnimalPanelTest, RemovalAskedAndAnsweredSellsWithUndoAndShowsTheList) {
  UnitAnimal* a = animal("Leo", 'M');
  open_on(*a);
  click(animal_panel.remove_button);
  ASSERT_TRUE(popup_box.is_open());
  EXPECT_EQ(popup_box.answer_callback, &AnimalPanel::on_remove_answer);
  // The callback receives only the button's number, so the animal it acts on comes from the
  // panel's standing choice. These three answers must leave the zoo as it is.
  for (std::uint8_t other : {PopupBox::ENTER, PopupBox::CANCEL, PopupBox::ESCAPE}) AnimalPanel::on_remove_answer(other);
  EXPECT_EQ(zoo->animal_count(), 1) << "only the first button removes";

  AnimalPanel::on_remove_answer(PopupBox::OK);
  EXPECT_EQ(zoo->animal_count(), 0);
  EXPECT_EQ(zoo->firm()->counts.animals_sold(LION, false), 1) << "sold with its booking";
  ASSERT_TRUE(zoo_view.can_undo_last_action());
  EXPECT_EQ(zoo_view.last_action_undo->tag, UNDO_TAG_SELL_ANIMAL);
  EXPECT_EQ(animal_panel.view, ANIMAL_LIST_VIEW);
  // Undo has to bring back the same animal, not merely the count, which is why its name is
  // compared afterwards.
  zoo_view.undo_last_action();
  EXPECT_EQ(zoo->animal_count(), 1);
  EXPECT_STREQ(zoo->animal(1)->display_name(), "Leo");
}

TEST_F(AnimalPanelTest, TheProfileWhileTheScenarioPanelIsOpenTakesTheAnimalWithoutAQuestion) {
  game.scenario_number = 7;
  UnitAnimal* a = animal("Leo", 'M');
  open_on(*a);
  scenario_panel.Panel::show();  // open, as on its animal question, without closing the animal panel
  frame();
  click(animal_panel.profile_button);
  EXPECT_FALSE(popup_box.is_open());
  EXPECT_EQ(zoo->animal_count(), 0);
  EXPECT_EQ(animal_profile.count(), 1);
  ASSERT_TRUE(zoo_view.can_undo_last_action());
  EXPECT_EQ(zoo_view.last_action_undo->tag, UNDO_TAG_ANIMAL_TO_PROFILE);
  // The books start at 0, so taking one lion out leaves -1000 with the firm and with the group;
  // the undo must bring both back to 0.
  EXPECT_DOUBLE_EQ(zoo->firm()->balance(ACCOUNT_ASSETS), -LION_PRICE);
  EXPECT_DOUBLE_EQ(zoo->group()->balance(ACCOUNT_ASSETS), -LION_PRICE) << "the group's value drops with the firm's";
  zoo_view.undo_last_action();
  EXPECT_EQ(zoo->animal_count(), 1);
  EXPECT_DOUBLE_EQ(zoo->firm()->balance(ACCOUNT_ASSETS), 0.0);
  EXPECT_DOUBLE_EQ(zoo->group()->balance(ACCOUNT_ASSETS), 0.0);

  // A full profile keeps the animal and the books.
  firm_constants.profile_capacity = 0;
  // With a capacity of 0 even an empty profile has no room. The undo slot is emptied first, so
  // that finding it empty after the click shows the refused transfer recorded nothing.
  zoo_view.set_undo_command(nullptr, 0);
  // The animal has been through the profile and back, so its id is read afresh from the zoo
  // instead of being reused from before.
  animal_panel.current_animal = zoo->animal(1)->id;
  frame();
  click(animal_panel.profile_button);
  EXPECT_EQ(zoo->animal_count(), 1);
  EXPECT_FALSE(zoo_view.can_undo_last_action());
  EXPECT_DOUBLE_EQ(zoo->group()->balance(ACCOUNT_ASSETS), 0.0);
}

TEST_F(AnimalPanelTest, ScenarioOneLeavesOnlyTheWayAroundThePanel) {
  game.scenario_number = 1;
  UnitAnimal* a = animal("Leo", 'M');
  animal("Max", 'M');
  open_on(*a);
  AnimalPanel& p = animal_panel;
  for (Button* b : {&p.close_button, &p.previous_animal, &p.next_animal, &p.list_button, &p.page_buttons[0]})
    EXPECT_TRUE(b->enabled) << b->pictures[0].picture_name;
  for (Button* b : {&p.rename_button, &p.consult_button, &p.science_button, &p.theatre_button, &p.profile_button,
                    &p.remove_button, &p.first_person_button, &p.third_person_button})
    EXPECT_FALSE(b->enabled) << b->pictures[0].picture_name;
  // A disabled button names its own tooltip topic, which lets the player read why it cannot be
  // used.
  EXPECT_STREQ(p.rename_button.disabled_tooltip_topic, "Anim1S1D");
  EXPECT_STREQ(p.remove_button.disabled_tooltip_topic, "Anim5S1D");
  // The page button and, on the preference page, the note act.
  click(p.page_buttons[0]);
  frame();
  click(p.page_buttons[1]);
  EXPECT_EQ(p.page, 2);
  frame();
  EXPECT_TRUE(p.note_button.enabled);
}

// The animal starts with every obstacle at once: young, without potential, sick and with no
// theatre in the zoo. Each step lifts just one, so the next reason in the order shows through. The
// codes are therefore met as -5, -1, -2, -3, which is the order of checking and not of the
// numbers.
TEST_F(AnimalPanelTest, TheTheatreButtonGivesTheFirstReasonInItsOrder) {
  UnitAnimal* a = animal("Leo", 'M');
  Item* bench = add(BENCH_TYPE, 30, 30);
  open_on(*a);
  a->is_adult = 0;
  a->training_potential = 0.0f;
  a->health = UnitAnimal::HEALTH_SICK;
  const struct {
    void (*change)(UnitAnimal&);
    std::int8_t code;
    const char* tooltip;
  } steps[] = {
      {[](UnitAnimal&) {}, -5, "SendThD5"},
      {[](UnitAnimal& x) { x.is_adult = 1; }, -1, "SendThD1"},
      {[](UnitAnimal& x) { x.training_potential = 50.0f; }, -2, "SendThD2"},
      {[](UnitAnimal& x) { x.health = UnitAnimal::HEALTH_GOOD; }, -3, "SendThD3"},
  };
  for (const auto& s : steps) {
    s.change(*a);
    frame();
    EXPECT_EQ(animal_panel.theatre_availability(), s.code);
    EXPECT_FALSE(animal_panel.theatre_button.enabled);
    EXPECT_STREQ(animal_panel.theatre_button.disabled_tooltip_topic, s.tooltip);
  }
  ASSERT_NE(theatre_at(20, 20), nullptr);
  // Only the field is set, without enter_item, so the bench itself does not hold the animal. The
  // availability is then asked directly, with no frame in between.
  a->inside_item = bench->item_id;
  EXPECT_EQ(animal_panel.theatre_availability(), -4);
  a->inside_item = 0;
  frame();
  EXPECT_EQ(animal_panel.theatre_availability(), 1);
  EXPECT_TRUE(animal_panel.theatre_button.enabled);
}

// The held animal has place 2 of 4, so the walk visits places 3, 4 and 1 going forward, then 4, 3
// and 1 going back. The id, the place and the consultant window's subject must move together at
// each step.
TEST_F(AnimalPanelTest, SteppingWrapsAndPassesOverAnimalsInsideItems) {
  UnitAnimal* first = animal("a", 'M');
  UnitAnimal* held = animal("b", 'M');
  UnitAnimal* third = animal("c", 'M');
  UnitAnimal* last = animal("d", 'M');
  Item* bench = add(BENCH_TYPE, 30, 30);
  held->enter_item(*bench);
  open_on(*first);
  const struct {
    std::int8_t direction;
    UnitAnimal* lands;
  } steps[] = {{+1, third}, {+1, last}, {+1, first}, {-1, last}, {-1, third}, {-1, first}};
  for (const auto& s : steps) {
    animal_panel.step_animal(s.direction);
    EXPECT_EQ(animal_panel.current_animal, s.lands->id);
    EXPECT_EQ(animal_panel.list_position, position_of(*s.lands));
    EXPECT_EQ(animal_panel.consult_window.subject_unit, s.lands->id);
  }
  // Everything inside items and no place chosen: the search ends, nothing chosen.
  for (UnitAnimal* x : {first, third, last}) x->enter_item(*bench);
  // No animal has place 0, so a search that ended only on returning to its starting place would
  // never stop here.
  animal_panel.list_position = 0;
  animal_panel.current_animal = 0;
  animal_panel.step_animal(+1);
  EXPECT_EQ(animal_panel.current_animal, 0);
}

// With a single animal both directions wrap round to the same place, and the choice must not be
// lost on the way.
TEST_F(AnimalPanelTest, OneAnimalStaysChosenWhenStepped) {
  UnitAnimal* only = animal("Leo", 'M');
  open_on(*only);
  for (std::int8_t d : {+1, -1}) {
    animal_panel.step_animal(d);
    EXPECT_EQ(animal_panel.current_animal, only->id);
    EXPECT_EQ(animal_panel.list_position, 1);
  }
}

TEST_F(AnimalPanelTest, TheConsultantWindowClosesTheRenamePanel) {
  UnitAnimal* a = animal("Leo", 'M');
  open_on(*a);
  rename_panel.Panel::show();
  frame();
  // Set after the frame and just before the click, because click() offers input without running
  // process(), which could work the button's state out again.
  animal_panel.consult_button.enabled = 1;  // the advice table is empty here
  click(animal_panel.consult_button);
  EXPECT_TRUE(animal_panel.consult_window.is_open());
  EXPECT_FALSE(rename_panel.is_open());
  frame();
  EXPECT_FALSE(animal_panel.rename_button.pressed);
}

TEST_F(AnimalPanelTest, ANameIsUsedInAnyZooAndInTheProfileWhateverTheLetterCase) {
  Zoo* other = zoo_array.add_zoo(nullptr, group->id(), 10, 10, false);
  ASSERT_NE(other, nullptr);
  AnimalRecord record;
  record.subspecies = LION;
  Unit* far = other->add_animal(2, 2, record, false);
  ASSERT_NE(far, nullptr);
  far->set_name("Leo");
  UnitAnimal* kept = animal("Rex", 'M');
  // The profile takes the animal by its id, so it must be added while it still lives in the zoo.
  // Once it is removed, Rex can be found only in the profile, just as Leo exists only in the other
  // zoo.
  ASSERT_NE(animal_profile.add(kept->id), 0);
  zoo->remove_unit(*kept, true, false);
  EXPECT_TRUE(AnimalPanel::is_name_used("leo"));
  EXPECT_TRUE(AnimalPanel::is_name_used("REX"));
  EXPECT_FALSE(AnimalPanel::is_name_used("Max"));
}

TEST_F(AnimalPanelTest, TheTheatreListSizesItselfByItsTheatres) {
  UnitAnimal* a = animal("Leo", 'M');
  open_on(*a);
  AnimalTheatrePanel& t = animal_panel.theatre;
  t.show();
  t.slide_state = 0;
  EXPECT_EQ(t.height, 100);
  EXPECT_EQ(t.row_count(), 0);
  t.draw();
  t.process();
  EXPECT_TRUE(t.ok_button.enabled);
  // The theatre list is a panel of its own, so press and release are offered to it by hand;
  // click() would hand them to animal_panel.
  const int x = (t.ok_button.x1 + t.ok_button.x2) / 2, y = (t.ok_button.y1 + t.ok_button.y2) / 2;
  t.ok_button.drawn = 1;
  scripted::press(x, y);
  t.process_input(false);
  scripted::release(x, y);
  t.process_input(false);
  EXPECT_TRUE(t.is_open()) << "OK without a theatre does nothing";
  EXPECT_EQ(a->inside_item, 0);
  t.hide();

  // Twenty-five theatres stand four cells apart, eight to a row, the last at (4, 22). They are
  // added while the list is hidden, so the next show() has to count them and set the height anew.
  for (int i = 0; i < 25; ++i) ASSERT_NE(theatre_at(4 + 4 * (i % 8), 10 + 4 * (i / 8)), nullptr) << i;
  t.show();
  t.slide_state = 0;
  EXPECT_EQ(t.row_count(), 25);
  EXPECT_EQ(t.height, 500);
  t.draw();
  EXPECT_TRUE(t.row_bar.visible);
  EXPECT_STREQ(t.rows[0]->pictures[Button::UP].picture_name, "theat");
  EXPECT_STREQ(t.rows[1]->pictures[Button::UP].picture_name, "theatL");
}

TEST_F(AnimalPanelTest, AFullTheatreTakesNobodyAndADoubleClickSendsWithUndo) {
  Item* stage = theatre_at(20, 20);
  ASSERT_NE(stage, nullptr);
  std::vector<UnitAnimal*> cast;
  for (int n = 0; n < ItemAnimalTheater::MAX_ANIMALS; ++n) cast.push_back(animal(("p" + std::to_string(n)).c_str(), 'M'));
  for (UnitAnimal* p : cast) p->enter_item(*stage);
  ASSERT_TRUE(stage->as_animal_theater()->is_full());
  UnitAnimal* a = animal("Leo", 'M');
  open_on(*a);
  AnimalTheatrePanel& t = animal_panel.theatre;
  t.show();
  // The refusal is silent: the list closes, the animal stays outside and nothing is recorded for
  // undo.
  t.send(stage->item_id, true);
  EXPECT_FALSE(t.is_open());
  EXPECT_EQ(a->inside_item, 0);
  EXPECT_FALSE(zoo_view.can_undo_last_action());

  Item* free_stage = theatre_at(30, 30);
  ASSERT_NE(free_stage, nullptr);
  // Every animal's comfort is worked out again afterwards: a stale mark on each.
  constexpr float UNSEEN = -1.0f;
  for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) {
    // With the stale flag cleared beforehand, nothing already asks for the comfort to be worked
    // out. A cache that no longer holds -1 afterwards is thus the effect of the send, including
    // for the animals on the other stage.
    zoo->animal(n)->comfort_stale = 0;
    zoo->animal(n)->comfort_cache = UNSEEN;
  }
  t.show();
  t.slide_state = 0;
  t.draw();
  Button* row = nullptr;
  // Two theatres are listed, so the row is picked by the item's id. The pointer is borrowed from
  // the panel's own list, and the click point is taken from it before the press.
  for (auto& r : t.rows)
    if (r->id == free_stage->item_id) row = r.get();
  ASSERT_NE(row, nullptr);
  const int x = (row->x1 + row->x2) / 2, y = (row->y1 + row->y2) / 2;
  row->drawn = 1;
  // The click count of 2 makes this a double click, and the press alone has to act: no release is
  // sent before the checks.
  scripted::press(x, y, 1, 2);
  t.process_input(false);
  scripted::idle();
  EXPECT_EQ(a->inside_item, free_stage->item_id);
  ASSERT_TRUE(zoo_view.can_undo_last_action());
  EXPECT_EQ(zoo_view.last_action_undo->tag, UNDO_TAG_SEND_TO_SHOW);
  for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) EXPECT_NE(zoo->animal(n)->comfort_cache, UNSEEN) << n;
  EXPECT_FALSE(t.is_open());
}

TEST_F(AnimalPanelTest, TheZooKeepsThePanelInStep) {
  UnitAnimal* a = animal("Leo", 'M');
  UnitAnimal* b = animal("Max", 'M');
  open_on(*a);
  // The shown animal goes: the list shows.
  zoo->remove_unit(*a, true, false);
  EXPECT_EQ(animal_panel.view, ANIMAL_LIST_VIEW);
  EXPECT_EQ(animal_panel.list_rows.size(), 1u);
  // Another zoo: the choice goes at the next tick.
  animal_panel.current_animal = b->id;
  animal_panel.list_position = 1;
  Zoo* other = zoo_array.add_zoo(nullptr, group->id(), 10, 10, false);
  ASSERT_NE(other, nullptr);
  zoo_view.zoo_id = other->id;
  frame();
  EXPECT_EQ(animal_panel.current_animal, 0);
  EXPECT_EQ(animal_panel.list_position, 0);
  EXPECT_TRUE(animal_panel.list_rows.empty());
  // A zoo without animals: the animal view chooses nothing and a removal clears the choice.
  animal_panel.view = ANIMAL_VIEW;
  // The chosen id belongs to an animal of the first zoo and place 3 does not exist in the empty
  // one, so both are out of date when the removal call arrives.
  animal_panel.current_animal = b->id;
  animal_panel.list_position = 3;
  animal_panel.after_animal_removed();
  EXPECT_EQ(animal_panel.current_animal, 0);
  EXPECT_EQ(animal_panel.list_position, 0);
  frame();
  EXPECT_EQ(animal_panel.current_animal, 0);
  EXPECT_EQ(animal_panel.preview_object, nullptr);
}

}  // namespace
