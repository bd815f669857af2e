// The report's list tab on a zoo of animals with set values, with scripted
// input: ranks (shared values, the 50 limit, the twentieth), the star list
// (its scrolling from twelve rows, names without case, a falling star), the
// rank box's scrolling, the ranking (criterion steps and the drop-down's
// lines, twenty ranks of twenty-five, closing the list), the selection kept
// over page changes and reopening, and the thought page: the sides' type
// lists, hunger split by diet, the rows recounted in turn, a detail list
// of twelve and its camera buttons.
#include "game/screens/report/report_list_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/view3d.h"
#include "engine/ui/interface_layouts.h"
#include "game/animals/unit_animal.h"
#include "game/data/advice_res.h"
#include "game/data/species_res.h"
#include "game/data/thought_bubble_res.h"
#include "game/flow/firm.h"
#include "game/people/unit_visitor.h"
#include "game/screens/kit/scroll_skins.h"
#include "game/screens/report/report_panel.h"
#include "game/units/unit_constants.h"
#include "game/view/zoo_view.h"
#include "game/zoo/id_list.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/box_recorder.h"
#include "tests/support/table_image.h"

namespace {

// Halved as whole numbers, 393 and 361 give an origin of 196, 180. A click at 200, 140 of the tab
// therefore lands on 396, 320 of the screen.
constexpr int TAB_X = (1024 - 631) / 2, TAB_Y = (768 - 407) / 2;  // the tab at 1024 x 768

class ReportLists : public ZooEditFixture {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    saved_constants = unit_constants;
    set_display_mode(1);
    scripted::reset();
    load_kit_layout(layout_repolist, "repolist");
    load_kit_layout(layout_common, "commonin");
    make_zoo(8, {});
    unit_constants.animal.rep_adv[0] = 1.0f;  // the reputation is the advertising part
    report_panel.zoo_index = zoo->firm()->id();
    // The cycle is a global that runs on between tests; starting it at 0 makes the recounting
    // begin at the same row in each test.
    thought_row_cycle = 0;
    ASSERT_EQ(tab.init(), 1);
  }
  // The tab is taken down before the zoo it lists, and the zoo before the species tables its
  // animals refer to. The advice, bubble and species tables are filled only by ThoughtPage, which
  // has no TearDown of its own, so they are released here for both fixtures.
  void TearDown() override {
    tab.hide();
    tab.slide_state = 0;
    tab.deinit();
    report_panel.zoo_index = 0;
    ZooEditFixture::TearDown();
    advice_res.release();
    thought_bubble_res.release();
    species_res.release();
    layout_repolist.free();
    layout_common.free();
    scripted::reset();
    unit_constants = saved_constants;
    screen_layout = saved_layout;
  }

  // An animal of the zoo with the happiness (its comfort, nothing taken off) and reputation given.
  UnitAnimal& add_animal(const char* name, float happiness, float reputation = 0.0f) {
    UnitAnimal& a = *add_unit<UnitAnimal>(1, 1, ZOO_LIST_ANIMALS);
    a.set_name(name);
    a.health = UnitAnimal::HEALTH_EXCELLENT;
    // With the stale mark cleared the cached comfort is taken as it stands; otherwise a new value
    // could be worked out over the one set here.
    a.comfort_stale = 0;
    a.comfort_cache = happiness;
    a.advertising_reputation = reputation;
    return a;
  }
  // The tick at the end matters: it fills the page's lists and, on the star page, chooses row 1.
  void open(std::int16_t page) {
    tab.page = page;
    tab.show();
    tab.slide_state = 0;
    tick();
  }
  // A tick, then a frame; without a device the widgets drawn count as drawn by hand.
  void tick() {
    // The lists are rebuilt in process() and the draw then settles which rows show, so the frame
    // has to come second.
    tab.process();
    frame();
  }
  void frame() {
    tab.draw();
    for (Button* b : {&tab.star_page_button, &tab.ranking_page_button, &tab.thought_page_button,
                      &tab.previous_criterion_button, &tab.next_criterion_button})
      b->drawn = 1;
    // Rows scrolled out of view are not enabled, and they must not count as drawn either, or a
    // click could reach them.
    for (RowButtons* rows : {&tab.star_rows, &tab.ranking_rows})
      for (auto& row : *rows) row->drawn = row->enabled;
    for (ThoughtSide& side : tab.thought_sides) {
      for (Button& b : side.type_rows) b.drawn = b.enabled;
      for (Button& b : side.cameras) b.drawn = b.enabled;
      side.back_button.drawn = 1;
    }
  }
  // A left press and release at a place of the tab.
  void click(int x, int y) {
    // A click takes two passes through process_input(), one with the button down and one with it
    // up. The frame between them renews the drawn marks before the release is handled.
    scripted::press(TAB_X + x, TAB_Y + y);
    tab.process_input(false);
    frame();
    scripted::release(TAB_X + x, TAB_Y + y);
    tab.process_input(false);
    frame();
  }
  // The button's corners are in screen coordinates, so its centre is moved back by the tab's
  // origin, which the other click() adds again.
  void click(const Button& b) { click((b.x1 + b.x2) / 2 - TAB_X, (b.y1 + b.y2) / 2 - TAB_Y); }
  std::vector<std::int16_t> row_ids(const RowButtons& rows) const {
    std::vector<std::int16_t> ids;
    for (const auto& row : rows) ids.push_back(static_cast<std::int16_t>(row->id));
    return ids;
  }
  int enabled_rows(const RowButtons& rows) const {
    int n = 0;
    for (const auto& row : rows) n += row->enabled;
    return n;
  }

