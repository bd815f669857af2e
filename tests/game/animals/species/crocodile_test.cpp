// The crocodile's heights, look, saved byte and its fight and float tasks.
#include <gtest/gtest.h>

#include "game/animals/species/unit_crocodile.h"
#include "game/objects/item_res.h"
#include "game/units/unit_tasks.h"
#include "tests/game/animals/species/small_species_fixture.h"

namespace {

// Steps crocodiles through their tasks and checks the height y, the floating flag, the look and
// the queued orders. The helper in_water lowers the corners first, then places the animal and
// calls recalc_z, so y starts at the depth of the ground. From there the same task goes either
// way: a crocodile on the bottom rises to SURFACE_HEIGHT, a floating one sinks back. The fight
// needs two animals that name each other in partner_id, since a step of one also changes the
// other.
constexpr std::int16_t COND_CARRYING_FOOD_WITH_MOUTH = 16, COND_SWIM = 21;

class Crocodile : public SmallSpecies {
 protected:
  void SetUp() override {
    SmallSpecies::SetUp();
    define_orders({"ORDER_CROCO_FIGHT_WITH_OTHER1", "ORDER_CROCO_FIGHT_WITH_OTHER2"});
  }
  // A crocodile in water `depth` deep (corner heights), out of the cage.
  UnitCrocodile& in_water(float depth) {
    // The corners all around the animal get one depth, so the ground under it is flat and y equals
    // that depth.
    for (int z = 16; z <= 22; ++z)
      for (int x = 16; x <= 22; ++x) zoo->corner(x, z)->z = depth;
    UnitCrocodile& c = animal<UnitCrocodile>(18, 18);
    c.recalc_z();
    return c;
  }
};

TEST_F(Crocodile, RisingFromTheBottomTakesTwentySecondsHoweverTheFramesFall) {
  for (const std::uint32_t frame_ms : {33u, 50u, 7u}) {
    SCOPED_TRACE(frame_ms);
    UnitCrocodile& c = in_water(-63.0f);
    ASSERT_FLOAT_EQ(c.y, -63.0f);
    run_under_report(c, UNIT_TASK_CROCODILE_FLOAT_OR_SINK, 0);
    tick(c);  // the first step only succeeds
    std::uint32_t elapsed = 0;
    // The cap of 60000 ms ends the loop if the rise never finishes; the upper bound below then
    // fails.
    while (c.task.step == 308 && elapsed < 60000) {
      frame(frame_ms);
      c.process_task();
      elapsed += frame_ms;
    }
    // The rise may overrun 20 seconds by one frame at most: 607 frames of 33 ms make 20031 ms, and
    // 2858 frames of 7 ms make 20006 ms.
    EXPECT_GE(elapsed, 20000u);
    EXPECT_LE(elapsed, 20000u + frame_ms);
    EXPECT_FLOAT_EQ(c.y, UnitCrocodile::SURFACE_HEIGHT);
    EXPECT_EQ(c.floating, 1);
    // A floating one keeps to the surface at every height update, and sinks
    // back to the ground.
    c.recalc_z();
    EXPECT_FLOAT_EQ(c.y, UnitCrocodile::SURFACE_HEIGHT);
    // Lets the first task end before the same one starts again; with floating now 1, the second
    // run sinks.
    run_task(c);
    run_under_report(c, UNIT_TASK_CROCODILE_FLOAT_OR_SINK, 0);
    run_task(c, 5000);
    EXPECT_EQ(c.floating, 0);
    EXPECT_FLOAT_EQ(c.y, -63.0f);
    remove_last();
  }
}

TEST_F(Crocodile, OutOfTheWaterOrCarryingFoodItFailsToFloat) {
  UnitCrocodile& c = in_water(-18.0f);  // above the surface height
  run_under_report(c, UNIT_TASK_CROCODILE_FLOAT_OR_SINK, 0);
  run_task(c, 10);
  // The report is 1 although it did not float, so a caller has to look at the flag, not at the
  // result.
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));  // through its last step
  EXPECT_EQ(c.floating, 0);
  EXPECT_FLOAT_EQ(c.y, -18.0f);
}

