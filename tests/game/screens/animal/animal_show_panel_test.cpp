// The animal show panel over a theatre: its rows of the animals inside, the
// show status and the send button's rule, the chosen row staying chosen,
// sending into the zoo view's mode 24, and its silence while that runs.
#include "game/screens/animal/animal_show_panel.h"

#include <gtest/gtest.h>

#include "game/objects/item_animal_theater.h"
#include "game/objects/item_hooks.h"
#include "game/view/zoo_view.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/bare_unit.h"
#include "tests/support/test_animal.h"

namespace {

using S = AnimalShowPanel;

// A visitor as the theatre sees one: any unit that answers as a visitor.
struct ShowVisitor : BareUnit {
  UnitVisitor* as_visitor() override { return reinterpret_cast<UnitVisitor*>(this); }
};

// What each visitor inside watches.
struct ShowHooks : ItemHooks {
  std::int16_t watched_animal(std::int16_t visitor) override { return visitor == watcher ? watched : 0; }
  std::int16_t watcher = 0, watched = 0;
};

class AnimalShow : public ZooEditFixture {
 public:
  void SetUp() override {
    make_zoo(40, {{"THEATER", 7, ItemAnimalTheater::KIND, 1, 0, 4, 4, 5000.0f, {}, 30}});
    zoo_view.zoo_id = zoo->id;
    set_item_hooks(&hooks);
    scripted::reset();
    load_kit_layout(layout_animshow, "animshow");
    load_kit_layout(layout_common, "commonin");
    ASSERT_EQ(panel().init(), 1);
    Item* item = add(1, 2, 2);
    ASSERT_NE(item, nullptr);
    theatre = item->as_animal_theater();
    ASSERT_NE(theatre, nullptr);
  }
  void TearDown() override {
    panel().hide();
    panel().deinit();
    set_item_hooks(nullptr);
    layout_animshow.free();
    layout_common.free();
    scripted::reset();
    zoo_view.mode = ZOOVIEW_MODE_SELECT;
    ZooEditFixture::TearDown();
  }
  S& panel() { return animal_show_panel; }
  TestAnimal* animal_inside(float level) {
    TestAnimal* a = add_unit<TestAnimal>(20, 20, ZOO_LIST_ANIMALS);
    a->training_level = level;
    theatre->add_unit(a->id);
    a->inside_item = theatre->item_id;
    return a;
  }
  void open() {
    panel().open(theatre->item_id);
    panel().slide_state = 0;
    draw();
  }
  void draw() {
    panel().draw();
    for (Button* b : {&panel().close_button, &panel().send_button}) b->drawn = 1;
    for (Button& b : panel().rows) b.drawn = 1;
  }
  int click(const Button& b) {
    const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    scripted::press(x, y);
    int used = panel().process_input(false);
    draw();
    scripted::release(x, y);
    used |= panel().process_input(false);
    draw();
    return used;
  }

  ShowHooks hooks;
  ItemAnimalTheater* theatre = nullptr;
  BoxRecorder boxes;  // texts the test does not load are reported missing
};

TEST(AnimalShowRules, SexLettersAndBarWidths) {
  for (const char c : {'M', 'm'}) EXPECT_TRUE(S::is_male(c)) << c;
  for (const char c : {'F', 'f', '\0'}) EXPECT_FALSE(S::is_male(c)) << c;
  const struct {
    float value;
    std::int32_t width;
  } bars[] = {{100.0f, 98}, {50.0f, 49}, {0.0f, 0}};
  for (const auto& b : bars) EXPECT_EQ(S::bar_width(b.value), b.width) << b.value;
}

// Performing first, then in training below 100, then watched, else ready;
// the send button goes with whether the animal may be taken out.
TEST_F(AnimalShow, TheStatusAndTheSendButtonFollowTheAnimal) {
  TestAnimal* a = animal_inside(100.0f);
  ShowVisitor* v = add_unit<ShowVisitor>(20, 20, ZOO_LIST_VISITORS);
  theatre->add_unit(v->id);
  open();
  ASSERT_EQ(panel().row_count, 1);
  click(panel().rows[0]);
  ASSERT_EQ(panel().selected_animal(), a);
  const struct {
    float level;
    bool performing, watched;
    S::Status status;
    bool send;
  } cases[] = {{100.0f, true, false, S::PERFORMING, true},
               {50.0f, false, false, S::TRAINING, true},
               {100.0f, false, true, S::WATCHED, false},
               {100.0f, false, false, S::READY, true}};
  for (const auto& c : cases) {
    a->training_level = c.level;
    theatre->excluded_count = 0;
    if (c.performing) theatre->exclude_performer(a->id);
    hooks.watcher = c.watched ? v->id : 0;
    hooks.watched = a->id;
    draw();
    EXPECT_EQ(S::status_of(*theatre, *a), c.status);
    EXPECT_EQ(panel().send_button.enabled != 0, c.send) << c.status;
  }
  theatre->excluded_count = 0;
}

TEST_F(AnimalShow, TheChosenRowStaysAndSendingHandsTheAnimalToModeTwentyFour) {
  TestAnimal* first = animal_inside(100.0f);
  animal_inside(100.0f);
  open();
  ASSERT_EQ(panel().row_count, 2);
  EXPECT_EQ(panel().rows[0].id, first->id);
  click(panel().rows[0]);
  EXPECT_EQ(panel().selected_unit, first->id);
  click(panel().rows[0]);
  EXPECT_EQ(panel().rows[0].pressed, 1) << "clicked again, it stays chosen";
  EXPECT_EQ(panel().selected_unit, first->id);
  click(panel().send_button);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_RETURN_FROM_SHOW);
  EXPECT_EQ(zoo_view.show_animal_id, static_cast<std::uint32_t>(first->id));
  EXPECT_FALSE(panel().is_open());

  // Reopened while the mode runs, it takes no input.
  open();
  EXPECT_EQ(click(panel().close_button), 0);
  EXPECT_TRUE(panel().is_open());
}

TEST_F(AnimalShow, AnEmptyTheatreListsNothingAndCannotSend) {
  open();
  EXPECT_EQ(panel().row_count, 0);
  EXPECT_EQ(panel().row_bar.minimum, 0);
  EXPECT_EQ(panel().row_bar.maximum, 0);
  EXPECT_FALSE(panel().send_button.enabled);
  EXPECT_EQ(panel().selected_animal(), nullptr);

  // Not a theatre: the panel does not open on it.
  panel().hide();
  panel().open(0);
  EXPECT_FALSE(panel().is_open());
}

TEST_F(AnimalShow, ARemovedTheatreHidesThePanel) {
  open();
  zoo->remove_item(*theatre, false, false, false);
  draw();
  EXPECT_FALSE(panel().is_open());
}

}  // namespace
