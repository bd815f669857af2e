// "UNIT_TASK_KOALA_MATE" (182), steps 605 to 616: a tree visit. The female
// waits on her tree; the male climbs down from his (606, 607), up hers
// (608), they mate (609), with even chance the pair goes through the birth
// (610, 611), and the male climbs down (612, 613) and back up his own tree
// (614); both meet at 615. A baby is born onto its mother's back.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/tasks/animal_task_birth.h"
#include "game/data/model_species_res.h"
#include "game/objects/item.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

using KoalaTask = SpeciesTask<UnitKoala, &Unit::as_koala>;

// Only the first baby models of the subspecies enter the choice.
constexpr std::size_t BIRTH_MODELS = 5;
constexpr std::int8_t CLIMB_DOWN_RETRIES = 3;

// The partner when it is still paired with the koala and, when asked, may
// mate with it; null otherwise.
UnitKoala* mate_of(UnitKoala& k, bool mating_test) {
  Unit* partner = valid_partner(k);
  if (!partner || (mating_test && !k.can_mate_with(*partner))) return nullptr;
  return partner->as_koala();
}

// The partner id names a live unit.
Unit* live_partner(UnitKoala& k) {
  if (k.partner_id <= 0 || unit_array.is_free(k.partner_id)) return nullptr;
  return unit_array.get(k.partner_id);
}

bool is_male(UnitKoala& k) { return k.sex() == 'M'; }

// The baby models of the koala's subspecies in table order, the first five.
std::vector<std::int16_t> birth_models(UnitKoala& k) {
  std::vector<std::int16_t> models;
  for (int i = 1; i <= model_species_res.count() && models.size() < BIRTH_MODELS; ++i) {
    const ModelSpeciesRecord& m = model_species_res.record(i);
    if (m.subspecies == k.subspecies() && m.age_group == 'B') models.push_back(static_cast<std::int16_t>(i));
  }
  return models;
}

// The birth at 610, by the koala of the pair with the larger unit id. False
// only when the subspecies has no baby model.
bool give_koala_birth(UnitKoala& k, UnitKoala& partner) {
  const std::vector<std::int16_t> models = birth_models(k);
  if (models.empty()) return false;
  const std::int16_t model =
      models[static_cast<std::size_t>(util.random_range(0, static_cast<std::int32_t>(models.size()) - 1))];
  UnitKoala& father = is_male(k) ? k : partner;
  UnitKoala& mother = is_male(k) ? partner : k;
  UnitAnimal* made = add_baby(father, mother, model, mother.tile_x, mother.tile_z);
  if (!made) return true;
  if (UnitKoala* baby = made->as_koala()) mother.carry_baby(*baby);
  made->start_task(UNIT_TASK_ANIMAL_NEW_BORN, 0);
  announce_birth(*made, father, mother);
  return true;
}

class MateTask : public KoalaTask {
 public:
  MateTask() : KoalaTask("UNIT_TASK_KOALA_MATE", 605, 616) {}

 protected:
  void on_update(UnitKoala& k) override {
    switch (k.task.step) {
      case 606:
      case 612:
        k.step_done(k.find_climb_down_place() ? 1 : 0);
        break;
      case 607: leave_own_tree(k); break;
      case 608: climb_partner_tree(k); break;
      case 609: mate(k); break;
      case 610: birth(k); break;
      case 611: k.step_done(mate_of(k, false) ? 1 : 0); break;
      case 613: leave_partner_tree(k); break;
      case 614: climb_own_tree(k); break;
      case 615: meet(k); break;
      default: break;
    }
  }
  void on_step_done(UnitKoala& k, std::int16_t result) override {
    if (result) succeeded(k);
    else failed(k);
  }

