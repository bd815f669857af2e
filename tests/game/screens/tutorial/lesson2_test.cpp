// Lesson 2 on the kit's own tutorial zoo, headless: the fence row that
// closes the first enclosure turns page 2 on the tick it closes, a door into
// another enclosure leaves page 3 waiting, the terrain locks of pages 6, 10
// and 13 cover exactly their corners and the lesson unlocks every corner,
// the ridge across the band closes the second enclosure, the door step
// smoothed turns page 11, and the system menu's save entry is swallowed on
// every ruled page while its quit entry never is.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/app/input.h"
#include "game/data/model_species_res.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item_res.h"
#include "game/screens/animal/adopt_animal_panel.h"
#include "game/screens/animal/animal_enrichment_panel.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/control/terrain_editor.h"
#include "game/screens/setup/option_menu.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/tutorial/lesson_widgets.h"
#include "tests/support/suite_sim.h"

namespace {

// The tutorial zoo as it stands: no exhibits, roads or people added.
constexpr HeadlessZooPlan TUTORIAL_TWO_ZOO = {"lesson2", 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, false};

// A box of terrain corners with both ends included, as expect_locked_but tests them: {83, 109,
// 111, 117} covers 29 by 9 corners, 261 in all.
struct CornerBox {
  int x1, y1, x2, y2;
};


// A test moves the lesson on by changing the zoo, a panel or a button and then calling
// lesson2_process, and asks lesson2_input whether input at the pointer is swallowed (1) or let
// through (0). The panels, zoo_view and the tutorial state are globals, so whatever a test changes
// in them must be put back, here or at the end of the test.
class LessonTwo : public SuiteSimTest {
 protected:
  void SetUp() override {
    sim.set_tracing(false);
    sim.start(TUTORIAL_TWO_ZOO, 7);
    zoo = sim.zoo();
    ASSERT_NE(zoo, nullptr);
    zoo_view.zoo_id = zoo->id;
    zoo_view.mode = ZOOVIEW_MODE_SELECT;
    scripted::reset();
    // The copies are taken before a test can move or press a button. TearDown writes them back by
    // index, so placed_buttons has to give the same order on each call.
    for (std::size_t i = 0; i < kept.size(); ++i) kept[i] = *placed_buttons()[i];
    tutorial_state.start(2);
    ASSERT_EQ(tutorial_state.page_count(), 16);
    // These fields live in the global tutorial_panel and would otherwise carry over what an
    // earlier test left in them.
    tutorial_panel.lesson_area = 0;
    for (auto& c : tutorial_panel.lesson_counts) c = 0;
    tutorial_panel.action_flags = 0;
  }
  void TearDown() override {
    tutorial_state.clear();
    for (Panel* p : std::initializer_list<Panel*>{&animal_enrichment_panel, &terrain_editor, &option_menu})
      set_lesson_panel_open(*p, false);
    // The fence category is not among placed_buttons, so its pressed state is reset here.
    animal_enrichment_panel.category_buttons[AnimalEnrichmentPanel::FENCE].pressed = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) *placed_buttons()[i] = kept[i];
    zoo_view.mode = ZOOVIEW_MODE_SELECT;
    zoo_view.zoo_id = 0;
    scripted::reset();
  }

