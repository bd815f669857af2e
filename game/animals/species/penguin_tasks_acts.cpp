// The penguin's acts of its own: grooming (licking and swinging the
// flippers, swinging the head), playing on a polar bear rock of its cage,
// and the pair in which one penguin asks another for food.
#include <algorithm>
#include <memory>
#include <vector>

#include "game/animals/species/penguin_task.h"
#include "game/units/task_type.h"

using namespace species_step;

namespace {

constexpr std::int16_t KIND_POLAR_BEAR_ROCK = 139;

// One step: the grooming order on dry ground; in the water the step fails.
// Licking always ends well, the swings with the order's result.
class GroomTask : public PenguinTask {
 public:
  GroomTask(const char* name, std::int32_t step, const char* order_name, bool always_well)
      : PenguinTask(name, step, step), order_(order_name), always_well_(always_well) {}

 protected:
  void on_update(UnitPenguin& p) override {
    if (penguin_step::on_dry_ground(p))
      order(p, order_, 0, 0, 0, static_cast<std::int16_t>(p.task.argument));
    else
      p.step_done(0);
  }
  void on_step_done(UnitPenguin& p, std::int16_t result) override {
    p.finish_task((always_well_ || result) ? 1 : 0);
  }

 private:
  const char* order_;
  bool always_well_;
};

// 268, 874-876: a free place on a polar bear rock of its cage, chosen at
// random; without one the task still ends well.
class PlayPolarBearRock : public PenguinTask {
 public:
  PlayPolarBearRock() : PenguinTask("UNIT_TASK_PENGUIN_PLAY_POLAR_BEAR_ROCK", 874, 876) {}

 protected:
  void on_update(UnitPenguin& p) override {
    if (p.task.step != 875) return;
    // The cage's rocks from the last listed to the first: the draw counts that way.
    std::vector<Item*> rocks = cage_items_of_listed_kind(p, KIND_POLAR_BEAR_ROCK);
    std::reverse(rocks.begin(), rocks.end());
    use_random_item(p, rocks, "USE_POLAR_BEAR_ROCK_PENGUIN", "ORDER_PENGUIN_PLAY_PBEAR_ROCK", 0);
  }
  void on_end(UnitPenguin& p) override { p.release_use_points(); }
};

// 278, 901-904, the asked penguin: it walks the pair together once the
// asker waits at 906, then both play their orders once it waits at 907.
class BeginAskedForFeed : public PenguinTask {
 public:
  BeginAskedForFeed() : PenguinTask("UNIT_TASK_PENGUIN_BEGIN_ASKED_FOR_FEED", 901, 904) {}

 protected:
  void on_update(UnitPenguin& p) override {
    if (p.task.step == 902) {
      if (Unit* asker = partner_at(p, 906)) p.link_pair(*asker, p.size, 0, 4, 0);
    } else if (p.task.step == 903) {
      if (Unit* asker = partner_at(p, 907)) {
        order(p, "ORDER_PENGUIN_ASKED_FEED");
        asker->issue_order("ORDER_PENGUIN_ASK_FOR_FEED", 0, 0, 0, 0, static_cast<std::int16_t>(p.id));
      }
    }
  }
};

// 279, 905-908, the asking penguin: it waits while the asked one is engaged
// with it; the walk and the order come from the asked side.
class AskForFeed : public PenguinTask {
 public:
  AskForFeed() : PenguinTask("UNIT_TASK_PENGUIN_ASK_FOR_FEED", 905, 908) {}

 protected:
  void on_update(UnitPenguin& p) override {
    if ((p.task.step == 906 || p.task.step == 907) && !valid_partner(p)) p.step_done(0);
  }
};

}  // namespace

void register_penguin_act_tasks() {
  task_types.replace(
      UNIT_TASK_PENGUIN_LICK_FLIPPER,
      std::make_unique<GroomTask>("UNIT_TASK_PENGUIN_LICK_FLIPPER", 877, "ORDER_PENGUIN_LICK_FLIPPER", true));
  task_types.replace(
      UNIT_TASK_PENGUIN_SWING_HEAD,
      std::make_unique<GroomTask>("UNIT_TASK_PENGUIN_SWING_HEAD", 885, "ORDER_PENGUIN_SWING_HEAD", false));
  task_types.replace(UNIT_TASK_PENGUIN_SWING_FLIPPER,
                     std::make_unique<GroomTask>("UNIT_TASK_PENGUIN_SWING_FLIPPER", 886,
                                                 "ORDER_PENGUIN_SWING_FLIPPER", false));
  task_types.replace(UNIT_TASK_PENGUIN_PLAY_POLAR_BEAR_ROCK, std::make_unique<PlayPolarBearRock>());
  task_types.replace(UNIT_TASK_PENGUIN_BEGIN_ASKED_FOR_FEED, std::make_unique<BeginAskedForFeed>());
  task_types.replace(UNIT_TASK_PENGUIN_ASK_FOR_FEED, std::make_unique<AskForFeed>());
}