  ReportListPanel& tab = report_list_panel;
  BoxRecorder boxes;  // texts the test does not load are reported missing
  ScreenLayout saved_layout;
  UnitConstants saved_constants;
};

TEST_F(ReportLists, RanksShareEqualValuesStartAtFiftyAndEndAtTwenty) {
  const std::int16_t ann = add_animal("Ann", 90.0f).id, bea = add_animal("Bea", 90.0f).id;
  const std::int16_t cid = add_animal("Cid", 80.0f).id, dot = add_animal("Dot", 50.0f).id;
  const std::int16_t eve = add_animal("Eve", 49.9f).id;
  // A rank is one more than the number of animals with a higher value: Ann and Bea share 1, Cid
  // has two above it and gets 3, Dot gets 4. A value of 50 still ranks, while 49.9 gives -1.
  const struct {
    std::int16_t unit, rank;
  } cases[] = {{ann, 1}, {bea, 1}, {cid, 3}, {dot, 4}, {eve, -1}};
  for (const auto& c : cases) EXPECT_EQ(tab.animal_rank(c.unit, ReportListPanel::HAPPINESS), c.rank) << c.unit;
  // Seventeen more above them all: Cid is 20th, Dot would be 21st.
  for (int i = 0; i < 17; ++i) add_animal("Top", 95.0f);
  EXPECT_EQ(tab.animal_rank(cid, ReportListPanel::HAPPINESS), 20);
  EXPECT_EQ(tab.animal_rank(dot, ReportListPanel::HAPPINESS), -1);
}

TEST_F(ReportLists, EveryListBarDrawsTheTabsOwnSkinPieces) {
  std::vector<const VScrollBar*> bars = {&tab.star_bar, &tab.rank_box_bar, &tab.ranking_bar};
  for (const ThoughtSide& side : tab.thought_sides) bars.insert(bars.end(), {&side.type_bar, &side.unit_bar});
  for (const VScrollBar* bar : bars) {
    EXPECT_EQ(bar->layout, &layout_repolist);
    EXPECT_EQ(bar->draw_callback, &draw_vscroll_skin);
  }
}

TEST_F(ReportLists, OrdinalSuffixesTakeTheLastDigitAndFourForTheTeens) {
  // Each pair is a rank and its suffix number. The last digit serves as it is, so 20 gives 0, but
  // 11 to 13 give 4 and not 1 to 3.
  const std::int16_t cases[][2] = {{1, 1}, {2, 2}, {3, 3}, {11, 4}, {12, 4}, {13, 4}, {20, 0}};
  for (const auto& c : cases) EXPECT_EQ(ReportListPanel::rank_suffix(c[0]), c[1]) << c[0];
}

