// Order runs on a fake performer: start results, the end kinds on the game
// clock, the sub-order sequence with its callbacks, turning and playing.
#include "game/data/order_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/core/byte_angle.h"
#include "engine/model/actor.h"
#include "engine/model/animation_set.h"
#include "game/data/animation_names.h"
#include "game/data/animation_res.h"
#include "game/data/order_performer.h"
#include "game/data/order_res.h"

namespace {

// Drives OrderRun with a fake performer and a hand-built order, moving app.game_time_ms by hand so
// that ends can be checked to the millisecond. The fixture fills the global animation_res with one
// group whose entry lasts ANIMATION_MS, and its destructor empties the table and resets the clock.
// A test adds sub-orders, calls setup and then start, and moves the clock before it asks step or
// sub_order_ended. The begin and end callbacks log play_to, which thereby doubles as the mark of a
// sub-order.
constexpr float ANIMATION_MS = 2000.0f;

// Tests change these fields between runs to play a unit, something without a heading, or a
// performer without animations (group 0). own_actor is only borrowed, so the Actor must outlive
// its use by the run.
struct FakePerformer : OrderPerformer {
  std::int32_t animation_group() override { return group; }
  std::int32_t animation_condition() override { return condition; }
  ByteAngle* unit_heading() override { return is_unit ? &heading : nullptr; }
  Actor* actor() override { return own_actor; }

  std::int32_t group = 1;
  std::int32_t condition = 0;
  bool is_unit = true;
  ByteAngle heading;
  Actor* own_actor = nullptr;
};

class OrderRunTest : public ::testing::Test {
 protected:
  OrderRunTest() {
    // One animation file whose action "EAT" lasts 2000 ms, and group 1 that plays it for every action.
    AnimationFileEntry& file = animation_res.files.emplace_back();
    file.number = 1;
    std::strcpy(file.name, "RIG");
    file.set = std::make_unique<AnimationSet>();
    AnimationAction action;
    std::strcpy(action.name, "EAT");
    // The action does not start at 0, so its length is 2500 - 500 = 2000. An end test that took
    // the end time for the length would be 500 ms late.
    action.start = 500.0f;
    action.end = 500.0f + ANIMATION_MS;
    file.set->actions.push_back(action);
    file.set->action_count = 1;
    file.set->build_action_index();
    AnimationGroup& group = animation_res.groups.emplace_back();
    group.number = 1;
    AnimationEntry& entry = group.entries.emplace_back();
    entry.group = 1;
    entry.number = 1;
    entry.file = 1;
    std::strcpy(entry.anim_name, "EAT");
    entry.blend_time = 200;
    // A clock that starts above 0 makes a mix-up of absolute time and time since start_time show.
    app.game_time_ms = 10000;
  }
  ~OrderRunTest() override {
    animation_res.release();
    app.game_time_ms = 0;
  }

  // Use the returned reference at once, since another add may move the elements.
  SubOrder& add_sub_order(std::int16_t end_kind, std::int32_t play_to = 0) {
    SubOrder& s = order.sub_orders.emplace_back();
    s.action = static_cast<std::int16_t>(action_code("EAT_EAT"));
    s.end_kind = end_kind;
    s.play_to = play_to;
    s.flags = SubOrder::LOOPING;
    // The count is a field of its own and must be set whenever sub_orders changes.
    order.sub_order_count = static_cast<std::int16_t>(order.sub_orders.size());
    return s;
  }
  // The run is cleared first because tests use the same one repeatedly. It is given the addresses
  // of performer and order, which therefore have to outlive it.
  void setup(std::int16_t parameter1 = 0, OrderRun::EndTest end_test = nullptr,
             OrderRun::CustomStart custom = nullptr) {
    run.clear();
    run.setup(&performer, &order, 3, 4, 0, parameter1, 0, 0, on_begin, on_end, end_test, custom);
  }
  static void on_begin(OrderRun&, const SubOrder& s) { begun.push_back(s.play_to); }
  static void on_end(OrderRun&, const SubOrder& s) { ended.push_back(s.play_to); }
  // Static, so entries survive from one test to the next; a test that reads the logs empties them
  // first.
  static inline std::vector<std::int32_t> begun, ended;

