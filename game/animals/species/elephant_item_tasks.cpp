// The elephant's tasks with one animation, with food, toys and things
// outside its fence: ears and trunk (104, 112), eating with its mouth
// (108), the swinging log and tire (110, 111), pulling up a street lamp
// (113) and spraying a watching visitor (114).
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_elephant.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/people/unit_visitor.h"
#include "game/units/tile_search.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

namespace {

using species_step::order;
using ElephantTask = SpeciesTask<UnitElephant, &Unit::as_elephant>;

constexpr std::int16_t KIND_BENCH = 65, KIND_STREET_LAMP = 110, KIND_SWINGING_LOG = 142, KIND_SWINGING_TIRE = 143;
// The pick-up looks this far around the footprint; the spray stands this
// far from its target and reaches this far in front.
constexpr std::int16_t PICK_UP_RANGE = 20, SPRAY_STAND = 8, SPRAY_REACH = 8;
// Damage of exactly this much already counts as broken: 99.5 can still be picked up, 100 cannot.
constexpr float BROKEN = 100.0f;

// One animation; the task ends with the order's result.
class OneOrderTask : public ElephantTask {
 public:
  // One number serves as first and last step; with_previous is handed on to the base class
  // unchanged.
  OneOrderTask(const char* name, std::int32_t step, const char* order_name, bool with_previous)
      : ElephantTask(name, step, step, with_previous), order_name_(order_name) {}

 protected:
  void on_update(UnitElephant& e) override {
    if (e.task.step == first()) order(e, order_name_);
  }
  // No step check is needed with a single step. Any nonzero result ends the task with 1, zero with
  // 0.
  void on_step_done(UnitElephant& e, std::int16_t result) override { e.finish_task(result ? 1 : 0); }

 private:
  const char* order_name_;
};

// "UNIT_TASK_ELEPHANT_EAT_WITH_MOUTH": liked food from a food holder or the
// ground, then perhaps a walk.
class EatWithMouthTask : public ElephantTask {
 public:
  EatWithMouthTask() : ElephantTask("UNIT_TASK_ELEPHANT_EAT_WITH_MOUTH", 389, 392) {}

 protected:
  void on_update(UnitElephant& e) override {
    if (e.task.step == 390) find_food(e);
    else if (e.task.step == 391) species_step::walk_around_fallback(e);
  }
  // A meal counts only once the eating order has succeeded, and then the task jumps to 392, past
  // the walk. The walk at 391 is for an elephant that failed to eat, and only if walk_chance says
  // so; otherwise it too goes to 392.
  void on_step_done(UnitElephant& e, std::int16_t result) override {
    std::int32_t& step = e.task.step;
    if (step == 390 && result) {
      needs_step::eat_meal(e);
      step = 392;
    } else if (step == 390) {
      step = animal_task::walk_chance() ? 391 : 392;
    } else {
      species_step::standard_step_done(e, result, first(), last());
    }
  }
  // Frees the point that find_food reserved.
  void on_end(UnitElephant& e) override { e.release_use_points(); }

 private:
  static void find_food(UnitElephant& e) {
    const Subspecies* s = e.subspecies_record();
    // A missing subspecies record is turned into an empty list, so it ends in the same failure as
    // finding no food.
    const std::vector<needs_step::PointCandidate> candidates =
        s ? needs_step::food_candidates(e, *s, "USE_ANIMAL_EAT") : std::vector<needs_step::PointCandidate>{};
    if (candidates.empty()) {
      e.step_done(0);
      return;
    }
    // The draw needs at least one candidate, which the check above ensures. The point is reserved
    // before the order is given, so it is already held while the order runs.
    const needs_step::PointCandidate& pick = needs_step::draw_by_weight(candidates);
    needs_step::reserve(e, pick);
    order(e, "ORDER_ELEPHANT_EAT_WITH_MOUTH", pick.item->x1, pick.item->z1, pick.item->item_id,
          static_cast<std::int16_t>(e.task.argument));
  }
};

// The swinging log and tire of its exhibit.
class SwingingToyTask : public ElephantTask {
 public:
  // Three steps from first: 398 to 400 for the log, 401 to 403 for the tire.
  SwingingToyTask(const char* name, std::int32_t first, std::int16_t kind, const char* use_point,
                  const char* order_name)
      : ElephantTask(name, first, first + 2, true), kind_(kind), use_point_(use_point), order_name_(order_name) {}

 protected:
  void on_update(UnitElephant& e) override {
    // Unlike the deer's toys, there is no search of the whole map for an elephant without a cage:
    // the step fails.
    if (!e.cage()) {
      e.step_done(0);
      return;
    }
    species_step::use_random_item(e, species_step::cage_items_of_kind(e, kind_), use_point_, order_name_);
  }
  void on_end(UnitElephant& e) override { e.release_use_points(); }

