// The herd: the walk around (100) and the three herd places — a bath (101),
// mud (102) and sand (109) — where the leader picks the place, the others
// of the exhibit are made to follow, and the leader waits for them at the
// end.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_elephant.h"
#include "game/units/tile_search.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

namespace {

using species_step::order;
using ElephantTask = SpeciesTask<UnitElephant, &Unit::as_elephant>;

constexpr float WATER_DEPTH = -16.0f;
// Mud and sand are looked for this far around the leader's spot.
constexpr std::int16_t PLACE_MARGIN = 20;
constexpr std::int32_t PLACE_TRIES = 100;
constexpr std::int16_t MUD_CLASS = 10, SAND_CLASS = 12;

// Another elephant leading this one; null when it leads itself.
UnitElephant* other_leader(UnitElephant& e) {
  UnitElephant* leader = e.herd_leader();
  return leader != &e ? leader : nullptr;
}

// Walks to the tile the search finds; a leader remembers it. No tile: fails.
void walk_to_found_tile(UnitElephant& e, const TileSearch& search, bool remember) {
  std::int16_t x = 0, z = 0;
  if (!e.find_free_tile(x, z, &search)) {
    e.step_done(0);
    return;
  }
  if (remember) e.set_spot(x, z);
  order(e, "UNIT_ORDER_MOVE", x, z);
}

// "UNIT_TASK_ELEPHANT_WALK_AROUND": now and then the ears, then the walk.
class WalkAroundTask : public ElephantTask {
 public:
  WalkAroundTask() : ElephantTask("UNIT_TASK_ELEPHANT_WALK_AROUND", 355, 358) {}

 protected:
  void on_update(UnitElephant& e) override {
    if (e.task.step == 356) order(e, "ORDER_ELEPHANT_PAR_EAR");
    else if (e.task.step == 357) elephant_herd_walk(e);
  }
  void on_step_done(UnitElephant& e, std::int16_t result) override {
    std::int32_t& step = e.task.step;
    if (step == 355) {
      if (result) step = util.random_range(0, 2) != 0 ? 357 : 356;
    } else if (step == 356 || step == 357) {
      ++step;
    } else if (result) {
      e.finish_task(1);
    }
  }
  void on_end(UnitElephant& e) override { e.clear_spot(); }
};

// What sets the three herd places apart.
struct HerdPlace {
  const char* task_name;
  std::int32_t code, first;
  std::int16_t terrain_class;  // 0: water
  const char* order_name;
  const char* effect;  // removed at the end; null for none
};

constexpr HerdPlace BATH{"UNIT_TASK_ELEPHANT_BATHING", UNIT_TASK_ELEPHANT_BATHING, 359, 0,
                         "ORDER_ELEPHANT_BATHING", "BATHING"};
constexpr HerdPlace MUD{"UNIT_TASK_ELEPHANT_PLAY_WITH_MUD", UNIT_TASK_ELEPHANT_PLAY_WITH_MUD, 364, MUD_CLASS,
                        "ORDER_ELEPHANT_PLAY_WITH_MUD", nullptr};
constexpr HerdPlace SAND{"UNIT_TASK_ELEPHANT_FILL_BODY_WITH_SAND", UNIT_TASK_ELEPHANT_FILL_BODY_WITH_SAND, 393,
                         SAND_CLASS, "ORDER_ELEPHANT_FILL_WITH_SAND", "SAND"};

// The terrain class of a map corner; 0 off the corner grid.
std::int16_t corner_class(UnitElephant& e, std::int32_t x, std::int32_t z) {
  return species_step::corner_terrain_class(e, x, z);
}

// Steps: start, go to the place, play there, regroup, wait for the herd.
class HerdPlaceTask : public ElephantTask {
 public:
  explicit HerdPlaceTask(const HerdPlace& place)
      : ElephantTask(place.task_name, place.first, place.first + 4), place_(place) {}

  // The wait at the last step ends only when the herd has caught up.
  void update(Unit& unit) override {
    UnitElephant* e = unit.as_elephant();
    if (e && e->task.step == last() && herd_behind(*e)) return;
    ElephantTask::update(unit);
  }

 protected:
  void on_update(UnitElephant& e) override {
    const std::int32_t step = e.task.step - first();
    if (step == 1) go_to_place(e);
    else if (step == 2) play(e);
    else if (step == 3) regroup(e);
  }
  void on_step_done(UnitElephant& e, std::int16_t result) override {
    // A bath that cannot start still regroups.
    if (!result && e.task.step == first() + 2 && place_.terrain_class == 0) e.task.step = first() + 3;
    else species_step::standard_step_done(e, result, first(), last());
  }
  void on_end(UnitElephant& e) override {
    e.clear_spot();
    if (place_.effect) e.remove_particle_effect(place_.effect);
  }

