// The human base: a person's name, the choice of a task from its type's
// rules and the test that guards every start, the road bookkeeping of its
// steps, its look, and the three tasks every person runs.
#include "game/people/unit_human.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "game/data/model_human_res.h"
#include "game/objects/item_array.h"
#include "game/people/human_tasks.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/units/built_in_order_table.h"
#include "game/units/task_res.h"
#include "game/units/task_type.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_name_res.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/game_hooks_scope.h"
#include "tests/support/road_blocks.h"
#include "tests/support/table_image.h"
#include "tests/support/unit_map.h"

namespace {

// Task kinds standing in for three tasks a person may run; the first also
// records the results handed back to it when it was suspended.
struct Probe : TaskType {
  explicit Probe(const char* name) : TaskType(name, 0) {}
  void begin(Unit&) override {}
  void update(Unit&) override {}
  // The result arrives when a task started above this one ends and the probe becomes current
  // again. Every probe records, but the tests only read probes[0].
  void step_done(Unit&, std::int16_t result) override { results.push_back(result); }
  void end(Unit&) override {}
  // Any person passes, so when can_start_task refuses a probe, the refusal comes from the rules,
  // the history or the person's state.
  bool applies_to(Unit& unit) override { return unit.as_human() != nullptr; }
  std::vector<std::int16_t> results;
};
// The codes must be consecutive, because the fixture fills and restores the slots as TASK_A + i.
constexpr std::int32_t TASK_A = 1, TASK_B = 2, TASK_C = 3;
constexpr std::int16_t RULES_TYPE = 2;  // the keepers' rules in these tests

// Fixture with a map on which people may enter every cell and with three slots of the global task
// table given over to probes. What it changes is global, so TearDown must put back the tasks, the
// rules, the freeze flag and the items, or later tests would run with them.
class People : public UnitMap {
 protected:
  void SetUp() override {
    UnitMap::SetUp();
    for (int z = 0; z < zoo->height; ++z)
      for (int x = 0; x < zoo->width; ++x) zoo->cell(x, z)->set_human_passable(true);
    // The names must match the ones the tests pass to rule(), because a rule in the text refers to
    // its task by name.
    const char* names[] = {"PROBE_TASK_A", "PROBE_TASK_B", "PROBE_TASK_C"};
    for (int i = 0; i < 3; ++i) {
      auto made = std::make_unique<Probe>(names[i]);
      // The table owns the probe from the next line on. This raw pointer only lets a test read the
      // results and is good until TearDown puts the old task back.
      probes[i] = made.get();
      // replace hands back the task that was in the slot, and it is kept so that TearDown can
      // return it.
      kept[i] = task_types.replace(TASK_A + i, std::move(made));
    }
  }
  void TearDown() override {
    task_choice_frozen = 0;
    task_res.release();
    for (int i = 0; i < 3; ++i) task_types.replace(TASK_A + i, std::move(kept[i]));
    UnitMap::TearDown();
    item_array.clear();
  }
  // The keepers' rule list from HTASK.RES text.
  void rules(const std::string& text) {
    // Dropping the old list first lets a test call rules() once per case in a loop. Otherwise the
    // lists would pile up and the count of 1 below would be wrong.
    task_res.release();
    TextReader reader;
    reader.open_memory(text.data(), text.size());
    HumanTaskRuleList& list = task_res.human_lists.emplace_back();
    list.parse(reader, "ZOOKEEP");
    // The type and the index are set by hand after parsing. The type ties the list to the persons
    // that person() makes by default; a person of another type, such as 9, has no rules at all.
    list.human_type = RULES_TYPE;
    list.index = 1;
    task_res.human_list_count = 1;
  }
  template <class P = UnitZooKeeper>
  P& person(std::int16_t x, std::int16_t z, std::int16_t human_type = RULES_TYPE) {
    P& p = add_unit<P>(x, z);
    p.type = human_type;
    return p;
  }
  // Builds one rule as text. Rules are joined by simple concatenation, and a further line appended
  // after one, such as "condition 0", belongs to the rule before it. The frequency is text so that
  // it goes into the file form unchanged.
  static std::string rule(const char* task, int priority, const char* frequency, int min_skip = 0) {
    return "task_code " + std::string(task) + "\r\npriority " + std::to_string(priority) + "\r\nfrequency " +
           frequency + "\r\nmin_skip_count " + std::to_string(min_skip) + "\r\n";
  }