  // Pages count from 1 and step() from 0. The pages are turned directly, so the conditions of
  // those passed over need not be met. It only goes forward: asked for the open page or an earlier
  // one it does nothing, so a test must visit its pages in rising order.
  void to_page(int page) {
    while (tutorial_state.step() + 1 < page) tutorial_state.next_page();
  }
  int page() const { return tutorial_state.step() + 1; }
  std::int32_t enclosures() const {
    std::int32_t n = 0;
    // Slots are numbered from 1 and can be empty, so size() alone does not give the number of
    // enclosures.
    for (std::int32_t i = 1; i <= zoo->cage_array.size(); ++i) n += zoo->cage_array.get(i) ? 1 : 0;
    return n;
  }
  std::int16_t type(const char* name) const { return static_cast<std::int16_t>(item_res.find(name)); }
  // Tries the four facings in turn and places the door with the first one the zoo accepts, so a
  // test names only the cell. The result is null when no facing fits, which the callers assert
  // against.
  Item* door_at(int x, int y) {
    const std::int16_t door = type("FNC_D");
    for (int facing = 0; facing < 4; ++facing)
      if (zoo->can_place_fence_door(door, facing, x, y, false, nullptr))
        return zoo->place_fence_door(door, 0, facing, x, y, nullptr, false);
    return nullptr;
  }
  // The corners inside the box keep `inside`, those outside are locked.
  void expect_locked_but(const CornerBox& b, const std::vector<bool>& inside) {
    // k follows the order in which corner_bits fills its list, row by row with x running fastest.
    // The loops here and there must keep the same shape, or inside[k] would belong to another
    // corner.
    std::size_t k = 0;
    for (int y = 0; y <= zoo->height; ++y)
      for (int x = 0; x <= zoo->width; ++x, ++k) {
        const bool in = x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2;
        // A corner that was already locked is expected to stay so even inside the box. A failed
        // ASSERT leaves only this helper, at the first wrong corner, and the test itself goes on.
        ASSERT_EQ(zoo->corner(x, y)->has(CORNER_BUILDABLE), in && inside[k]) << x << "," << y;
      }
  }
  std::vector<bool> corner_bits() const {
    std::vector<bool> bits;
    // A zoo has one more corner than it has cells in each direction, hence the <= in both loops.
    for (int y = 0; y <= zoo->height; ++y)
      for (int x = 0; x <= zoo->width; ++x) bits.push_back(zoo->corner(x, y)->has(CORNER_BUILDABLE));
    return bits;
  }
  // Takes no snapshot to compare with: a corner that was not buildable before the lock must be
  // buildable now as well.
  void expect_all_unlocked() {
    for (int y = 0; y <= zoo->height; ++y)
      for (int x = 0; x <= zoo->width; ++x) ASSERT_TRUE(zoo->corner(x, y)->has(CORNER_BUILDABLE)) << x << "," << y;
  }
  void set_corners(int x1, int y1, int x2, int y2, float z) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) zoo->corner(x, y)->z = z;
    zoo->recal_everything_after_adjust_z(x1 - 1, y1 - 1, x2, y2, false);
  }
  // Enter pressed and let go over the window's Next button, a tick each.
  void click_next() {
    place_lesson_button(tutorial_panel.next_button, 700, 500, 730, 520);
    scripted::key_press(13);
    tutorial_panel.lesson2_process();
    scripted::key_release();
    tutorial_panel.lesson2_process();
  }

  // The buttons the tests place, put back as they were.
  static std::array<Button*, 5> placed_buttons() {
    return {&tutorial_panel.next_button, &option_menu.save_button, &option_menu.quit_button,
            &terrain_editor.grid_view_buttons[2], &terrain_editor.default_button};
  }

  Zoo* zoo = nullptr;
  std::array<Button, 5> kept;
};

TEST_F(LessonTwo, TheTutorialZooReachesTheLessonsCells) {
  EXPECT_GE(zoo->width, 124);
  EXPECT_GE(zoo->height, 118);
  // Each page is read before it is turned; the length floor catches a page that came without its
  // text.
  for (int p = 1; p <= 16; ++p, tutorial_state.next_page())
    EXPECT_GT(tutorial_state.current_page().text.size(), 40u) << p;
}

