// A unit's update tick: the order of its steps, the encounter scan (who
// looks at whom, where and when), the game-object events it handles and the
// responses an encounter starts.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/app/app.h"
#include "game/animals/unit_animal.h"
#include "game/data/respond_res.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/data/math_expression_task.h"
#include "game/units/task_res.h"
#include "game/units/task_type.h"
#include "game/zoo/encounter_areas.h"
#include "tests/support/unit_map_fixture.h"

namespace {

// A unit of kind K that notes who looked at it instead of responding.
template <class K>
struct Seen : K {
  std::int32_t handle_event(std::int32_t code, std::va_list args) override {
    if (code != GO_EVENT_UNIT_PROCESS) return K::handle_event(code, args);
    looked_by.push_back(va_arg(args, Unit*)->id);
    return 0;
  }
  std::vector<std::int16_t> looked_by;
};

// Notes its kind's end step; its head turns like any unit's.
struct Stepper : BareUnit {
  void post_process_derived() override { ++end_steps; }
  int end_steps = 0;
};

// A task whose step asks for the unit's removal.
struct LeaveInStep : TaskType {
  LeaveInStep() : TaskType("UNIT_TASK_TEST_LEAVE", 0) {}
  void begin(Unit&) override {}
  void update(Unit& u) override { u.mark_for_removal(); }
  void step_done(Unit&, std::int16_t) override {}
  void end(Unit&) override {}
  bool applies_to(Unit&) override { return true; }
};

class UnitTick : public UnitMapFixture {
 protected:
  void SetUp() override {
    UnitMapFixture::SetUp();
    saved_tick = app.tick_count;
    saved_elapsed = app.game_elapsed_ms;
  }
  void TearDown() override {
    app.tick_count = saved_tick;
    app.game_elapsed_ms = saved_elapsed;
    task_choice_frozen = 0;
    respond_res.release();
    UnitMapFixture::TearDown();
  }
  // Runs every unit's encounter scan on each of `ticks` ticks from 0.
  void scan(int ticks) {
    for (int t = 0; t < ticks; ++t) {
      app.tick_count = t;
      for (auto& u : units) u->pre_process();
    }
  }
  Cage* fence_in(int x1, int z1, int x2, int z2) {
    Cage* cage = zoo->cage_array.add_cage(zoo->id);
    set_area(cage, x1, z1, x2, z2);
    return cage;
  }
  // As every writer of cell areas does, the change is announced.
  void set_area(const Cage* cage, int x1, int z1, int x2, int z2) {
    for (int z = z1; z <= z2; ++z)
      for (int x = x1; x <= x2; ++x) zoo->cell(x, z)->set_area_id(static_cast<std::uint16_t>(cage->area_id));
    cell_areas_changed();
  }
  std::int32_t saved_tick = 0, saved_elapsed = 0;
};

TEST_F(UnitTick, AUnitLeavingInItsTaskStepRunsNothingAfterIt) {
  std::unique_ptr<TaskType> saved = task_types.replace(1, std::make_unique<LeaveInStep>());
  Stepper& leaving = add<Stepper>(2, 2, 1);
  Stepper& staying = add<Stepper>(6, 6, 1);
  for (Stepper* u : {&leaving, &staying}) u->set_head_turn(0.0f, 0.0f, 1.0f);
  leaving.start_task(1, 0);
  app.game_elapsed_ms = 1000;
  leaving.process();
  staying.process();
  task_types.replace(1, std::move(saved));
  EXPECT_TRUE(leaving.wants_removal());
  EXPECT_EQ(leaving.head_angles[2], 0.0f) << "no head turn";
  EXPECT_EQ(leaving.end_steps, 0) << "no end step";
  EXPECT_EQ(staying.head_angles[2], 1.0f);
  EXPECT_EQ(staying.end_steps, 1);
}

TEST_F(UnitTick, OnlyTheListedKindsMeetEachPairOnceIn56Ticks) {
  auto& visitor = add<Seen<UnitVisitor>>(1, 1, 1);
  auto& lion = add<Seen<UnitAnimal>>(3, 1, 1);
  auto& zebra = add<Seen<UnitAnimal>>(5, 1, 1);
  auto& guide = add<Seen<UnitTourGuide>>(7, 1, 1);
  auto& keeper = add<Seen<UnitZooKeeper>>(9, 1, 1);
  auto& manager = add<Seen<UnitCurator>>(11, 1, 1);
  scan(112);
  const auto looks = [](const std::vector<std::int16_t>& by) {
    std::map<std::int16_t, int> n;
    for (std::int16_t id : by) ++n[id];
    return n;
  };
  using Looks = std::map<std::int16_t, int>;
  // Over two rounds of 56 ticks every pair that meets meets twice.
  EXPECT_EQ(looks(lion.looked_by), (Looks{{visitor.id, 2}, {zebra.id, 2}}));
  EXPECT_EQ(looks(zebra.looked_by), (Looks{{visitor.id, 2}, {lion.id, 2}}));
  EXPECT_EQ(looks(guide.looked_by), (Looks{{visitor.id, 2}}));
  EXPECT_EQ(looks(manager.looked_by), (Looks{{guide.id, 2}, {keeper.id, 2}}));
  EXPECT_TRUE(visitor.looked_by.empty()) << "nobody looks at visitors";
  EXPECT_TRUE(keeper.looked_by.empty()) << "a worker is looked at by nobody";
}

TEST_F(UnitTick, AVisitorMeetsAnAnimalOnlyOnItsSideOfTheFence) {
  fence_in(0, 0, 9, 19);
  auto& inside = add<Seen<UnitVisitor>>(2, 2, 1);
  auto& caged = add<Seen<UnitAnimal>>(4, 4, 1);
  auto& outside = add<Seen<UnitVisitor>>(14, 2, 1);
  auto& loose = add<Seen<UnitAnimal>>(16, 4, 1);
  scan(56);
  EXPECT_EQ(caged.looked_by, (std::vector<std::int16_t>{inside.id}));
  EXPECT_EQ(loose.looked_by, (std::vector<std::int16_t>{outside.id}));
}

TEST_F(UnitTick, AnimalsMeetByTheCageTheyStandInAfterEveryMoveAndRefencing) {
  // The scan keeps each animal's area: a step into or out of a cage and a
  // fence that takes in or gives up cells must both show at the next look.
  Cage* cage = fence_in(0, 0, 9, 19);
  auto& caged = add<Seen<UnitAnimal>>(4, 4, 1);
  auto& other = add<Seen<UnitAnimal>>(14, 4, 1);
  struct Step {
    const char* what;
    std::function<void()> change;
    bool meet;
  };
  const Step steps[] = {
      {"apart, either side of the fence", [] {}, false},
      {"the other steps into the cage", [&] { other.set_tile(5, 4); }, true},
      {"and out again", [&] { other.set_tile(14, 4); }, false},
      {"the fence takes in the other's side", [&] { set_area(cage, 10, 0, 19, 19); }, true},
      {"the other's side is fenced off again", [&] { set_area(fence_in(10, 0, 19, 19), 10, 0, 19, 19); }, false},
      {"the caged one steps over to the other", [&] { caged.set_tile(15, 5); }, true},
  };
  for (const Step& step : steps) {
    step.change();
    caged.looked_by.clear();
    other.looked_by.clear();
    scan(56);
    const std::vector<std::int16_t> none, once_caged{caged.id}, once_other{other.id};
    EXPECT_EQ(other.looked_by, step.meet ? once_caged : none) << step.what;
    EXPECT_EQ(caged.looked_by, step.meet ? once_other : none) << step.what;
  }
}

// A looked-at animal that runs a response of the test's own.
struct Responder : Seen<UnitAnimal> {
  std::int32_t handle_event(std::int32_t code, std::va_list args) override {
    const std::int32_t result = Seen<UnitAnimal>::handle_event(code, args);
    if (code == GO_EVENT_UNIT_PROCESS && respond) respond();
    return result;
  }
  std::function<void()> respond;
};

TEST_F(UnitTick, UnitsMovedByAResponseMidScanAreLookedAtWhereTheyNowStand) {
  // Three animals of one share, looked at last to first: the first looked
  // at moves the second out of the looker's cage and the third into it.
  fence_in(0, 0, 9, 19);
  auto& looker = add<Seen<UnitAnimal>>(2, 2, 1);
  std::vector<Responder*> share;
  while (share.size() < 3) {
    auto& a = add<Responder>(18, 18, 1);  // the others of the zoo stand apart
    if (share.empty() || a.id % 7 == share[0]->id % 7) share.push_back(&a);
  }
  Responder &outside = *share[0], &inside = *share[1], &first = *share[2];
  outside.set_tile(15, 4);
  inside.set_tile(5, 5);
  first.set_tile(6, 6);
  first.respond = [&] {
    outside.set_tile(4, 6);
    inside.set_tile(16, 6);
  };
  int tick = 0;
  while (tick % 8 != looker.id % 8 || tick % 7 != first.id % 7) ++tick;
  app.tick_count = tick;
  looker.pre_process();
  const std::vector<std::int16_t> none, by_looker{looker.id};
  EXPECT_EQ(first.looked_by, by_looker);
  EXPECT_EQ(outside.looked_by, by_looker) << "moved in before its turn";
  EXPECT_EQ(inside.looked_by, none) << "moved out before its turn";
}

TEST_F(UnitTick, FrozenTaskChoicePostsNoEncounter) {
  add<Seen<UnitVisitor>>(2, 2, 1);
  auto& lion = add<Seen<UnitAnimal>>(4, 4, 1);
  task_choice_frozen = 1;
  scan(56);
  EXPECT_TRUE(lion.looked_by.empty());
  task_choice_frozen = 2;  // another bit holds nothing back
  scan(56);
  EXPECT_EQ(lion.looked_by.size(), 1u);
}

TEST_F(UnitTick, AnRtsMoveKeepsTheWholeFootprintOnTheMap) {
  Unit& u = add<BareUnit>(5, 5, 2);
  EXPECT_EQ(post_game_object_event(&u, GO_EVENT_RTS_MOVE, 25, -3), 1);
  EXPECT_EQ(u.task.code, UNIT_TASK_RTS_MOVE);
  EXPECT_EQ(u.task.argument, (18 << 16) | 0);
  Unit& target = add<BareUnit>(7, 9, 1);
  EXPECT_EQ(post_game_object_event(&u, GO_EVENT_RTS_ATTACK, &target), 1);
  EXPECT_EQ(u.task.argument, (7 << 16) | 9);
  EXPECT_EQ(post_game_object_event(&u, GO_EVENT_START_RAIN), 0) << "weather is not a unit's business";
}

TEST_F(UnitTick, AResponseStartsOnlyTasksThatApplyToTheirUnit) {
  // A visitor's response names the mating task for itself (a slip: it is an
  // animal's task) and for the animal that looked at it.
  auto& visitor = add<UnitVisitor>(2, 2, 1);
  visitor.type = HUMAN_VISITOR;
  auto& lion = add<UnitAnimal>(3, 2, 1);
  RespondEntry& entry = respond_res.add_entry();
  entry.person_type = HUMAN_VISITOR;
  ResponseList& list = entry.lists.emplace_back();
  list.event = GO_EVENT_UNIT_PROCESS;
  Response& r = list.responses[list.count++];
  r.condition = std::make_unique<MathExpressionRespond>();
  ASSERT_TRUE(r.condition->compile("is_visitor(this) && !is_visitor(other)"));
  r.this_task = r.other_task = 9;  // UNIT_TASK_ANIMAL_MATE
  r.frequency = 1;
  post_game_object_event(&visitor, GO_EVENT_UNIT_PROCESS, static_cast<Unit*>(&lion));
  EXPECT_EQ(visitor.task.code, 0) << "a visitor is not cast as an animal";
  EXPECT_EQ(visitor.partner_id, 0);
  // The visitor cannot start an animal's task, so the whole response is
  // passed over; for a unit that could, only the side it applies to starts.
  EXPECT_EQ(lion.task.code, 0);
  struct Permissive : UnitVisitor {
    bool can_start_task(std::int32_t) override { return true; }
  };
  auto& bold = add<Permissive>(2, 3, 1);
  bold.type = HUMAN_VISITOR;
  post_game_object_event(&bold, GO_EVENT_UNIT_PROCESS, static_cast<Unit*>(&lion));
  EXPECT_EQ(bold.task.code, 0);
  EXPECT_EQ(lion.task.code, 9);
  EXPECT_EQ(lion.partner_id, bold.id);
}

TEST_F(UnitTick, AnAnimalsResponseTaskTakesItsRulesParameter) {
  auto& looker = add<UnitAnimal>(2, 2, 1);
  auto& looked_at = add<UnitAnimal>(3, 2, 1);
  looker.type = looked_at.type = 22;
  RespondEntry& entry = respond_res.add_entry();
  entry.subspecies = 22;
  ResponseList& list = entry.lists.emplace_back();
  list.event = GO_EVENT_UNIT_PROCESS;
  Response& r = list.responses[list.count++];
  r.condition = std::make_unique<MathExpressionRespond>();
  ASSERT_TRUE(r.condition->compile("1"));
  r.this_task = r.other_task = 9;  // UNIT_TASK_ANIMAL_MATE
  r.frequency = 1;
  AnimalTaskRuleList& rules = task_res.species_lists.emplace_back();
  rules.subspecies = 22;
  AnimalTaskRule& rule = rules.rules.emplace_back();
  rule.task_code = 9;
  rule.task_para = std::make_unique<MathExpressionTask>();
  ASSERT_TRUE(rule.task_para->compile("3 + 4"));
  post_game_object_event(&looked_at, GO_EVENT_UNIT_PROCESS, static_cast<Unit*>(&looker));
  task_res.release();
  EXPECT_EQ(looked_at.task.code, 9);
  EXPECT_EQ(looked_at.task.argument, 7);
  EXPECT_EQ(looker.task.argument, 7) << "an animal looker takes the same parameter";
}

}  // namespace
