// The mandrill: its seat on the touring rides and its nine task kinds.
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/species_machine.h"
#include "game/animals/species/species_outside.h"
#include "game/animals/species/unit_mandrill.h"
#include "game/units/task_type.h"

using namespace species_step;

namespace {

// Sets up the mandrill's tasks and has it sit while it is aboard a train station or boat ride.
// Most task kinds are shared templates filled in with a first step, order names or a constant
// plan, and small classes override the hooks where the mandrill differs. In those classes
// on_update issues the order for the current step, and on_step_done takes its result and ends the
// task or passes it on. Mother and young run separate tasks that read the same plan, FEED, so
// their steps and orders have to be changed together.
constexpr std::int16_t COND_SIT = 26;
constexpr std::int16_t KIND_BANANA_STALL = 96, KIND_HOLLOW_LOG = 147;
constexpr int MESSAGE_BANANA_STOLEN = 55, MESSAGE_ITEM_DAMAGED = 56;

using MandrillTask = SpeciesTask<UnitMandrill, &Unit::as_mandrill>;
using SingleOrder = SingleOrderTask<UnitMandrill, &Unit::as_mandrill>;
using PairLeader = PairLeaderTask<UnitMandrill, &Unit::as_mandrill>;
using PairFollower = PairFollowerTask<UnitMandrill, &Unit::as_mandrill>;
using StealAndThrow = StealAndThrowTask<UnitMandrill, &Unit::as_mandrill>;
using DamageVisitorItem = DamageVisitorItemTask<UnitMandrill, &Unit::as_mandrill>;
using TouringRide = TouringRideTask<UnitMandrill, &Unit::as_mandrill>;

// 223: one of its two head turns, by a draw.
class HeadTurn : public MandrillTask {
 public:
  // First and last step are both 732, so there is no later step to move to and on_step_done
  // finishes the task itself.
  HeadTurn() : MandrillTask("UNIT_TASK_MANDRILL_HEAD_TURN", 732, 732) {}

 protected:
  void on_update(UnitMandrill& m) override {
    order(m, util.random(2) != 0 ? "ORDER_MANDRILL_HEAD_TURN_L" : "ORDER_MANDRILL_HEAD_TURN_R");
  }
  void on_step_done(UnitMandrill& m, std::int16_t result) override { m.finish_task(result ? 1 : 0); }
};

// 225: a hollow log of its exhibit; outside every exhibit none.
class UseHollowLog : public MandrillTask {
 public:
  UseHollowLog() : MandrillTask("UNIT_TASK_MANDRILL_USE_HOLLOW_LOG", 737, 737) {}

 protected:
  void on_update(UnitMandrill& m) override {
    // Without a cage the step fails at once, and the return keeps the item search below from
    // running as well.
    if (!m.cage()) {
      m.step_done(0);
      return;
    }
    use_random_item(m, main_list_items(m, -1, KIND_HOLLOW_LOG, ItemPlace::SAME_CAGE),
                    "USE_HOLLOW_LOG_MANDRILL", "ORDER_MANDRILL_HOLLOWLOG", 0);
  }
  void on_step_done(UnitMandrill& m, std::int16_t result) override { m.finish_task(result ? 1 : 0); }
  // The use point held for the log is given back here, as on_step_done only sets the task's
  // result.
  void on_end(UnitMandrill& m) override { m.release_use_points(); }
};

// The young drinks beside its mother, who stands on its left.
void beside_mother(Unit& leader, Unit&, std::int16_t& dx, std::int16_t& dz) {
  // The offset depends on the leader's size alone: a mother of size 4 gives (4, 0), whatever the
  // size of the young.
  dx = leader.size;
  dz = 0;
}

// The values are matched to PairPlan's fields by position, so their order matters. The mother's
// steps start at 738 and the young's at 742.
constexpr PairPlan FEED = {UNIT_TASK_MANDRILL_FEED_BABY,
                           UNIT_TASK_MANDRILL_DRINK_MILK,
                           738,
                           742,
                           false,
                           4,
                           beside_mother,
                           "ORDER_FEED_CHILD",
                           "ORDER_DRINK_MILK",
                           follower_hunger_loops};

// 227: the milk leaves the young neither hungry nor thirsty, and not fed.
class DrinkMilk : public PairFollower {
 public:
  DrinkMilk() : PairFollower("UNIT_TASK_MANDRILL_DRINK_MILK", FEED) {}

