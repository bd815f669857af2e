// Lesson 4 (caring for an animal): the kangaroo it follows, the items it
// counts in the kangaroo's enclosure, page 13's modifier keys, the bars'
// buttons, and what its filter does when the widgets it reads are missing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "game/animals/species/unit_kangaroo.h"
#include "game/screens/animal/animal_enrichment_panel.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/control/top_menu_bar.h"
#include "tests/game/screens/tutorial/lesson_fixture.h"

namespace {

// These are item types, the numbers that add() and the catalogue tiles use; the constants below
// are the kinds, which index item_res.kinds.
constexpr int EUCALYPTUS = 1, ROCK_SCRUB = 2;
constexpr int EUCA_KIND = 23, SCRUB_KIND = 24, SHELTER_KIND = 25;

// Each test starts with a kangaroo at (12, 12) inside one enclosure of 10 by 10 cells. Pages are
// turned by tick() after a change to panels, flags or items, and lesson4_input answers 1 for
// swallowed and 0 for let through. TearDown resets the global panels, their views, rows and
// pressed categories before the base class clears up.
class Lesson4 : public LessonFixture {
 protected:
  void SetUp() override {
    start_lesson(4, 19,
                 {{"EUCA", 1, EUCA_KIND, ITEM_KIND_LIST, 0, 1, 1, 50.0f},
                  {"SCRUB", 2, SCRUB_KIND, ITEM_KIND_LIST, 0, 1, 1, 40.0f},
                  {"WSHELTER", 3, SHELTER_KIND, ITEM_KIND_LIST, 0, 2, 2, 900.0f}});
    std::strcpy(item_res.kinds[EUCA_KIND].code, "FLR_EUCA");
    std::strcpy(item_res.kinds[SCRUB_KIND].code, "RKSCRUB");
    std::strcpy(item_res.kinds[SHELTER_KIND].code, "WOODSHEL");
    // The enclosure: cells (10, 10) to (19, 19).
    cage = zoo->cage_array.add_cage(zoo->id);
    cage->x1 = cage->y1 = 10;
    cage->x2 = cage->y2 = 19;
    // No fence is built here, so each of the 100 cells is given the cage's area id by hand; the
    // cage's box does not mark the ground.
    for (int y = 10; y <= 19; ++y)
      for (int x = 10; x <= 19; ++x) zoo->cell(x, y)->set_area_id(static_cast<std::uint16_t>(cage->area_id));
    kangaroo = add_unit<UnitKangaroo>(12, 12, ZOO_LIST_ANIMALS);
  }
  void TearDown() override {
    for (Panel* p : std::initializer_list<Panel*>{&animal_panel, &animal_enrichment_panel, &bot_menu_bar, &top_menu_bar})
      p->flags = static_cast<std::uint8_t>(p->flags & ~Panel::OPEN);
    animal_panel.view = ANIMAL_LIST_VIEW;
    animal_panel.current_animal = 0;
    animal_panel.list_rows.clear();
    for (Button& b : animal_enrichment_panel.category_buttons) b.pressed = 0;
    LessonFixture::TearDown();
  }
  void tick() { tutorial_panel.lesson4_process(); }
  static void open(Panel& p) { set_lesson_panel_open(p, true); }

