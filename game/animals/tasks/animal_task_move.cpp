// The animal's movements: climbing a tree, walking around (the fallback of
// most tasks whose work cannot be done) and running around.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/unit_elephant.h"
#include "game/animals/species/unit_zebra.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/objects/item.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

using namespace animal_task;

namespace {

constexpr std::int16_t ITEM_CLASS_TREE = 3;
constexpr std::int16_t SUBSPECIES_FOLLOWING_DEER = 11;
// Search radius for a zebra following its eldest when the task itself gives no range.
constexpr std::int16_t FOLLOWER_RANGE = 30;
// Bounds the array on the stack in climb(); once 64 usable trees are found, later ones are not
// considered.
constexpr int MAX_TREES = 64;

// "UNIT_TASK_ANIMAL_CLIMB_TREE", steps 21 to 23.
class ClimbTreeTask : public AnimalTask {
 public:
  ClimbTreeTask() : AnimalTask("UNIT_TASK_ANIMAL_CLIMB_TREE") {}

 protected:
  void on_begin(UnitAnimal& a) override { first_step(a, 21, true); }
  void on_update(UnitAnimal& a) override {
    switch (a.task.step) {
      case 21:
      case 23: a.step_done(1); break;
      case 22: climb(a); break;
      default: break;
    }
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    std::int32_t& step = a.task.step;
    // Step 22 goes on to 23 after failure too, so a climb that could not be done still finishes
    // the task with 1.
    if (step == 21 && result) step = 22;
    else if (step == 22) {
      if (result) a.release_use_points();
      step = 23;
    } else if (step == 23 && result) a.finish_task(1);
  }
  // Frees a point reserved for a climb that failed, since step 22 releases it only on success.
  void on_end(UnitAnimal& a) override { a.release_use_points(); }

 private:
  // The young of four species have points of their own on a tree. Adults, and the babies of other
  // species, share the general one, so a tree lacking the wanted point is no candidate for that
  // animal.
  static const char* point_name(UnitAnimal& a) {
    if (a.is_baby() && (a.as_leopard() || a.as_panther())) return "USE_TREE_LEOPARD_BABY_CLIMB";
    if (a.is_baby() && a.as_bear()) return "USE_TREE_BEAR_BABY_CLIMB";
    if (a.is_baby() && a.as_mandrill()) return "USE_TREE_MANDRILL_BABY_CLIMB";
    return "USE_TREE_CLIMB";
  }
  static void climb(UnitAnimal& a) {
    Zoo* zoo = a.zoo();
    const char* name = point_name(a);
    Item* trees[MAX_TREES];
    int count = 0;
    const std::int32_t own_area = area_at(a, a.tile_x, a.tile_z);
    // The zoo is tested in the loop condition, so without one the count stays 0 and the fallback
    // below takes over.
    for (std::int32_t n = 1; zoo && n <= zoo->item_count(true) && count < MAX_TREES; ++n) {
      Item* item = zoo->item(n, true);
      if (!item || item->type_codes().item_class != ITEM_CLASS_TREE) continue;
      // Trees outside the animal's own area are passed over before the use point is looked up.
      if (area_at(a, item->x1, item->z1) != own_area) continue;
      if (a.find_use_point(*item, nullptr, nullptr, name)) trees[count++] = item;
    }
    if (count == 0) {
      // With no usable tree, walk_chance() decides between a walk around as a sub-task and a plain
      // failure.
      if (walk_chance()) sub_task(a, UNIT_TASK_ANIMAL_WALK_AROUND, 0);
      else a.step_done(0);
      return;
    }
    // The draw runs from 1 to count, hence the -1: with three trees, draws 1 to 3 pick indexes 0
    // to 2.
    Item& tree = *trees[util.random_range(1, count) - 1];
    std::int16_t point = 0, position = 0;
    // The search above only asked whether a point exists. This second lookup fetches its numbers,
    // which the reservation needs before the order is given.
    a.find_use_point(tree, &point, &position, name);
    a.reserve_use_point(tree, point, position);
    const char* climb = a.as_leopard() || a.as_panther() ? "ORDER_CAT_CLIMB_TREE" : "ORDER_CLIMB_TREE";
    order(a, climb, tree.x1, tree.z1, tree.item_id, static_cast<std::int16_t>(a.task.argument));
  }
};

// "UNIT_TASK_ANIMAL_WALK_AROUND": one step chosen by the species; the
// argument is the walk's range (0 anywhere).
class WalkAroundTask : public AnimalTask {
 public:
  WalkAroundTask() : AnimalTask("UNIT_TASK_ANIMAL_WALK_AROUND") {}