// Pages 1 to 3 are played through their real conditions, because each turn leaves a number in
// lesson_counts or lesson_area that the next page is measured against.
TEST_F(LessonTwo, TheFenceRowTurnsPageTwoOnItsTickAndOnlyADoorIntoThatEnclosureTurnsPageThree) {
  Button& fence = animal_enrichment_panel.category_buttons[AnimalEnrichmentPanel::FENCE];
  tutorial_panel.lesson2_process();
  EXPECT_EQ(page(), 1) << "the exhibit panel is not open on its fences";
  set_lesson_panel_open(animal_enrichment_panel, true);
  fence.pressed = 1;
  tutorial_panel.lesson2_process();
  ASSERT_EQ(page(), 2);
  const std::int32_t before = enclosures();
  EXPECT_EQ(tutorial_panel.lesson_counts[0], before);

  const std::int16_t post = type("FNC_P");
  ASSERT_GT(post, 0);
  // These are the first four of the row's eight cells; 45 to 48 stay open, so the ground on both
  // sides is still joined.
  zoo->place_item_line(post, 0, 41, 111, 44, 111, true, nullptr, true);
  tutorial_panel.lesson2_process();
  EXPECT_EQ(page(), 2) << "half a row closes nothing";
  EXPECT_EQ(enclosures(), before);
  zoo->place_item_line(post, 0, 45, 111, 48, 111, true, nullptr, true);
  // The enclosure appears within the placing call, before any lesson tick. Checking it first tells
  // a row that fails to close from a page that fails to turn.
  ASSERT_EQ(enclosures(), before + 1);
  tutorial_panel.lesson2_process();
  ASSERT_EQ(page(), 3);
  // The cell lies four rows beyond the fence row, inside the new enclosure; an id of 0 would mean
  // it belongs to none.
  const std::uint16_t first = zoo->cell(45, 115)->area_id();
  ASSERT_NE(first, 0);
  EXPECT_EQ(tutorial_panel.lesson_area, first);

  ASSERT_NE(door_at(29, 40), nullptr) << "a door into the pond's enclosure";
  // The door count has risen above the stored one and the page still has to wait, so the count
  // alone cannot be what turns it.
  EXPECT_GT(zoo->fence_door_count(), tutorial_panel.lesson_counts[0]);
  tutorial_panel.lesson2_process();
  EXPECT_EQ(page(), 3) << "a door elsewhere leaves the page waiting";
  ASSERT_NE(door_at(43, 120), nullptr) << "a door into the new enclosure";
  tutorial_panel.lesson2_process();
  EXPECT_EQ(page(), 4);
  EXPECT_FALSE(animal_enrichment_panel.is_open());
}

// Plays pages 6 to 16 in one run. Each lock is compared with a snapshot taken just before the tick
// that sets it, so corners that were not buildable beforehand are not taken for errors.
TEST_F(LessonTwo, LocksCoverExactlyTheirCornersAndTheLessonLeavesEveryCornerUnlocked) {
  to_page(6);
  set_lesson_panel_open(terrain_editor, true);
  zoo_view.mode = ZOOVIEW_MODE_TERRAIN_RAISE_TYPE;
  const std::vector<bool> start = corner_bits();
  tutorial_panel.lesson2_process();
  ASSERT_EQ(page(), 7);
  expect_locked_but({83, 109, 111, 117}, start);

  click_next();
  ASSERT_EQ(page(), 8);
  zoo_view.mode = ZOOVIEW_MODE_SELECT;
  ASSERT_EQ(zoo->cell(103, 94)->area_id(), 0) << "the field is open to the public land through the band";
  tutorial_panel.lesson2_process();
  EXPECT_EQ(page(), 8);
  set_corners(83, 112, 111, 112, 100.0f);  // a cliff across the whole band
  const std::uint16_t second = zoo->cell(103, 94)->area_id();
  ASSERT_NE(second, 0) << "the ridge closes the field into an enclosure";
  tutorial_panel.lesson2_process();
  ASSERT_EQ(page(), 9);
  expect_all_unlocked();
  EXPECT_EQ(tutorial_panel.lesson_area, second);
  EXPECT_FALSE(terrain_editor.is_open());

  ASSERT_NE(door_at(114, 100), nullptr) << "the marked stretch of the east fence takes the door";
  tutorial_panel.lesson2_process();
  ASSERT_EQ(page(), 10);

  set_lesson_panel_open(terrain_editor, true);
  click_next();
  EXPECT_EQ(page(), 10) << "Next waits for the people grid";
  // With this grid button pressed, the same click on Next that was just refused turns the page.
  place_lesson_button(terrain_editor.grid_view_buttons[2], 10, 10, 40, 40);
  terrain_editor.grid_view_buttons[2].pressed = 1;
  const std::vector<bool> before_step = corner_bits();
  click_next();
  ASSERT_EQ(page(), 11);
  expect_locked_but({113, 100, 114, 104}, before_step);

  // The five corners from y 100 to 104 bound four cells, so the loop ends at 103 while the
  // unlocked box ends at 104.
  for (int y = 100; y <= 103; ++y) EXPECT_FALSE(zoo->cell(113, y)->human_passable()) << "the step is steep: " << y;
  tutorial_panel.lesson2_process();
  EXPECT_EQ(page(), 11);
  tutorial_panel.action_flags = TutorialPanel::EXHIBIT_SAVED;  // a stale save does not count on page 12
  // Lowering the one column x = 113 is enough to level the step; the column x = 114, also
  // unlocked, stays as it is.
  set_corners(113, 100, 113, 104, 0.0f);
  tutorial_panel.lesson2_process();
  ASSERT_EQ(page(), 12);
  expect_all_unlocked();
  // Turning to page 12 clears the bit, so the tick that follows must wait until a save is flagged
  // anew.
  EXPECT_EQ(tutorial_panel.action_flags & TutorialPanel::EXHIBIT_SAVED, 0);
  tutorial_panel.lesson2_process();
  EXPECT_EQ(page(), 12);
  tutorial_panel.action_flags |= TutorialPanel::EXHIBIT_SAVED;
  tutorial_panel.lesson2_process();
  ASSERT_EQ(page(), 13);

  // Counts below the zoo's: a male and a female elephant adopted since.
  tutorial_panel.lesson_counts[0] = tutorial_panel.lesson_counts[1] = -1;
  const std::vector<bool> before_reshape = corner_bits();
  tutorial_panel.lesson2_process();
  ASSERT_EQ(page(), 14);
  expect_locked_but({69, 17, 123, 62}, before_reshape);
  EXPECT_EQ(terrain_editor.size_slider.value, std::min(3, terrain_editor.size_slider.maximum));

  set_lesson_panel_open(terrain_editor, true);
  // Page 14 takes Next with the default button pressed and releases that button as it turns; page
  // 15 then turns on Next with the button up.
  terrain_editor.default_button.pressed = 1;
  click_next();
  ASSERT_EQ(page(), 15);
  EXPECT_EQ(terrain_editor.default_button.pressed, 0);
  click_next();
  ASSERT_EQ(page(), 16);
  expect_all_unlocked();
  EXPECT_FALSE(terrain_editor.is_open());
}