 private:
  static void leave_own_tree(UnitKoala& k) {
    if (!mate_of(k, true) || !k.can_move_to_tile(k.climb_down_x, k.climb_down_z)) {
      k.step_done(0);
      return;
    }
    k.set_position(k.climb_down_x, k.climb_down_z);
    k.set_direction(k.climb_down_facing);
    order(k, "ORDER_KOALA_CLIMB_DOWN_TREE");
    k.saved_tree_id = k.tree_id;
    k.tree_id = 0;
  }
  static void climb_partner_tree(UnitKoala& k) {
    UnitKoala* partner = mate_of(k, true);
    Item* tree = partner ? partner->tree() : nullptr;
    std::int16_t point = 0, position = 0;
    if (!tree || !k.find_use_point(*tree, &point, &position, "USE_KOALA_MATE")) {
      k.step_done(0);
      return;
    }
    k.reserve_use_point(*tree, point, position);
    order(k, "ORDER_KOALA_CLIMB_UP_TREE_MATE", tree->x1, tree->z1, tree->item_id, 0);
    k.tree_id = partner->tree_id;
  }
  static void mate(UnitKoala& k) {
    UnitKoala* partner = mate_of(k, true);
    if (!partner) {
      k.step_done(0);
      return;
    }
    if (partner->task.step != k.task.step) return;
    UnitKoala& female = is_male(k) ? *partner : k;
    UnitKoala& male = is_male(k) ? k : *partner;
    order(female, "ORDER_MATE");
    order(male, "ORDER_KOALA_MATE");
  }
  static void birth(UnitKoala& k) {
    UnitKoala* partner = mate_of(k, true);
    if (!partner) {
      k.step_done(0);
      return;
    }
    k.step_done(k.id < partner->id || give_koala_birth(k, *partner) ? 1 : 0);
  }
  static void leave_partner_tree(UnitKoala& k) {
    if (!live_partner(k) || !k.can_move_to_tile(k.climb_down_x, k.climb_down_z)) {
      k.step_done(0);
      return;
    }
    k.set_position(k.climb_down_x, k.climb_down_z);
    k.set_direction(k.climb_down_facing);
    order(k, "ORDER_KOALA_CLIMB_DOWN_TREE_MATE");
    k.on_tree = 0;
    k.tree_id = 0;
  }
  static void climb_own_tree(UnitKoala& k) {
    if (!live_partner(k) || k.saved_tree_id == 0) {
      k.step_done(0);
      return;
    }
    k.tree_id = k.saved_tree_id;
    k.saved_tree_id = 0;
    Item* tree = k.tree();
    Cage* cage = k.cage();
    Zoo* zoo = k.zoo();
    std::int16_t point = 0, position = 0;
    if (!tree || !cage || !zoo || !zoo->in_map(tree->x1, tree->z1) ||
        zoo->cell(tree->x1, tree->z1)->area_id() != cage->area_id ||
        !k.find_use_point(*tree, &point, &position, "USE_KOALA_CLIMB")) {
      k.step_done(0);
      return;
    }
    k.reserve_use_point(*tree, point, position);
    order(k, "ORDER_KOALA_CLIMB_UP_TREE", tree->x1, tree->z1, tree->item_id, 0);
  }
  static void meet(UnitKoala& k) {
    UnitKoala* partner = mate_of(k, false);
    if (!partner) k.step_done(0);
    else if (partner->task.step == 615 && k.task.step == 615) k.step_done(1);
  }

  static void succeeded(UnitKoala& k) {
    std::int32_t& step = k.task.step;
    const bool male = is_male(k);
    k.task.counter = 0;
    switch (step) {
      case 605: step = male ? 606 : 609; break;
      case 607:
        k.on_tree = 0;
        k.release_use_points();
        step = 608;
        break;
      case 608:
        step = 609;
        k.unmark_occupancy();
        k.on_tree = 1;
        k.recalc_z();
        break;
      case 609:
        step = util.random_range(1, 2) == 1 ? 610 : (male ? 612 : 616);
        k.mating_desire = 0.0f;
        break;
      case 611: step = male ? 612 : 615; break;
      case 613:
        step = 614;
        k.on_tree = 0;
        k.release_use_points();
        break;
      case 614:
        step = 615;
        k.unmark_occupancy();
        k.on_tree = 1;
        break;
      case 616: k.finish_task(1); break;
      default: ++step; break;  // 606, 610, 612, 615
    }
  }
  static void failed(UnitKoala& k) {
    std::int32_t& step = k.task.step;
    const bool male = is_male(k);
    switch (step) {
      case 606:
      case 612:
        // With no side free the male stays up (on her tree, after the
        // visit: it was tried without limit) and climbs down some other time.
        if (k.task.counter <= CLIMB_DOWN_RETRIES) {
          ++k.task.counter;
        } else {
          k.task.counter = 0;
          step = 616;
        }
        break;
      case 609:
      case 610:
      case 611: step = male ? 612 : 616; break;
      case 613: step = 616; break;  // as at 612, the male stays up
      case 614:
        k.tree_id = 0;
        step = 616;
        break;
      case 616: break;
      default: step = 616; break;  // 605, 607, 608, 615
    }
  }
};

}  // namespace

void register_koala_mate_task() { task_types.replace(UNIT_TASK_KOALA_MATE, std::make_unique<MateTask>()); }