  // Not owned: the task table holds the probes while a test runs, and kept holds the tasks they
  // displaced.
  Probe* probes[3] = {};
  std::unique_ptr<TaskType> kept[3];
};

TEST_F(People, TheCustomNameWinsElseFirstAndLastNameJoinedByOneBlank) {
  // A person's name numbers count the records of the whole table from 1, with first and last names
  // mixed: 1 is Maria, 2 is Okafor and 3 is Jo. A last name of 2 is therefore the second record,
  // not the second last name.
  TableImage names("KEY:C:15,NAME:C:15,FLAG:C:1,COUNTRY:C:7,KIND:C:1\nF1,Maria,N,,F\nL1,Okafor,N,,L\nF2,Jo,N,,F\n");
  unit_name_res.load(names.table);
  UnitZooKeeper& p = person(2, 2);
  p.first_name = 1;
  p.last_name = 2;
  EXPECT_STREQ(p.display_name(), "Maria Okafor");
  p.first_name = 3;
  const char* text = p.display_name();
  EXPECT_STREQ(text, "Jo Okafor") << "one buffer, overwritten by the next call";
  p.set_name("Boss");
  EXPECT_STREQ(p.display_name(), "Boss");
  unit_name_res.release();
}

TEST_F(People, ZeroWeightsArePassedOverBeforeTheHigherPriorityResetsTheChoice) {
  // Task A has the higher priority but weight 0. If it raised the best priority before being
  // passed over, B with priority 1 would be dropped and nothing would be chosen.
  rules(rule("PROBE_TASK_A", 5, "0") + rule("PROBE_TASK_B", 1, "3"));
  UnitZooKeeper& p = person(2, 2);
  // The choice is a weighted draw, so it is repeated to make a stray pick of A show up.
  for (int i = 0; i < 20; ++i) {
    p.select_task();
    ASSERT_EQ(p.task.code, TASK_B);
    // The person must be free again before the next round, since select_task leaves a running task
    // alone. The rules have a min_skip_count of 0, so the growing history does not bar B.
    p.finish_task(1);
  }
}

TEST_F(People, NothingIsChosenWhileChoiceIsFrozenOrATaskRuns) {
  rules(rule("PROBE_TASK_A", 1, "1"));
  UnitZooKeeper& p = person(2, 2);
  // Only the lowest bit freezes the choice: 1 holds it, while 2 below has that bit clear and lets
  // A be chosen.
  task_choice_frozen = 1;
  p.select_task();
  EXPECT_EQ(p.task.code, 0);
  task_choice_frozen = 2;  // other bits do not hold it
  p.select_task();
  EXPECT_EQ(p.task.code, TASK_A);
  // start_task does not consult the rules: C has none in this list and still becomes the current
  // task. The guard is can_start_task, which a caller has to ask first.
  p.start_task(TASK_C, 7);
  p.select_task();
  EXPECT_EQ(p.task.code, TASK_C) << "a running task stays";
  UnitZooKeeper& stranger = person(5, 5, 9);
  stranger.select_task();
  EXPECT_EQ(stranger.task.code, 0) << "a type without rules chooses nothing";
  EXPECT_TRUE(stranger.can_start_task(TASK_A)) << "and may start what applies to it";
}

TEST_F(People, RunningWorkOfEqualOrHigherPriorityIsNeverDisplaced) {
  rules(rule("PROBE_TASK_A", 3, "1") + rule("PROBE_TASK_B", 3, "1") + rule("PROBE_TASK_C", 4, "1"));
  UnitZooKeeper& p = person(2, 2);
  p.start_task(TASK_A, 0);
  EXPECT_FALSE(p.can_start_task(TASK_A)) << "the current task";
  EXPECT_FALSE(p.can_start_task(TASK_B)) << "the same priority";
  EXPECT_TRUE(p.can_start_task(TASK_C));
  // A over a suspended C: C's higher priority bars B even while A runs.
  p.start_task(TASK_C, 0);
  // suspend_task moves C below the current task, so that A can be started while C waits. The guard
  // has to look at the waiting tasks as well as at the running one.
  p.suspend_task();
  p.start_task(TASK_A, 0);
  EXPECT_FALSE(p.can_start_task(TASK_B));
  // Once a type has a rule list, a task outside the list is refused. Without any list, as for the
  // stranger of type 9 above, the same question is answered by whether the task applies.
  EXPECT_FALSE(p.can_start_task(UNIT_TASK_IDLE)) << "a task without a rule of the type";
}

TEST_F(People, ATaskAmongTheLastMinSkipCountHistoryEntriesIsRefused) {
  // The window is counted back from the newest entry. With the history A, B a skip count of 2
  // covers B and A, so A is refused; a count of 1 covers only B, so A is allowed. With A, B, B
  // even a count of 2 no longer reaches A.
  struct Case {
    std::vector<std::int32_t> history;  // oldest first
    int min_skip;
    bool allowed;
  };
  const Case cases[] = {
      {{TASK_A, TASK_B}, 2, false},
      {{TASK_A, TASK_B}, 1, true},
      {{TASK_A}, 5, false},  // more than the history: only what is there
      {{TASK_B}, 5, true},
      {{}, 3, true},
      {{TASK_A, TASK_B, TASK_B}, 2, true},
  };
  for (const Case& c : cases) {
    rules(rule("PROBE_TASK_A", 1, "1", c.min_skip));
    UnitZooKeeper& p = person(2, 2);
    for (std::int32_t code : c.history) p.add_task_history(code, 0, 0.0f);
    EXPECT_EQ(p.can_start_task(TASK_A), c.allowed) << c.history.size() << " entries, skip " << c.min_skip;
    // select_task must agree with can_start_task. A is the only rule, so when it is refused the
    // person stays without a task and the code is 0.
    p.select_task();
    EXPECT_EQ(p.task.code, c.allowed ? TASK_A : 0);
    // The next case puts a new person with an empty history on the same tile.
    remove_last();
  }
}

TEST_F(People, AConditionOfZeroOrAPersonInsideAnItemStartsNothing) {
  // The condition belongs to A and the parameter to B. Both rules have the same priority and
  // weight, so only the condition makes the choice of B certain.
  rules(rule("PROBE_TASK_A", 1, "1") + "condition 0\r\n" + rule("PROBE_TASK_B", 1, "1") + "task_para 3.9\r\n");
  UnitZooKeeper& p = person(2, 2);
  EXPECT_FALSE(p.can_start_task(TASK_A));
  p.select_task();
  EXPECT_EQ(p.task.code, TASK_B);
  EXPECT_EQ(p.task.argument, 3) << "the task parameter, truncated";
  p.finish_task(1);
  // Any number other than 0 means that the person is inside an item; no item 5 needs to exist for
  // the refusal.
  p.inside_item = 5;
  EXPECT_FALSE(p.can_start_task(TASK_B));
  p.inside_item = 0;
}

TEST_F(People, LeavingARoadPieceNotesTheTileItLeftFrom) {
  lay_block(*zoo, 0, 0);
  lay_block(*zoo, 1, 0);
  // Tiles 1 and 2 lie on the first block and tile 4 on the second. Only a step that leaves a piece
  // writes the note, and what it writes is the tile before the step: going from (2, 1) to (4, 1)
  // notes (2, 1).
  UnitVisitor& v = person<UnitVisitor>(1, 1, 1);
  EXPECT_EQ(v.last_road_x, -1) << "nothing after init";
  v.set_tile(2, 1);
  EXPECT_EQ(v.last_road_x, -1) << "along the same piece";
  v.set_tile(4, 1);
  EXPECT_EQ(v.last_road_x, 2) << "onto the next piece";
  EXPECT_EQ(v.last_road_z, 1);
  v.set_tile(4, 6);
  EXPECT_EQ(v.last_road_x, 4) << "off the road";
  // The step starts at (4, 6), which is off the road. Had it been noted, last_road_z would now be
  // 6.
  v.set_tile(9, 9);
  EXPECT_EQ(v.last_road_z, 1) << "off road to off road";
}

TEST_F(People, ALookCompletesFromTheModelsOfTheTypeAndGender) {
  // Record 1 is a man with three bodies and a size of 0.90 to 1.10, record 2 a woman of age K with
  // one body and a size of 0.50 to 0.60. The two size ranges do not overlap, so the scale alone
  // shows which record was used.
  TableImage models(
      "TYPE:C:8,GENDER:C:1,MODEL:C:32,AGE:C:1,FLAG:C:1,HEAD:C:32,BODY1:C:32,BODY2:C:32,BODY3:C:32,BODY4:C:32,"
      "BODY5:C:32,SIZEMIN:N:4.2,SIZEMAX:N:4.2,AGEMIN:N:2,AGEMAX:N:2\n"
      "VISITOR,M,vm,A,N,vm_head,vm_body1,vm_body2,vm_body3,,,0.90,1.10,18,64\n"
      "VISITOR,F,vf,K,N,vf_head,vf_body1,,,,,0.50,0.60,6,12\n");
  model_human_res.load(models.table);
  UnitVisitor& v = person<UnitVisitor>(3, 3, 0);
  EXPECT_EQ(v.scale, 0.0f);
  v.gender = 'F';
  v.pick_look('K');
  EXPECT_EQ(v.look.model, 2);
  EXPECT_EQ(v.look.variant1, 1) << "one head";
  EXPECT_EQ(v.look.variant2, 1) << "one body";
  EXPECT_GE(v.scale, 0.5f);
  EXPECT_LE(v.scale, 0.6f);
  // Only the model and the body are chosen here. The head variant stays 0, which counts as not
  // chosen, and pick_look below fills it with 1, the single head of record 1.
  HumanLook chosen;
  chosen.model = 1;
  chosen.variant2 = 3;
  // With a look given, init already draws the scale from that model's range, before pick_look is
  // called.
  v.init(zoo->id, 3, 3, 0, 'M', &chosen);
  EXPECT_EQ(v.gender, 'M');
  EXPECT_GE(v.scale, 0.9f);
  EXPECT_LE(v.scale, 1.1f);
  v.pick_look(0);
  EXPECT_EQ(v.look.model, 1) << "a chosen model stays";
  EXPECT_EQ(v.look.variant1, 1);
  EXPECT_EQ(v.look.variant2, 3) << "a chosen variant stays";
  v.init(zoo->id, 3, 3, 0, 'F', nullptr);
  EXPECT_EQ(v.scale, 1.0f) << "no look: scale 1";
  model_human_res.release();
}

// Through the game's hooks a person walks at its size factor, a keeper also
// at its skill's pace.
TEST_F(People, APersonsSizeFactorScalesItsWalkingSpeed) {
  const GameHooksScope hooks;
  UnitVisitor& v = person<UnitVisitor>(3, 3, 0);
  v.scale = 1.0f;
  // The full speed is measured, not written down, so the checks hold for any pace in the settings.
  // The keeper is compared with the same figure: 1.2 x 0.7 gives 0.84 of it.
  const float full = v.walk_speed(1000.0f, -1);
  ASSERT_GT(full, 0.0f);
  v.scale = 0.5f;
  EXPECT_FLOAT_EQ(v.walk_speed(1000.0f, -1), full * 0.5f);
  UnitZooKeeper& k = person(4, 4);
  k.scale = 1.2f;
  EXPECT_FLOAT_EQ(k.walk_speed(1000.0f, -1), full * 1.2f * 0.7f) << "no skills: 0.7 of the pace";
}

// --- the three tasks ---

class PeopleTasks : public People {
 protected:
  // Starts the task over a probe, as the game's starters do, so the probe
  // receives the result.
  void start(Unit& u, std::int32_t code) {
    // The probe has to be suspended before the task starts. When the task ends, the probe resumes
    // and its step_done gets the result, which the tests read from probes[0].
    u.start_task(TASK_A, 0);
    u.suspend_task();
    u.start_task(code, 0);
  }
  // The area of the tile the person's move order heads for; -1 without one.
  int move_area(const Unit& u) const {
    // The count is checked first because orders[0] means nothing without an order. -1 cannot be
    // mistaken for an area, since 0 stands for the ground outside all cages.
    if (u.order_count <= 0 || u.orders[0].built_in.code != built_in_order_code("UNIT_ORDER_MOVE")) return -1;
    return zoo->cell(u.orders[0].built_in.x, u.orders[0].built_in.z)->area_id();
  }
  // Makes a cage without laying any fence: its corners are set and its area number is written into
  // each cell inside, corners included. The cage's y1 and y2 hold map z values.
  Cage& fence_in(int x1, int z1, int x2, int z2) {
    Cage* cage = zoo->cage_array.add_cage(zoo->id);
    cage->x1 = static_cast<std::int16_t>(x1), cage->y1 = static_cast<std::int16_t>(z1);
    cage->x2 = static_cast<std::int16_t>(x2), cage->y2 = static_cast<std::int16_t>(z2);
    for (int z = z1; z <= z2; ++z)
      for (int x = x1; x <= x2; ++x) zoo->cell(x, z)->set_area_id(static_cast<std::uint16_t>(cage->area_id));
    return *cage;
  }
  // An item of one tile, registered in the global item_array, which the fixture's TearDown
  // empties.
  Item& exhibit_item(int x, int z) {
    Item* item = new Item;
    item->zoo_id = zoo->id;
    item->x1 = item->x2 = static_cast<std::int16_t>(x);
    item->z1 = item->z2 = static_cast<std::int16_t>(z);
    item_array.add(item);
    return *item;
  }
};

TEST_F(PeopleTasks, AKeeperStrollsOutsideACageHoldingNoneOfItsAssignmentsElseInItsArea) {
  // Roads everywhere, so that the first search finds a tile.
  for (int by = 0; by < 6; ++by)
    for (int bx = 0; bx < 6; ++bx) lay_block(*zoo, bx, by);
  const Cage& home = fence_in(2, 2, 9, 9);
  fence_in(14, 14, 20, 20);
  const Item& elsewhere = exhibit_item(16, 16);
  struct Case {
    bool assigned, assigned_here;
    int area;
  };
  // The keeper stands at (5, 5) in the home cage. Without assignments it stays there. With one
  // only at (16, 16), in the other cage, it goes outside to area 0. With a further one at (3, 3)
  // the home cage holds some of its work and it stays again.
  const Case cases[] = {{false, false, home.area_id}, {true, false, 0}, {true, true, home.area_id}};
  for (const Case& c : cases) {
    UnitZooKeeper& keeper = person(5, 5);
    if (c.assigned) keeper.add_assignment(elsewhere);
    const Item* here = c.assigned_here ? &exhibit_item(3, 3) : nullptr;
    if (here) keeper.add_assignment(*here);
    // The target tile is drawn at random, so each case is repeated to catch a tile in the wrong
    // area.
    for (int i = 0; i < 20; ++i) {
      keeper.start_task(UNIT_TASK_HUMAN_WALK_AROUND, 0);
      keeper.process_task();
      ASSERT_EQ(move_area(keeper), c.area) << c.assigned << c.assigned_here;
    }
    remove_last();
  }
  UnitVisitor& visitor = person<UnitVisitor>(5, 5, 1);
  visitor.start_task(UNIT_TASK_HUMAN_WALK_AROUND, 0);
  visitor.process_task();
  EXPECT_EQ(move_area(visitor), 0) << "a visitor in a cage strolls outside";
}

TEST_F(PeopleTasks, TheThirdFailedSearchOrMoveEndsTheStroll) {
  UnitVisitor& visitor = person<UnitVisitor>(5, 5, 1);
  start(visitor, UNIT_TASK_HUMAN_WALK_AROUND);
  // The first search accepts only road tiles and none are laid, so it fails and counts 1. Later
  // searches take other ground too.
  visitor.process_task();
  EXPECT_EQ(visitor.order_count, 0) << "no road: the search fails";
  EXPECT_EQ(visitor.task.counter, 1);
  visitor.process_task();
  EXPECT_EQ(move_area(visitor), 0) << "off the road the second search finds a tile";
  visitor.clear_orders();
  // Failed moves share the counter with failed searches: 1 from the search and 2 from here make 3.
  // Reaching 3 does not end the task by itself; the next process_task sees it and finishes with
  // result 0.
  visitor.step_done(0);  // the move failed
  visitor.step_done(0);
  EXPECT_EQ(visitor.task.counter, 3);
  EXPECT_EQ(visitor.task.code, UNIT_TASK_HUMAN_WALK_AROUND);
  visitor.process_task();
  EXPECT_EQ(visitor.task.code, TASK_A);
  EXPECT_EQ(probes[0]->results, std::vector<std::int16_t>{0});
  // A move that arrives ends it well.
  start(visitor, UNIT_TASK_HUMAN_WALK_AROUND);
  // Arrival ends the stroll inside step_done, without another tick. The results then hold 0 from
  // the first stroll and 1 from this one.
  visitor.step_done(1);
  EXPECT_EQ(probes[0]->results.back(), 1);
}

TEST_F(PeopleTasks, PartnersWalkFaceToFaceThenTalkAndALostPartnerEndsIt) {
  UnitVisitor& visitor = person<UnitVisitor>(4, 4, 1);
  UnitTourGuide& guide = person<UnitTourGuide>(8, 4, 8);
  for (Unit* u : {static_cast<Unit*>(&visitor), static_cast<Unit*>(&guide)}) u->start_task(UNIT_TASK_HUMAN_TALK, 0);
  visitor.partner_id = guide.id;
  guide.partner_id = visitor.id;
  // The first tick only brings the visitor to the facing step. It cannot go on until the guide has
  // reached that step too, which takes the guide's own tick below.
  visitor.process_task();
  EXPECT_EQ(visitor.task.step, STEP_HUMAN_TALK_FACE);
  visitor.process_task();
  EXPECT_EQ(visitor.task.code, UNIT_TASK_HUMAN_TALK) << "waits for the partner";
  guide.process_task();
  // This one tick of the visitor moves both partners: the guide changes to the walking task
  // without being processed again. The talk waits suspended underneath and resumes after the walk.
  visitor.process_task();
  EXPECT_EQ(visitor.task.code, UNIT_TASK_WALK_TO_OTHER) << "linked: both walk into place";
  EXPECT_EQ(guide.task.code, UNIT_TASK_WALK_TO_OTHER);
  EXPECT_EQ(visitor.suspended[0].code, UNIT_TASK_HUMAN_TALK);
  EXPECT_EQ(visitor.pair_dx, visitor.size + 1);
  EXPECT_EQ(visitor.pair_direction, 4);

  UnitVisitor& other = person<UnitVisitor>(12, 12, 1);
  other.start_task(UNIT_TASK_HUMAN_TALK, 0);
  // Partnership has to be mutual. This visitor names the first one, but the first one names the
  // guide, so the talk step goes straight to the end.
  other.partner_id = visitor.id;  // who names another partner
  other.task.step = STEP_HUMAN_TALK_TALK;
  other.process_task();
  EXPECT_EQ(other.task.step, STEP_HUMAN_TALK_END) << "not a partner: no talk";
  other.process_task();
  EXPECT_EQ(other.task.code, 0);
}

TEST_F(PeopleTasks, OnlyAGuideTalkingToAVisitorRaisesItsDesireAndSkillCappedAt100) {
  // The settings are global, so the old values are kept here and put back at the end of the test.
  const float spf = unit_constants.visitor.tguidspf, tcm = unit_constants.worker.wsupatcm;
  unit_constants.visitor.tguidspf = 0.5f;
  unit_constants.worker.wsupatcm = 5.0f;
  UnitVisitor& visitor = person<UnitVisitor>(4, 4, 1);
  UnitTourGuide& guide = person<UnitTourGuide>(6, 4, 8);
  UnitVisitor& friend_ = person<UnitVisitor>(8, 4, 1);
  // Links both sides, puts only a at the talk step and reports that step as done. The effects seen
  // are therefore those of a's side alone.
  auto talked = [&](Unit& a, Unit& b) {
    a.start_task(UNIT_TASK_HUMAN_TALK, 0);
    a.partner_id = b.id;
    b.partner_id = a.id;
    a.task.step = STEP_HUMAN_TALK_TALK;
    a.step_done(1);
    EXPECT_EQ(a.task.step, STEP_HUMAN_TALK_END);
  };
  visitor.shopping_desire = 10.0f;
  guide.communication = 40.0f;
  talked(visitor, guide);
  // The desire grows by the guide's skill times the factor: 10 + 40 x 0.5 = 30. The total takes
  // the full 40, the skill as it was before this talk raised it by 5 to 45.
  EXPECT_FLOAT_EQ(visitor.shopping_desire, 30.0f);
  EXPECT_FLOAT_EQ(visitor.guide_talk_total, 40.0f);
  EXPECT_FLOAT_EQ(guide.communication, 45.0f);
  // Each partner ends its own talk step. If the guide's side counted as well, one talk would raise
  // the desire and the skill twice.
  talked(guide, visitor);
  talked(visitor, friend_);
  EXPECT_FLOAT_EQ(visitor.shopping_desire, 30.0f) << "the guide's side and a visitor's talk change nothing";
  EXPECT_FLOAT_EQ(guide.communication, 45.0f);
  visitor.shopping_desire = 99.0f;
  guide.communication = 97.0f;
  // Uncapped this would give 99 + 97 x 0.5 = 147.5 and 97 + 5 = 102.
  talked(visitor, guide);
  EXPECT_EQ(visitor.shopping_desire, 100.0f);
  EXPECT_EQ(guide.communication, 100.0f);
  unit_constants.visitor.tguidspf = spf;
  unit_constants.worker.wsupatcm = tcm;
}

TEST_F(PeopleTasks, ASpecialIdleWithoutItsOrderEndsAtOnce) {
  UnitZooKeeper& keeper = person(5, 5);
  start(keeper, UNIT_TASK_HUMAN_IDLE_SPECIAL);
  EXPECT_EQ(keeper.task.step, STEP_HUMAN_IDLE_SPECIAL);
  // The task is already at its idle step after the start. With no order to carry out, the first
  // tick ends it with result 0 and hands control back to the probe.
  keeper.process_task();
  EXPECT_EQ(keeper.task.code, TASK_A);
  EXPECT_EQ(probes[0]->results, std::vector<std::int16_t>{0});
  EXPECT_FALSE(task_types[UNIT_TASK_HUMAN_TALK].applies_to(*add_animal(9, 9).as_animal()));
}

}  // namespace
