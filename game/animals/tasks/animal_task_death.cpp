// The five dying tasks (health, injury, old age, hunger, thirst): one
// behaviour whose task code picks the message. A koala on a tree climbs
// down first; the animal plays its death and its zoo removes it.
#include <memory>

#include "game/animals/animal_task_choice.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/flow/booking.h"
#include "game/messages/post_message.h"
#include "game/people/staff_kinds.h"
#include "game/zoo/zoo.h"

using namespace animal_task;

namespace {

constexpr std::int8_t CLIMB_DOWN_TRIES = 3;

// The message of each dying task, task 12 first.
constexpr int DEATH_MESSAGES[] = {13, 14, 1, 15, 16};
constexpr const char* DEATH_TASK_NAMES[] = {"UNIT_TASK_ANIMAL_DIE_HEALTH_DEATH", "UNIT_TASK_ANIMAL_DIE_INJURY",
                                            "UNIT_TASK_ANIMAL_DIE_TOO_OLD", "UNIT_TASK_ANIMAL_DIE_TOO_HUNGRY",
                                            "UNIT_TASK_ANIMAL_DIE_TOO_THIRSTY"};

class DieTask : public AnimalTask {
 public:
  DieTask(const char* name, int message) : AnimalTask(name), message_(message) {}

 protected:
  void on_begin(UnitAnimal& a) override { first_step(a, a.is_on_tree() ? 51 : 52, true); }
  void on_update(UnitAnimal& a) override {
    if (a.task.step == 51) climb_down(a);
    else if (a.task.step == 52) order(a, "ORDER_DIE");
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    std::int32_t& step = a.task.step;
    if (step == 51) {
      if (result) {
        step = 52;
        if (UnitKoala* k = a.as_koala()) k->on_tree = 0;
      } else if (a.task.counter++ > CLIMB_DOWN_TRIES) {
        a.task.counter = 0;
        a.finish_task(0);
      }
    } else if (step == 52) {
      if (result) die(a);
      else a.finish_task(0);
    }
  }

 private:
  static void climb_down(UnitAnimal& a) {
    std::int16_t x = a.tile_x, z = a.tile_z;
    std::uint8_t facing = 0;
    switch (a.direction()) {
      case 0: z += 1, facing = 4; break;
      case 2: x -= 1, facing = 6; break;
      case 4: z -= 1, facing = 0; break;
      case 6: x += 1, facing = 2; break;
      default: a.step_done(0); return;
    }
    if (!a.can_move_to_tile(x, z)) {
      a.step_done(0);
      return;
    }
    a.set_position(x, z);
    a.set_direction(facing);
    order(a, "ORDER_KOALA_CLIMB_DOWN_TREE");
  }
  // The task is not finished: the zoo removes the animal at the end of its
  // update.
  void die(UnitAnimal& a) {
    if (Zoo* home = a.zoo()) staff_see_animal_died(*home, a);
    post_message_to(message_, a.id, firm_id(a), {a.display_name()});
    Zoo* zoo = a.zoo();
    if ((a.flags & Unit::FLAG_FROM_ZOO_FILE) && zoo) {
      const bool young = a.is_baby();
      book_in_firm_and_group(zoo->firm(), zoo->group(), [young](auto& books) { books.counts.count_death(young); });
    }
    a.mark_for_removal();
  }
  int message_;
};

}  // namespace

void register_animal_death_tasks() {
  for (std::int32_t code = FIRST_DEATH_TASK; code <= LAST_DEATH_TASK; ++code)
    task_types.replace(code, std::make_unique<DieTask>(DEATH_TASK_NAMES[code - FIRST_DEATH_TASK],
                                                       DEATH_MESSAGES[code - FIRST_DEATH_TASK]));
}
