// The pair plays the respond table starts on two elephants: touching heads
// (103), two calves' play fight (105), and a mother playing with her calf
// (106, the calf's side 107). Whichever partner's update finds both at the
// step links the pair or gives both their orders; the other then has
// orders and waits.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_elephant.h"

namespace {

using ElephantTask = SpeciesTask<UnitElephant, &Unit::as_elephant>;

struct PairPlay {
  const char* task_name;
  std::int32_t first;
  std::int32_t partner_link_step, partner_act_step;  // the partner's steps 2 and 3
  std::int16_t link_dz_adult, link_dz_calf;
  std::int32_t least_repeats;
  const char* own_order;
  const char* partner_order;
};

constexpr PairPlay TOUCH_HEADS{"UNIT_TASK_ELEPHANT_TOUCH_OTHER_HEAD", 369, 370, 371, 3, 2, 3,
                               "ORDER_ELEPHANT_TOUCH_OTHER_HEAD1", "ORDER_ELEPHANT_TOUCH_OTHER_HEAD2"};
constexpr PairPlay CALVES_FIGHT{"UNIT_TASK_ELEPHANT_CHILD_PLAY_FIGHT", 374, 375, 376, 2, 2, 3,
                                "ORDER_ELEPHANT_CHILD_PLAY_FIGHT1", "ORDER_ELEPHANT_CHILD_PLAY_FIGHT2"};
constexpr PairPlay PLAY_WITH_CALF{"UNIT_TASK_ELEPHANT_PLAY_WITH_CHILD", 381, 386, 387, 0, 0, 2,
                                  "ORDER_ELEPHANT_PLAY_WITH_CHILD", "ORDER_ELEPHANT_PLAY_WITH_MOTHER"};

// Steps: start, link (both walk into position), act (both play), done.
class PairPlayTask : public ElephantTask {
 public:
  explicit PairPlayTask(const PairPlay& play) : ElephantTask(play.task_name, play.first, play.first + 3), play_(play) {}

 protected:
  void on_update(UnitElephant& e) override {
    if (e.task.step == first() + 1) {
      species_step::join(e, play_.partner_link_step, e.size, e.is_adult ? play_.link_dz_adult : play_.link_dz_calf);
    } else if (e.task.step == first() + 2) {
      if (Unit* partner = species_step::partner_at(e, play_.partner_act_step)) act(e, *partner);
    }
  }

 private:
  void act(UnitElephant& e, Unit& partner) const {
    const auto n = static_cast<std::int16_t>(util.random_range(play_.least_repeats, 5));
    e.issue_order(play_.own_order, 0, 0, 0, n, partner.id);
    partner.issue_order(play_.partner_order, 0, 0, 0, n, e.id);
  }

  const PairPlay& play_;
};

// The calf's side of the play with its mother: it only checks its partner
// and waits; the mother links and orders.
class PlayWithMotherTask : public ElephantTask {
 public:
  PlayWithMotherTask() : ElephantTask("UNIT_TASK_ELEPHANT_PLAY_WITH_MOTHER", 385, 388) {}

 protected:
  void on_update(UnitElephant& e) override {
    if (!species_step::valid_partner(e)) e.step_done(0);
  }
};

}  // namespace

void register_elephant_pair_tasks() {
  task_types.replace(UNIT_TASK_ELEPHANT_TOUCH_OTHER_HEAD, std::make_unique<PairPlayTask>(TOUCH_HEADS));
  task_types.replace(UNIT_TASK_ELEPHANT_CHILD_PLAY_FIGHT, std::make_unique<PairPlayTask>(CALVES_FIGHT));
  task_types.replace(UNIT_TASK_ELEPHANT_PLAY_WITH_CHILD, std::make_unique<PairPlayTask>(PLAY_WITH_CALF));
  task_types.replace(UNIT_TASK_ELEPHANT_PLAY_WITH_MOTHER, std::make_unique<PlayWithMotherTask>());
}