TEST_F(ReportLists, TheStarListScrollsFromTwelveRowsAndSortsNamesWithoutCase) {
  std::vector<std::int16_t> stars;
  for (const char* name : {"kiwi", "Apple", "banana", "Cherry", "date", "Elder", "fig", "Grape", "honeydew", "Ivy",
                           "jujube"})
    stars.push_back(add_animal(name, 60.0f, 100.0f).id);
  add_animal("not a star", 60.0f, 99.0f);
  open(ReportListPanel::PAGE_STARS);
  ASSERT_EQ(tab.star_rows.size(), 11u);
  EXPECT_EQ(tab.star_bar.max_value(), 0) << "eleven rows show without scrolling";
  EXPECT_EQ(tab.star_rows.front()->id, stars[1]) << "Apple first";
  EXPECT_EQ(tab.star_rows.back()->id, stars[0]) << "kiwi last";
  EXPECT_EQ(enabled_rows(tab.star_rows), 11);
  add_animal("Lime", 60.0f, 100.0f);
  tick();
  EXPECT_EQ(tab.star_bar.max_value(), 1) << "twelve rows scroll by one";
  EXPECT_EQ(enabled_rows(tab.star_rows), 11);
  // Names that differ only in case keep the zoo's order, whichever is asked first.
  const std::int16_t upper = add_animal("ZED", 60.0f, 100.0f).id, lower = add_animal("zed", 60.0f, 100.0f).id;
  // Both have the same reputation, so the names decide, and they count as equal. The answer has to
  // be 0 both ways round, because a comparison that depended on the order of asking could not give
  // a settled sort.
  tab.criterion = ReportListPanel::REPUTATION;
  EXPECT_EQ(tab.compare_animals_by_criterion(upper, lower), 0);
  EXPECT_EQ(tab.compare_animals_by_criterion(lower, upper), 0);
}

TEST_F(ReportLists, AStarThatLeavesTheListHandsTheSelectionToRowOne) {
  UnitAnimal& a = add_animal("A", 60.0f, 100.0f);
  add_animal("B", 60.0f, 100.0f);
  UnitAnimal& c = add_animal("C", 60.0f, 100.0f);
  open(ReportListPanel::PAGE_STARS);
  EXPECT_EQ(tab.star_row, 1) << "the first tick chooses row 1";
  EXPECT_EQ(tab.preview_unit, a.id);
  // The vector counts from 0 but star_row counts from 1, with 0 for no selection, so star_rows[2]
  // becomes row 3.
  click(*tab.star_rows[2]);
  EXPECT_EQ(tab.star_row, 3);
  EXPECT_EQ(tab.preview_unit, c.id);
  c.advertising_reputation = 99.0f;
  tick();
  EXPECT_EQ(tab.star_rows.size(), 2u);
  EXPECT_EQ(tab.star_row, 1);
  EXPECT_EQ(tab.preview_unit, a.id);
  // An animal leaving the zoo goes the same way.
  click(*tab.star_rows[1]);
  // It is enough that the zoo's list loses the id, since the tab takes its stars from that list.
  remove_last_id(zoo->list(ZOO_LIST_ANIMALS), tab.preview_unit);
  tick();
  EXPECT_EQ(tab.star_row, 1);
  EXPECT_EQ(tab.preview_unit, a.id);
}

TEST_F(ReportLists, TheRankBoxScrollsOnlyWithFiveRankedCriteria) {
  UnitAnimal& star = add_animal("Star", 90.0f, 100.0f);
  star.strength = 90.0f;
  star.fierceness = 90.0f;
  // Happiness, reputation, strength and fierceness stand at 50 or more and give four lines;
  // activeness and playfulness at 10 get no rank and so no line.
  star.activeness = 10;
  star.playfulness = 10;
  open(ReportListPanel::PAGE_STARS);
  ASSERT_EQ(tab.preview_unit, star.id);
  EXPECT_EQ(tab.rank_box_bar.max_value(), 0) << "four lines show without scrolling";
  star.activeness = 60;
  // No tick is needed, since the lines are counted while drawing.
  frame();
  EXPECT_EQ(tab.rank_box_bar.max_value(), 1) << "five lines scroll by one";
}

TEST_F(ReportLists, CriterionArrowsWrapAndTheDropDownSkipsTheCurrentCriterion) {
  add_animal("A", 60.0f);
  open(ReportListPanel::PAGE_RANKING);
  tab.criterion = 5;
  click(tab.next_criterion_button);
  EXPECT_EQ(tab.criterion, 0);
  EXPECT_EQ(tab.ranking_row, 0) << "a new criterion clears the selection";
  click(tab.previous_criterion_button);
  EXPECT_EQ(tab.criterion, 5);
  tab.criterion = ReportListPanel::REPUTATION;
  std::vector<int> lines;
  for (int k = 0; k < 5; ++k) lines.push_back(tab.criterion_of_line(k));
  EXPECT_EQ(lines, (std::vector<int>{0, 1, 2, 4, 5}));
  click(200, 140);  // inside the criterion box
  ASSERT_EQ(tab.criterion_list_open, 1);
  // Lines are 21 high from 153 on, so y is 226, ten into the line with index 3, which stands for
  // criterion 4.
  click(200, 153 + 21 * 3 + 10);  // the fourth line
  EXPECT_EQ(tab.criterion, ReportListPanel::ACTIVENESS);
  EXPECT_EQ(tab.criterion_list_open, 0);
}