  FakePerformer performer;
  OrderDefinition order;
  OrderRun run;
};

// ANIM_AND_PLAY_TIME_END waits for the later of the two: play to 5000 against an animation of 2000
// ends at 5000, play to 500 ends at 2000. A loop count of 0 plays once like 1, and 3 gives 3 *
// 2000 = 6000.
TEST_F(OrderRunTest, EndKindsOnTheGameClock) {
  const struct {
    std::int16_t kind;
    std::int32_t play_to;
    std::int16_t parameter1;
    std::int32_t group;
    std::uint32_t ends;
  } cases[] = {
      {SubOrder::ANIM_END, 0, 0, 1, 2000},
      {SubOrder::PLAY_TIME_END, 0, 0, 1, 0},  // on the first step after it began
      {SubOrder::PLAY_TIME_END, 700, 0, 1, 700},
      {SubOrder::ANIM_AND_PLAY_TIME_END, 5000, 0, 1, 5000},
      {SubOrder::ANIM_AND_PLAY_TIME_END, 500, 0, 1, 2000},
      {SubOrder::PARA1_AS_LOOP_COUNT, 0, 0, 1, 2000},
      {SubOrder::PARA1_AS_LOOP_COUNT, 0, 1, 1, 2000},
      {SubOrder::PARA1_AS_LOOP_COUNT, 0, 3, 1, 6000},
      // Without an animation group the animation kinds end at once; time still counts.
      {SubOrder::ANIM_END, 0, 0, 0, 0},
      {SubOrder::ANIM_AND_PLAY_TIME_END, 700, 0, 0, 700},
      {SubOrder::PROGRAM, 0, 0, 1, 0},  // no end test: ended
      {9, 0, 0, 1, 0},                  // outside 1 to 5: ended at once
  };
  for (const auto& c : cases) {
    order.sub_orders.clear();
    add_sub_order(c.kind, c.play_to);
    performer.group = c.group;
    setup(c.parameter1);
    ASSERT_EQ(run.start(), OrderRun::STARTED);
    // The times come in pairs around the expected ends, such as 1999 and 2000, so an end that is
    // one millisecond early or late is found at a different entry.
    const std::uint32_t times[] = {0, 499, 500, 699, 700, 1999, 2000, 4999, 5000, 5999, 6000};
    // Stays at this value if the sub-order has not ended by 6000, which matches no expected end.
    std::uint32_t at = 0xFFFFFFFF;
    for (std::uint32_t t : times) {
      app.game_time_ms = run.start_time + t;
      if (run.sub_order_ended()) {
        at = t;
        break;
      }
    }
    EXPECT_EQ(at, c.ends) << "kind " << c.kind << " play to " << c.play_to << " parameter " << c.parameter1
                          << " group " << c.group;
  }
}

TEST_F(OrderRunTest, ProgramEndsWhenTheEndTestSays) {
  add_sub_order(SubOrder::PROGRAM);
  static int answer = 0;
  setup(0, [](OrderRun&, const SubOrder&) { return answer; });
  ASSERT_EQ(run.start(), OrderRun::STARTED);
  // Far beyond the animation's 2000 ms, so only the end test can be holding the order open.
  app.game_time_ms += 100000;
  EXPECT_EQ(run.step(), 0);
  answer = 1;
  EXPECT_EQ(run.step(), 1);
}

TEST_F(OrderRunTest, ThreeSubOrdersStepInTurnWithOneEndCallEach) {
  add_sub_order(SubOrder::PLAY_TIME_END, 100);
  add_sub_order(SubOrder::PLAY_TIME_END, 200);
  add_sub_order(SubOrder::PLAY_TIME_END, 300);
  // Emptied before start, because start itself begins sub-order 1 and logs it.
  begun.clear();
  ended.clear();
  setup();
  ASSERT_EQ(run.start(), OrderRun::STARTED);
  EXPECT_EQ(run.current, 1);
  const std::uint32_t began = app.game_time_ms;
  EXPECT_EQ(run.step(), 0);  // not over yet
  app.game_time_ms += 100;
  EXPECT_EQ(run.step(), 0);
  EXPECT_EQ(run.current, 2);
  // The next sub-order is timed from the step that began it, so the 200 ms run from began + 100
  // and the whole order takes 600 ms.
  EXPECT_EQ(run.start_time, began + 100);
  app.game_time_ms += 200;
  EXPECT_EQ(run.step(), 0);
  EXPECT_EQ(run.current, 3);
  app.game_time_ms += 299;
  EXPECT_EQ(run.step(), 0);
  app.game_time_ms += 1;
  EXPECT_EQ(run.step(), 1);
  EXPECT_EQ(run.current, 3);  // the last sub-order stays current
  EXPECT_EQ(begun, (std::vector<std::int32_t>{100, 200, 300}));
  EXPECT_EQ(ended, (std::vector<std::int32_t>{100, 200, 300}));
}

TEST_F(OrderRunTest, StartResults) {
  static int custom_answer = 0;
  const auto custom = [](OrderRun&) { return custom_answer; };
  // Without sub-orders nothing starts.
  setup();
  EXPECT_EQ(run.start(), OrderRun::REFUSED);
  add_sub_order(SubOrder::ANIM_END);
  setup();
  EXPECT_EQ(run.start(), OrderRun::STARTED);
  EXPECT_NE(run.entry, nullptr);
  // A moving order needs the performer's own start.
  order.flags = OrderDefinition::MOVING;
  setup();
  EXPECT_EQ(run.start(), OrderRun::REFUSED);
  custom_answer = 0;  // already there: sub-order 1 begins at once
  setup(0, nullptr, custom);
  EXPECT_EQ(run.start(), OrderRun::STARTED);
  EXPECT_EQ(run.current, 1);
  custom_answer = 1;  // the performer walks first; the first step begins sub-order 1
  setup(0, nullptr, custom);
  EXPECT_EQ(run.start(), OrderRun::PERFORMER_STARTS);
  EXPECT_EQ(run.current, 0);
  app.game_time_ms += 50;
  // This step only begins sub-order 1 and takes its start time from the clock now, so the 50 ms of
  // walking are not counted as play time.
  EXPECT_EQ(run.step(), 0);
  EXPECT_EQ(run.current, 1);
  EXPECT_EQ(run.start_time, app.game_time_ms);
  // A moving order without sub-orders whose custom start took over finishes on its first step.
  order.sub_orders.clear();
  // custom_answer is still 1, so start hands over to the performer even though there is nothing to
  // play afterwards.
  order.sub_order_count = 0;
  setup(0, nullptr, custom);
  EXPECT_EQ(run.start(), OrderRun::PERFORMER_STARTS);
  EXPECT_EQ(run.step(), 1);
}

// The sum wraps at eight: 2 + 6 gives 0 and 1 + 6 gives 7. Without a unit, unit_heading returns
// null and the heading stays at 2.
TEST_F(OrderRunTest, TurnAddsEighthsToAUnitsHeading) {
  add_sub_order(SubOrder::ANIM_END).turn = 6;  // "DIR_W"
  const struct {
    bool unit;
    int from, to;
  } cases[] = {{true, 2, 0}, {true, 1, 7}, {true, 0, 6}, {false, 2, 2}};
  for (const auto& c : cases) {
    performer.is_unit = c.unit;
    performer.heading.set_direction8(c.from);
    setup();
    run.start();
    EXPECT_EQ(performer.heading.direction8(), c.to) << c.from;
  }
}

TEST_F(OrderRunTest, PlayAnimationStartsTheEntryOnTheActor) {
  // Clears the LOOPING that add_sub_order sets, which is why the actor's loop is 0 below.
  add_sub_order(SubOrder::ANIM_END).flags = 0;
  setup();
  run.start();
  EXPECT_EQ(run.play_animation(nullptr), 0);  // no actor at all
  Actor own, other;
  performer.own_actor = &own;
  EXPECT_EQ(run.play_animation(nullptr), 1);
  // The performer's actor plays the entry's action from the run's start, blending over its time.
  AnimationSet* set = animation_res.file_entry(1)->set.get();
  EXPECT_EQ(own.animation_set, set);
  EXPECT_EQ(own.action, 1);
  EXPECT_EQ(own.action_start, run.start_time);
  EXPECT_EQ(own.loop, 0);
  EXPECT_STREQ(own.last_request.name, "EAT");
  EXPECT_EQ(own.last_request.blend, 1);
  EXPECT_FLOAT_EQ(own.last_request.blend_time, 200.0f);
  // An actor passed in is used instead of the performer's own; null asks for the performer's.
  EXPECT_EQ(run.play_animation(&other), 1);
  EXPECT_EQ(other.animation_set, set);
  // A performer without an animation group has no entry and plays nothing.
  performer.group = 0;
  // The entry belongs to the started run, so a new group needs a new setup and start before it
  // shows.
  setup();
  run.start();
  Actor idle;
  performer.own_actor = &idle;
  EXPECT_EQ(run.play_animation(nullptr), 0);
  EXPECT_EQ(idle.animation_set, nullptr);
}

}  // namespace
