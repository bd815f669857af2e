// The treatments a zoo keeper's task drives from outside: being cured in a
// treatment box and being tranquilized into a transport container.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/data/disease_res.h"
#include "game/flow/calendar.h"
#include "game/messages/post_message.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/people/unit_zoo_keeper.h"
#include "game/units/task_settings.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

using namespace animal_task;

namespace {

constexpr std::int16_t KIND_TRANSPORT_CONTAINER = 85, KIND_TREATMENT_BOX = 167;
constexpr std::int32_t DISEASE_NUTRITION = 1;
constexpr float FAST_CURE_SKILL = 100.0f;
constexpr int MESSAGE_ANIMAL_TRANQUILIZED = 5;
constexpr std::int8_t CLIMB_DOWN_TRIES = 3;
// How far a patient looks for ground its treatment box can stand on.
constexpr int BOX_SPOT_RADIUS = 8;

std::int16_t type_size(const ItemType& t) { return std::max(t.width, t.depth); }

// A type of the kind that can hold the animal: kind 167 is also the kind of
// items that merely take over the ground (paving), which hold nobody.
bool holds_an_animal(const ItemType& t, std::int16_t kind) { return t.kind == kind && t.max_live_inside > 0; }

// The keeper who cures: a live staff member whose partner is this animal.
Unit* linked_keeper(UnitAnimal& a) {
  Unit* keeper = a.partner_id ? unit_array.get(a.partner_id) : nullptr;
  return keeper && keeper->as_staff() && keeper->partner_id == a.id ? keeper : nullptr;
}

void cure(UnitAnimal& a) {
  const bool nutrition = a.disease >= 1 && a.disease <= disease_res.count() &&
                         disease_res.record(static_cast<std::uint8_t>(a.disease)).category == DISEASE_NUTRITION;
  a.health = UnitAnimal::HEALTH_EXCELLENT;
  if (nutrition) {
    a.hungry_level = std::min(a.hungry_level, util.random_float_range(75.0f, 85.0f));
    a.thirsty_level = std::min(a.thirsty_level, util.random_float_range(75.0f, 85.0f));
  }
  a.disease = 0;
  a.injured_level = 0.0f;
}

// The smallest treatment-box type at least as large as the animal (an
// exact size ends the search); 0 for none.
std::int16_t treatment_box_type(std::int16_t size) {
  std::int16_t best = 0;
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if (!holds_an_animal(t, KIND_TREATMENT_BOX) || type_size(t) < size) continue;
    if (best == 0 || type_size(t) < type_size(item_res[best])) best = static_cast<std::int16_t>(i);
    if (type_size(t) == size) break;
  }
  return best;
}

// The largest transport-container type no larger than the animal; 0 for none.
std::int16_t transport_container_type(std::int16_t size) {
  std::int16_t best = 0;
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if (!holds_an_animal(t, KIND_TRANSPORT_CONTAINER) || type_size(t) > size) continue;
    if (best == 0 || type_size(t) > type_size(item_res[best])) best = static_cast<std::int16_t>(i);
  }
  return best;
}

// Puts the item of `type` at (x, z) facing d with the animal inside; false,
// the animal back on its tile, when it does not fit there.
bool enter_new_item(UnitAnimal& a, std::int16_t type, int d, int x, int z) {
  Zoo* zoo = a.zoo();
  if (!zoo) return false;
  a.unmark_occupancy();
  // The game's own placing: a refusal is no hint for the player.
  const bool muted = zoo_view.hints_muted;
  zoo_view.hints_muted = true;
  const bool fits = zoo->can_place_in_area(type, d, x, z, false, nullptr);
  zoo_view.hints_muted = muted;
  Item* item = fits ? zoo->add_item(type, d, x, z, false, false) : nullptr;
  if (!item) {
    a.set_tile(a.tile_x, a.tile_z);
    return false;
  }
  a.enter_item(*item);
  return true;
}

// A free cell of the enclosure in the middle of one side of the rectangle,
// where the keeper can stand to treat the animal.
bool keeper_room_beside(Zoo& zoo, std::uint32_t area, int x1, int z1, int x2, int z2) {
  const int mid_x = x1 + (x2 - x1) / 2, mid_z = z1 + (z2 - z1) / 2;
  const int sides[4][2] = {{x1 - 1, mid_z}, {x2 + 1, mid_z}, {mid_x, z1 - 1}, {mid_x, z2 + 1}};
  for (const auto& [x, z] : sides)
    if (zoo.in_map(x, z) && zoo.cell(x, z)->area_id() == area && zoo.cell(x, z)->occupancy_value() == OCCUPANCY_FREE)
      return true;
  return false;
}

