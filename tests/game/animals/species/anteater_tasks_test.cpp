// The anteater's tasks: a mother takes her baby onto her back, which then
// rides with her, and puts it down beside her by her facing; rocks and
// scratching posts are looked for in the anteater's own cage only.
#include <gtest/gtest.h>

#include "game/animals/species/unit_anteater.h"
#include "tests/game/animals/species/species_task_map.h"

namespace {

class AnteaterTasks : public SpeciesTaskMap {
 protected:
  UnitAnteater& mother(std::int16_t x, std::int16_t z) { return animal<UnitAnteater>(x, z, 'F'); }
  UnitAnteater& baby(std::int16_t x, std::int16_t z) {
    UnitAnteater& a = animal<UnitAnteater>(x, z, 'M');
    a.is_adult = 0;
    return a;
  }
  // Both units' tasks and orders, frame by frame, until both are idle.
  void run_pair(Unit& a, Unit& b, int frames = 3000) {
    for (int i = 0; i < frames && (a.task.code || b.task.code); ++i) {
      tick(a);
      tick(b);
    }
  }
};

TEST_F(AnteaterTasks, ALoadedBabyRidesItsMotherAndMovesWithHer) {
  define_orders({"ORDER_ANTEATER_LOAD_CHILD_ADULT", "ORDER_ANTEATER_LOAD_CHILD_BABY"});
  UnitAnteater& m = mother(5, 5);
  UnitAnteater& b = baby(9, 8);
  m.start_task(UNIT_TASK_ANTEATER_LOAD_CHILD_ADULT, 0);
  b.start_task(UNIT_TASK_ANTEATER_LOAD_CHILD_BABY, 0);
  m.partner_id = b.id;
  b.partner_id = m.id;
  run_pair(m, b);
  ASSERT_EQ(b.riding_adult(), &m);
  EXPECT_EQ(m.riding_baby(), &b);
  EXPECT_EQ(b.animation_condition(), 18);  // COND_ANTEATER_RIDING_ADULT
  EXPECT_EQ(b.owner, &m);
  EXPECT_EQ(b.attach_bone, 7);  // "bip01"
  EXPECT_FALSE(b.is_outside_item());
  EXPECT_EQ(m.species_value(UnitAnteater::VAR_CARRYING_BABY), b.id);
  EXPECT_EQ(b.species_value(UnitAnteater::VAR_RIDING_ADULT), m.id);
  b.select_task();
  EXPECT_EQ(b.task.code, 0);
  for (const auto& [x, z] : {std::pair{8, 8}, std::pair{3, 10}}) {
    m.set_tile(static_cast<std::int16_t>(x), static_cast<std::int16_t>(z));
    EXPECT_EQ(b.tile_x, x);
    EXPECT_EQ(b.tile_z, z);
  }
}

TEST_F(AnteaterTasks, UnloadingPutsTheBabyBesideTheMotherByHerFacing) {
  define_orders({"ORDER_ANTEATER_UNLOAD_CHILD_AD", "ORDER_ANTEATER_UNLOAD_CHILD_BB"});
  struct Case {
    std::uint8_t facing;
    int dx, dz;  // from the mother's tile, footprint 1
    std::uint8_t baby_facing;
  };
  for (const Case c : {Case{0, 0, -1, 4}, Case{2, 1, 0, 6}, Case{4, 0, 1, 0}, Case{6, -1, 1, 2}, Case{7, -1, 1, 2}}) {
    UnitAnteater& m = mother(7, 7);
    UnitAnteater& b = baby(7, 7);
    m.riding_baby_id = b.id;
    b.riding_adult_id = m.id;
    m.carry_start_clock = 1234;
    m.set_direction(c.facing);
    m.start_task(UNIT_TASK_ANTEATER_UNLOAD_CHILD_ADULT, 0);
    run_pair(m, b);
    EXPECT_EQ(b.riding_adult(), nullptr) << int(c.facing);
    EXPECT_EQ(m.riding_baby_id, 0) << int(c.facing);
    EXPECT_EQ(m.carry_start_clock, 0u) << int(c.facing);
    EXPECT_EQ(b.tile_x, m.tile_x + c.dx) << int(c.facing);
    EXPECT_EQ(b.tile_z, m.tile_z + c.dz) << int(c.facing);
    EXPECT_EQ(b.direction(), c.baby_facing) << int(c.facing);
    remove_last();
    remove_last();
  }
}

TEST_F(AnteaterTasks, RocksAndPostsAreFoundInItsOwnCageOnly) {
  define_orders({"ORDER_ANTEATER_CLIMB_ROCK", "ORDER_ANTEATER_USE_SCPOST"});
  struct Case {
    std::int32_t task;
    std::int16_t kind;
    const char* point;
    const char* order;
  };
  for (const Case c : {Case{UNIT_TASK_ANTEATER_CLIMB_ROCK, UnitAnteater::ROCK_KIND, "CLIMB_ROCK_ANTEATER",
                            "ORDER_ANTEATER_CLIMB_ROCK"},
                       Case{UNIT_TASK_ANTEATER_USE_SCRATCHING_POST, UnitAnteater::SCRATCHING_POST_KIND,
                            "USE_SCRATCHP_ANTEATER", "ORDER_ANTEATER_USE_SCPOST"}}) {
    Item& inside = item_with_point(c.kind, c.point, 8, 8);
    item_with_point(c.kind, c.point, 17, 17);  // outside every cage
    UnitAnteater& out = mother(19, 16);
    out.start_task(c.task, 0);
    for (int i = 0; i < 3; ++i) {
      out.process_task();
      EXPECT_EQ(head_order(out), "") << c.order;
    }
    EXPECT_EQ(out.task.code, 0) << c.order;  // the search step failed and the task ran out
    EXPECT_EQ(out.use_point_count, 0) << c.order;

    UnitAnteater& in = mother(4, 4);
    in.start_task(c.task, 0);
    in.process_task();
    in.process_task();
    EXPECT_EQ(head_order(in), c.order);
    EXPECT_EQ(in.orders[0].run.item, inside.item_id);
    remove_last();
    remove_last();
  }
}

}  // namespace
