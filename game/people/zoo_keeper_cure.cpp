// "UNIT_TASK_ZKEEPER_CURE_ANIMAL": the keeper walks to a sick animal whose
// cure is known, holds it in a treatment box for a time its curing skill
// shortens, and cures it. A cure once started counts as a job done.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/unit_animal.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/data/job_applicant.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/people/manager_task_parts.h"
#include "game/people/zoo_keeper_task_parts.h"
#include "game/units/tile_search.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"

namespace {

using namespace keeper_tasks;

constexpr std::int16_t KIND_TREATMENT_BOX = 167;
constexpr float RESEARCHED = 100.0f;
// How long a keeper leaves a patient it could not reach, and every keeper
// one whose cure was given up, game minutes: time to eat and drink.
constexpr float UNREACHED_MINUTES = 60.0f;

// The patient linked to the keeper; null once either let go.
UnitAnimal* patient_of(Unit& keeper) {
  Unit* unit = keeper.partner_id > 0 && !unit_array.is_free(keeper.partner_id) ? unit_array.get(keeper.partner_id) : nullptr;
  UnitAnimal* animal = unit ? unit->as_animal() : nullptr;
  return animal && animal->partner_id == keeper.id ? animal : nullptr;
}

bool cure_known(UnitAnimal& animal, Zoo& map) {
  if (animal.disease == 0) return true;
  const Firm* firm = map.firm();
  return firm && firm->research_progress(RESEARCH_DISEASE, animal.disease) >= RESEARCHED;
}

// The animal may be treated now: sick, not dying, outside every item,
// not already under treatment, not too hungry or thirsty to wait for its
// keeper (taken up, it let go at once, its meal broken off for nothing)
// and, for a koala, not busy up its tree.
bool treatable(UnitAnimal& animal) {
  return looks_sick(animal) && !animal.is_dying() && animal.inside_item == 0 && !under_treatment(animal) &&
         !animal_task::must_eat_or_drink_first(animal) && !koala_busy(animal);
}

bool lately_unreached(const UnitZooKeeper& keeper, const UnitAnimal& animal) {
  if (calendar.running_minutes() - animal.cure_given_up_at < UNREACHED_MINUTES) return true;
  return keeper.unreached_patient == animal.id && calendar.minutes_since(keeper.unreached_at) < UNREACHED_MINUTES;
}

// Another keeper has the patient but is still on its way to it from
// another enclosure, while this one stands in the patient's own: this one
// takes it over (the patient waited for keepers walking across the zoo,
// hungry, while one stood beside it with nothing to do).
bool closer_than_its_keeper(UnitZooKeeper& keeper, UnitZooKeeper& other, UnitAnimal& patient) {
  const std::int16_t area = patient.area();
  return keeper.area() == area && other.area() != area && other.task.step <= STEP_CURE_APPROACH;
}

std::int32_t squared_distance(const Unit& a, const Unit& b) {
  const std::int32_t dx = a.tile_x - b.tile_x, dz = a.tile_z - b.tile_z;
  return dx * dx + dz * dz;
}

// The keepers other than this one on a cure, each with its patient, in the
// staff list's order: other_keeper_on for each of a zoo's animals walked the
// whole staff list again. Nothing the choice asks of an animal changes them.
class CuringKeepers {
 public:
  explicit CuringKeepers(UnitZooKeeper& keeper) {
    Zoo* map = keeper.zoo();
    for (std::int32_t n = 1; map && n <= map->staff_count(); ++n) {
      UnitStaff* staff = map->staff(n);
      UnitZooKeeper* other = staff ? staff->as_zoo_keeper() : nullptr;
      if (other && other != &keeper && other->task.code == UNIT_TASK_ZKEEPER_CURE_ANIMAL) keepers_.push_back(other);
    }
  }
  // As other_keeper_on(keeper, UNIT_TASK_ZKEEPER_CURE_ANIMAL, patient).
  UnitZooKeeper* on(std::int16_t patient) const {
    for (UnitZooKeeper* other : keepers_)
      if (other->partner_id == patient) return other;
    return nullptr;
  }