// Whether the treatment box of `type` could stand with its corner at (x, z)
// around the animal, with the animal's own cells free for the test: the
// box needs the ground a player's item would (no fence door's room, no
// steep bank, nothing else standing there).
bool box_fits_at(UnitAnimal& a, Zoo& zoo, std::int16_t type, int x, int z) {
  const int last_x = x + a.size - 1, last_z = z + a.size - 1;
  if (!zoo.in_map(x, z) || !zoo.in_map(last_x, last_z)) return false;
  const std::uint32_t area = zoo.cell(a.tile_x, a.tile_z)->area_id();
  for (int cz = z; cz <= last_z; ++cz)
    for (int cx = x; cx <= last_x; ++cx)
      if (zoo.cell(cx, cz)->area_id() != area) return false;
  if (!a.fits_in_area(static_cast<std::int16_t>(x), static_cast<std::int16_t>(z), static_cast<std::int16_t>(last_x),
                      static_cast<std::int16_t>(last_z), false))
    return false;
  return keeper_room_beside(zoo, area, x, z, last_x, last_z) && zoo.can_place_in_area(type, 0, x, z, false, nullptr);
}

// Where the patient waits for its keeper: its own tile when its box fits
// there, else the nearest tile of its enclosure where it does (ring by
// ring), with room beside it for the keeper; its own tile when none is
// near or no box type holds it. A box that cannot be set down sends the
// keeper away with the animal uncured.
void box_spot(UnitAnimal& a, std::int16_t& x, std::int16_t& z) {
  x = a.tile_x, z = a.tile_z;
  Zoo* zoo = a.zoo();
  const std::int16_t type = treatment_box_type(a.size);
  if (!zoo || type == 0 || !zoo->in_map(a.tile_x, a.tile_z)) return;
  const bool marked = (a.flags & Unit::FLAG_OCCUPANCY_MARKED) != 0;
  a.unmark_occupancy();
  const bool muted = zoo_view.hints_muted;
  zoo_view.hints_muted = true;
  bool found = false;
  for (int r = 0; r <= BOX_SPOT_RADIUS && !found; ++r)
    for (int dz = -r; dz <= r && !found; ++dz)
      for (int dx = -r; dx <= r && !found; ++dx) {
        if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
        if (!box_fits_at(a, *zoo, type, a.tile_x + dx, a.tile_z + dz)) continue;
        x = static_cast<std::int16_t>(a.tile_x + dx), z = static_cast<std::int16_t>(a.tile_z + dz);
        found = true;
      }
  zoo_view.hints_muted = muted;
  if (marked) a.set_tile(a.tile_x, a.tile_z);
}

// The cure ends uncured: the keepers leave the animal a while.
void give_up_cure(UnitAnimal& a) { a.cure_given_up_at = calendar.running_minutes(); }

// "UNIT_TASK_ANIMAL_BEING_CURED", steps 81 to 89.
class BeingCuredTask : public AnimalTask {
 public:
  BeingCuredTask() : AnimalTask("UNIT_TASK_ANIMAL_BEING_CURED") {}

 protected:
  void on_begin(UnitAnimal& a) override { first_step(a, 81, false); }
  void on_update(UnitAnimal& a) override {
    Unit* keeper = linked_keeper(a);
    switch (a.task.step) {
      case 81:
      case 89: a.step_done(1); break;
      case 82: guarded_sub_task(a, UNIT_TASK_KOALA_CLIMB_DOWN_TREE, 0); break;
      case 83: {
        std::int16_t x = 0, z = 0;
        box_spot(a, x, z);
        order(a, "UNIT_ORDER_MOVE", x, z);
        break;
      }
      case 84:
        if (!keeper || must_eat_or_drink_first(a)) a.step_done(0);
        break;
      case 87:
        if (!keeper) a.step_done(0);
        break;
      case 85:
        if (!keeper) a.step_done(0);
        else order(a, fast_keeper(*keeper) ? "ORDER_BEING_CURED_FAST" : "ORDER_BEING_CURED");
        break;
      case 86:
        if (!keeper) {
          a.step_done(0);
        } else if (keeper->task.step == STEP_KEEPER_CURE_DONE) {
          a.step_done(1);
          keeper->step_done(1);
        }
        break;
      case 88: guarded_sub_task(a, UNIT_TASK_ANIMAL_WALK_AROUND, 3 * a.size); break;
      default: break;
    }
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    std::int32_t& step = a.task.step;
    if (!result) {
      if (step == 82) {
        if (a.task.counter++ <= CLIMB_DOWN_TRIES) return;
        a.task.counter = 0;
        give_up_cure(a);
        step = 89;
      } else if (step >= 83 && step <= 87) {
        give_up_cure(a);
        step = 88;
      } else if (step == 88) {
        step = 89;
      }
      return;
    }
    a.task.counter = 0;
    switch (step) {
      case 81:
        if (a.is_on_tree()) {
          step = 82;
        } else {
          std::int16_t x = 0, z = 0;
          box_spot(a, x, z);
          step = x == a.tile_x && z == a.tile_z ? 84 : 83;
        }
        break;
      case 82:
        if (UnitKoala* k = a.as_koala()) k->on_tree = 0;
        step = 83;
        break;
      case 83:
      case 84:
      case 86:
      case 88: step = step == 88 ? 89 : step + 1; break;
      case 85: into_box(a); break;
      case 87:
        cure(a);
        if (a.as_koala())
          if (UnitAnimal* baby = a.riding_baby()) cure(*baby);
        step = 89;
        break;
      case 89: a.finish_task(1); break;
      default: break;
    }
  }