 private:
  void go_to_place(UnitElephant& e) {
    std::int16_t x = 0, z = 0;
    if (!(place_.terrain_class == 0 ? find_water(e, x, z) : find_ground(e, x, z))) {
      e.step_done(0);
      return;
    }
    e.set_spot(x, z);
    order(e, "UNIT_ORDER_MOVE", x, z);
    recruit(e);
  }
  static bool find_water(UnitElephant& e, std::int16_t& x, std::int16_t& z) {
    TileSearch search;
    search.from_unit(e);
    search.x = search.z = -1;
    search.water = -1;
    return e.find_free_tile(x, z, &search);
  }
  // Up to 100 random corners of the rectangle: on the grid, above the
  // water and of the place's terrain class; then the elephant must fit.
  bool find_ground(UnitElephant& e, std::int16_t& x, std::int16_t& z) const {
    Zoo* zoo = e.zoo();
    if (!zoo) return false;
    std::int32_t x1 = e.tile_x - PLACE_MARGIN, z1 = e.tile_z - PLACE_MARGIN;
    std::int32_t x2 = e.tile_x2() + PLACE_MARGIN, z2 = e.tile_z2() + PLACE_MARGIN;
    Cage* home = e.cage();
    if (UnitElephant* leader = other_leader(e)) {
      x1 = leader->spot_x - PLACE_MARGIN, z1 = leader->spot_z - PLACE_MARGIN;
      x2 = leader->spot_x + PLACE_MARGIN, z2 = leader->spot_z + PLACE_MARGIN;
    } else if (home) {
      x1 = home->x1, z1 = home->y1, x2 = home->x2, z2 = home->y2;
    }
    for (std::int32_t n = 0; n < PLACE_TRIES; ++n) {
      // Two draws in a fixed order: one call's arguments have no order.
      const std::int32_t tx = util.random_range(x1, x2);
      const std::int32_t tz = util.random_range(z1, z2);
      if (tx < 0 || tz < 0 || tx > zoo->width || tz > zoo->height) continue;
      if (zoo->corner(tx, tz)->z <= WATER_DEPTH || corner_class(e, tx, tz) != place_.terrain_class) continue;
      TileSearch search;
      search.from_unit(e);
      x = static_cast<std::int16_t>(tx);
      z = static_cast<std::int16_t>(tz);
      return e.can_stand_at(x, z, search);
    }
    return false;
  }
  // The leader of an exhibit makes the others come along.
  void recruit(UnitElephant& e) const {
    Cage* home = e.cage();
    if (!home || !e.is_leader()) return;
    for (std::int32_t n = 1; n <= home->animal_count(); ++n) {
      UnitAnimal* other = home->animal(n);
      UnitElephant* follower = other ? other->as_elephant() : nullptr;
      if (!follower || follower == &e || follower->task.code == place_.code) continue;
      if (follower->can_start_task(place_.code)) follower->start_task(place_.code, 0);
    }
  }
  void play(UnitElephant& e) const {
    Zoo* zoo = e.zoo();
    if (!zoo || !in_place(e, *zoo)) {
      e.step_done(0);
      return;
    }
    order(e, place_.order_name, 0, 0, 0, static_cast<std::int16_t>(e.task.argument));
  }
  bool in_place(UnitElephant& e, Zoo& zoo) const {
    if (place_.terrain_class == 0) return zoo.max_corner_z(e.tile_x, e.tile_z, e.tile_x2(), e.tile_z2()) < WATER_DEPTH;
    for (std::int32_t z = e.tile_z; z <= e.tile_z2(); ++z)
      for (std::int32_t x = e.tile_x; x <= e.tile_x2(); ++x)
        if (corner_class(e, x, z) != place_.terrain_class) return false;
    return true;
  }
  static void regroup(UnitElephant& e) {
    UnitElephant* leader = other_leader(e);
    TileSearch search;
    search.from_unit(e);
    if (leader) {
      search.x = leader->spot_x;
      search.z = leader->spot_z;
    }
    walk_to_found_tile(e, search, !leader);
  }
  // Another elephant of the exhibit on this task short of the regroup.
  bool herd_behind(UnitElephant& e) const {
    Cage* home = e.cage();
    if (!home) return false;
    for (std::int32_t n = 1; n <= home->animal_count(); ++n) {
      UnitAnimal* other = home->animal(n);
      if (!other || other == &e || !other->as_elephant() || other->task.code != place_.code) continue;
      if (other->task.step != first() + 3 && other->task.step != last()) return true;
    }
    return false;
  }

  const HerdPlace& place_;
};

}  // namespace

void elephant_herd_walk(UnitElephant& e) {
  UnitElephant* leader = other_leader(e);
  TileSearch search;
  search.from_unit(e);
  search.x = search.z = -1;
  if (leader && e.task.argument != 0) {
    search.x = leader->spot_set() ? leader->spot_x : leader->tile_x;
    search.z = leader->spot_set() ? leader->spot_z : leader->tile_z;
    search.radius = static_cast<std::int16_t>(e.task.argument);
  }
  walk_to_found_tile(e, search, !leader);
}

void register_elephant_herd_tasks() {
  task_types.replace(UNIT_TASK_ELEPHANT_WALK_AROUND, std::make_unique<WalkAroundTask>());
  task_types.replace(UNIT_TASK_ELEPHANT_BATHING, std::make_unique<HerdPlaceTask>(BATH));
  task_types.replace(UNIT_TASK_ELEPHANT_PLAY_WITH_MUD, std::make_unique<HerdPlaceTask>(MUD));
  task_types.replace(UNIT_TASK_ELEPHANT_FILL_BODY_WITH_SAND, std::make_unique<HerdPlaceTask>(SAND));
}
