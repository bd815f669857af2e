// The tiger's tasks: lying down on dry ground, a mother suckling her cub,
// and a play fight of two tigers.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/species_machine.h"
#include "game/animals/species/unit_tiger.h"
#include "game/units/task_type.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

using TigerTask = SpeciesTask<UnitTiger, &Unit::as_tiger>;
using PairLeader = PairLeaderTask<UnitTiger, &Unit::as_tiger>;
using PairFollower = PairFollowerTask<UnitTiger, &Unit::as_tiger>;

// Corners at this height or lower are wet: no lying down there.
constexpr float WET_UP_TO = -16.0f;
constexpr std::uint8_t SIDE_BY_SIDE = 4;

// 290, step 943: lies down for the task argument's loops where the ground
// is dry; finishes with the order's result.
class LieDown : public TigerTask {
 public:
  LieDown() : TigerTask("UNIT_TASK_TIGER_LIE_DOWN", 943, 943) {}

 protected:
  void on_update(UnitTiger& t) override {
    Zoo* zoo = t.zoo();
    if (zoo && zoo->min_corner_z(t.tile_x, t.tile_z, t.tile_x2(), t.tile_z2()) > WET_UP_TO)
      order(t, "UNIT_ORDER_TIGER_LIE_DOWN", 0, 0, 0, static_cast<std::int16_t>(t.task.argument));
    else
      t.step_done(0);
  }
  void on_step_done(UnitTiger& t, std::int16_t result) override { t.finish_task(result ? 1 : 0); }
};

// --- the mother and her cub ---

void at_the_teats(Unit&, Unit& cub, std::int16_t& dx, std::int16_t& dz) {
  dx = 1;
  dz = static_cast<std::int16_t>(-cub.size);
}

constexpr PairPlan FEED = {UNIT_TASK_TIGER_FEED_CHILD, UNIT_TASK_TIGER_DRINK_MILK, 944, 948, false, 2, at_the_teats,
                           "ORDER_FEED_CHILD", "ORDER_DRINK_MILK", follower_hunger_loops};

// 292: the milk leaves the cub neither hungry nor thirsty, and fed.
class DrinkMilk : public PairFollower {
 public:
  DrinkMilk() : PairFollower("UNIT_TASK_TIGER_DRINK_MILK", FEED) {}

 protected:
  void on_step_done(UnitTiger& t, std::int16_t result) override {
    if (result && t.task.step == FEED.s3(FEED.follower_first)) {
      t.hungry_level = 0.0f;
      t.thirsty_level = 0.0f;
      t.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
    }
    PairFollower::on_step_done(t, result);
  }
};

// 293, steps 952-955: both tigers run it, each naming the other. A partner
// that leaves the pair ends the play at once with failure; a walk together
// that fails ends it at its last step, with success.
class PlayWithOther : public TigerTask {
 public:
  PlayWithOther() : TigerTask("UNIT_TASK_TIGER_PLAY_WITH_OTHER", STEP_TIGER_PLAY_START, STEP_TIGER_PLAY_DONE) {}

 protected:
  void on_update(UnitTiger& t) override {
    const std::int32_t step = t.task.step;
    if (step != STEP_TIGER_PLAY_JOIN && step != STEP_TIGER_PLAY_ORDERS) return;
    // The partner must still run the play: one that took another task
    // would be waited for without end.
    Unit* partner = pair_partner(t, UNIT_TASK_TIGER_PLAY_WITH_OTHER);
    if (!partner) {
      t.finish_task(0);
      return;
    }
    if (partner->task.step != step) return;
    if (step == STEP_TIGER_PLAY_JOIN) t.link_pair(*partner, t.size, 0, SIDE_BY_SIDE, 0);
    else play(t, *partner);
  }

 private:
  // The two parts, one each, by a fair coin; each names the other tiger.
  static void play(UnitTiger& t, Unit& partner) {
    const bool first = util.random(2) == 1;
    order(t, first ? "ORDER_TIGER_PLAY_WITH_OTHER1" : "ORDER_TIGER_PLAY_WITH_OTHER2", 0, 0, 0,
          static_cast<std::int16_t>(partner.id));
    partner.issue_order(first ? "ORDER_TIGER_PLAY_WITH_OTHER2" : "ORDER_TIGER_PLAY_WITH_OTHER1", 0, 0, 0,
                        static_cast<std::int16_t>(t.id));
  }
};

}  // namespace

void register_tiger_tasks() {
  task_types.replace(UNIT_TASK_TIGER_LIE_DOWN, std::make_unique<LieDown>());
  task_types.replace(UNIT_TASK_TIGER_FEED_CHILD, std::make_unique<PairLeader>("UNIT_TASK_TIGER_FEED_CHILD", FEED));
  task_types.replace(UNIT_TASK_TIGER_DRINK_MILK, std::make_unique<DrinkMilk>());
  task_types.replace(UNIT_TASK_TIGER_PLAY_WITH_OTHER, std::make_unique<PlayWithOther>());
}
