// The task machine over recording task kinds, and the registry of the 385
// task kinds.
#include "game/units/task_type.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/animals/animal_species.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "tests/support/bare_unit.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// The kinds belong to the registry and not to a test, so they write to one list at file level.
// Tests empty it after their preparations so that it holds only the calls they check.
std::vector<std::string> calls;

// A kind that writes each call into `calls` as "name:code" (and the result
// of step done); its begin sets step 10 + code.
struct RecordingKind : TaskType {
  explicit RecordingKind(std::int32_t code) : TaskType("RECORDING", 0), code(code) {}
  void log(const char* what, const std::string& extra = "") {
    // The extra text follows the code, so a resumed task 1 that gets the result -1 is logged as
    // "done:1=-1".
    calls.push_back(std::string(what) + ":" + std::to_string(code) + extra);
  }
  void begin(Unit& u) override {
    log("begin");
    u.task.step = 10 + code;
  }
  void update(Unit&) override { log("update"); }
  void step_done(Unit&, std::int16_t result) override { log("done", "=" + std::to_string(result)); }
  void end(Unit&) override { log("end"); }
  bool applies_to(Unit&) override { return true; }
  std::int32_t code;
};

class TaskMachine : public ::testing::Test {
 protected:
  static constexpr std::int32_t FIRST = 1, LAST = 9;
  void SetUp() override {
    calls.clear();
    // Replacing a kind hands back the old one, which is kept at index code - FIRST. The registry
    // is shared by the whole program, so TearDown must put each kind back under its own code, or
    // the registry tests would find the recording kinds.
    for (std::int32_t code = FIRST; code <= LAST; ++code)
      kept.push_back(task_types.replace(code, std::make_unique<RecordingKind>(code)));
  }
  void TearDown() override {
    for (std::int32_t code = FIRST; code <= LAST; ++code)
      task_types.replace(code, std::move(kept[static_cast<std::size_t>(code - FIRST)]));
    item_array.clear();
  }
  std::vector<std::unique_ptr<TaskType>> kept;
  BareUnit unit;
};

TEST_F(TaskMachine, FinishingResumesTheSuspendedTaskWithTheResult) {
  for (const std::int8_t result : {1, 0, -1}) {
    BareUnit u;
    u.start_task(1, 100);
    // The begin of task 1 has set the step to 11. Another value is written here so that the later
    // check of previous_step can only be met by the step held at the suspension.
    u.task.step = 7;
    u.suspend_task();
    // No task is running after the suspension, so this start leaves the stack alone. A start over
    // a running task would end the suspended ones too.
    u.start_task(2, 200);
    EXPECT_EQ(u.suspended_count, 1) << "the suspended task survives the start";
    calls.clear();
    u.finish_task(result);
    // The running task ends first, and then the resumed one is told the result. Task 1 is not
    // begun a second time.
    EXPECT_EQ(calls, (std::vector<std::string>{"end:2", "done:1=" + std::to_string(result)}));
    EXPECT_EQ(u.last_task.code, 2);
    EXPECT_EQ(u.last_task.argument, 200);
    ASSERT_EQ(u.history_count, 1);
    EXPECT_EQ(u.history[0].code, 2);
    EXPECT_EQ(u.task.code, 1);
    EXPECT_EQ(u.task.previous_step, 7);
    EXPECT_EQ(u.suspended_count, 0);
  }
  // Without a suspended task the unit is left idle and alone.
  unit.start_task(3, 0);
  unit.partner_id = 9;
  unit.finish_task(0);
  EXPECT_EQ(unit.task.code, 0);
  EXPECT_EQ(unit.task.step, 0);
  EXPECT_EQ(unit.partner_id, 0);
}

TEST_F(TaskMachine, TheNinthHistoryEntryDropsTheOldest) {
  for (std::int32_t i = 1; i <= 9; ++i) unit.add_task_history(i, i * 10, float(i));
  ASSERT_EQ(unit.history_count, 8);
  // Nine entries go into eight places, so entry 1 is gone and index i holds code i + 2: 2 at the
  // front and 9 at the back.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(unit.history[i].code, i + 2);
}

