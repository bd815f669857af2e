// "UNIT_TASK_ANIMAL_GROW_UP", steps 45 to 50: a baby becomes an adult, with
// an adult's model, footprint, strength and fierceness. A young koala riding
// its mother on a tree is set down first.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/data/model_species_res.h"
#include "game/messages/post_message.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"

using namespace animal_task;

namespace {

constexpr int MESSAGE_GROWN_UP = 4;
constexpr std::int8_t SET_DOWN_TRIES = 3;

class GrowUpTask : public AnimalTask {
 public:
  GrowUpTask() : AnimalTask("UNIT_TASK_ANIMAL_GROW_UP") {}

 protected:
  void on_begin(UnitAnimal& a) override { first_step(a, 45, true); }
  void on_update(UnitAnimal& a) override {
    switch (a.task.step) {
      case 45:
      case 50: a.step_done(1); break;
      case 46: set_koala_down(a); break;
      case 47: {
        if (UnitKoala* k = a.as_koala(); k && k->on_tree) {
          k->set_position(k->climb_down_x, k->climb_down_z);
          k->set_direction(k->climb_down_facing);
          order(a, "ORDER_KOALA_UNLOAD");
        } else {
          order(a, "ORDER_PRE_GROW_UP");
        }
        break;
      }
      case 48: grow(a); break;
      case 49: order(a, "ORDER_POST_GROW_UP"); break;
      default: break;
    }
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    std::int32_t& step = a.task.step;
    if (!result) {
      if (step == 46) {
        if (a.task.counter++ <= SET_DOWN_TRIES) return;
        a.task.counter = 0;
        step = 50;
      } else if (step >= 47 && step <= 49) {
        step = 50;
      }
      return;
    }
    a.task.counter = 0;
    UnitKoala* koala = a.as_koala();
    switch (step) {
      case 45:
        if (koala && koala->tree_id != 0 && a.riding_adult()) {
          koala->on_tree = 1;
          step = 46;
        } else {
          step = 47;
        }
        break;
      case 46: step = 47; break;
      case 47:
        if (koala) koala->on_tree = 0;
        step = 48;
        break;
      case 48: step = a.is_adult ? 49 : 50; break;
      case 49: step = 50; break;
      case 50: a.finish_task(1); break;
      default: break;
    }
  }

 private:
  // The young koala climbs off its mother's back on the tree, down beside
  // it on the first free side of its exhibit. Facing a diagonal, it kept a
  // place it had never set, the map's corner (0, 0), and grew up there,
  // outside every exhibit, and starved.
  static void set_koala_down(UnitAnimal& a) {
    UnitKoala* k = a.as_koala();
    if (!k || !k->find_climb_down_place()) {
      a.step_done(0);
      return;
    }
    k->tree_id = 0;
    UnitKoala::unlink_from_mother(*k);
    k->step_done(1);
  }
  static void grow(UnitAnimal& a) {
    if (a.GameObject::actor) a.remove_from_scene(false);
    std::vector<std::int16_t> adults;
    for (int i = 1; i <= model_species_res.count(); ++i) {
      const ModelSpeciesRecord& m = model_species_res.record(i);
      if (m.subspecies == a.subspecies() && m.age_group == 'A' && m.gender == a.sex())
        adults.push_back(static_cast<std::int16_t>(i));
    }
    if (adults.empty()) {
      a.step_done(0);
      return;
    }
    const std::int16_t model =
        adults[static_cast<std::size_t>(util.random_range(0, static_cast<std::int32_t>(adults.size()) - 1))];
    const ModelSpeciesRecord& m = model_species_res.record(model);
    const auto adult_size = std::max<std::int16_t>({1, m.footprint_width, m.footprint_length});
    // Room first: a baby without it walks around and tries another time.
    if (a.is_outside_item() && adult_size > a.size &&
        !a.fits_in_area(a.tile_x, a.tile_z, static_cast<std::int16_t>(a.tile_x + adult_size - 1),
                        static_cast<std::int16_t>(a.tile_z + adult_size - 1), false)) {
      sub_task(a, UNIT_TASK_ANIMAL_WALK_AROUND, 0);
      return;
    }
    a.model_id = model;
    a.skin = static_cast<std::int16_t>(util.random_range(0, m.skin_count()));
    a.unmark_occupancy();
    a.size = adult_size;
    a.set_position(a.tile_x, a.tile_z);
    const AnimalSettings& s = unit_constants.animal;
    a.strength = std::min(100.0f, a.strength * s.strconst);
    a.fierceness = std::min(100.0f, a.fierceness * s.fieconst);
    a.is_adult = 1;
    post_message_to(MESSAGE_GROWN_UP, a.id, firm_id(a), {a.display_name()});
    a.step_done(1);
  }
};

}  // namespace

void register_animal_grow_up_task() { task_types.replace(UNIT_TASK_ANIMAL_GROW_UP, std::make_unique<GrowUpTask>()); }
