// The giraffe: the calf's runs around its mother, meals only inside a cage,
// the tree's place it chooses and lets go, the time of the last meal and
// rumination, the neck fight's orders by facing, its weather handler and
// its saved block.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/animals/species/unit_giraffe.h"
#include "engine/core/res_format.h"
#include "game/objects/item.h"
#include "game/objects/game_object.h"
#include "game/units/task_res.h"
#include "game/units/task_settings.h"
#include "game/units/task_type.h"
#include "tests/game/animals/species/species_order_map.h"
#include "tools/datakit/lib/archive_writer.h"

namespace {

// The task rules' variable "last_eat_minute".
constexpr std::uint16_t LAST_EAT_MINUTE = 60;
constexpr const char* NECK1 = "ORDER_GIRAFFE_FIGHT_WITH_NECK1";
constexpr const char* NECK2 = "ORDER_GIRAFFE_FIGHT_WITH_NECK2";

class Giraffe : public SpeciesOrderMap {
 protected:
  void SetUp() override {
    SpeciesOrderMap::SetUp();
    define_orders(
        {"ORDER_GIRAFFE_EAT_TREE", "ORDER_GIRAFFE_EAT_ON_GROUND", "ORDER_GIRAFFE_FAN_CHO", NECK1, NECK2});
  }
  UnitGiraffe& giraffe(std::int16_t x, std::int16_t z) { return animal<UnitGiraffe>(x, z); }
  // The kit's giraffe rules as the rules of the fixture's subspecies.
  static void load_kit_rules() {
    std::ifstream file(std::string(VANTARRA_SOURCE_DIR) + "/data/resource/atask/giraffe.txt", std::ios::binary);
    ASSERT_TRUE(file);
    std::ostringstream text;
    text << file.rdbuf();
    // The fixture's animals have no life span: old age is left out.
    std::string kit = text.str();
    const std::string old_age = "if_else(age >= max_age, 1, 0)";
    if (const std::size_t at = kit.find(old_age); at != std::string::npos) kit.replace(at, old_age.size(), "0");
    std::string rules;
    for (const char c : kit) rules += c == '\n' ? std::string("\r\n") : std::string(1, c);
    datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
    writer.add("ZEBRA", std::vector<std::uint8_t>(rules.begin(), rules.end()));
    const std::vector<std::uint8_t> archive = writer.build();
    task_res.load_animal_archive(archive.data(), archive.size());
    ASSERT_NE(task_res.species_rules(1), nullptr);
  }
};

TEST_F(Giraffe, ACalfRunsAsOftenAsItsArgumentSaysWhetherTheRunsSucceedOrNot) {
  struct Case {
    std::int32_t argument;
    std::int16_t result;
    int runs;
  };
  for (const Case c : {Case{0, 0, 1}, Case{1, 1, 1}, Case{3, 0, 3}, Case{3, 1, 3}}) {
    UnitGiraffe& calf = giraffe(5, 5);
    calf.start_task(UNIT_TASK_GIRAFFE_CHILD_RUN_AROUND_MOTHER, c.argument);
    calf.step_done(1);
    ASSERT_EQ(calf.task.step, 428);
    int runs = 0;
    while (calf.task.step == 428 && runs < 10) {
      ++runs;
      calf.step_done(c.result);
    }
    EXPECT_EQ(runs, c.runs) << c.argument << " " << c.result;
    EXPECT_EQ(calf.task.step, 429);
    calf.end_all_tasks();
    remove_last();
  }
}

TEST_F(Giraffe, ACalfWithoutItsMotherFailsEachRun) {
  UnitGiraffe& calf = giraffe(5, 5);
  calf.mother_id = 0;
  run_under_report(calf, UNIT_TASK_GIRAFFE_CHILD_RUN_AROUND_MOTHER, 2);
  run_task(calf, 20);
  EXPECT_EQ(calf.task.code, REPORT_CODE);
  EXPECT_EQ(calf.order_count, 0) << "never ran anywhere";
}

TEST_F(Giraffe, OutsideACageItNeverBrowsesNorEatsFromTheGround) {
  const std::int16_t tree = listed_type(50, 3);
  add_point(tree, 1, "USE_TREE_GIRAFFE2", 1, 0, 4);
  place(tree, 17, 17);
  // The failed search walks it around only by the FWALKCHA draw.
  for (const float chance : {-1.0f, 100.0f})
    for (const auto& [code, step] : {std::pair{UNIT_TASK_GIRAFFE_EAT_TREE, 414},
                                     std::pair{UNIT_TASK_GIRAFFE_EAT_THING_ON_GROUND, 421}}) {
      unit_constants.unit.fwalkcha = chance;
      UnitGiraffe& g = giraffe(16, 16);
      g.start_task(code, 0);
      g.task.step = step;
      g.process_task();
      EXPECT_EQ(g.order_count, 0) << code;
      EXPECT_EQ(g.task.step, chance < 0.0f ? step + 2 : step + 1) << code << " " << chance;
      g.end_all_tasks();
      remove_last();
    }
}

TEST_F(Giraffe, BrowsingStoresTheMealAndRuminationClearsIt) {
  const std::int16_t tree = listed_type(50, 3);
  add_point(tree, 1, "USE_TREE_GIRAFFE2", 1, 0, 4);
  Item& acacia = place(tree, 8, 8);
  UnitGiraffe& g = giraffe(4, 4);
  g.hungry_level = 47.0f;
  g.thirsty_level = 30.0f;
  calendar.minutes = 610.0f;
  g.start_task(UNIT_TASK_GIRAFFE_EAT_TREE, 0);
  g.task.step = 414;
  g.process_task();
  ASSERT_EQ(head_order(g), "ORDER_GIRAFFE_EAT_TREE");
  EXPECT_EQ(g.orders[0].run.item, acacia.item_id);
  EXPECT_EQ(g.orders[0].run.parameter1, 4) << "a tenth of its hunger";
  g.clear_orders();
  g.step_done(1);
  EXPECT_EQ(g.task.step, 416);
  EXPECT_EQ(g.last_eat_minute, 610.0f);
  EXPECT_EQ(g.species_value(LAST_EAT_MINUTE), 610.0f);
  EXPECT_EQ(g.hungry_level, 0.0f);
  EXPECT_EQ(g.thirsty_level, 0.0f);
  g.end_all_tasks();
  EXPECT_EQ(g.use_point_count, 0);

  g.start_task(UNIT_TASK_GIRAFFE_FAN_CHO, 4);
  g.task.step = 418;
  g.process_task();
  ASSERT_EQ(head_order(g), "ORDER_GIRAFFE_FAN_CHO");
  EXPECT_EQ(g.orders[0].run.parameter1, 4);
  g.clear_orders();
  g.step_done(0);
  EXPECT_EQ(g.last_eat_minute, 610.0f) << "an unfinished rumination keeps it";
  g.task.step = 418;
  g.step_done(1);
  EXPECT_EQ(g.last_eat_minute, 0.0f);
  EXPECT_EQ(g.task.step, 419);
}

// A giraffe whose walk to its tree failed walked around still holding the
// tree's place, and a hungry herd mate found the tree taken. A failed walk
// lets the place go at once, whether it walks around next or not.
TEST_F(Giraffe, AGiraffeWhoseWalkToItsTreeFailsLetsTheTreeGo) {
  const std::int16_t tree = listed_type(50, 3);
  add_point(tree, 1, "USE_TREE_GIRAFFE2", 1, 0, 4);
  Item& acacia = place(tree, 8, 8);
  for (const float chance : {-1.0f, 100.0f}) {
    unit_constants.unit.fwalkcha = chance;
    UnitGiraffe& g = giraffe(4, 4);
    g.hungry_level = 60.0f;
    g.start_task(UNIT_TASK_GIRAFFE_EAT_TREE, 0);
    g.task.step = 414;
    g.process_task();
    ASSERT_EQ(head_order(g), "ORDER_GIRAFFE_EAT_TREE");
    ASSERT_EQ(acacia.use_point_user(1), g.id);
    g.clear_orders();
    g.step_done(0);
    EXPECT_EQ(g.use_point_count, 0) << chance;
    EXPECT_EQ(acacia.use_point_user(1), 0) << chance;
    g.end_all_tasks();
    remove_last();
  }
}

// A giraffe drew its tree from every tree with a free place, though a herd
// mate busy at another item stood on that place: its walk there failed
// again and again. It now chooses the way a meal's place is chosen: a
// place an idler stands on counts (the walk pushes the idler aside), one a
// busy animal stands on does not, and with none left the step fails.
TEST_F(Giraffe, AHungryGiraffeBrowsesATreeItCanReachNotOneABusyHerdMateStandsAt) {
  const std::int16_t tree = listed_type(50, 3);
  add_point(tree, 1, "USE_TREE_GIRAFFE2", 1, 0, 4);
  place(tree, 8, 8);                   // its place is (9, 8)
  Item& open = place(tree, 8, 11);     // its place is (9, 11)
  const std::int16_t rock = listed_type(51, 0);
  add_point(rock, 1, "USE_ROCK", 0, 1);
  add_point(rock, 2, "USE_ROCK", 1, 0);
  Item& other = place(rock, 3, 12);
  UnitGiraffe& busy = giraffe(9, 8);
  busy.reserve_use_point(other, 1, 1);
  UnitGiraffe& idler = giraffe(9, 11);
  UnitGiraffe& hungry = giraffe(4, 4);
  // In the zoo's unit list, as the game's animals are: the choice sees who stands where.
  for (const Unit* u : {&busy, &idler, &hungry}) zoo->register_unit(u->id);
  const auto browse = [&] {
    hungry.hungry_level = 60.0f;
    hungry.start_task(UNIT_TASK_GIRAFFE_EAT_TREE, 0);
    hungry.task.step = 414;
    hungry.process_task();
  };
  for (int draw = 0; draw < 8; ++draw) {
    browse();
    ASSERT_EQ(head_order(hungry), "ORDER_GIRAFFE_EAT_TREE");
    EXPECT_EQ(hungry.orders[0].run.item, open.item_id) << "the busy mate's tree, draw " << draw;
    hungry.end_all_tasks();
  }
  // Both places stood on by herd mates busy at items: no tree for now.
  idler.reserve_use_point(other, 2, 1);
  unit_constants.unit.fwalkcha = -1.0f;
  browse();
  EXPECT_EQ(hungry.order_count, 0);
  EXPECT_EQ(hungry.use_point_count, 0);
  EXPECT_EQ(hungry.task.step, 416);
}

// The keepers do not feed a grown giraffe (its feeding method): it lives by
// its trees. Browsing was a pastime only, so a hungry giraffe whose search
// for food failed went back to its pastimes and seldom to a tree, and sated
// ones held the trees (one giraffe to a tree): whole herds starved beside
// them once the stores were eaten. The kit's rules send a hungry one to
// browse and keep a sated one off the trees.
TEST_F(Giraffe, TheKitsRulesSendAHungryGiraffeToItsTreesAndKeepASatedOneOff) {
  const float eat_level = task_start_eat_level, or_c_level = task_start_or_c_level;
  task_start_eat_level = 40.0f;
  task_start_or_c_level = 100.0f;  // no droppings between the choices
  load_kit_rules();
  UnitGiraffe& g = giraffe(5, 5);
  g.thirsty_level = g.sleepy_level = 0.0f;
  const auto browses = [&](float hunger, int choices) {
    int n = 0;
    for (int i = 0; i < choices; ++i) {
      g.hungry_level = hunger;
      g.history_count = 0;
      // Its search for food has just failed: that rule waits a turn.
      g.add_task_history(UNIT_TASK_ANIMAL_EAT, 0, 0.0f);
      g.select_task();
      n += g.task.code == UNIT_TASK_GIRAFFE_EAT_TREE;
      g.end_all_tasks();
    }
    return n;
  };
  // Its other needs' rules (a shelter, a sleep) take a few of the choices.
  EXPECT_GE(browses(80.0f, 40), 30) << "hungry, it goes to its trees";
  EXPECT_EQ(browses(5.0f, 200), 0) << "sated, it leaves them to the hungry";
  task_start_eat_level = eat_level;
  task_start_or_c_level = or_c_level;
  task_res.release();
}

TEST_F(Giraffe, TheFightOrderTableGivesThePartnerTheOtherOrder) {
  struct Case {
    std::int32_t facing;
    std::int16_t partner_dx, partner_dz;
    int own;
  };
  for (const Case c : {Case{0, 0, -2, 2}, Case{0, 0, 2, 1}, Case{2, -2, 0, 1}, Case{2, 2, 0, 2},
                       Case{4, 0, -2, 1}, Case{4, 0, 2, 2}, Case{6, -2, 0, 2}, Case{6, 2, 0, 1}}) {
    UnitGiraffe& a = giraffe(6, 6);
    UnitGiraffe& b =
        giraffe(static_cast<std::int16_t>(6 + c.partner_dx), static_cast<std::int16_t>(6 + c.partner_dz));
    EXPECT_EQ(giraffe_fight_order(c.facing, a, b), c.own)
        << c.facing << " " << c.partner_dx << "," << c.partner_dz;
    a.start_task(UNIT_TASK_GIRAFFE_FIGHT_WITH_NECK, 0);
    b.start_task(UNIT_TASK_GIRAFFE_FIGHT_WITH_NECK, 0);
    a.partner_id = b.id;
    b.partner_id = a.id;
    a.task.step = b.task.step = 432;
    a.set_direction(static_cast<std::uint8_t>(c.facing));
    a.process_task();
    EXPECT_EQ(head_order(a), c.own == 1 ? NECK1 : NECK2);
    EXPECT_EQ(head_order(b), c.own == 1 ? NECK2 : NECK1);
    const std::int16_t rounds = a.orders[0].run.parameter1;
    EXPECT_TRUE(rounds >= 2 && rounds <= 4) << rounds;
    EXPECT_EQ(b.orders[0].run.parameter1, rounds);
    EXPECT_EQ(a.orders[0].run.parameter2, b.id);
    EXPECT_EQ(b.orders[0].run.parameter2, a.id);
    a.end_all_tasks();
    b.end_all_tasks();
    remove_last();
    remove_last();
  }
  // Facing a diagonal, the step fails and the pair ends instead of waiting.
  UnitGiraffe& a = giraffe(6, 6);
  UnitGiraffe& b = giraffe(6, 8);
  EXPECT_EQ(giraffe_fight_order(3, a, b), 0);
  a.start_task(UNIT_TASK_GIRAFFE_FIGHT_WITH_NECK, 0);
  b.start_task(UNIT_TASK_GIRAFFE_FIGHT_WITH_NECK, 0);
  a.partner_id = b.id;
  b.partner_id = a.id;
  a.task.step = b.task.step = 432;
  a.set_direction(3);
  a.process_task();
  EXPECT_EQ(a.order_count, 0);
  EXPECT_EQ(a.task.step, 433);
}

TEST_F(Giraffe, LightningSendsItInAndSnowMakesItJump) {
  struct Case {
    std::int32_t event, task, argument;
  };
  for (const Case c :
       {Case{GO_EVENT_LIGHTNING, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, SHELTER_WHILE_RAIN_OR_SNOW},
        Case{GO_EVENT_START_SNOW, UNIT_TASK_GIRAFFE_JUMP_AROUND, 0}, Case{GO_EVENT_START_RAIN, 0, 0}}) {
    UnitGiraffe& g = giraffe(5, 5);
    EXPECT_EQ(post_game_object_event(&g, c.event), c.task ? 1 : 0) << c.event;
    EXPECT_EQ(g.task.code, c.task);
    EXPECT_EQ(g.task.argument, c.argument);
    g.end_all_tasks();
    remove_last();
  }
}

TEST_F(Giraffe, SavesTheTimeOfItsLastMealAndRefusesABadOne) {
  UnitGiraffe& g = giraffe(5, 5);
  g.last_eat_minute = 733.5f;
  std::uint8_t block[UnitGiraffe::GIRAFFE_BLOCK_SIZE] = {};
  g.write_own_block(block);
  UnitGiraffe& copy = giraffe(6, 6);
  ASSERT_TRUE(copy.read_own_block(block));
  EXPECT_EQ(copy.last_eat_minute, 733.5f);
  for (const float bad : {-1.0f, 1440.0f, std::numeric_limits<float>::infinity()}) {
    UnitGiraffe other;
    other.last_eat_minute = bad;
    other.write_own_block(block);
    EXPECT_FALSE(copy.read_own_block(block)) << bad;
    EXPECT_EQ(copy.last_eat_minute, 733.5f);
  }
}

}  // namespace