TEST_F(TaskMachine, TheSuspendedStackHoldsThree) {
  for (std::int32_t code = 1; code <= 3; ++code) {
    unit.start_task(code, 0);
    unit.suspend_task();
  }
  unit.start_task(4, 0);
  ASSERT_EQ(unit.suspended_count, 3);
  // The stack already holds three, so the call changes nothing: task 4 keeps running and is not
  // lost.
  unit.suspend_task();
  EXPECT_EQ(unit.suspended_count, 3) << "a full stack takes nothing";
  EXPECT_EQ(unit.task.code, 4);
  // A task started now ends the current one and the whole stack, newest first.
  calls.clear();
  unit.start_task(5, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"end:4", "end:3", "end:2", "end:1", "begin:5"}));
  EXPECT_EQ(unit.suspended_count, 0);
}

TEST_F(TaskMachine, CancellingEndsEveryTaskAndDropsTheOrders) {
  unit.start_task(1, 0);
  unit.suspend_task();
  unit.start_task(2, 0);
  unit.suspend_task();
  unit.start_task(3, 0);
  unit.partner_id = 4;
  calls.clear();
  const std::int16_t before = unit.history_count;
  // The fields set here are all ones that cancelling resets when an order is queued. They get
  // values of their own so that the checks can see they were left alone.
  unit.action = UnitAction{5, 1, 1, 0};
  unit.head_target[1] = 0.5f;
  unit.use_point_count = 1;
  unit.use_points[0].item_id = 77;
  unit.cancel_all(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"end:3", "end:2", "end:1"}));
  // Each of the three ended tasks, the running one and the two suspended, leaves its own history
  // entry.
  EXPECT_EQ(unit.history_count, before + 3);
  EXPECT_EQ(unit.partner_id, 0);
  // With no order queued nothing else is touched.
  EXPECT_EQ(unit.action.code, 5);
  EXPECT_EQ(unit.head_target[1], 0.5f);
  EXPECT_EQ(unit.use_point_count, 1);
  // With one queued: the queue goes, the unit idles and looks ahead.
  unit.order_count = 1;
  unit.orders[0].kind = OrderRecord::BUILT_IN;
  unit.cancel_all(2);
  EXPECT_EQ(unit.order_count, 0);
  EXPECT_EQ(unit.orders[0].kind, OrderRecord::TABLE);
  EXPECT_EQ(unit.action.code, 0);
  EXPECT_EQ(unit.head_target[1], 0.0f);
  // The argument of cancel_all ends up in the blend bits of the flags, which begin at bit 5, so
  // the shift gives back the 2.
  EXPECT_EQ((unit.flags & Unit::FLAG_BLEND_MASK) >> 5, 2);
  EXPECT_EQ(unit.use_point_count, 1) << "a reservation on an item that is gone stays";
}

TEST_F(TaskMachine, CancellingOrdersGivesUpFenceDoorsOnly) {
  fill_item_rows({{"door", 5, 44, 0, 0, 1, 1, 0.0f, {{0, 0}}},
                  {"bench", 9, 65, 0, 0, 1, 1, 0.0f, {{0, 0}}}});
  Item* door = create_item(1);
  Item* bench = create_item(2);
  ASSERT_TRUE(door && bench);
  door->type = 1, bench->type = 2;
  const std::int32_t door_id = item_array.add(door), bench_id = item_array.add(bench);
  unit.id = 5;
  // A reservation is noted twice, on the item as the user of the point and on the unit in its
  // list. The test fills in both sides by hand and checks both afterwards.
  door->set_use_point_user(1, unit.id, true);
  bench->set_use_point_user(1, unit.id, true);
  unit.use_points[0] = UsePointReservation{door_id, 1, 0};
  unit.use_points[1] = UsePointReservation{bench_id, 1, 0};
  unit.use_point_count = 2;
  // Without a queued order cancel_all would leave the reservations as they are, so the count alone
  // is set to make it go on.
  unit.order_count = 1;
  unit.cancel_all(0);
  EXPECT_EQ(door->use_point_user(1), 0);
  EXPECT_EQ(bench->use_point_user(1), 5);
  ASSERT_EQ(unit.use_point_count, 1);
  // The bench was second in the list and is now first: the list closes up when the door's entry is
  // taken out.
  EXPECT_EQ(unit.use_points[0].item_id, bench_id);
  item_array.clear();
  item_res.release();
}

