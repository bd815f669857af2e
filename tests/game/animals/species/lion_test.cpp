// The lion: its task registry, lightning and rain, roaring, shaking off
// water, lying down, its cat rock and scratching post, suckling, the three
// tasks two lions run together, and its saved block.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "game/animals/species/unit_leopard.h"
#include "game/animals/species/unit_lion.h"
#include "game/data/math_expression_task.h"
#include "tests/game/animals/species/small_species_fixture.h"
#include "tests/game/animals/species/species_registry_check.h"
#include "tests/support/temp_root.h"

namespace {

class Lion : public SmallSpecies {
 protected:
  void SetUp() override {
    SmallSpecies::SetUp();
    define_orders({"ORDER_LION_PLAY_SCRATCHP", "ORDER_LION_SHAKE_WATER", "ORDER_FEED_CHILD",
                   "ORDER_DRINK_MILK", "ORDER_LION_MALE_GROOM_FEMALE", "ORDER_LION_GROOMED_FEMALE",
                   "ORDER_LION_MALE_GROOM_BABY", "ORDER_LION_GROOMED_BABY", "ORDER_LION_RUB_OTHERS_HEAD1",
                   "ORDER_LION_RUB_OTHERS_HEAD2", "ORDER_LION_PLAY_WITH_OTHER1",
                   "ORDER_LION_PLAY_WITH_OTHER2", "ORDER_ROAR"});
  }
  static void pair(Unit& a, Unit& b) {
    a.partner_id = b.id;
    b.partner_id = a.id;
  }
  // A seed whose first random_range(lo, hi) draw is `wanted`.
  static std::int32_t seed_drawing(std::int32_t lo, std::int32_t hi, std::int32_t wanted) {
    for (std::int32_t s = 1;; ++s) {
      util.set_seed(s);
      if (util.random_range(lo, hi) == wanted) return s;
    }
  }
  // Every corner under a footprint of `size` at (x, z) at height `h`.
  void ground_at(int x, int z, int size, float h) {
    for (int cz = z; cz <= z + size; ++cz)
      for (int cx = x; cx <= x + size; ++cx) zoo->corner(cx, cz)->z = h;
  }
  static float rain_flag_variable(UnitLion& l) {
    MathExpressionTask e;
    EXPECT_TRUE(e.compile("lion_rain_flag"));
    return e.evaluate_for(&l);
  }
  // Both lions run `code`, each the other's partner, at `step`.
  static void mutual(UnitLion& a, UnitLion& b, std::int32_t code, std::int32_t step) {
    pair(a, b);
    a.start_task(code, 0);
    b.start_task(code, 0);
    pair(a, b);
    a.task.step = b.task.step = step;
  }
};

// Codes 212-218 each their own kind for lions only over 714-726; the three
// mutual tasks share 727-730, each under its own name.
TEST_F(Lion, EachTaskIsRegisteredWithItsNameClassAndSteps) {
  const SpeciesTaskRow rows[] = {
      {212, "UNIT_TASK_LION_PLAY_SCRATCHP", 714, 714},   {213, "UNIT_TASK_LION_FEED_CHILD", 715, 718},
      {214, "UNIT_TASK_LION_DRINK_MILK", 719, 722},      {215, "UNIT_TASK_LION_LIE_DOWN", 723, 723},
      {216, "UNIT_TASK_LION_LIE_ON_CAT_ROCK", 724, 724}, {217, "UNIT_TASK_LION_IDLE_ROAR", 725, 725},
      {218, "UNIT_TASK_LION_SHAKE_WATER", 726, 726},
  };
  UnitLion& l = animal<UnitLion>(4, 4);
  UnitLeopard& other = animal<UnitLeopard>(8, 8);
  expect_species_tasks_registered(rows, l, other, LION_FIRST_STEP, 726);
  for (const char* name : {"UNIT_TASK_LION_GROOM_EACH_OTHER", "UNIT_TASK_LION_RUB_OTHERS_HEAD",
                           "UNIT_TASK_LION_PLAY_WITH_OTHER"}) {
    const std::int32_t code = task_code_by_name(name);
    ASSERT_GE(code, 219) << name;
    ASSERT_LE(code, 221) << name;
    TaskType* kind = task_types.find(code);
    ASSERT_NE(kind, nullptr);
    EXPECT_STREQ(kind->name, name);
    EXPECT_EQ(dynamic_cast<PlaceholderTaskType*>(kind), nullptr) << name;
    EXPECT_TRUE(kind->applies_to(l));
    EXPECT_FALSE(kind->applies_to(other));
    l.start_task(code, 0);
    EXPECT_EQ(l.task.step, STEP_LION_MUTUAL_START) << name;
    l.process_task();
    EXPECT_EQ(l.task.step, STEP_LION_MUTUAL_JOIN) << name;
    l.task.step = LION_LAST_STEP;
    l.process_task();
    EXPECT_NE(l.task.code, code) << name << " finishes at its last step";
  }
}

// Lightning: a draw of 70 lets it roar (when it may), 71 does not; a rain
// that stops leaves its coat wet, which the task rules read.
TEST_F(Lion, LightningRoarsUpTo70AndAStoppedRainWetsItsCoat) {
  struct Case {
    std::int32_t draw;
    bool allowed;
    std::int32_t answer;
  };
  UnitLion& l = animal<UnitLion>(4, 4);
  for (const Case c :
       {Case{70, true, 1}, Case{0, true, 1}, Case{71, true, 0}, Case{100, true, 0}, Case{70, false, 0}}) {
    if (!c.allowed) allow_only(UNIT_TASK_ANIMAL_SIT);
    util.set_seed(seed_drawing(0, 100, c.draw));
    EXPECT_EQ(event(l, GO_EVENT_LIGHTNING), c.answer) << c.draw;
    EXPECT_EQ(l.task.code, c.answer ? UNIT_TASK_LION_IDLE_ROAR : 0) << c.draw;
    EXPECT_EQ(l.task.argument, 0);
    l.end_all_tasks();
  }
  EXPECT_EQ(rain_flag_variable(l), 0.0f);
  EXPECT_EQ(event(l, GO_EVENT_STOP_RAIN), 1);
  EXPECT_EQ(l.rain_flag, 1);
  EXPECT_EQ(rain_flag_variable(l), 1.0f);
  EXPECT_EQ(l.task.code, 0) << "the flag alone; no task";
}

// The lion's roar is the animals' roar as a sub-task with its argument;
// the roar's result finishes it. When it may not roar it fails.
TEST_F(Lion, ItsRoarRunsTheAnimalsRoarAndPassesOnItsResult) {
  UnitLion& l = animal<UnitLion>(4, 4);
  for (const std::int16_t result : {1, 0}) {
    run_under_report(l, UNIT_TASK_LION_IDLE_ROAR, 3);
    l.process_task();
    ASSERT_EQ(l.task.code, UNIT_TASK_ANIMAL_IDLE_ROAR);
    EXPECT_EQ(l.task.argument, 3);
    l.finish_task(static_cast<std::int8_t>(result));
    EXPECT_EQ(l.task.code, REPORT_CODE);
  }
  allow_only(UNIT_TASK_ANIMAL_SIT);
  run_under_report(l, UNIT_TASK_LION_IDLE_ROAR, 3);
  l.process_task();
  EXPECT_EQ(l.task.code, REPORT_CODE);
  EXPECT_EQ(l.suspended_count, 0) << "it took itself back";
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1, 0, 0}));
}