TEST_F(Crocodile, ItSwimsBelowTheSurfaceAndShowsItsMouthfulEvenInDeepWater) {
  UnitCrocodile& c = in_water(-40.0f);
  EXPECT_EQ(c.animation_condition(), COND_SWIM);
  EXPECT_EQ(c.thirsty_level, 0.0f);
  const std::int16_t mouthful = add_type(178, 21);
  c.carry_new_item(mouthful, CarryItem::BOX01, true, Vector{}, Vector{});
  // At -40 it would swim as well, so this shows that the mouthful is chosen before the swimming
  // look.
  EXPECT_EQ(c.animation_condition(), COND_CARRYING_FOOD_WITH_MOUTH);
  c.drop_carried_items(false);
  c.thirsty_level = 50.0f;
  UnitCrocodile& dry = animal<UnitCrocodile>(4, 4);
  dry.recalc_z();
  EXPECT_NE(dry.animation_condition(), COND_SWIM);
}

TEST_F(Crocodile, CrossingTheSurfaceHeightLooksTheAnimationUpAgainOnlyFromARealHeight) {
  UnitCrocodile& c = in_water(-40.0f);
  // recalc_z takes the height before from y, then sets y from the ground.
  const auto looks_again_from = [&](float before) {
    c.y = before;
    c.action_entry = &c;  // a stale look, which a new lookup replaces
    c.recalc_z();
    const bool again = c.action_entry != &c;
    // The marker is no animation entry, so it must not stay behind after the comparison.
    c.action_entry = nullptr;
    return again;
  };
  EXPECT_TRUE(looks_again_from(0.0f)) << "down through -23";
  EXPECT_FALSE(looks_again_from(-35.0f)) << "stays below";
  EXPECT_FALSE(looks_again_from(-50.0f)) << "a height below -40 is no real one";
  // Going from 500 to -40 does pass -23, so it is the upper limit that holds the lookup back.
  EXPECT_FALSE(looks_again_from(500.0f)) << "nor one above 448";
  for (int z = 16; z <= 22; ++z)
    for (int x = 16; x <= 22; ++x) zoo->corner(x, z)->z = 0.0f;
  EXPECT_TRUE(looks_again_from(-30.0f)) << "up through -23 as the ground rises";
}

TEST_F(Crocodile, TheLinkingCrocodilePlaysTheFirstFightOrderWhoeverIssues) {
  for (const bool linker_issues : {true, false}) {
    SCOPED_TRACE(linker_issues);
    UnitCrocodile& a = animal<UnitCrocodile>(4, 4);
    UnitCrocodile& b = animal<UnitCrocodile>(8, 4);
    a.partner_id = b.id;
    b.partner_id = a.id;
    a.start_task(UNIT_TASK_CROCODILE_FIGHT_WITH_OTHER, 0);
    b.start_task(UNIT_TASK_CROCODILE_FIGHT_WITH_OTHER, 0);
    tick(a);
    tick(b);
    ASSERT_EQ(a.task.step, 304);
    a.process_task();  // a links the pair: both walk to each other
    ASSERT_EQ(a.task.code, UNIT_TASK_WALK_TO_OTHER);
    for (int i = 0; i < 500 && (a.task.code == UNIT_TASK_WALK_TO_OTHER || b.task.code == UNIT_TASK_WALK_TO_OTHER); ++i) {
      tick(a);
      tick(b);
    }
    ASSERT_EQ(a.task.step, 305);
    ASSERT_EQ(b.task.step, 305);
    // Both tasks began with argument 0. Linking gives a the 1 and b the 2, and these numbers, not
    // the issuer, settle who plays which order.
    EXPECT_EQ(a.task.argument, 1);
    EXPECT_EQ(b.task.argument, 2);
    UnitCrocodile& issuer = linker_issues ? a : b;
    // One call queues an order on both animals, whichever of them gets there first.
    issuer.process_task();
    EXPECT_EQ(queued(a), "ORDER_CROCO_FIGHT_WITH_OTHER1");
    EXPECT_EQ(queued(b), "ORDER_CROCO_FIGHT_WITH_OTHER2");
    remove_last();
    remove_last();
  }
}

TEST_F(Crocodile, ItsSavedByteIsFloatingAndOnlyZeroOrOneIsRead) {
  UnitCrocodile c;
  c.floating = 1;
  std::uint8_t block[UnitCrocodile::CROCODILE_BLOCK_SIZE] = {};
  c.write_own_block(block);
  UnitCrocodile back;
  EXPECT_TRUE(back.read_own_block(block));
  EXPECT_EQ(back.floating, 1);
  block[0] = 2;
  EXPECT_FALSE(back.read_own_block(block));
  // A refused block changes nothing: floating keeps the 1 read before.
  EXPECT_EQ(back.floating, 1);
}

}  // namespace