TEST_F(ReportLists, APressAboveTheListFrameClosesItAndOneOnNoLineKeepsIt) {
  add_animal("A", 60.0f);
  open(ReportListPanel::PAGE_RANKING);
  click(200, 140);
  ASSERT_EQ(tab.criterion_list_open, 1);
  click(200, 148);  // inside the frame, above its first line
  EXPECT_EQ(tab.criterion_list_open, 1);
  EXPECT_EQ(tab.criterion, ReportListPanel::HAPPINESS);
  click(200, 140);  // inside the criterion box, above the frame
  EXPECT_EQ(tab.criterion_list_open, 0);
  EXPECT_EQ(tab.criterion, ReportListPanel::HAPPINESS);
}

TEST_F(ReportLists, TwentyFiveAnimalsShowTwentyRanksAndTheFirstBelowFiftyEndsThem) {
  // The values run from 51 to 75, so each animal is over the limit of 50 and only the limit of
  // twenty ranks cuts the list.
  for (int i = 0; i < 25; ++i) add_animal("A", 51.0f + static_cast<float>(i));
  open(ReportListPanel::PAGE_RANKING);
  ASSERT_EQ(tab.ranking_rows.size(), 25u);
  EXPECT_EQ(enabled_rows(tab.ranking_rows), 10);
  EXPECT_EQ(tab.ranking_bar.max_value(), 10) << "twenty ranks, ten at a time";
  // At 10 the view holds the rows with index 10 to 19, which are ranks 11 to 20. A row is made for
  // each animal, also past the 20th, but those stay disabled.
  tab.ranking_bar.set_value(10);
  frame();
  EXPECT_EQ(enabled_rows(tab.ranking_rows), 10);
  EXPECT_FALSE(tab.ranking_rows[9]->enabled);
  EXPECT_TRUE(tab.ranking_rows[19]->enabled);
  EXPECT_FALSE(tab.ranking_rows[20]->enabled) << "no 21st rank";
  // Below 50 from the 3rd animal on: two ranks, whatever follows.
  for (std::size_t i = 2; i < tab.ranking_rows.size(); ++i)
    unit_array.get(tab.ranking_rows[i]->id)->as_animal()->comfort_cache = 40.0f;
  tick();
  frame();  // the bar drawn back at its top
  EXPECT_EQ(enabled_rows(tab.ranking_rows), 2);
  EXPECT_EQ(tab.ranking_bar.max_value(), 0);
}

TEST_F(ReportLists, PageButtonsStartTheirPageAfreshAndTheThoughtsKeepBothSelections) {
  add_animal("A", 60.0f, 100.0f);
  const std::int16_t b = add_animal("B", 60.0f, 100.0f).id;
  open(ReportListPanel::PAGE_STARS);
  click(*tab.star_rows[1]);
  ASSERT_EQ(tab.preview_unit, b);
  click(tab.thought_page_button);
  EXPECT_EQ(tab.page, ReportListPanel::PAGE_THOUGHTS);
  EXPECT_EQ(tab.star_row, 2);
  EXPECT_EQ(tab.preview_unit, b);
  click(tab.star_page_button);
  EXPECT_EQ(tab.star_row, 0);
  EXPECT_EQ(tab.preview_unit, 0);
  tick();
  EXPECT_EQ(tab.star_row, 1) << "the next tick chooses row 1";
  click(*tab.star_rows[1]);
  tab.hide();
  tab.slide_state = 0;
  tab.show();
  tab.slide_state = 0;
  tick();
  EXPECT_EQ(tab.page, ReportListPanel::PAGE_STARS);
  EXPECT_EQ(tab.star_row, 2) << "reopening keeps page and selection";
  EXPECT_EQ(tab.preview_unit, b);
}

