// The gorilla's pair tasks, started on both partners by the response table:
// a mother suckling her young, play fights and grooming. Each partner waits
// at its step for the other; the join walks both into place, and then either
// one issues the orders of both.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_gorilla.h"
#include "game/units/task_type.h"

using namespace species_step;

namespace {

using GorillaTask = SpeciesTask<UnitGorilla, &Unit::as_gorilla>;

std::int16_t id_parameter(const Unit& unit) { return static_cast<std::int16_t>(unit.id); }

// "UNIT_TASK_GORILLA_FEED_BABY", 465 to 468: the mother's side.
class FeedBabyTask : public GorillaTask {
 public:
  FeedBabyTask() : GorillaTask("UNIT_TASK_GORILLA_FEED_BABY", 465, 468, true) {}

 protected:
  void on_update(UnitGorilla& g) override {
    if (g.task.step == 466) {
      join(g, 470, g.size, 0);
    } else if (g.task.step == 467) {
      Unit* baby = partner_at(g, 471);
      UnitAnimal* young = baby ? baby->as_animal() : nullptr;
      if (!young) return;
      const auto n = static_cast<std::int16_t>(young->hungry_level / 10.0f);
      order(g, "ORDER_FEED_CHILD", 0, 0, 0, n);
      order(*young, "ORDER_DRINK_MILK", 0, 0, 0, n, id_parameter(g));
    }
  }
};

// "UNIT_TASK_GORILLA_DRINK_MILK", 469 to 472: the young's side; its meal
// is over when its order ends well.
class DrinkMilkTask : public GorillaTask {
 public:
  DrinkMilkTask() : GorillaTask("UNIT_TASK_GORILLA_DRINK_MILK", 469, 472, true) {}

 protected:
  void on_update(UnitGorilla& g) override {
    if (!valid_partner(g)) g.step_done(0);
  }
  void on_step_done(UnitGorilla& g, std::int16_t result) override {
    if (g.task.step == 471 && result) {
      g.hungry_level = 0.0f;
      g.thirsty_level = 0.0f;
      g.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
    }
    GorillaTask::on_step_done(g, result);
  }
};

// "UNIT_TASK_GORILLA_PLAY_FIGHT", 473 to 476.
class PlayFightTask : public GorillaTask {
 public:
  PlayFightTask() : GorillaTask("UNIT_TASK_GORILLA_PLAY_FIGHT", 473, 476, true) {}

 protected:
  void on_update(UnitGorilla& g) override {
    if (g.task.step == 474) {
      join(g, 474, g.size, 0);
    } else if (g.task.step == 475) {
      if (Unit* partner = partner_at(g, 475)) {
        order(g, "ORDER_PLAY_FIGHT1", 0, 0, 0, id_parameter(*partner));
        order(*partner, "ORDER_PLAY_FIGHT2", 0, 0, 0, id_parameter(g));
      }
    }
  }
};

// "UNIT_TASK_GORILLA_GROOMING", 477 to 480. The join's walk ends with 1 for
// the gorilla that made the join and 2 for its partner; kept as the task's
// argument, it decides who grooms and who is groomed.
class GroomingTask : public GorillaTask {
 public:
  GroomingTask() : GorillaTask("UNIT_TASK_GORILLA_GROOMING", 477, 480, true) {}

 protected:
  void on_update(UnitGorilla& g) override {
    if (g.task.step == 478) {
      if (Unit* partner = partner_at(g, 478)) g.link_pair(*partner, g.size, 0, 0, 0);
    } else if (g.task.step == 479) {
      Unit* partner = partner_at(g, 479);
      if (!partner) return;
      const auto n = static_cast<std::int16_t>(util.random_range(2, 5));
      const auto name = [](const Unit& u) {
        return u.task.argument == 1 ? "ORDER_GORILLA_GROOMING1" : "ORDER_GORILLA_GROOMING2";
      };
      order(g, name(g), 0, 0, 0, n, id_parameter(*partner));
      order(*partner, name(*partner), 0, 0, 0, n, id_parameter(g));
    }
  }
  void on_step_done(UnitGorilla& g, std::int16_t result) override {
    if (g.task.step == 478 && result) g.task.argument = result;
    GorillaTask::on_step_done(g, result);
  }
};

}  // namespace

void register_gorilla_pair_tasks() {
  task_types.replace(UNIT_TASK_GORILLA_FEED_BABY, std::make_unique<FeedBabyTask>());
  task_types.replace(UNIT_TASK_GORILLA_DRINK_MILK, std::make_unique<DrinkMilkTask>());
  task_types.replace(UNIT_TASK_GORILLA_PLAY_FIGHT, std::make_unique<PlayFightTask>());
  task_types.replace(UNIT_TASK_GORILLA_GROOMING, std::make_unique<GroomingTask>());
}
