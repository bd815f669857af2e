// "UNIT_TASK_KOALA_LOAD" (183), steps 617 to 619: a young koala on the
// ground climbs a tree of its exhibit to a free mother sitting up it and is
// loaded on her back.
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/objects/item.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

using KoalaTask = SpeciesTask<UnitKoala, &Unit::as_koala>;

// Brings a young koala up to a mother in a tree and puts it on her back. At step 618 LoadTask
// collects the mothers that pass free_mother, draws one, marks her as waiting and sends the young
// up her tree; a successful climb hands over to her carry_baby, and on_end takes the marks back.
// She is remembered by id between these calls, so loading_mother looks her up afresh and returns
// null for an unset id, a freed slot or a unit that is no koala.
UnitKoala* loading_mother(UnitKoala& baby) {
  const std::int16_t id = baby.loading_mother_id;
  if (id <= 0 || unit_array.is_free(id)) return nullptr;
  return koala_step::koala_of(unit_array.get(id));
}

// A mother up a tree with a free place on it for the young, and nothing
// else on her mind.
bool free_mother(UnitKoala& mother, UnitKoala& baby) {
  const std::int32_t busy = mother.task.code;
  // waiting_for_baby and riding_baby() between them keep a second young from choosing a mother who
  // is already promised or loaded.
  if (mother.sex() != 'F' || !mother.is_adult || !mother.sits_on_tree() || mother.waiting_for_baby ||
      mother.riding_baby() || mother.cage() != baby.cage() || mother.is_dying() || busy == UNIT_TASK_KOALA_MATE ||
      busy == UNIT_TASK_KOALA_CLIMB_UP_TREE || busy == UNIT_TASK_ANIMAL_BEING_TRANQUILIZED ||
      busy == UNIT_TASK_ANIMAL_BEING_CURED)
    return false;
  Item* tree = mother.tree();
  return tree && baby.find_use_point(*tree, nullptr, nullptr, "USE_KOALA_LOAD");
}

class LoadTask : public KoalaTask {
 public:
  LoadTask() : KoalaTask("UNIT_TASK_KOALA_LOAD", 617, 619) {}

 protected:
  void on_update(UnitKoala& k) override {
    if (k.task.step != 618) return;
    Zoo* zoo = k.zoo();
    if (!k.cage() || !zoo) {
      koala_step::walk_around_chance(k);
      return;
    }
    std::vector<UnitKoala*> mothers;
    for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) {
      UnitKoala* mother = koala_step::koala_of(zoo->animal(n));
      if (mother && mother != &k && free_mother(*mother, k)) mothers.push_back(mother);
    }
    if (mothers.empty()) {
      koala_step::walk_around_chance(k);
      return;
    }
    UnitKoala& mother =
        *mothers[static_cast<std::size_t>(util.random_range(1, static_cast<std::int32_t>(mothers.size())) - 1)];
    Item& tree = *mother.tree();
    // While this is set, select_task returns before it chooses her a new task, so on_end has to
    // clear it again.
    mother.waiting_for_baby = 1;
    k.loading_mother_id = static_cast<std::int16_t>(mother.id);
    std::int16_t point = 0, position = 0;
    k.find_use_point(tree, &point, &position, "USE_KOALA_LOAD");
    k.reserve_use_point(tree, point, position);
    order(k, "ORDER_KOALA_LOAD", tree.x1, tree.z1, tree.item_id, 0);
    k.tree_id = mother.tree_id;
  }
  void on_step_done(UnitKoala& k, std::int16_t result) override {
    if (k.task.step != 618) {
      KoalaTask::on_step_done(k, result);
      return;
    }
    if (!result) {
      k.tree_id = 0;
    } else if (k.use_point_count > 0) {
      // A held use point shows that the young was sent to a mother's tree; a success without one
      // loads nothing.
      if (UnitKoala* mother = loading_mother(k)) mother->carry_baby(k);
    }
    k.task.step = 619;
  }
  void on_end(UnitKoala& k) override {
    k.release_use_points();
    // The mother is found through loading_mother_id, so that id may be cleared only after her
    // flag.
    if (UnitKoala* mother = loading_mother(k)) mother->waiting_for_baby = 0;
    k.loading_mother_id = 0;
  }
};

}  // namespace

void register_koala_load_task() { task_types.replace(UNIT_TASK_KOALA_LOAD, std::make_unique<LoadTask>()); }
