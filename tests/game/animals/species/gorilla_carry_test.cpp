// A young gorilla taken up on an adult's back and put down again: where it
// steps beside the adult, the link from both ends, the cells it leaves, the
// adult's spine it hangs on, and the tile moves it shares.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/data/animation_names.h"
#include "game/units/built_in_order_table.h"
#include "tests/game/animals/species/gorilla_fixture.h"

namespace {

class GorillaCarry : public GorillaMap {
 protected:
  // Takes the young up; true when both tasks are over with the link made.
  bool load(UnitGorilla& adult, UnitGorilla& baby) {
    pair(adult, UNIT_TASK_GORILLA_CARRY_BABY, baby, UNIT_TASK_GORILLA_RIDE_ADULT);
    return run_both(adult, baby, [&] { return adult.task.code == 0 && baby.task.code == 0; }) &&
           baby.riding_adult() == &adult;
  }
  static bool marked(const Unit& u) { return (u.flags & Unit::FLAG_OCCUPANCY_MARKED) != 0; }
};

TEST_F(GorillaCarry, TheYoungStepsBesideTheAdultByItsDirection) {
  struct Case {
    std::uint8_t direction;
    std::int16_t x, z;
    std::uint8_t facing;
  };
  // An adult of two cells at (6, 6) to (7, 7), a young of one.
  const Case cases[] = {{0, 6, 5, 2}, {2, 8, 6, 4}, {4, 7, 8, 6}, {6, 5, 7, 0}};
  UnitGorilla& adult = animal<UnitGorilla>(6, 6, 'M', 2);
  for (const Case& c : cases) {
    adult.set_direction(c.direction);
    std::int16_t x = 0, z = 0;
    std::uint8_t facing = 9;
    ASSERT_TRUE(gorilla_place_beside(adult, 1, x, z, facing)) << int(c.direction);
    EXPECT_EQ(x, c.x) << int(c.direction);
    EXPECT_EQ(z, c.z) << int(c.direction);
    EXPECT_EQ(facing, c.facing) << int(c.direction);
  }
  // A young of s cells facing 0 starts s rows before the adult's first row.
  adult.set_direction(0);
  std::int16_t x = 0, z = 0;
  std::uint8_t facing = 0;
  ASSERT_TRUE(gorilla_place_beside(adult, 2, x, z, facing));
  EXPECT_EQ(z, 4);
  for (const std::uint8_t odd : {1, 3, 5, 7}) {
    adult.set_direction(odd);
    EXPECT_FALSE(gorilla_place_beside(adult, 1, x, z, facing)) << int(odd);
  }
}

TEST_F(GorillaCarry, ALoadedYoungRidesOnTheSpineAndMovesWithEveryTileMove) {
  UnitGorilla& adult = gorilla(6, 6);
  UnitGorilla& baby = gorilla(9, 9, 'F', false);
  adult.set_direction(1);  // squares itself to direction 0 first
  pair(adult, UNIT_TASK_GORILLA_CARRY_BABY, baby, UNIT_TASK_GORILLA_RIDE_ADULT);
  ASSERT_TRUE(run_both(adult, baby, [&] { return baby.task.step == 453; }));
  EXPECT_EQ(adult.direction(), 0);
  EXPECT_EQ(baby.tile_x, 6) << "beside the adult: (x, z - s)";
  EXPECT_EQ(baby.tile_z, 5);
  EXPECT_EQ(baby.direction(), 2);
  const std::uint32_t loaded_at = app.game_time_ms;
  ASSERT_TRUE(run_both(adult, baby, [&] { return adult.task.code == 0 && baby.task.code == 0; }));

  ASSERT_EQ(baby.riding_adult(), &adult);
  EXPECT_EQ(adult.riding_baby(), &baby);
  EXPECT_GE(adult.carry_start_clock, loaded_at);
  EXPECT_EQ(baby.animation_condition(), 10) << "COND_GORILLA_RIDING_ADULT";
  EXPECT_EQ(baby.owner, &adult);
  EXPECT_EQ(baby.attach_bone, 4) << "bip01 spine1";
  EXPECT_NE(baby.flags & Unit::FLAG_SHOW_AT_ONCE, 0);
  EXPECT_FALSE(baby.is_outside_item());
  EXPECT_FALSE(marked(baby)) << "riding, it holds no cell";
  EXPECT_EQ(baby.tile_x, adult.tile_x);
  baby.select_task();
  EXPECT_EQ(baby.task.code, 0) << "a rider chooses nothing";

  // The adult walks off: the young is on its tile after every step.
  adult.issue_order("UNIT_ORDER_MOVE", 11, 9);
  int moves = 0;
  for (int i = 0; i < 600 && adult.order_count > 0; ++i) {
    const std::int16_t was = adult.tile_x + 100 * adult.tile_z;
    step(adult);
    moves += was != adult.tile_x + 100 * adult.tile_z;
    ASSERT_EQ(baby.tile_x, adult.tile_x);
    ASSERT_EQ(baby.tile_z, adult.tile_z);
  }
  EXPECT_GE(moves, 5);
  EXPECT_EQ(adult.tile_x, 11);
}

TEST_F(GorillaCarry, TheAdultTurnsToAnEvenDirectionAndSetsItsYoungDownBesideIt) {
  UnitGorilla& adult = gorilla(6, 6);
  UnitGorilla& baby = gorilla(9, 9, 'F', false);
  ASSERT_TRUE(load(adult, baby));
  adult.set_direction(3);
  adult.start_task(UNIT_TASK_GORILLA_UNCARRY_BABY, 0);
  tick(adult);
  tick(adult);
  ASSERT_EQ(queued(adult), "built-in " + std::to_string(ORDER_TURN));
  EXPECT_EQ(adult.orders[0].built_in.parameter, 2) << "down to the even direction";
  for (int i = 0; i < 600 && adult.task.step != 462; ++i) tick(adult);
  ASSERT_EQ(adult.direction(), 2);
  adult.process_task();

  EXPECT_EQ(adult.riding_baby_id, 0);
  EXPECT_EQ(adult.carry_start_clock, 0u);
  EXPECT_EQ(baby.riding_adult_id, 0);
  EXPECT_EQ(baby.owner, nullptr);
  EXPECT_EQ(baby.tile_x, 7) << "beside the adult facing 2: (x2 + 1, z)";
  EXPECT_EQ(baby.tile_z, 6);
  EXPECT_EQ(baby.direction(), 4);
  EXPECT_TRUE(marked(baby));
  EXPECT_EQ(baby.task.code, UNIT_TASK_GORILLA_UNRIDE_ADULT);
  EXPECT_EQ(queued(adult), "ORDER_GORILLA_UNCARRY_BABY");
  EXPECT_EQ(queued(baby), "ORDER_GORILLA_UNRIDE_ADULT");
  EXPECT_EQ(baby.orders[0].run.parameter1, adult.id);
  ASSERT_TRUE(run_both(adult, baby, [&] { return adult.task.code == 0 && baby.task.code == 0; }));
  EXPECT_EQ(baby.last_task.code, UNIT_TASK_GORILLA_UNRIDE_ADULT);
}

// Trying only the side it faced, an adult beside a fence or a neighbour
// gave up and chose the same again: its young starved on its back. It turns
// to the first side with room inside its exhibit, round from the one it
// faces, and with none walks on and tries again.
TEST_F(GorillaCarry, TheAdultTurnsToASideWithRoomToSetItsYoungDown) {
  struct Case {
    const char* what;
    std::int16_t adult_x;  // at (adult_x, 6), facing 2
    std::vector<std::pair<int, int>> taken;
    std::uint8_t side;  // the side it turns to: 9 when it walks first
    std::int16_t x, z;  // the young's place
  };
  const Case cases[] = {
      {"the faced side is taken", 6, {{7, 6}}, 4, 6, 7},
      {"three sides are taken", 6, {{7, 6}, {6, 7}, {5, 6}}, 0, 6, 5},
      {"the faced side lies outside the exhibit", 13, {}, 4, 13, 7},
      {"every side is taken", 6, {{7, 6}, {6, 7}, {5, 6}, {6, 5}}, 9, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitGorilla& adult = gorilla(c.adult_x, 6);
    UnitGorilla& baby = gorilla(9, 9, 'F', false);
    ASSERT_TRUE(load(adult, baby));
    for (const auto& [x, z] : c.taken) block(x, z, x, z);
    adult.set_direction(3);
    adult.start_task(UNIT_TASK_GORILLA_UNCARRY_BABY, 0);
    bool walked = false;
    ASSERT_TRUE(run_both(adult, baby, [&] {
      walked |= adult.task.code == UNIT_TASK_ANIMAL_WALK_AROUND && adult.suspended_count > 0 &&
                adult.suspended[adult.suspended_count - 1].code == UNIT_TASK_GORILLA_UNCARRY_BABY;
      return adult.task.code == 0 && baby.task.code == 0;
    }, 20000));
    EXPECT_EQ(baby.riding_adult_id, 0) << "set down";
    EXPECT_EQ(adult.riding_baby_id, 0);
    EXPECT_EQ(walked, c.side == 9);
    if (c.side == 9) {
      EXPECT_NE(adult.tile_x + 100 * adult.tile_z, c.adult_x + 600) << "it walked on";
    } else {
      EXPECT_EQ(adult.direction(), c.side);
      EXPECT_EQ(baby.tile_x, c.x);
      EXPECT_EQ(baby.tile_z, c.z);
    }
    EXPECT_EQ(animal_task::area_at(baby, baby.tile_x, baby.tile_z), cage->area_id) << "inside the exhibit";
    adult.end_all_tasks();
    baby.end_all_tasks();
    remove_last();
    remove_last();
    for (const auto& [x, z] : c.taken) zoo->set_occupancy(x, z, x, z, 0);
  }
}

TEST_F(GorillaCarry, WithoutRoomBesideTheAdultNothingIsLinked) {
  struct Case {
    const char* what;
    std::int16_t adult_z;  // the adult faces 0: the young's place is the row before
    bool blocked;
  };
  const Case cases[] = {{"the place is taken", 6, true}, {"the place lies outside the exhibit", 2, false}};
  for (const Case& c : cases) {
    UnitGorilla& adult = gorilla(6, c.adult_z);
    UnitGorilla& baby = gorilla(9, 9, 'F', false);
    if (c.blocked) block(6, c.adult_z - 1, 6, c.adult_z - 1);
    pair(adult, UNIT_TASK_GORILLA_CARRY_BABY, baby, UNIT_TASK_GORILLA_RIDE_ADULT);
    run_both(adult, baby, [&] { return baby.task.code == 0; });
    EXPECT_EQ(baby.last_task.code, UNIT_TASK_GORILLA_RIDE_ADULT) << c.what;
    EXPECT_EQ(baby.riding_adult_id, 0) << c.what;
    EXPECT_EQ(adult.riding_baby_id, 0) << c.what;
    EXPECT_EQ(baby.tile_x, 9) << c.what << ": it stays where it is";
    adult.end_all_tasks();
    remove_last();
    remove_last();
    zoo->set_occupancy(6, c.adult_z - 1, 6, c.adult_z - 1, 0);
  }
}

}  // namespace
