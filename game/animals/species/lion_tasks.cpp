// The lion's own tasks: the scratching post and the cat rock of its cage,
// lying down on dry ground, roaring, shaking off rain water, and a mother
// suckling her cub.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/species_machine.h"
#include "game/animals/species/unit_lion.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/objects/item.h"
#include "game/units/task_type.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

using LionTask = SpeciesTask<UnitLion, &Unit::as_lion>;
using PairLeader = PairLeaderTask<UnitLion, &Unit::as_lion>;
using PairFollower = PairFollowerTask<UnitLion, &Unit::as_lion>;

constexpr std::int16_t KIND_CAT_ROCK = 87, KIND_SCRATCHING_POST = 140;
// Corners at this height or lower are wet: no lying down there.
constexpr float WET_UP_TO = -16.0f;
// A cat rock holds it 7 to 20 seconds.
constexpr std::int32_t ROCK_SECONDS_MIN = 7, ROCK_SECONDS_MAX = 20, MS_PER_SECOND = 1000;
// Out of 100 draws, this many shake a wet coat.
constexpr std::int32_t SHAKE_UP_TO = 88;

// A task of one step: its update does the work, its step done finishes the
// task with the order's result.
class OneStepLionTask : public LionTask {
 public:
  OneStepLionTask(const char* name, std::int32_t step) : LionTask(name, step, step) {}

 protected:
  void on_step_done(UnitLion& l, std::int16_t result) override { l.finish_task(result ? 1 : 0); }
};

// 212: a scratching post of its cage, clawed 2 to 6 times.
class PlayScratchingPost : public OneStepLionTask {
 public:
  PlayScratchingPost() : OneStepLionTask("UNIT_TASK_LION_PLAY_SCRATCHP", 714) {}

 protected:
  void on_update(UnitLion& l) override {
    if (!l.cage()) {
      l.step_done(0);
      return;
    }
    const auto loops = static_cast<std::int16_t>(util.random_range(2, 6));
    use_random_item(l, main_list_items(l, -1, KIND_SCRATCHING_POST, ItemPlace::SAME_CAGE), "USE_SCRATCHP_LION",
                    "ORDER_LION_PLAY_SCRATCHP", loops);
  }
  void on_end(UnitLion& l) override { l.release_use_points(); }
};

// 215: lies down for the task argument's loops where the ground is dry.
class LieDown : public OneStepLionTask {
 public:
  LieDown() : OneStepLionTask("UNIT_TASK_LION_LIE_DOWN", 723) {}

 protected:
  void on_update(UnitLion& l) override {
    Zoo* zoo = l.zoo();
    if (zoo && zoo->min_corner_z(l.tile_x, l.tile_z, l.tile_x2(), l.tile_z2()) > WET_UP_TO)
      order(l, "UNIT_ORDER_LION_LIE_DOWN", 0, 0, 0, static_cast<std::int16_t>(l.task.argument));
    else
      l.step_done(0);
  }
};

// 216: a cat rock of its cage, for 7000 to 20000 ms.
class LieOnCatRock : public OneStepLionTask {
 public:
  LieOnCatRock() : OneStepLionTask("UNIT_TASK_LION_LIE_ON_CAT_ROCK", 724) {}

 protected:
  void on_update(UnitLion& l) override {
    Item* rock = reserve_random_item(l, cage_items_of_listed_kind(l, KIND_CAT_ROCK), "USE_CATROCK_LION");
    if (!rock) {
      l.step_done(0);
      return;
    }
    const auto time = static_cast<std::int16_t>(util.random_range(ROCK_SECONDS_MIN, ROCK_SECONDS_MAX) * MS_PER_SECOND);
    order(l, "UNIT_ORDER_LION_LIE_ON_CAT_ROCK", rock->x1, rock->z1, rock->item_id, time);
  }
  void on_end(UnitLion& l) override { l.release_use_points(); }
};

// 217: the animals' roar, with this task's argument; the roar's result
// finishes this task. When it may not roar this task fails.
class IdleRoar : public OneStepLionTask {
 public:
  IdleRoar() : OneStepLionTask("UNIT_TASK_LION_IDLE_ROAR", 725) {}

 protected:
  void on_update(UnitLion& l) override {
    needs_step::guarded_sub_task(l, UNIT_TASK_ANIMAL_IDLE_ROAR, l.task.argument);
  }
};

// 218: a coat still wet from the last rain is shaken (mostly); either way
// it is dry afterwards.
class ShakeWater : public OneStepLionTask {
 public:
  ShakeWater() : OneStepLionTask("UNIT_TASK_LION_SHAKE_WATER", 726) {}

 protected:
  void on_update(UnitLion& l) override {
    const bool shake = l.rain_flag && util.random_range(1, 100) <= SHAKE_UP_TO;
    l.rain_flag = 0;
    if (shake) order(l, "ORDER_LION_SHAKE_WATER");
    else l.step_done(0);
  }
};

// --- the mother and her cub ---

void at_the_teats(Unit&, Unit& cub, std::int16_t& dx, std::int16_t& dz) {
  dx = 1;
  dz = static_cast<std::int16_t>(-cub.size);
}

constexpr PairPlan FEED = {UNIT_TASK_LION_FEED_CHILD, UNIT_TASK_LION_DRINK_MILK, 715, 719, false, 2, at_the_teats,
                           "ORDER_FEED_CHILD", "ORDER_DRINK_MILK", follower_hunger_loops};

// 214: the milk leaves the cub neither hungry nor thirsty, and fed (the
// leopard's cub is left unfed; the lion's is not).
class DrinkMilk : public PairFollower {
 public:
  DrinkMilk() : PairFollower("UNIT_TASK_LION_DRINK_MILK", FEED) {}

 protected:
  void on_step_done(UnitLion& l, std::int16_t result) override {
    if (result && l.task.step == FEED.s3(FEED.follower_first)) {
      l.hungry_level = 0.0f;
      l.thirsty_level = 0.0f;
      l.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
    }
    PairFollower::on_step_done(l, result);
  }
};

void add(std::int32_t code, std::unique_ptr<TaskType> kind) { task_types.replace(code, std::move(kind)); }

}  // namespace

void register_lion_tasks() {
  add(UNIT_TASK_LION_PLAY_SCRATCHP, std::make_unique<PlayScratchingPost>());
  add(UNIT_TASK_LION_FEED_CHILD, std::make_unique<PairLeader>("UNIT_TASK_LION_FEED_CHILD", FEED));
  add(UNIT_TASK_LION_DRINK_MILK, std::make_unique<DrinkMilk>());
  add(UNIT_TASK_LION_LIE_DOWN, std::make_unique<LieDown>());
  add(UNIT_TASK_LION_LIE_ON_CAT_ROCK, std::make_unique<LieOnCatRock>());
  add(UNIT_TASK_LION_IDLE_ROAR, std::make_unique<IdleRoar>());
  add(UNIT_TASK_LION_SHAKE_WATER, std::make_unique<ShakeWater>());
  register_lion_mutual_tasks();
}