// Without a stopped rain it fails and the flag stays clear; with it set it
// shakes in 88 draws of 100, and the flag is clear afterwards either way.
TEST_F(Lion, ShakingOffWaterNeedsAStoppedRainAndSucceeds88TimesIn100) {
  UnitLion& l = animal<UnitLion>(4, 4);
  run_under_report(l, UNIT_TASK_LION_SHAKE_WATER, 0);
  l.process_task();
  EXPECT_EQ(l.order_count, 0);
  EXPECT_EQ(l.rain_flag, 0);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{0}));
  int shakes = 0;
  for (std::int32_t draw = 1; draw <= 100; ++draw) {
    event(l, GO_EVENT_STOP_RAIN);
    util.set_seed(seed_drawing(1, 100, draw));
    l.start_task(UNIT_TASK_LION_SHAKE_WATER, 0);
    l.process_task();
    const bool shook = l.order_count > 0 && queued(l) == "ORDER_LION_SHAKE_WATER";
    EXPECT_EQ(shook, draw <= 88) << draw;
    shakes += shook;
    EXPECT_EQ(l.rain_flag, 0) << draw;
    if (shook) order_done(l, 1);
    EXPECT_EQ(l.task.code, 0) << draw;
  }
  EXPECT_EQ(shakes, 88);
}