TEST_F(LessonTwo, OnceTheGiraffeMaleIsThereTheViewLeavesThePlacementAndOnlyTheSexButtonsAndListTakeInput) {
  to_page(4);
  AdoptConfirmPanel& sub = adopt_animal_panel.confirm;
  std::int16_t giraffe = 0;
  // Records are numbered from 1, which leaves 0 free to mean that none was found. The search stops
  // at the first match.
  for (int i = 1; i <= model_species_res.count() && giraffe == 0; ++i)
    if (model_species_res.record(i).subspecies == 14) giraffe = static_cast<std::int16_t>(i);
  ASSERT_NE(giraffe, 0) << "the kit has a giraffe model";
  // The adopt panel's widgets are not among placed_buttons, so this test keeps them itself and
  // puts them back at its end.
  const Button kept_male = sub.male_button, kept_female = sub.female_button;
  const std::int16_t kept_bar[4] = {sub.list_bar.x1, sub.list_bar.y1, sub.list_bar.x2, sub.list_bar.y2};
  auto entry = std::make_unique<AdoptionEntry>();
  entry->record = giraffe;
  place_lesson_button(*entry, 330, 120, 420, 200);
  sub.entries.push_back(std::move(entry));
  sub.top_entry = 1;
  set_lesson_panel_open(adopt_animal_panel, true);
  set_lesson_panel_open(sub, true);
  // The probes below rely on these places: (400, 150) falls in the entry's 330 to 420 by 120 to
  // 200, (380, 90) in the female button, and (300, 150) to the left of the list.
  sub.list_bar.x1 = 750, sub.list_bar.y1 = 110, sub.list_bar.x2 = 760, sub.list_bar.y2 = 330;
  place_lesson_button(sub.male_button, 320, 80, 360, 100);
  place_lesson_button(sub.female_button, 370, 80, 410, 100);
  sub.male_button.pressed = 1;

  // No male yet: the placement goes on and the map outside the adopt panel takes input.
  zoo_view.mode = ZOOVIEW_MODE_PLACE_ANIMAL;
  scripted::move(600, 450);
  EXPECT_EQ(tutorial_panel.lesson2_input(), 0);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_ANIMAL);
  // One male since the page opened: every frame the view is back in select mode.
  tutorial_panel.lesson_counts[0] = -1;
  // The placement mode is set again before the second pass, so a lesson that switched the view
  // back just once would fail there.
  for (int frame = 0; frame < 2; ++frame) {
    zoo_view.mode = ZOOVIEW_MODE_PLACE_ANIMAL;
    EXPECT_EQ(tutorial_panel.lesson2_input(), 1) << "no placement left to click on the map";
    EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  }
  scripted::move(380, 90);
  EXPECT_EQ(tutorial_panel.lesson2_input(), 0) << "the female button";
  scripted::move(400, 150);
  EXPECT_EQ(tutorial_panel.lesson2_input(), 0) << "the list";
  scripted::move(300, 150);
  EXPECT_EQ(tutorial_panel.lesson2_input(), 1) << "left of the list";

  sub.entries.clear();
  sub.top_entry = 0;
  sub.male_button = kept_male;
  sub.female_button = kept_female;
  sub.list_bar.x1 = kept_bar[0], sub.list_bar.y1 = kept_bar[1], sub.list_bar.x2 = kept_bar[2], sub.list_bar.y2 = kept_bar[3];
  set_lesson_panel_open(sub, false);
  set_lesson_panel_open(adopt_animal_panel, false);
}