// The thought page over a table whose types 1-11 are the animals' and 12-17
// the visitors', advice giving hunger (1), thirst (4) and visitor hunger
// (12) by levels, and twenty subspecies whose liked items the tests set.
class ThoughtPage : public ReportLists {
 protected:
  void SetUp() override {
    // The base fixture comes first, as it makes the zoo and sets up the tab. The tables then go in
    // from parent to child, because advice rows name bubbles, and subspecies name their species,
    // by code.
    ReportLists::SetUp();
    std::string bubbles = "TARGET:C:1,NAME:C:16,PICTURE:C:32,TEXT:C:8\n";
    for (int t = 1; t <= 17; ++t)
      bubbles += std::string(t <= 11 ? "A" : "V") + ",TYPE" + std::to_string(t) + ",PIC" + std::to_string(t) + ",\n";
    TableImage bubble_table(bubbles);
    thought_bubble_res.load(bubble_table.table, 1);
    TableImage advice(
        "TARGET:C:8,KEY:C:8,PRIORITY:N:2,BUBBLE:C:16,TEXT1:C:250,TEXT2:C:250,COND1:C:100,COND2:C:100,COND3:C:100\n"
        "ANIMAL,LikeLand,1,TYPE1,hungry,,hungry_level > 10,hungry_level > 50,hungry_level > 80\n"
        "ANIMAL,LikeLand,1,TYPE4,thirsty,,thirsty_level > 10,thirsty_level > 50,\n"
        "VISITOR,VHungry,1,TYPE12,hungry,,hungry_level > 10,hungry_level > 50,\n");
    advice_res.load(advice.table);
    TableImage types("CODE:C:8,NAME:C:32\nMAMMAL,Mammals\n");
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nMAMMAL,BEAST,Beast\n");
    species_res.load_species(species.table);
    std::string subspecies = "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n";
    for (int s = 1; s <= 20; ++s) subspecies += "BEAST,SUB" + std::to_string(s) + ",Sub,,N,,\n";
    TableImage subspecies_table(subspecies);
    species_res.load_subspecies(subspecies_table.table, nullptr, nullptr, SpeciesSettings{});
  }
  void likes(std::int16_t subspecies, std::vector<std::int16_t> kinds) {
    Subspecies& s = species_res.subspecies(subspecies);
    // Resetting the count drops the earlier list, and the count then serves as the write index. A
    // kind is stored shifted left by one, so 156 becomes 312 with the lowest bit clear.
    s.like_item_count = 0;
    for (std::int16_t k : kinds) s.like_item[s.like_item_count++] = LikedItem{static_cast<std::uint16_t>(k << 1), 0, 0};
  }
  UnitAnimal& hungry_animal(std::int16_t subspecies, float level = 90.0f) {
    UnitAnimal& a = add_animal("Hungry", 60.0f);
    a.type = subspecies;
    a.hungry_level = level;
    return a;
  }
  UnitVisitor& visitor(const std::string& name, float hunger) {
    UnitVisitor& v = *add_unit<UnitVisitor>(1, 1, ZOO_LIST_VISITORS);
    v.set_name(name.c_str());
    v.hungry_level = hunger;
    return v;
  }
};

TEST_F(ThoughtPage, EachSideListsItsTypesButTheExcludedOnes) {
  open(ReportListPanel::PAGE_THOUGHTS);
  // The animals' types 7, 8, 9 and 11 and the visitors' 17 are in the table but left out of the
  // lists.
  EXPECT_EQ(tab.thought_sides[ReportListPanel::ANIMAL_SIDE].types, (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6, 10}));
  EXPECT_EQ(tab.thought_sides[ReportListPanel::VISITOR_SIDE].types, (std::vector<std::int16_t>{12, 13, 14, 15, 16}));
  EXPECT_STREQ(ReportListPanel::thought_tooltip_key(12), "TbVHungy");
  EXPECT_EQ(ReportListPanel::thought_tooltip_key(11), nullptr);
}

TEST_F(ThoughtPage, HungerCountsUnderTheAnimalsDiet) {
  likes(2, {156});             // meat
  likes(3, {154});             // plants
  likes(4, {156, 154});        // both: a meat eater
  likes(5, {153, 156, 154});   // the list ends at once
  likes(14, {156});            // always a plant eater
  // diet_split() answers with the number of the part asked for when the animal belongs to it and
  // with 0 otherwise, hence the 1, 2 and 3 in the columns. Subspecies 1 has no liked items and
  // falls to the ants; 5 begins with 153 and belongs to no part; 30 is past the table's twenty.
  const struct {
    std::int16_t subspecies, meat, greens, ants;
  } cases[] = {{2, 1, 0, 0}, {3, 0, 2, 0}, {1, 0, 0, 3}, {4, 1, 0, 0}, {5, 0, 0, 0}, {14, 0, 2, 0}, {30, 0, 0, 0}};
  for (const auto& c : cases) {
    UnitAnimal& a = hungry_animal(c.subspecies);
    EXPECT_EQ(ReportListPanel::diet_split(a, 1), c.meat) << c.subspecies;
    EXPECT_EQ(ReportListPanel::diet_split(a, 2), c.greens) << c.subspecies;
    EXPECT_EQ(ReportListPanel::diet_split(a, 3), c.ants) << c.subspecies;
  }
}