 protected:
  void on_begin(UnitAnimal& a) override {
    // The species is settled once, here, and the step number carries it. That is why on_update can
    // dereference as_elephant() at 25 and as_zebra() at 28 without a test.
    const std::int32_t step = a.as_elephant()  ? 25
                              : a.as_hippo()     ? 26
                              : a.as_crocodile() ? 27
                              : a.as_zebra()     ? 28
                              : a.as_tortoise()  ? 31
                                                 : 24;
    first_step(a, step, true);
  }
  void on_update(UnitAnimal& a) override {
    const std::int32_t step = a.task.step;
    if (step < 24 || step > 31 || step == 29) return;
    TileSearch s = basic_search(a);
    switch (step) {
      case 24: follow_deer_parent(a, s); break;
      case 26:
      case 27:
      case 30: s.water = -1; break;
      case 31: s.water = 1; break;
      // Both herd walks build their own search and give their own order, so they return before the
      // common move below. Breaking instead would order a second move.
      case 25: elephant_herd_walk(*a.as_elephant()); return;
      case 28: herd_walk(*a.as_zebra()); return;
      default: break;
    }
    move_to_found_tile(a, s);
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override { a.finish_task(result ? 1 : 0); }
  // Clears what the walk left for the herd. Once the eldest zebra's target is gone, its followers
  // gather round its tile instead.
  void on_end(UnitAnimal& a) override {
    if (UnitElephant* e = a.as_elephant()) e->clear_spot();
    else if (UnitZebra* z = a.as_zebra()) z->clear_herd_target();
  }

 private:
  static TileSearch basic_search(UnitAnimal& a) {
    TileSearch s;
    s.from_unit(a);
    // A non-zero argument limits the walk to that radius around the animal. With 0 the centre
    // becomes (-1, -1), which stands for anywhere.
    if (a.task.argument != 0) {
      s.radius = static_cast<std::int16_t>(a.task.argument);
    } else {
      s.x = s.z = -1;
    }
    return s;
  }
  // A baby deer of subspecies 11 heads for its mother, its father or an
  // adult of its kind in its cage.
  static void follow_deer_parent(UnitAnimal& a, TileSearch& s) {
    if (!a.as_deer() || a.subspecies() != SUBSPECIES_FOLLOWING_DEER || !a.is_baby()) return;
    Cage* cage = a.cage();
    if (!cage) return;
    // Id 0, a unit that is gone, one that is no deer and one in another cage all give null, so a
    // parent that was moved away is not followed.
    auto in_cage_deer = [&](std::int16_t id) -> Unit* {
      Unit* u = id ? unit_array.get(id) : nullptr;
      return u && u->as_deer() && u->cage() == cage ? u : nullptr;
    };
    Unit* lead = in_cage_deer(a.mother_id);
    if (!lead) lead = in_cage_deer(a.father_id);
    // Reached without a parent in the cage; the loop stops at the first adult that fits, in the
    // cage's own order.
    for (std::int32_t n = 1; !lead && n <= cage->animal_count(); ++n) {
      UnitAnimal* other = cage->animal(n);
      if (other && other != &a && other->is_adult && other->subspecies() == SUBSPECIES_FOLLOWING_DEER) lead = other;
    }
    if (!lead) return;
    // Only the centre moves to the leader; a radius taken from the argument stays.
    s.x = lead->tile_x;
    s.z = lead->tile_z;
  }
  // Zebras walk near their eldest's herd target (its tile while it has
  // none); the eldest remembers where it went.
  static void herd_walk(UnitZebra& zebra) {
    UnitZebra* leader = zebra.herd_eldest();
    TileSearch s;
    s.from_unit(zebra);
    // A zebra without an eldest, or the eldest itself, takes the leader's part below. A follower
    // centres on the target: with the eldest at (10, 10) bound for (40, 12) and no range given, it
    // searches within 30 of (40, 12).
    if (leader && leader != &zebra) {
      s.x = leader->herd_target_set() ? leader->herd_target_x : leader->tile_x;
      s.z = leader->herd_target_set() ? leader->herd_target_z : leader->tile_z;
      s.radius = zebra.task.argument != 0 ? static_cast<std::int16_t>(zebra.task.argument) : FOLLOWER_RANGE;
      move_to_found_tile(zebra, s);
      return;
    }
    s.x = s.z = -1;
    std::int16_t x = 0, z = 0;
    // The eldest looks for the tile itself instead of calling move_to_found_tile, because it must
    // know the coordinates to record them for the herd.
    if (!zebra.find_free_tile(x, z, &s)) {
      zebra.step_done(0);
      return;
    }
    zebra.set_herd_target(x, z);
    order(zebra, "UNIT_ORDER_MOVE", x, z);
  }
};

// "UNIT_TASK_ANIMAL_RUN_AROUND": a walk around at a run.
class RunAroundTask : public AnimalTask {
 public:
  RunAroundTask() : AnimalTask("UNIT_TASK_ANIMAL_RUN_AROUND") {}

 protected:
  void on_begin(UnitAnimal& a) override {
    first_step(a, 32, false);
    // The walk around started at step 32 does not ask for a run itself, so the flag must be set
    // before that sub-task begins and stay set while it lasts.
    a.animal_flags |= UnitAnimal::FLAG_RUNNING;
  }
  void on_update(UnitAnimal& a) override {
    if (a.task.step == 32) sub_task(a, UNIT_TASK_ANIMAL_WALK_AROUND, 0);
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    if (a.task.step == 32) a.finish_task(result ? 1 : 0);
  }
  // Removes this one bit and keeps the other flags; ~ widens the value to int, hence the cast
  // back.
  void on_end(UnitAnimal& a) override { a.animal_flags &= static_cast<std::uint8_t>(~UnitAnimal::FLAG_RUNNING); }
};

}  // namespace

void register_animal_move_tasks() {
  task_types.replace(UNIT_TASK_ANIMAL_CLIMB_TREE, std::make_unique<ClimbTreeTask>());
  task_types.replace(UNIT_TASK_ANIMAL_WALK_AROUND, std::make_unique<WalkAroundTask>());
  task_types.replace(UNIT_TASK_ANIMAL_RUN_AROUND, std::make_unique<RunAroundTask>());
}