 private:
  std::int16_t kind_;
  const char* use_point_;
  const char* order_name_;
};

// The nearest street lamp or bench within 20 tiles that is not broken and
// offers a free pick-up point where the elephant fits; null for none.
Item* nearest_pick_up(UnitElephant& e) {
  Zoo* zoo = e.zoo();
  if (!zoo) return nullptr;
  std::vector<Item*> around;
  // The margin is added to each side of the footprint, not to its centre: an elephant on x 30 to
  // 31 searches x 10 to 51.
  zoo->items_in_area(around, e.tile_x - PICK_UP_RANGE, e.tile_z - PICK_UP_RANGE, e.tile_x2() + PICK_UP_RANGE,
                     e.tile_z2() + PICK_UP_RANGE, true);
  Item* nearest = nullptr;
  std::int32_t nearest_gap = 0;
  // Walks the list from its end; testing before the decrement lets the unsigned index reach 0 and
  // stop, and skips an empty list. Together with the strict comparison below, the later of two
  // equally near items wins.
  for (std::size_t i = around.size(); i-- > 0;) {
    Item* item = around[i];
    if (!item) continue;
    const std::int16_t kind = item->type_codes().kind;
    if ((kind != KIND_STREET_LAMP && kind != KIND_BENCH) || item->damage >= BROKEN) continue;
    std::int16_t point = 0, position = 0;
    // find_use_point fills in point and position, and point_fits then reads them, so the two calls
    // cannot be swapped.
    if (!e.find_use_point(*item, &point, &position, "ELEPHANT_PICK_UP") ||
        !needs_step::point_fits(e, *item, point, position))
      continue;
    const std::int32_t gap =
        Util::rect_gap(item->x1, item->z1, item->x2, item->z2, e.tile_x, e.tile_z, e.tile_x2(), e.tile_z2());
    // The first match is taken whatever its gap, so the starting 0 in nearest_gap is never
    // compared with anything.
    if (!nearest || gap < nearest_gap) nearest = item, nearest_gap = gap;
  }
  return nearest;
}

// "UNIT_TASK_ELEPHANT_PICK_UP_VISITOR_ITEM": pulls up the nearest street
// lamp, then walks around.
class PickUpTask : public ElephantTask {
 public:
  PickUpTask() : ElephantTask("UNIT_TASK_ELEPHANT_PICK_UP_VISITOR_ITEM", 405, 408, true) {}

 protected:
  void on_update(UnitElephant& e) override {
    if (e.task.step == 406) pick_up(e);
    else if (e.task.step == 407) species_step::walk_around_fallback(e);
  }
  // Covers the lamp as well as the bench, whose point is reserved before its step fails.
  void on_end(UnitElephant& e) override { e.release_use_points(); }

 private:
  // A bench holds its point and fails the step: nothing lifts benches yet.
  static void pick_up(UnitElephant& e) {
    Item* item = nearest_pick_up(e);
    std::int16_t point = 0, position = 0;
    // The search returns just the item, so its point and position are looked up again here for the
    // reservation.
    if (!item || !e.find_use_point(*item, &point, &position, "ELEPHANT_PICK_UP")) {
      e.step_done(0);
      return;
    }
    e.reserve_use_point(*item, point, position);
    if (item->type_codes().kind == KIND_STREET_LAMP)
      order(e, "ORDER_ELEPHANT_PICK_LAMP", item->x1, item->z1, item->item_id);
    else
      e.step_done(0);
  }
};

// The stands around the target, with the facing on arrival (toward it).
struct SprayStand {
  // Offset from the target's first tile to the elephant's first tile, not between the middles of
  // the footprints.
  std::int16_t dx, dz;
  std::int16_t facing;
};
// Tried in this order, and the first stand that fits is used, not the nearest. Facings match
// target_in_front: 0 looks toward +x, 2 toward +z, 4 toward -x and 6 toward -z. For a target at
// (50, 30) the first stand is (58, 30) facing 4, and the reach from there covers x 50 to 58, just
// taking in the target.
constexpr SprayStand SPRAY_STANDS[] = {
    {SPRAY_STAND, 0, 4}, {-SPRAY_STAND, 0, 0}, {0, SPRAY_STAND, 6}, {0, -SPRAY_STAND, 2}};

// "UNIT_TASK_ELEPHANT_SHOT_WATER_AT_VISITOR": walks up to the nearest
// visitor watching its exhibit and sprays water at the visitor's tile.
class SprayTask : public ElephantTask {
 public:
  SprayTask() : ElephantTask("UNIT_TASK_ELEPHANT_SHOT_WATER_AT_VISITOR", 409, 412, true) {}

 protected:
  void on_update(UnitElephant& e) override {
    if (e.task.step == 410) approach(e);
    else if (e.task.step == 411) spray(e);
  }
  void on_end(UnitElephant& e) override { e.remove_particle_effect("SHOT-WARTER"); }