TEST_F(ThoughtPage, EveryVisibleRowIsRecountedWithinThreeTicks) {
  likes(2, {156});
  hungry_animal(2, 90.0f);                                  // red meat hunger
  add_animal("Dry", 60.0f).thirsty_level = 60.0f;           // yellow thirst
  visitor("Vera", 60.0f);                                   // yellow hunger
  open(ReportListPanel::PAGE_THOUGHTS);
  // open() has already run one tick, so these two make the three after which the rows in view are
  // all recounted.
  tick();
  tick();
  // Counts are indexed by type less one, then by colour from 0 to 2, so the visitors' type 12 is
  // at 11. Hunger at 90 passes the last step of 80 and is red; 60 passes only the step of 50 and
  // is yellow.
  EXPECT_EQ(tab.thought_counts[0][2], 1) << "meat hunger, red";
  EXPECT_EQ(tab.thought_counts[1][0] + tab.thought_counts[1][1] + tab.thought_counts[1][2], 0) << "no greens";
  EXPECT_EQ(tab.thought_counts[11][1], 1) << "the visitor's hunger, yellow";
  EXPECT_EQ(tab.thought_counts[3][1], 0) << "thirst is not in view yet";
  // The bar counts from 1 and three rows show at a time, so thirst in the fourth row is not
  // recounted until the list scrolls.
  tab.thought_sides[ReportListPanel::ANIMAL_SIDE].type_bar.set_value(2);  // types 2, 3 and 4 in view
  for (int i = 0; i < 3; ++i) tick();
  EXPECT_EQ(tab.thought_counts[3][1], 1);
}

TEST_F(ThoughtPage, TwelveUnitsShowEightRowsAndTheCameraTakesTheViewToOne) {
  // Sorted without case the names run from Ada to Lou; by character codes kim would come last.
  for (const char* name : {"Lou", "kim", "Ada", "jon", "Bo", "ivy", "Cy", "hal", "Di", "gus", "Ed", "fay"})
    visitor(name, 60.0f);
  open(ReportListPanel::PAGE_THOUGHTS);
  click(*std::find_if(tab.thought_sides[0].type_rows.begin(), tab.thought_sides[0].type_rows.end(),
                      [](const Button& b) { return b.enabled && b.id == 12; }));
  ASSERT_EQ(tab.visitor_thought, 12);
  tick();
  ThoughtSide& side = tab.thought_sides[ReportListPanel::VISITOR_SIDE];
  ASSERT_EQ(side.units.size(), 12u);
  EXPECT_STREQ(unit_array.get(side.units.front())->display_name(), "Ada");
  EXPECT_STREQ(unit_array.get(side.units.back())->display_name(), "Lou");
  int shown = 0;
  for (const Button& b : side.cameras) shown += b.enabled;
  EXPECT_EQ(shown, 8);
  // Unlike the star list's bar this one starts at 1, so twelve units in eight rows give 12 - 8 + 1
  // = 5 as the last position.
  EXPECT_EQ(side.unit_bar.max_value(), 5);
  side.unit_bar.set_value(5);
  frame();
  EXPECT_EQ(side.cameras[7].id, side.units.back()) << "rows 5 to 12";
  View3D main_view;
  main_view.init();
  // The camera button works on zoo_view, so it needs a view and a transition for this click.
  // main_view lives only in this test, so both are taken out again before it ends.
  zoo_view.view = &main_view;
  zoo_view.transition = std::make_unique<CameraTransition>();
  click(side.cameras[0]);
  EXPECT_TRUE(zoo_view.transition->is_running()) << "the view glides to the unit";
  zoo_view.transition.reset();
  zoo_view.view = nullptr;
  click(side.back_button);
  EXPECT_EQ(tab.visitor_thought, 0);
}

}  // namespace