// It lies down only where every corner under it is above -16.
TEST_F(Lion, ItLiesDownOnlyAboveMinus16) {
  struct Case {
    float height;
    bool lies;
  };
  UnitLion& l = animal<UnitLion>(4, 4);
  for (const Case c : {Case{-16.0f, false}, Case{-30.0f, false}, Case{-15.9f, true}, Case{0.0f, true}}) {
    ground_at(4, 4, 1, 0.0f);
    zoo->corner(5, 5)->z = c.height;  // the lowest corner decides
    run_under_report(l, UNIT_TASK_LION_LIE_DOWN, 4);
    l.process_task();
    if (c.lies) {
      ASSERT_EQ(head_order(l), "UNIT_ORDER_LION_LIE_DOWN") << c.height;
      EXPECT_EQ(l.orders[0].built_in.parameter, 4);
      order_done(l, 1);
    }
    EXPECT_EQ(report->results.back(), c.lies ? 1 : 0) << c.height;
  }
  ground_at(4, 4, 1, 0.0f);
}

// The cat rock of its cage holds it 7 to 20 whole seconds; the scratching
// post of its cage is clawed 2 to 6 times; both give their place back.
TEST_F(Lion, ItUsesTheCatRockAndTheScratchingPostOfItsCage) {
  Item& rock = item_with_point(87, "USE_CATROCK_LION", 8, 4);
  Item& post = item_with_point(140, "USE_SCRATCHP_LION", 8, 8);
  UnitLion& l = animal<UnitLion>(4, 10);
  for (int i = 0; i < 10; ++i) {
    run_under_report(l, UNIT_TASK_LION_LIE_ON_CAT_ROCK, 0);
    l.process_task();
    ASSERT_EQ(head_order(l), "UNIT_ORDER_LION_LIE_ON_CAT_ROCK");
    EXPECT_EQ(l.orders[0].built_in.target_id, rock.item_id);
    const std::int16_t ms = l.orders[0].built_in.parameter;
    EXPECT_TRUE(ms >= 7000 && ms <= 20000 && ms % 1000 == 0) << ms;
    EXPECT_EQ(l.use_point_count, 1);
    order_done(l, 1);
    EXPECT_EQ(l.use_point_count, 0);

    run_under_report(l, UNIT_TASK_LION_PLAY_SCRATCHP, 0);
    l.process_task();
    ASSERT_EQ(queued(l), "ORDER_LION_PLAY_SCRATCHP");
    EXPECT_EQ(l.orders[0].run.item, post.item_id);
    EXPECT_TRUE(queued_parameter(l) >= 2 && queued_parameter(l) <= 6) << queued_parameter(l);
    order_done(l, 1);
    EXPECT_EQ(l.use_point_count, 0);
  }
  // Outside its cage neither is used.
  UnitLion& stray = animal<UnitLion>(18, 18);
  ASSERT_EQ(stray.cage(), nullptr);
  for (const std::int32_t code : {UNIT_TASK_LION_LIE_ON_CAT_ROCK, UNIT_TASK_LION_PLAY_SCRATCHP}) {
    run_under_report(stray, code, 0);
    stray.process_task();
    EXPECT_EQ(stray.order_count, 0);
    EXPECT_EQ(report->results.back(), 0);
  }
}