 private:
  // Counting down with a strict comparison gives a tie to the visitor with the higher number.
  // Seeing an animal is not enough: the visitor must be watching this elephant's own area.
  static UnitVisitor* nearest_watcher(UnitElephant& e, Zoo& zoo, const Cage& home) {
    UnitVisitor* nearest = nullptr;
    std::int32_t nearest_gap = 0;
    for (std::int32_t n = zoo.visitor_count(); n >= 1; --n) {
      UnitVisitor* v = zoo.visitor(n);
      if (!v || v->task.code != UNIT_TASK_VISITOR_SEE_ANIMAL || v->watched_area_id != home.area_id) continue;
      const std::int32_t gap =
          Util::rect_gap(v->tile_x, v->tile_z, v->tile_x2(), v->tile_z2(), e.tile_x, e.tile_z, e.tile_x2(), e.tile_z2());
      if (!nearest || gap < nearest_gap) nearest = v, nearest_gap = gap;
    }
    return nearest;
  }
  static void approach(UnitElephant& e) {
    Zoo* zoo = e.zoo();
    Cage* home = e.cage();
    // Both the zoo and a cage are needed, as visitors are matched by the cage's area; lacking
    // either is handled like having no watcher.
    UnitVisitor* target = zoo && home ? nearest_watcher(e, *zoo, *home) : nullptr;
    if (!target) {
      e.step_done(0);
      return;
    }
    TileSearch search;
    search.from_unit(e);
    for (const SprayStand& stand : SPRAY_STANDS) {
      const auto x = static_cast<std::int16_t>(target->tile_x + stand.dx);
      const auto z = static_cast<std::int16_t>(target->tile_z + stand.dz);
      if (!e.can_stand_at(x, z, search)) continue;
      // The argument carries the target's tile from this step to the spray, replacing whatever the
      // task was started with. It holds a tile and no visitor, so the spray goes to that place
      // even if the visitor has walked on.
      e.task.argument = pack_tile(target->tile_x, target->tile_z);
      order(e, "UNIT_ORDER_MOVE", x, z, 0, 0, stand.facing);
      return;
    }
    e.step_done(0);
  }
  static void spray(UnitElephant& e) {
    // Checked from where the elephant now stands and looks, as the move may not have left it at
    // the chosen stand with the chosen facing.
    if (target_in_front(e, packed_x(e.task.argument), packed_z(e.task.argument)))
      order(e, "ORDER_ELEPHANT_SHOT_WATER");
    else
      e.step_done(0);
  }

  // The target lies within reach in front of the footprint.
  static bool target_in_front(const Unit& e, std::int32_t x, std::int32_t z) {
    const std::int32_t x1 = e.tile_x, z1 = e.tile_z, x2 = e.tile_x2(), z2 = e.tile_z2();
    const auto within = [](std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; };
    // The reach starts on the front edge of the footprint and both ends count: facing 0 with x2 at
    // 11 covers x 11 to 19. Sideways the target must lie within the footprint's own width. Any
    // other direction fails the spray.
    switch (e.direction()) {
      case 0: return within(z, z1, z2) && within(x, x2, x2 + SPRAY_REACH);
      case 2: return within(x, x1, x2) && within(z, z2, z2 + SPRAY_REACH);
      case 4: return within(z, z1, z2) && within(x, x1 - SPRAY_REACH, x1);
      case 6: return within(x, x1, x2) && within(z, z1 - SPRAY_REACH, z1);
      default: return false;
    }
  }
};

}  // namespace

void register_elephant_item_tasks() {
  task_types.replace(UNIT_TASK_ELEPHANT_IDLE_MOVE_TRUNK_N_EAR,
                     std::make_unique<OneOrderTask>("UNIT_TASK_ELEPHANT_IDLE_MOVE_TRUNK_N_EAR", 373,
                                                    "ORDER_ELEPHANT_MOVE_TRUNK_N_EAR", false));
  // The task UnitElephant::handle_event starts on lightning and snow, always with argument 0.
  task_types.replace(UNIT_TASK_ELEPHANT_FLAP_EAR_N_RAISE_TRUNK,
                     std::make_unique<OneOrderTask>("UNIT_TASK_ELEPHANT_FLAP_EAR_N_RAISE_TRUNK", 404,
                                                    "ORDER_ELEPHANT_FLAPEAR_RATRUNK", true));
  task_types.replace(UNIT_TASK_ELEPHANT_EAT_WITH_MOUTH, std::make_unique<EatWithMouthTask>());
  task_types.replace(UNIT_TASK_ELEPHANT_PLAY_WITH_SWINGING_LOG,
                     std::make_unique<SwingingToyTask>("UNIT_TASK_ELEPHANT_PLAY_WITH_SWINGING_LOG", 398,
                                                       KIND_SWINGING_LOG, "USE_SWINGLOG_ELEPHANT",
                                                       "ORDER_ELEPHANT_PLAY_SWINGING_LOG"));
  task_types.replace(UNIT_TASK_ELEPHANT_PLAY_WITH_SWINGING_TIRE,
                     std::make_unique<SwingingToyTask>("UNIT_TASK_ELEPHANT_PLAY_WITH_SWINGING_TIRE", 401,
                                                       KIND_SWINGING_TIRE, "USE_SWINGTCH_ELEPHANT",
                                                       "ORDER_ELEPHANT_PLAY_SWING_TIRE"));
  task_types.replace(UNIT_TASK_ELEPHANT_PICK_UP_VISITOR_ITEM, std::make_unique<PickUpTask>());
  task_types.replace(UNIT_TASK_ELEPHANT_SHOT_WATER_AT_VISITOR, std::make_unique<SprayTask>());
}