TEST_F(LessonTwo, ADoorPageLeadsThroughTheBarsExhibitButtonTheFenceButtonAndTheDoorButtonInTurn) {
  AnimalEnrichmentPanel& panel = animal_enrichment_panel;
  Button& fence = panel.category_buttons[AnimalEnrichmentPanel::FENCE];
  const Button kept_bar = bot_menu_bar.enrichment_button, kept_fence = fence, kept_door = panel.door_button;
  place_lesson_button(bot_menu_bar.enrichment_button, 600, 560, 630, 590);
  place_lesson_button(fence, 20, 100, 60, 130);
  place_lesson_button(panel.door_button, 20, 200, 60, 230);
  const struct {
    bool open, fence_pressed;
    std::int32_t x, y;  // the one widget let through
  } steps[] = {{false, false, 610, 570}, {true, false, 30, 110}, {true, true, 30, 210}};
  // Page 3 has to come before page 9, since to_page cannot go back.
  for (int p : {3, 9}) {
    to_page(p);
    for (const auto& step : steps) {
      SCOPED_TRACE(testing::Message() << "page " << p << " open " << step.open << " fence " << step.fence_pressed);
      set_lesson_panel_open(panel, step.open);
      fence.pressed = step.fence_pressed ? 1 : 0;
      for (const auto& other : steps) {
        scripted::move(other.x, other.y);
        // The addresses are equal only for the widget that belongs to the current state. Each of
        // the three points is tried in each of the three states on both pages: 18 checks, of which
        // 6 expect 0, so the widget of an earlier step is refused once the next one is due.
        EXPECT_EQ(tutorial_panel.lesson2_input(), &other == &step ? 0 : 1) << other.x << "," << other.y;
      }
    }
  }
  bot_menu_bar.enrichment_button = kept_bar;
  fence = kept_fence;
  panel.door_button = kept_door;
}

TEST_F(LessonTwo, TheSaveGameEntryIsSwallowedOnEveryRuledPageAndTheFreeAreaNever) {
  set_lesson_panel_open(option_menu, true);
  place_lesson_button(option_menu.save_button, 600, 300, 740, 330);
  place_lesson_button(option_menu.quit_button, 600, 400, 740, 430);
  for (int p = 1; p <= 16; ++p) {
    SCOPED_TRACE(p);
    to_page(p);
    scripted::move(650, 310);
    // Page 16 is the free area, so the expected verdict changes there. The quit entry is probed on
    // the same page to show that the save entry is refused by itself and not the whole menu.
    EXPECT_EQ(tutorial_panel.lesson2_input(), p < 16 ? 1 : 0);
    scripted::move(650, 410);
    EXPECT_EQ(tutorial_panel.lesson2_input(), 0);
  }
}

}  // namespace