  Cage* cage = nullptr;
  UnitKangaroo* kangaroo = nullptr;
};

TEST_F(Lesson4, PageOneTurnsOnlyWhenTheAnimalOpenedIsAKangaroo) {
  UnitAnimal* other = add_unit<UnitAnimal>(30, 30, ZOO_LIST_ANIMALS);
  open(animal_panel);
  animal_panel.view = ANIMAL_VIEW;
  animal_panel.current_animal = other->id;
  // The bit pages 2 and 3 wait for is already set. It must not turn page 1 for another animal, and
  // the turn must clear it or page 2 would go by at once.
  tutorial_panel.action_flags3 = 1;
  tick();
  EXPECT_EQ(page(), 1) << "another animal keeps the page";
  animal_panel.current_animal = kangaroo->id;
  tick();
  EXPECT_EQ(page(), 2);
  EXPECT_EQ(tutorial_panel.lesson_animal, kangaroo->id);
  EXPECT_EQ(tutorial_panel.action_flags3, 0);
}

TEST_F(Lesson4, PagesTwoAndThreeTurnOnTheAnimalPanelsPageBit) {
  go_to(2);
  tick();
  EXPECT_EQ(page(), 2);
  tutorial_panel.action_flags3 = 1;
  tick();
  EXPECT_EQ(page(), 3);
  EXPECT_EQ(tutorial_panel.action_flags3, 0) << "page 2 clears the bit";
  // Page 3 waits for the same bit; left set by page 2, it would turn two pages for one action.
  tick();
  EXPECT_EQ(page(), 3);
  tutorial_panel.action_flags3 = 1;
  tick();
  EXPECT_EQ(page(), 4);
}

TEST_F(Lesson4, EucalyptusOutsideTheEnclosureDoesNotCount) {
  tutorial_panel.lesson_animal = kangaroo->id;
  go_to(8);
  add(EUCALYPTUS, 5, 5);
  // This tree lies within the enclosure's rows and is outside by x alone, 25 > 19.
  add(EUCALYPTUS, 25, 12);
  add(EUCALYPTUS, 11, 15);
  tick();
  EXPECT_EQ(page(), 8) << "one tree inside, two outside";
  add(EUCALYPTUS, 18, 18);
  tick();
  ASSERT_EQ(page(), 9);
  EXPECT_EQ(tutorial_panel.lesson_item_count, 2) << "the trees inside, counted after the turn";
  // Three trees are inside now against the 2 stored, and the scrub is of another kind and adds
  // nothing. The next tree makes 2 + 2 = 4 and turns the page.
  add(EUCALYPTUS, 14, 11);
  add(ROCK_SCRUB, 16, 16);
  tick();
  EXPECT_EQ(page(), 9) << "page 9 needs two more trees than page 8 left";
  add(EUCALYPTUS, 15, 11);
  tick();
  ASSERT_EQ(page(), 10);
  EXPECT_EQ(tutorial_panel.lesson_item_count, 1) << "page 9 turns to counting rock scrub";
  // Page 10 starts from the one scrub planted during page 9 and needs two more: this one makes 2,
  // the next makes 3.
  add(ROCK_SCRUB, 17, 16);
  tick();
  EXPECT_EQ(page(), 10);
  add(ROCK_SCRUB, 17, 17);
  tick();
  EXPECT_EQ(page(), 11);
}

TEST_F(Lesson4, AnAnimalOutsideEveryEnclosureCountsNothing) {
  tutorial_panel.lesson_animal = kangaroo->id;
  go_to(8);
  // Moved off the enclosure's cells 10 to 19, while three trees stand inside it. A count tied to
  // the old enclosure would reach the two that page 8 needs.
  kangaroo->tile_x = kangaroo->tile_z = 30;
  for (int i = 0; i < 3; ++i) add(EUCALYPTUS, 11 + i, 11);
  tick();
  EXPECT_EQ(page(), 8);
  tutorial_panel.lesson_animal = 999;
  tick();
  EXPECT_EQ(page(), 8) << "an id no unit has";
}

TEST_F(Lesson4, PageThirteenLetsTheMapThroughOnlyWithShiftOrControlAndNoAlt) {
  go_to(13);
  scripted::move(400, 300);
  // Bits 0x01 to 0x08 each let the map through, 0x10 and 0x20 refuse it even beside one of those
  // (0x11, 0x24), and 0x40 makes no difference.
  const struct {
    std::uint16_t keys;
    int verdict;
  } cases[] = {{0x00, 1}, {0x01, 0}, {0x02, 0}, {0x04, 0}, {0x08, 0}, {0x05, 0},
               {0x10, 1}, {0x11, 1}, {0x24, 1}, {0x40, 1}};
  for (const auto& c : cases) {
    input.modifiers = c.keys;
    EXPECT_EQ(tutorial_panel.lesson4_input(), c.verdict) << std::hex << c.keys;
  }
  input.modifiers = 0;
  // No modifier is down at this point, so the placing mode alone must open the map.
  zoo_view.mode = ZOOVIEW_MODE_PLACE_ITEM;
  EXPECT_EQ(tutorial_panel.lesson4_input(), 0) << "placing lets the map through without keys";
  zoo_view.mode = ZOOVIEW_MODE_SELECT;
}

TEST_F(Lesson4, TheBarsButtonsStopTheMapWhilePlacing) {
  open(bot_menu_bar);
  open(top_menu_bar);
  make_button(bot_menu_bar.undo_button, 500, 560, 530, 590);
  make_button(top_menu_bar.map_button, 767, 1, 790, 20);
  go_to(9);
  zoo_view.mode = ZOOVIEW_MODE_PLACE_ITEM;
  const struct {
    int x, y;
    bool bottom, top;
    int verdict;
  } cases[] = {{515, 575, true, false, 1}, {780, 10, false, true, 1}, {400, 300, false, false, 0}};
  for (const auto& c : cases) {
    scripted::move(c.x, c.y);
    // The two pointer tests are checked apart from the verdict, so a failure tells which bar was
    // missed.
    EXPECT_EQ(tutorial_panel.pointer_over_bottom_bar_buttons(), c.bottom) << c.x;
    EXPECT_EQ(tutorial_panel.pointer_over_top_bar_buttons(), c.top) << c.x;
    EXPECT_EQ(tutorial_panel.lesson4_input(), c.verdict) << c.x;
  }
  zoo_view.mode = ZOOVIEW_MODE_SELECT;
}

// Open panels whose lists are empty or whose widgets were never made: no
// arrow, nothing let through, nothing read outside a list.
TEST_F(Lesson4, MissingWidgetsLetNothingThrough) {
  struct Case {
    int page;
    std::function<void()> set_up;
  } cases[] = {
      {1, [] { open(animal_panel); }},
      {2,
       [] {
         open(animal_panel);
         animal_panel.view = ANIMAL_VIEW;
         animal_panel.page = 7;
       }},
      {9,
       [] {
         open(animal_enrichment_panel);
         animal_enrichment_panel.category_buttons[AnimalEnrichmentPanel::FLORA].pressed = 1;
       }},
      {12,
       [] {
         open(animal_enrichment_panel);
         animal_enrichment_panel.category_buttons[AnimalEnrichmentPanel::SHELTER].pressed = 1;
       }},
      {16, [] { open(animal_panel); }},
      {17, [] {}},
  };
  scripted::move(120, 200);
  for (Case& c : cases) {
    go_to(c.page);
    c.set_up();
    tutorial_panel.lesson4_draw_under();
    EXPECT_EQ(tutorial_panel.lesson4_input(), 1) << "page " << c.page;
    for (Panel* p : std::initializer_list<Panel*>{&animal_panel, &animal_enrichment_panel})
      p->flags = static_cast<std::uint8_t>(p->flags & ~Panel::OPEN);
    animal_panel.view = ANIMAL_LIST_VIEW;
    animal_panel.page = 0;
    // Page 9's case presses FLORA, which would still be down when page 12's case presses SHELTER.
    for (Button& b : animal_enrichment_panel.category_buttons) b.pressed = 0;
  }
}

TEST_F(Lesson4, TheLessonAnimalsRowIsTheOneLetThroughOnPageSixteen) {
  UnitAnimal* other = add_unit<UnitAnimal>(30, 30, ZOO_LIST_ANIMALS);
  (void)other;
  tutorial_panel.lesson_animal = kangaroo->id;
  go_to(16);
  open(animal_panel);
  // The rows are added in reverse, so a row's index differs from its position. Position 2, the
  // other animal, lies at y 100 to 130; position 1, the kangaroo that SetUp added first, at 140 to
  // 170. A lookup by index would let the wrong row through.
  for (int position : {2, 1}) {
    auto& row = *animal_panel.list_rows.emplace_back(std::make_unique<AnimalRow>());
    row.position = static_cast<std::int16_t>(position);
    make_button(row.button, 20, 100 + 40 * (2 - position), 200, 130 + 40 * (2 - position));
  }
  scripted::move(100, 115);  // the row of the other animal
  EXPECT_EQ(tutorial_panel.lesson4_input(), 1);
  scripted::move(100, 155);  // the kangaroo's row
  EXPECT_EQ(tutorial_panel.lesson4_input(), 0);
  // The rows own these buttons and go when TearDown clears list_rows, so made must not keep them.
  made.clear();
}

TEST_F(Lesson4, ItemRuleLetsTheLastShownTileOfTheKindThrough) {
  go_to(9);
  open(animal_enrichment_panel);
  AnimalEnrichmentPanel& p = animal_enrichment_panel;
  p.category_buttons[AnimalEnrichmentPanel::FLORA].pressed = 1;
  for (int type : {EUCALYPTUS, ROCK_SCRUB, EUCALYPTUS}) {
    auto& tile = *p.tiles.emplace_back(std::make_unique<CatalogueRow>());
    tile.id = type;
  }
  // The tiles span x 30 to 99, 101 to 170 and 172 to 241, so the probes at 60, 130 and 200 hit one
  // each.
  for (int n = 0; n < 3; ++n) make_button(*p.tiles[static_cast<std::size_t>(n)], 30 + 71 * n, 300, 99 + 71 * n, 369);
  p.first_visible = 1;
  const struct {
    int x, verdict;
  } cases[] = {{60, 1}, {130, 1}, {200, 0}};
  // The first and the third tile are both eucalyptus, yet just the third is let through: the later
  // match wins.
  for (const auto& c : cases) {
    scripted::move(c.x, 330);
    EXPECT_EQ(tutorial_panel.lesson4_input(), c.verdict) << "tile at " << c.x;
  }
  p.first_visible = 0;
  scripted::move(200, 330);
  EXPECT_EQ(tutorial_panel.lesson4_input(), 1) << "a tile scrolled away is not let through";
  // made lets go of the tiles before they are destroyed.
  made.clear();
  p.tiles.clear();
}

}  // namespace