// The cub drinks a tenth of its hunger; a drink that ends well leaves it
// neither hungry nor thirsty and fed.
TEST_F(Lion, TheCubDrinksAndIsFed) {
  UnitLion& mother = animal<UnitLion>(4, 4, 'F');
  UnitLion& cub = animal<UnitLion>(6, 4);
  cub.is_adult = 0;
  cub.hungry_level = 57.0f;
  cub.thirsty_level = 30.0f;
  pair(mother, cub);
  mother.start_task(UNIT_TASK_LION_FEED_CHILD, 0);
  cub.start_task(UNIT_TASK_LION_DRINK_MILK, 0);
  mother.process_task();
  cub.process_task();
  ASSERT_EQ(mother.task.step, 716);
  ASSERT_EQ(cub.task.step, 720);
  mother.process_task();
  EXPECT_EQ(mother.suspended_count, 1) << "both walk into place";
  mother.finish_task(1);
  cub.finish_task(1);
  ASSERT_EQ(mother.task.step, 717);
  ASSERT_EQ(cub.task.step, 721);
  mother.process_task();
  ASSERT_EQ(queued(mother), "ORDER_FEED_CHILD");
  EXPECT_EQ(queued_parameter(mother), 5);
  ASSERT_EQ(queued(cub), "ORDER_DRINK_MILK");
  EXPECT_EQ(queued_parameter(cub), 5);
  EXPECT_EQ(cub.orders[0].run.parameter2, mother.id);
  order_done(cub, 1);
  EXPECT_EQ(cub.hungry_level, 0.0f);
  EXPECT_EQ(cub.thirsty_level, 0.0f);
  EXPECT_TRUE(cub.animal_flags & UnitAnimal::FLAG_HAS_EAT);
  EXPECT_EQ(cub.task.step, 722);
  mother.end_all_tasks();
  cub.end_all_tasks();
}

// The grooming orders follow age and sex; the lion that plays them names
// its partner and the partner names it.
TEST_F(Lion, GroomingFollowsAgeAndSexOfTheOneThatSendsTheOrders) {
  struct Case {
    char sender_sex, partner_sex;
    bool sender_adult, partner_adult;
    const char* own;
    const char* partners;
  };
  const Case cases[] = {
      {'M', 'F', true, true, "ORDER_LION_MALE_GROOM_FEMALE", "ORDER_LION_GROOMED_FEMALE"},
      {'F', 'M', true, true, "ORDER_LION_GROOMED_FEMALE", "ORDER_LION_MALE_GROOM_FEMALE"},
      {'F', 'F', true, false, "ORDER_LION_MALE_GROOM_BABY", "ORDER_LION_GROOMED_BABY"},
      {'M', 'F', false, true, "ORDER_LION_GROOMED_BABY", "ORDER_LION_MALE_GROOM_BABY"},
  };
  UnitLion& sender = animal<UnitLion>(4, 4);
  UnitLion& partner = animal<UnitLion>(6, 4);
  for (const Case& c : cases) {
    sender.sex_letter = c.sender_sex;
    partner.sex_letter = c.partner_sex;
    sender.is_adult = c.sender_adult;
    partner.is_adult = c.partner_adult;
    mutual(sender, partner, UNIT_TASK_LION_GROOM_EACH_OTHER, STEP_LION_MUTUAL_ORDERS);
    sender.process_task();
    ASSERT_EQ(queued(sender), c.own) << c.sender_sex << c.sender_adult;
    EXPECT_EQ(queued_parameter(sender), partner.id);
    ASSERT_EQ(queued(partner), c.partners) << c.sender_sex << c.sender_adult;
    EXPECT_EQ(queued_parameter(partner), sender.id);
    order_done(sender, 1);
    EXPECT_EQ(sender.task.step, STEP_LION_MUTUAL_DONE);
    partner.clear_orders();
    sender.end_all_tasks();
    partner.end_all_tasks();
  }
}