 private:
  std::vector<UnitZooKeeper*> keepers_;
};

// The patient this keeper should cure; null for none. One in its own
// enclosure (or outside, like the keeper) is taken at once; otherwise the
// nearest, so keepers cure near where they stand rather than walk past
// each other to the far side of the zoo.
UnitAnimal* choose_patient(UnitZooKeeper& keeper) {
  Zoo* map = keeper.zoo();
  if (!map) return nullptr;
  const bool ordered = keeper.player_ordered != 0;
  const std::int16_t own = keeper.area();
  UnitAnimal* chosen = nullptr;
  std::int32_t nearest = 0;
  const CuringKeepers curing(keeper);
  for (std::int32_t n = map->animal_count(); n >= 1; --n) {
    UnitAnimal* animal = map->animal(n);
    if (!animal) continue;
    UnitZooKeeper* other = ordered ? nullptr : curing.on(animal->id);
    if (other && closer_than_its_keeper(keeper, *other, *animal)) {
      if (!looks_sick(*animal) || animal->is_dying() || animal->inside_item != 0) continue;
    } else {
      if (other || !treatable(*animal)) continue;
      if (animal->as_koala())
        if (UnitAnimal* young = animal->riding_baby()) {
          if (!treatable(*young)) continue;
          animal = young;
        }
      if (!ordered && curing.on(animal->id)) continue;
    }
    if (!cure_known(*animal, *map)) continue;
    if (!ordered && !works_in(keeper, animal->cage())) continue;
    if (!ordered && lately_unreached(keeper, *animal)) continue;
    if (animal->area() == own) return animal;
    const std::int32_t distance = squared_distance(keeper, *animal);
    if (!chosen || distance <= nearest) chosen = animal, nearest = distance;
  }
  return chosen;
}

class CureTask : public KeeperTask {
 public:
  CureTask() : KeeperTask("UNIT_TASK_ZKEEPER_CURE_ANIMAL") {}
  void begin(Unit& unit) override { first_step(unit, STEP_CURE_START); }
  void update(Unit& unit) override {
    UnitZooKeeper& keeper = *unit.as_zoo_keeper();
    UnitAnimal* patient = patient_of(unit);
    switch (unit.task.step) {
      case STEP_CURE_START: unit.step_done(1); break;
      case STEP_CURE_CHOOSE: choose(keeper); break;
      case STEP_CURE_APPROACH:
        if (!patient) unit.step_done(0);
        else if (patient->task.step == STEP_CURED_WAIT_KEEPER &&
                 !manager_tasks::walk_beside(unit, patient->tile_x, patient->tile_z, patient->tile_x2(),
                                             patient->tile_z2(), patient->area()))
          unit.step_done(0);
        break;
      case STEP_CURE_HAND_OVER:
        if (!patient) {
          unit.step_done(0);
        } else if (patient->task.step == STEP_CURED_WAIT_KEEPER) {
          patient->step_done(1);
          unit.step_done(1);
        }
        break;
      case STEP_CURE_WAIT:
        if (!patient) unit.step_done(0);
        break;
      case STEP_CURE_IN:
        if (unit.issue_order("ORDER_CURE_ANIMAL_IN") == 0) unit.step_done(0);
        break;
      case STEP_CURE_TREAT: treat(unit); break;
      case STEP_CURE_FINISH:
        if (patient) patient->step_done(1);
        if (!unit.as_player_character())
          keeper.curing = std::min(100.0f, keeper.curing + unit_constants.worker.wsupazcu);
        unit.step_done(1);
        break;
      case STEP_CURE_DONE: unit.finish_task(1); break;
      default: break;
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    // The walk into the patient's enclosure may end short of it (a door
    // it could not pass): then it never got there.
    if (step == STEP_CURE_CHOOSE && result != 0)
      if (UnitAnimal* patient = patient_of(unit); patient && patient->area() != unit.area()) result = 0;
    if ((step == STEP_CURE_CHOOSE || step == STEP_CURE_APPROACH) && result == 0 && unit.partner_id != 0) {
      UnitZooKeeper& keeper = *unit.as_zoo_keeper();
      keeper.unreached_patient = unit.partner_id;
      keeper.unreached_at = calendar.minutes;
    }
    if (step == STEP_CURE_START) {
      step = STEP_CURE_CHOOSE;
    } else if (result == 0 || step == STEP_CURE_FINISH) {
      step = STEP_CURE_DONE;
    } else if (step == STEP_CURE_IN) {
      step = enter_box(unit) ? STEP_CURE_TREAT : STEP_CURE_DONE;
    } else if (step < STEP_CURE_DONE) {
      ++step;
    }
  }
  void end(Unit& unit) override {
    if (unit.inside_item != 0) unit.leave_item(-1, -1);
    // The patient's task sees the keeper gone and lets go too.
    unit.partner_id = 0;
    end_job(*unit.as_zoo_keeper());
  }

 private:
  static void choose(UnitZooKeeper& keeper) {
    UnitAnimal* patient = choose_patient(keeper);
    if (!patient) {
      keeper.finish_task(0);
      return;
    }
    patient->cancel_all();
    if (!patient->can_start_task(UNIT_TASK_ANIMAL_BEING_CURED)) {
      keeper.finish_task(0);
      return;
    }
    UnitZooKeeper* other = other_keeper_on(keeper, UNIT_TASK_ZKEEPER_CURE_ANIMAL, patient->id);
    patient->start_task(UNIT_TASK_ANIMAL_BEING_CURED, 0);
    keeper.partner_id = patient->id;
    patient->partner_id = keeper.id;
    const std::int16_t area = patient->area();
    if (area == keeper.area()) {
      if (other) other->cancel_all();
      keeper.step_done(1);
      return;
    }
    TileSearch search;
    search.from_unit(keeper);
    search.x = search.z = -1;  // anywhere in the patient's enclosure
    search.area = area;
    search.random = 1;
    std::int16_t x = 0, z = 0;
    if (!keeper.find_free_tile(x, z, &search)) {
      keeper.step_done(0);
      return;
    }
    if (other) other->cancel_all();
    keeper.watched_cage = area;
    keeper.watch_countdown = 0;
    keeper.pending_walk_stop = watch_test;
    if (keeper.issue_order("UNIT_ORDER_MOVE", x, z) == 0) {
      keeper.pending_walk_stop = nullptr;
      keeper.step_done(0);
    }
  }
  // After "ORDER_CURE_ANIMAL_IN": in with the patient when its box has room;
  // the stay runs 2 to 14 seconds, shorter for a better curer.
  static bool enter_box(Unit& unit) {
    UnitAnimal* patient = patient_of(unit);
    Item* box = patient ? manager_tasks::existing_item(patient->inside_item) : nullptr;
    if (!box || box->type_codes().kind != KIND_TREATMENT_BOX || box->is_full()) return false;
    unit.enter_item(*box);
    const float curing = unit.as_zoo_keeper()->curing;
    unit.task.argument = Util::round((100.0 - curing) * 12.0 / 100.0 + 2.0) * 1000;
    return true;
  }
  static void treat(Unit& unit) {
    unit.task.argument -= static_cast<std::int32_t>(app.game_elapsed_ms);
    if (unit.task.argument > 0) return;
    unit.task.argument = 0;
    unit.leave_item(-1, -1);
    if (unit.issue_order("ORDER_CURE_ANIMAL_OUT") == 0) unit.step_done(0);
  }
};

}  // namespace

void register_zoo_keeper_cure_task() {
  task_types.replace(UNIT_TASK_ZKEEPER_CURE_ANIMAL, std::make_unique<CureTask>());
}