 private:
  static bool fast_keeper(Unit& keeper) {
    const UnitZooKeeper* zoo_keeper = keeper.as_zoo_keeper();
    return zoo_keeper && zoo_keeper->curing >= FAST_CURE_SKILL;
  }
  // The animal goes into a treatment box set down around it, turned away
  // from the keeper; without a box large enough it walks around instead.
  static void into_box(UnitAnimal& a) {
    const std::int16_t type = treatment_box_type(a.size);
    if (type == 0) {
      give_up_cure(a);
      a.task.step = 88;
      return;
    }
    Unit* keeper = linked_keeper(a);
    const int d = keeper ? (keeper->direction() + 4) % 8 : 0;
    const int s = type_size(item_res[type]), f = a.size;
    int x = a.tile_x, z = a.tile_z;
    if (f < s) {
      if (d % 2 == 1) return;  // the step stays: the keeper has to come round
      switch (d) {
        case 0: x += f - s, z -= (s - f) / 2; break;
        case 2: x -= (s - f + 1) / 2, z += f - s; break;
        case 4: z -= (s - f + 1) / 2; break;
        case 6: x -= (s - f) / 2; break;
        default: break;
      }
    }
    if (enter_new_item(a, type, d, x, z)) {
      a.task.step = STEP_CURED_IN_BOX;
      return;
    }
    give_up_cure(a);
    a.task.step = 88;
  }
};

// "UNIT_TASK_ANIMAL_BEING_TRANQUILIZED", step 90: shot, the animal falls
// asleep and is put in a transport container.
class BeingTranquilizedTask : public AnimalTask {
 public:
  BeingTranquilizedTask() : AnimalTask("UNIT_TASK_ANIMAL_BEING_TRANQUILIZED") {}

 protected:
  void on_begin(UnitAnimal& a) override {
    first_step(a, 90, false);
    if (a.as_koala()) set_koala_down(a);
  }
  void on_update(UnitAnimal& a) override {
    if (a.task.step == 90) order(a, "UNIT_ORDER_BEING_TRANQUILIZED");
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    if (a.task.step != 90) return;
    if (!result) {
      a.finish_task(0);
      return;
    }
    // No container small enough: the animal stays where it is.
    const std::int16_t type = transport_container_type(a.size);
    if (type == 0 || !enter_new_item(a, type, a.direction() / 2 * 2, a.tile_x, a.tile_z)) {
      a.finish_task(0);
      return;
    }
    post_message_to(MESSAGE_ANIMAL_TRANQUILIZED, a.id, firm_id(a), {a.display_name()});
    a.finish_task(1);
  }

 private:
  // A koala leaves its tree, and sets its young down first.
  static void set_koala_down(UnitAnimal& a) {
    a.release_use_points();
    if (UnitKoala* k = a.as_koala()) k->forget_tree();
    UnitAnimal* baby = a.riding_baby();
    if (!baby) return;
    baby->is_on_free_tile();
    baby->attach_to_owner(nullptr, 0, Vector{}, Vector{});
    baby->remove_from_scene(false);
    baby->flags |= Unit::FLAG_SHOW_AT_ONCE;
    baby->riding_adult_id = 0;
    a.riding_baby_id = 0;
    baby->start_task(UNIT_TASK_ANIMAL_BEING_TRANQUILIZED, 0);
  }
};

}  // namespace

void register_animal_treatment_tasks() {
  task_types.replace(UNIT_TASK_ANIMAL_BEING_CURED, std::make_unique<BeingCuredTask>());
  task_types.replace(UNIT_TASK_ANIMAL_BEING_TRANQUILIZED, std::make_unique<BeingTranquilizedTask>());
}

// Past the second level of hunger or thirst a patient stops waiting for its
// keeper and goes to eat and drink (the keepers leave it a while), and no
// keeper takes it up till it has: in the big zoo patients stood up to two
// game hours for keepers walking across it, and starved so.
bool animal_task::must_eat_or_drink_first(const UnitAnimal& a) {
  return (task_start_eat_level2 > 0.0f && a.hungry_level >= task_start_eat_level2) ||
         (task_start_drink_level2 > 0.0f && a.thirsty_level >= task_start_drink_level2);
}
