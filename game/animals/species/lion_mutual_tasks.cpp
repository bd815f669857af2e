// What two lions do together: groom each other, rub heads or play. Both
// run the same task, each naming the other as its partner; the one whose
// update finds both ready walks them together and later plays both orders.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/species_machine.h"
#include "game/animals/species/unit_lion.h"
#include "game/units/task_type.h"

using namespace species_step;

namespace {

using LionTask = SpeciesTask<UnitLion, &Unit::as_lion>;

constexpr std::uint8_t SIDE_BY_SIDE = 4;

struct OrderPair {
  const char* own;
  const char* partners;
};

// The grooming orders: a cub is groomed by a grown lion; between two grown
// lions the male grooms, and a lioness that plays the orders is groomed.
OrderPair groom_orders(UnitLion& self, Unit& partner) {
  const UnitAnimal* other = partner.as_animal();
  if (!self.is_adult) return {"ORDER_LION_GROOMED_BABY", "ORDER_LION_MALE_GROOM_BABY"};
  if (other && !other->is_adult) return {"ORDER_LION_MALE_GROOM_BABY", "ORDER_LION_GROOMED_BABY"};
  if (self.sex() == 'M') return {"ORDER_LION_MALE_GROOM_FEMALE", "ORDER_LION_GROOMED_FEMALE"};
  return {"ORDER_LION_GROOMED_FEMALE", "ORDER_LION_MALE_GROOM_FEMALE"};
}

// Either part of a head rub or a play, by a fair coin.
OrderPair either_part(const char* first, const char* second) {
  if (util.random(2)) return {second, first};
  return {first, second};
}

class MutualTask : public LionTask {
 public:
  explicit MutualTask(const char* name)
      : LionTask(name, STEP_LION_MUTUAL_START, STEP_LION_MUTUAL_DONE) {}

 protected:
  void on_update(UnitLion& l) override {
    const std::int32_t step = l.task.step;
    if (step != STEP_LION_MUTUAL_JOIN && step != STEP_LION_MUTUAL_ORDERS) return;
    // The partner must still run this task: one that took another waits
    // at no step of it, and would hold this lion from its needs.
    Unit* partner = partner_at(l, step, l.task.code);
    if (!partner) return;
    if (step == STEP_LION_MUTUAL_JOIN) l.link_pair(*partner, l.size, join_dz(l, *partner), SIDE_BY_SIDE, 0);
    else play(l, *partner);
  }

 private:
  // A cub grooming with a lion of another size lines up by the difference.
  static std::int16_t join_dz(UnitLion& l, Unit& partner) {
    if (l.task.code != UNIT_TASK_LION_GROOM_EACH_OTHER || l.size == partner.size || l.is_adult) return 0;
    return static_cast<std::int16_t>(l.size - partner.size);
  }
  static void play(UnitLion& l, Unit& partner) {
    OrderPair orders{};
    switch (l.task.code) {
      case UNIT_TASK_LION_GROOM_EACH_OTHER: orders = groom_orders(l, partner); break;
      case UNIT_TASK_LION_RUB_OTHERS_HEAD:
        orders = either_part("ORDER_LION_RUB_OTHERS_HEAD1", "ORDER_LION_RUB_OTHERS_HEAD2");
        break;
      default: orders = either_part("ORDER_LION_PLAY_WITH_OTHER1", "ORDER_LION_PLAY_WITH_OTHER2"); break;
    }
    order(l, orders.own, 0, 0, 0, static_cast<std::int16_t>(partner.id));
    partner.issue_order(orders.partners, 0, 0, 0, static_cast<std::int16_t>(l.id));
  }
};

}  // namespace

void register_lion_mutual_tasks() {
  task_types.replace(UNIT_TASK_LION_GROOM_EACH_OTHER, std::make_unique<MutualTask>("UNIT_TASK_LION_GROOM_EACH_OTHER"));
  task_types.replace(UNIT_TASK_LION_RUB_OTHERS_HEAD, std::make_unique<MutualTask>("UNIT_TASK_LION_RUB_OTHERS_HEAD"));
  task_types.replace(UNIT_TASK_LION_PLAY_WITH_OTHER, std::make_unique<MutualTask>("UNIT_TASK_LION_PLAY_WITH_OTHER"));
}