// Rubbing heads and playing give each lion one part, by a fair coin.
TEST_F(Lion, HeadRubsAndPlayGiveOnePartEach) {
  struct Case {
    std::int32_t code;
    const char* one;
    const char* two;
  };
  UnitLion& a = animal<UnitLion>(4, 4);
  UnitLion& b = animal<UnitLion>(6, 4, 'F');
  for (const Case c :
       {Case{UNIT_TASK_LION_RUB_OTHERS_HEAD, "ORDER_LION_RUB_OTHERS_HEAD1", "ORDER_LION_RUB_OTHERS_HEAD2"},
        Case{UNIT_TASK_LION_PLAY_WITH_OTHER, "ORDER_LION_PLAY_WITH_OTHER1", "ORDER_LION_PLAY_WITH_OTHER2"}}) {
    int firsts = 0;
    for (int i = 0; i < 40; ++i) {
      mutual(a, b, c.code, STEP_LION_MUTUAL_ORDERS);
      a.process_task();
      const std::string own = queued(a), other = queued(b);
      EXPECT_TRUE((own == c.one && other == c.two) || (own == c.two && other == c.one))
          << own << " " << other;
      firsts += own == c.one;
      a.clear_orders();
      b.clear_orders();
      a.end_all_tasks();
      b.end_all_tasks();
    }
    EXPECT_GT(firsts, 0) << c.one;
    EXPECT_LT(firsts, 40) << c.one;
  }
}

// Both at the join: the first to look walks the two into place side by
// side (a cub grooming with a bigger lion lines up by the difference).
// When either takes another task, the other fails at its next waiting
// step and finishes.
TEST_F(Lion, TheJoinWalksBothAndAPartnerThatLeavesEndsTheTask) {
  UnitLion& cub = animal<UnitLion>(4, 4, 'M', 1);
  UnitLion& big = animal<UnitLion>(8, 4, 'F', 2);
  cub.is_adult = 0;
  mutual(cub, big, UNIT_TASK_LION_GROOM_EACH_OTHER, STEP_LION_MUTUAL_JOIN);
  cub.process_task();
  ASSERT_EQ(cub.suspended_count, 1);
  EXPECT_EQ(big.suspended_count, 1);
  EXPECT_EQ(cub.pair_dx, 1);
  EXPECT_EQ(cub.pair_dz, -1) << "own size 1 - partner's 2";
  cub.end_all_tasks();
  big.end_all_tasks();

  UnitLion& a = animal<UnitLion>(4, 8);
  UnitLion& b = animal<UnitLion>(6, 8, 'F');
  for (const std::int32_t step : {STEP_LION_MUTUAL_JOIN, STEP_LION_MUTUAL_ORDERS}) {
    mutual(a, b, UNIT_TASK_LION_PLAY_WITH_OTHER, step);
    b.task.step = STEP_LION_MUTUAL_START;
    a.process_task();
    EXPECT_EQ(a.task.step, step) << "waits for its partner";
    b.start_task(UNIT_TASK_LION_LIE_DOWN, 0);
    b.partner_id = a.id;  // still named, but in another task
    a.process_task();
    EXPECT_EQ(a.task.step, STEP_LION_MUTUAL_DONE);
    EXPECT_EQ(a.order_count, 0);
    a.process_task();
    EXPECT_EQ(a.task.code, 0);
    b.end_all_tasks();
  }
}

// Its block: the rain flag, the last byte of its saved record, after the
// block's size.
TEST_F(Lion, TheSavedRecordKeepsTheRainFlag) {
  UnitLion& a = animal<UnitLion>(4, 4);
  ASSERT_EQ(a.own_block_size(), UnitLion::LION_BLOCK_SIZE);
  TempRoot root;
  for (const std::uint8_t flag : {1, 0}) {
    a.rain_flag = flag;
    File out;
    ASSERT_TRUE(out.create("LION.BIN", false, true) && a.write(out) && out.close());
    const std::string bytes = root.read("LION.BIN");
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(byte_order::get_u16(reinterpret_cast<const std::uint8_t*>(&bytes[bytes.size() - 3])), 1);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes.back()), flag);
    UnitLion b;
    b.rain_flag = static_cast<std::uint8_t>(!flag);
    File in;
    ASSERT_TRUE(in.open_read("LION.BIN", false, true) && b.read(in));
    EXPECT_EQ(b.rain_flag, flag);
    b.release();
  }
}

}  // namespace