 protected:
  void on_step_done(UnitMandrill& m, std::int16_t result) override {
    // Only success at this one step changes the levels. The test has to come before the base
    // handler, which may move task.step on.
    if (result && m.task.step == FEED.s3(FEED.follower_first)) {
      m.hungry_level = 0.0f;
      m.thirsty_level = 0.0f;
      // Only this flag's bit is cleared and the others stay as they were.
      m.animal_flags = static_cast<std::uint8_t>(m.animal_flags & ~UnitAnimal::FLAG_HAS_EAT);
    }
    PairFollower::on_step_done(m, result);
  }
};

constexpr std::int32_t BANANA_REACH = 80, DAMAGE_REACH = 20;
constexpr float MOST_DAMAGE = 60.0f, DAMAGE_DONE = 40.0f;
constexpr StealPlan STEAL{.kind = KIND_BANANA_STALL,
                          .reach = BANANA_REACH,
                          .point = "MANDRILL_STEAL_BANANA",
                          .steal_order = "ORDER_MANDRILL_STEAL_BANANA",
                          .throw_order = "ORDER_MANDRILL_THROW_BANANA",
                          .message = MESSAGE_BANANA_STOLEN};
constexpr DamagePlan DAMAGE{.most_damage = MOST_DAMAGE,
                            .reach = DAMAGE_REACH,
                            .damage_done = DAMAGE_DONE,
                            .point = "USE_MANDRILL_DAMAGE",
                            .order_name = "ORDER_MANDRILL_DAMAGE_VITEM",
                            .message = MESSAGE_ITEM_DAMAGED};

// Ownership passes to the task table. One object serves a whole task code, so progress belongs in
// the unit's task record and not in the class.
void add(std::int32_t code, std::unique_ptr<TaskType> kind) { task_types.replace(code, std::move(kind)); }

}  // namespace

std::int16_t UnitMandrill::animation_condition() {
  // Tested before the base class, so a riding mandrill gets 26 whatever the base would choose.
  if (aboard_train_station() || aboard_boat_ride()) return COND_SIT;
  return UnitAnimal::animation_condition();
}

void register_mandrill_tasks() {
  add(UNIT_TASK_MANDRILL_SCRATCH_BODY,
      std::make_unique<SingleOrder>("UNIT_TASK_MANDRILL_SCRATCH_BODY", 731, "ORDER_MANDRILL_SCRATCH_BODY",
                                    no_loops));
  add(UNIT_TASK_MANDRILL_HEAD_TURN, std::make_unique<HeadTurn>());
  add(UNIT_TASK_MANDRILL_STEAL_AND_THROW_BANANA,
      std::make_unique<StealAndThrow>("UNIT_TASK_MANDRILL_STEAL_AND_THROW_BANANA", 733, STEAL));
  add(UNIT_TASK_MANDRILL_USE_HOLLOW_LOG, std::make_unique<UseHollowLog>());
  add(UNIT_TASK_MANDRILL_FEED_BABY, std::make_unique<PairLeader>("UNIT_TASK_MANDRILL_FEED_BABY", FEED));
  add(UNIT_TASK_MANDRILL_DRINK_MILK, std::make_unique<DrinkMilk>());
  // Train and boat share one class, told apart by the last argument. The train's steps start at
  // 746 and the boat's at 749, so the train has three numbers before they would collide.
  add(UNIT_TASK_MANDRILL_USE_TOURING_TRAIN,
      std::make_unique<TouringRide>("UNIT_TASK_MANDRILL_USE_TOURING_TRAIN", 746, false));
  add(UNIT_TASK_MANDRILL_USE_TOURING_BOAT,
      std::make_unique<TouringRide>("UNIT_TASK_MANDRILL_USE_TOURING_BOAT", 749, true));
  add(UNIT_TASK_MANDRILL_DAMAGE_VISITOR_ITEM,
      std::make_unique<DamageVisitorItem>("UNIT_TASK_MANDRILL_DAMAGE_VISITOR_ITEM", 752, DAMAGE));
}
