// The five tutorials won in their own zoos on the data kit's tree: a
// scripted player does what each lesson's pages ask (through the zoo view's
// placing operations, as the screens do), the game runs at the fast speed,
// and the win waits while the lesson runs; once Complete ends it, the
// scenario is won within a few game minutes, the career profile holds it
// as passed and the campaign map shows its node passed and the next one
// open. Without the lesson's work the goals stay unmet (tutorial 1's goal,
// visitors through the gate, asks only for the clock the lesson starts).
#include <gtest/gtest.h>

#include <functional>

#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/objects/path_segment.h"
#include "game/screens/scenario_path_panel.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/screens/win_lose_screen.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/scenario_suite.h"
#include "tests/support/zoo_player_moves.h"

namespace {

using namespace zoo_player;

Zoo& zoo() { return *zoo_array.get(1); }

// The first cell of the rectangle where the item stands, row by row.
Item* place_within(const char* name, int x1, int y1, int x2, int y2, int facing = 0) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (place_item(zoo(), name, x, y, facing)) return zoo().item(zoo().item_count(true), true);
  return nullptr;
}

// Tutorial 2: the fence row closing the first enclosure, its door, a male
// and two female giraffes; a ridge raised across the band closing the
// field, its door in the east fence, an elephant pair.
void build_two_exhibits() {
  Zoo& z = zoo();
  fence_line(z, "FNC_P", 41, 111, 48, 111);
  ASSERT_TRUE(place_item(z, "FNC_D", 44, 111, 0)) << "the first enclosure's door";
  for (const char sex : {'M', 'F', 'F'}) ASSERT_TRUE(adopt(z, "GIRAFFE", sex, 43, 113, 46, 118)) << sex;
  EXPECT_GT(z.raise_terrain_rect(84, 112, 111, 112, 96.0f, 0, true), 0.0f) << "the ridge";
  z.recal_everything_after_adjust_z(83, 111, 112, 113, false);
  ASSERT_NE(z.cell(103, 94)->area_id(), 0) << "the ridge closes the field";
  ASSERT_TRUE(place_item(z, "FNC_D", 114, 101, 2)) << "the field's door";
  for (const char sex : {'M', 'F'}) ASSERT_TRUE(adopt(z, "AFRELEPH", sex, 90, 90, 108, 104)) << sex;
}

// Tutorial 3: a keeper, three workers and the five managers hired on the
// road in, an office beside it and an exhibit marker in the enclosure.
void staff_the_zoo() {
  int y = 70;
  for (const char* code :
       {"ZOOKEEP", "MAINTWRK", "GROUNDSK", "TOURGUID", "CURATOR", "VET", "SERVMGR", "EDUCDIR", "FACILMGR"})
    ASSERT_TRUE(hire(zoo(), code, 49, y++)) << code;
  ASSERT_NE(place_within("OFFICE", 58, 64, 66, 86), nullptr) << "the office";
  ASSERT_NE(place_within("EXHIBIT", 22, 35, 25, 38), nullptr) << "the exhibit marker";
}

// Tutorial 4: four eucalyptus trees, two rock scrub and a wooden shelter
// in the kangaroo's enclosure.
void furnish_the_kangaroo() {
  for (int i = 0; i < 4; ++i) ASSERT_NE(place_within("EUCATREE", 22, 22, 38, 24), nullptr) << "tree " << i;
  for (int i = 0; i < 2; ++i) ASSERT_NE(place_within("RKSCRUB", 35, 35, 38, 38), nullptr) << "scrub " << i;
  ASSERT_NE(place_within("WOODSHEL", 22, 30, 25, 34), nullptr) << "the shelter";
}

// Tutorial 5: a train station with its line closed and opened, a boat ride
// with its loop closed and opened, an animal theater.
void open_the_rides() {
  Item* placed = place_within("TRN_STATION", 152, 82, 159, 91);
  ItemTrainStation* station = placed ? placed->as_train_station() : nullptr;
  ASSERT_NE(station, nullptr);
  for (const int x : {152, 156}) {
    Item* piece = place_within("TRN_TRACK", x, 100, x + 3, 104);
    ASSERT_TRUE(piece && piece->as_train_track());
    station->link_station(*piece->as_train_track(), nullptr);
  }
  for (int i = 0; i < 2; ++i) {
    auto* line = new LineSegment;
    line->init({0.0f, 0.0f, 0.0f}, {32.0f, 0.0f, 0.0f});
    station->add_segment(line);
  }
  ASSERT_TRUE(station->open());
  Item* boats = place_within("BOATRIDE", 136, 216, 143, 231);
  ASSERT_TRUE(boats && boats->as_boat_ride());
  boats->as_boat_ride()->closed = 1;
  boats->as_boat_ride()->open();
  ASSERT_NE(place_within("THEATER", 60, 120, 80, 140), nullptr) << "the theater";
}

struct Lesson {
  std::int16_t tutorial;
  std::function<void()> work;  // what its pages have the player do
};

class TutorialWins : public ScenarioSuiteTest {
 protected:
  void start(std::int16_t tutorial) {
    player_profile.init();
    start_scenario(tutorial, 4100 + tutorial);
    ASSERT_EQ(tutorial_state.running_tutorial(), tutorial);
  }
  // Ticks at the fast speed while the result is open; the month's goal
  // window is closed as it comes.
  void play(int ticks) {
    sim.set_speed(HeadlessSim::FAST_SPEED);
    for (int i = 0; i < ticks && game.result == 0; ++i) {
      sim.tick();
      if (win_lose_screen.is_open()) win_lose_screen.hide();
    }
  }
  // The window's Complete button.
  static void complete() { tutorial_panel.end_tutorial(true); }
};

// Ten game minutes at the fast speed are about 30 ticks: the win is checked
// every ten.
constexpr int WIN_TICKS = 300, LESSON_TICKS = 300;

TEST_F(TutorialWins, EachLessonsWorkWinsItsZooOnceTheLessonEndsAndOpensTheNextNode) {
  const Lesson lessons[] = {{1, [] {}},
                            {2, build_two_exhibits},
                            {3, staff_the_zoo},
                            {4, furnish_the_kangaroo},
                            {5, open_the_rides}};
  for (const Lesson& lesson : lessons) {
    SCOPED_TRACE(lesson.tutorial);
    start(lesson.tutorial);
    lesson.work();
    // The player runs the clock while still on the lesson's pages.
    play(LESSON_TICKS);
    EXPECT_EQ(game.result, 0) << "no win while the lesson runs";
    complete();
    play(WIN_TICKS);
    ASSERT_EQ(game.result, 1) << "won after Complete";
    const int found = player_profile.find_scenario(lesson.tutorial);
    ASSERT_NE(found, 0);
    EXPECT_EQ(player_profile.results[static_cast<std::size_t>(found - 1)].result, RESULT_WON);
    scenario_path_panel.create_node_buttons();
    EXPECT_EQ(scenario_path_panel.node_state(lesson.tutorial), ScenarioPathPanel::NODE_PASSED_ALL);
    EXPECT_EQ(scenario_path_panel.node_state(static_cast<std::int16_t>(lesson.tutorial + 1)),
              ScenarioPathPanel::NODE_NEW)
        << "the next node opens";
  }
}

TEST_F(TutorialWins, WithoutTheLessonsWorkTheGoalsStayUnmet) {
  for (const std::int16_t tutorial : {2, 3, 4, 5}) {
    SCOPED_TRACE(tutorial);
    start(tutorial);
    complete();
    play(WIN_TICKS);
    EXPECT_EQ(game.result, 0);
  }
}

}  // namespace
