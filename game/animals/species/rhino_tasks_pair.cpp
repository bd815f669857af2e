// The rhino's pairs, each started on both units by the encounter
// responses: a mother suckling her calf, a chase that turns into a fight
// of bouts, and a play fight between two rhinos. A side reads its partner
// only while the partner is engaged (alive and naming this unit back).
#include <memory>

#include "game/animals/species/rhino_task.h"
#include "game/animals/species/species_machine.h"
#include "game/units/task_type.h"

using namespace species_step;

namespace {

using RhinoPairLeader = PairLeaderTask<UnitRhino, &Unit::as_rhino>;
using RhinoPairFollower = PairFollowerTask<UnitRhino, &Unit::as_rhino>;
// 301 (steps 979-982) the chaser and 302 (983-986) the chased one: the
// shared fight pair, whose bouts go on against another rhino only.
using ChaseTask = FightTask<UnitRhino, &Unit::as_rhino>;

// The calf at the mother's flank, one cell back.
void at_the_teats(Unit&, Unit& calf, std::int16_t& dx, std::int16_t& dz) {
  dx = -1;
  dz = static_cast<std::int16_t>(-calf.size);
}

// 296 the mother (962-965) and 297 the calf (966-969): she walks the pair
// together once the calf waits at 967, then both play their orders once it
// waits at 968, for a tenth of the calf's hunger.
constexpr PairPlan FEED = {UNIT_TASK_RHINO_FEED_CHILD, UNIT_TASK_RHINO_DRINK_MILK, 962, 966, false, 2,
                           at_the_teats, "ORDER_FEED_CHILD", "ORDER_DRINK_MILK", follower_hunger_loops};

// A drink that ends well leaves the calf fed, neither hungry nor thirsty.
class DrinkMilk : public RhinoPairFollower {
 public:
  DrinkMilk() : RhinoPairFollower("UNIT_TASK_RHINO_DRINK_MILK", FEED) {}

 protected:
  void on_step_done(UnitRhino& c, std::int16_t result) override {
    if (result && c.task.step == FEED.s3(FEED.follower_first)) {
      c.hungry_level = 0.0f;
      c.thirsty_level = 0.0f;
      c.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
    }
    RhinoPairFollower::on_step_done(c, result);
  }
};

// 307, steps 997-1000, run by both rhinos at once, each the other's
// partner. The first to reach 998 with the other there too walks both into
// place side by side; the other then finds its task suspended under the
// walk, so the pair links once. At 999 the first there plays both fight
// orders. A partner gone from the pair fails the step.
class PlayFight : public RhinoTask {
 public:
  PlayFight() : RhinoTask("UNIT_TASK_RHINO_PLAY_FIGHT", 997, 1000) {}
  void on_update(UnitRhino& r) override {
    if (r.task.step == 998) {
      if (Unit* other = partner_at(r, 998)) r.link_pair(*other, r.size, 0, 4, 0);
    } else if (r.task.step == 999) {
      if (Unit* other = partner_at(r, 999)) {
        order(r, "ORDER_RHINO_FIGHT1", 0, 0, 0, static_cast<std::int16_t>(other->id));
        other->issue_order("ORDER_RHINO_FIGHT2", 0, 0, 0, static_cast<std::int16_t>(r.id));
      }
    }
  }
};

void add(std::int32_t code, std::unique_ptr<TaskType> kind) { task_types.replace(code, std::move(kind)); }

}  // namespace

void register_rhino_pair_tasks() {
  add(UNIT_TASK_RHINO_FEED_CHILD, std::make_unique<RhinoPairLeader>("UNIT_TASK_RHINO_FEED_CHILD", FEED));
  add(UNIT_TASK_RHINO_DRINK_MILK, std::make_unique<DrinkMilk>());
  add(UNIT_TASK_RHINO_CHASING, std::make_unique<ChaseTask>("UNIT_TASK_RHINO_CHASING", 979, "UNIT_ORDER_CHASING"));
  add(UNIT_TASK_RHINO_CHASED, std::make_unique<ChaseTask>("UNIT_TASK_RHINO_CHASED", 983, "UNIT_ORDER_CHASED"));
  add(UNIT_TASK_RHINO_PLAY_FIGHT, std::make_unique<PlayFight>());
}