TEST_F(TaskMachine, AQueuedOrderHoldsTheTaskAndASuspendedTaskComesBack) {
  unit.start_task(1, 0);
  unit.order_count = 1;
  calls.clear();
  unit.process_task();
  EXPECT_TRUE(calls.empty()) << "the order drives the unit";
  unit.order_count = 0;
  unit.process_task();
  EXPECT_EQ(calls, std::vector<std::string>{"update:1"});
  unit.suspend_task();
  calls.clear();
  // This call only brings the suspended task back. Its update has to wait for the next call, so
  // the list stays empty.
  unit.process_task();
  EXPECT_EQ(unit.task.code, 1) << "resumed without a call";
  EXPECT_TRUE(calls.empty());
  // Ride queries read the step: riding (1285) is not waiting (1284).
  unit.task.step = Unit::STEP_RIDE_TRAIN;
  unit.inside_item = 3;
  EXPECT_EQ(unit.riding_train_station(), nullptr);
}

TEST_F(TaskMachine, StartAcceptsOnlyRegisteredCodes) {
  // The codes run from 1 to 385, so 386 is the first one past the end and 0 means no task. A
  // refused start must also leave the running task as it was.
  for (const std::int32_t code : {0, -1, 386, 400}) {
    unit.start_task(1, 0);
    unit.start_task(code, 5);
    EXPECT_EQ(unit.task.code, 1) << code << " starts nothing";
  }
}

// A kind put in under another name is found by its own name from then on,
// and the name it replaced is no task's until the old kind is back.
TEST(TaskRegistry, AReplacedKindIsFoundByItsOwnName) {
  ASSERT_EQ(task_code_by_name("UNIT_TASK_ANIMAL_SLEEP"), 1);
  std::unique_ptr<TaskType> kept =
      task_types.replace(1, std::make_unique<PlaceholderTaskType>("TEST_TASK_NAPPING", 0, [](Unit&) { return true; }));
  // The name was registered in capitals and is found in small letters, so the lookup does not
  // depend on case.
  EXPECT_EQ(task_code_by_name("test_task_napping"), 1);
  EXPECT_EQ(task_code_by_name("UNIT_TASK_ANIMAL_SLEEP"), 0);
  task_types.replace(1, std::move(kept));
  EXPECT_EQ(task_code_by_name("UNIT_TASK_ANIMAL_SLEEP"), 1);
  EXPECT_EQ(task_code_by_name("TEST_TASK_NAPPING"), 0);
}

TEST(TaskRegistry, NamesAndCodes) {
  EXPECT_EQ(task_code_by_name("unit_task_rts_move"), 383);
  EXPECT_EQ(task_code_by_name("UNIT_TASK_ANIMAL_SLEEP"), 1);
  EXPECT_EQ(task_code_by_name("UNIT_TASK_PICK_DOWN_UMBRELLA"), 385);
  // Only the case is forgiven: one blank after a real name makes it unknown.
  EXPECT_EQ(task_code_by_name((std::string(task_name(375)) + " ").c_str()), 0);
  EXPECT_EQ(task_code_by_name(""), 0);
  // Code 0 does have a name, but looking that up gives the same 0 as an unknown name. A result of
  // 0 can therefore be read as no task.
  EXPECT_EQ(task_code_by_name("UNIT_TASK_UNSET"), 0);
  EXPECT_STREQ(task_name(0), "UNIT_TASK_UNSET");
  EXPECT_STREQ(task_name(24), "UNIT_TASK_ANIMAL_BREATHE_HEAVILY");
  std::set<std::string> names;
  for (std::int32_t code = 1; code <= TASK_TYPE_COUNT; ++code) {
    std::string upper = task_name(code);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The names are compared in capitals because the lookup ignores case. Two names that differ
    // only in case would hide one another.
    EXPECT_TRUE(names.insert(upper).second) << upper;
    EXPECT_EQ(upper.rfind("UNIT_TASK_", 0), 0u) << code;
    // Code 383 is the move order found by name above, and it is the one kind in the registry that
    // is forced.
    EXPECT_EQ(task_types[code].forced(), code == 383) << code;
  }
}

