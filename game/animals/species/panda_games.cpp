// The games of two pandas, each the other's partner: wrestling, playing
// with the paws, and one cleaning the other while that one lies in front of
// it. Each side walks into position with the other, then plays.
#include <memory>

#include "game/animals/species/panda_task.h"
#include "game/animals/species/species_machine.h"
#include "game/units/task_type.h"

using namespace species_step;

namespace {

// Steps of the lying one (250): it waits for the walk and for the order
// the cleaner sends it.
constexpr std::int32_t LIE_INFRONT_LINK = 818, LIE_INFRONT_PLAY = 819;

struct GamePlan {
  const char* name;
  std::int32_t code, first;
  const char* own_order;
  const char* partner_order;
  // The cleaning also takes a partner lying in front at the same stage.
  bool with_lying_partner;
  // The orders' two parameters: the partner's id and -1, or the task
  // argument and the partner's id (the partner's own order: the argument, -1).
  bool argument_first;
};

// start, link, play, finish. Whichever panda gets to a stage second finds
// the other there and acts for both.
class GameTask : public PandaTask {
 public:
  explicit GameTask(const GamePlan& plan) : PandaTask(plan.name, plan.first, plan.first + 3), plan_(plan) {}

 protected:
  void on_update(UnitPanda& p) override {
    const std::int32_t link = first() + 1, play = first() + 2;
    if (p.task.step == link) {
      if (Unit* other = ready_partner(p, link, LIE_INFRONT_LINK))
        p.link_pair(*other, static_cast<std::int16_t>(p.size + 1), 0, 4, 0);
    } else if (p.task.step == play) {
      if (Unit* other = ready_partner(p, play, LIE_INFRONT_PLAY)) play_both(p, *other);
    }
  }

 private:
  // The partner at the same stage of this game (or, for the cleaning, lying
  // in front at that stage); null and the step failed without a valid
  // partner in either task; null alone while it is not there yet.
  Unit* ready_partner(UnitPanda& p, std::int32_t step, std::int32_t lying_step) {
    Unit* other = valid_partner(p);
    const bool lying = other && plan_.with_lying_partner && other->task.code == UNIT_TASK_PANDA_LIE_INFRONT_OF_OTHER;
    if (!other || (other->task.code != plan_.code && !lying)) {
      p.step_done(0);
      return nullptr;
    }
    return other->task.step == (lying ? lying_step : step) ? other : nullptr;
  }
  void play_both(UnitPanda& p, Unit& other) {
    const auto own_id = static_cast<std::int16_t>(p.id), other_id = static_cast<std::int16_t>(other.id);
    const auto argument = static_cast<std::int16_t>(p.task.argument);
    if (plan_.argument_first) {
      order(p, plan_.own_order, 0, 0, 0, argument, other_id);
      other.issue_order(plan_.partner_order, 0, 0, 0, argument, -1);
    } else {
      order(p, plan_.own_order, 0, 0, 0, other_id, -1);
      other.issue_order(plan_.partner_order, 0, 0, 0, own_id, -1);
    }
  }
  GamePlan plan_;
};

constexpr GamePlan WRESTLING{"UNIT_TASK_PANDA_WRESTLING", UNIT_TASK_PANDA_WRESTLING, 813, "ORDER_PANDA_WRESTLING1",
                             "ORDER_PANDA_WRESTLING2", false, false};
constexpr GamePlan HELP_CLEAN{"UNIT_TASK_PANDA_HELP_CLEAN_OTHER", UNIT_TASK_PANDA_HELP_CLEAN_OTHER, 821,
                              "ORDER_PANDA_CLEAN_OTHER", "ORDER_PANDA_LIE_INFRONT", true, true};
constexpr GamePlan PLAY_PAW{"UNIT_TASK_PANDA_PLAY_PAW_WITH_OTHER", UNIT_TASK_PANDA_PLAY_PAW_WITH_OTHER, 837,
                            "ORDER_PANDA_PLAY_WITH_PAW1", "ORDER_PANDA_PLAY_WITH_PAW2", false, false};

// 250, steps 817-820: it lies in front of the panda that cleans it. Its
// two middle steps move on only with the walk's or the cleaner's order's
// result; they fail once the cleaner is no longer engaged with it, so it
// never waits for ever.
class LieInFront : public PandaTask {
 public:
  LieInFront() : PandaTask("UNIT_TASK_PANDA_LIE_INFRONT_OF_OTHER", 817, 820) {}

 protected:
  void on_update(UnitPanda& p) override {
    if (!pair_partner(p, UNIT_TASK_PANDA_HELP_CLEAN_OTHER)) p.step_done(0);
  }
};

}  // namespace

void register_panda_game_tasks() {
  for (const GamePlan* plan : {&WRESTLING, &HELP_CLEAN, &PLAY_PAW})
    task_types.replace(plan->code, std::make_unique<GameTask>(*plan));
  task_types.replace(UNIT_TASK_PANDA_LIE_INFRONT_OF_OTHER, std::make_unique<LieInFront>());
}