TEST(TaskRegistry, EachKindAppliesToItsClass) {
  UnitHippo hippo;
  UnitBear bear;
  UnitZooKeeper keeper;
  UnitPlayerCharacter me;
  UnitGroundsKeeper grounds;
  UnitVisitor visitor;
  UnitVet vet;
  struct Case {
    const char* task;
    Unit* unit;
    bool applies;
  };
  // The keeper's main task also takes the player character but refuses the grounds keeper, so
  // being staff is not enough for it.
  const Case cases[] = {
      {"UNIT_TASK_HIPPO_ROLL", &hippo, true},     {"UNIT_TASK_HIPPO_ROLL", &bear, false},
      {"UNIT_TASK_ANIMAL_ROLL", &hippo, true},    {"UNIT_TASK_ANIMAL_ROLL", &bear, true},
      {"UNIT_TASK_ZKEEPER_MAIN", &keeper, true},  {"UNIT_TASK_ZKEEPER_MAIN", &me, true},
      {"UNIT_TASK_ZKEEPER_MAIN", &grounds, false}, {"UNIT_TASK_ZKEEPER_MAIN", &visitor, false},
      {"UNIT_TASK_IDLE", &bear, true},            {"UNIT_TASK_IDLE", &visitor, true},
      {"UNIT_TASK_ANIMAL_BREATHE_HEAVILY", &bear, true}, {"UNIT_TASK_ANIMAL_BREATHE_HEAVILY", &keeper, false},
      {"UNIT_TASK_HUMAN_TALK", &visitor, true},   {"UNIT_TASK_HUMAN_TALK", &vet, true},
      {"UNIT_TASK_HUMAN_TALK", &hippo, false},    {"UNIT_TASK_MANAGER_JOT_NOTE", &vet, true},
      {"UNIT_TASK_PICK_UP_UMBRELLA", &visitor, true}, {"UNIT_TASK_PICK_UP_UMBRELLA", &keeper, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(task_types[task_code_by_name(c.task)].applies_to(*c.unit), c.applies) << c.task;
}

TEST(TaskRegistry, EveryCodeBelongsToTheRangeOfItsClass) {
  // Which codes each unit's classes own: the animal base, the unit base and
  // the unit's own classes.
  const auto in = [](std::int32_t code, std::int32_t first, std::int32_t last) {
    // Both ends belong to the range, so neighbouring classes must not share a border code unless
    // both really own it.
    return code >= first && code <= last;
  };
  UnitHippo hippo;
  UnitZooKeeper keeper;
  UnitVisitor visitor;
  for (std::int32_t code = 1; code <= TASK_TYPE_COUNT; ++code) {
    // These nine codes apply to all three units, whatever their class. The umbrella codes 384 and
    // 385 right after them are the visitor's alone.
    const bool any_unit = in(code, 375, 383);
    EXPECT_EQ(task_types[code].applies_to(hippo), any_unit || in(code, 1, 32) || in(code, 146, 160)) << code;
    // 354 to 356 are also part of the visitor's range below, so these three kinds are common to
    // both people, while 365 to 369 are the keeper's and not the visitor's.
    EXPECT_EQ(task_types[code].applies_to(keeper), any_unit || in(code, 354, 356) || in(code, 365, 369)) << code;
    EXPECT_EQ(task_types[code].applies_to(visitor),
              any_unit || in(code, 323, 356) || in(code, 384, 385))
        << code;
  }
}

TEST(TaskRegistry, APlaceholderFinishesItsTaskAtOnce) {
  UnitPanda panda;
  const std::int32_t roll_head = task_code_by_name("UNIT_TASK_PANDA_ROLL_HEAD");
  // The head roll is built; a placeholder stands in for it here.
  std::unique_ptr<TaskType> built = task_types.replace(
      roll_head, std::make_unique<PlaceholderTaskType>("UNIT_TASK_PANDA_ROLL_HEAD", 0,
                                                       [](Unit& u) { return u.as_panda() != nullptr; }));
  // This test does not use the recording fixture, so code 1 is the real sleep. It is suspended
  // first to give the finished placeholder something to come back to.
  panda.start_task(1, 0);
  panda.suspend_task();
  panda.start_task(roll_head, 0);
  panda.process_task();
  EXPECT_EQ(panda.task.code, 1) << "the head roll ended with 0 and the sleep came back";
  EXPECT_EQ(panda.last_task.code, roll_head);
  // The built kind goes back into the shared registry, or later tests would meet the placeholder
  // under this code.
  task_types.replace(roll_head, std::move(built));
}

}  // namespace
