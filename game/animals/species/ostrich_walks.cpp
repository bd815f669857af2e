// The ostrich's walks: a young one to its mother (alone, or calling its
// brothers and sisters along), and any to a visitor who watches its
// exhibit.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/species_machine.h"
#include "game/animals/species/unit_ostrich.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_choice_tasks.h"
#include "game/units/task_type.h"
#include "game/units/tile_search.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

using OstrichTask = SpeciesTask<UnitOstrich, &Unit::as_ostrich>;

// Its mother while she lives and is an ostrich other than itself.
UnitOstrich* mother_of(UnitOstrich& o) {
  if (o.mother_id <= 0 || unit_array.is_free(o.mother_id)) return nullptr;
  Unit* unit = unit_array.get(o.mother_id);
  UnitOstrich* mother = unit ? unit->as_ostrich() : nullptr;
  return mother != &o ? mother : nullptr;
}

// "UNIT_TASK_OSTRICH_WALK_TO_MOTHER", 773: to a free tile near her.
class WalkToMother : public OstrichTask {
 public:
  WalkToMother() : OstrichTask("UNIT_TASK_OSTRICH_WALK_TO_MOTHER", 773, 773) {}

 protected:
  void on_update(UnitOstrich& o) override {
    UnitOstrich* mother = mother_of(o);
    if (!mother) {
      o.step_done(0);
      return;
    }
    TileSearch search;
    search.from_unit(o);
    search.x = mother->tile_x;
    search.z = mother->tile_z;
    animal_task::move_to_found_tile(o, search);
  }
  void on_step_done(UnitOstrich& o, std::int16_t result) override { o.finish_task(result ? 1 : 0); }
};

// "UNIT_TASK_OSTRICH_GROUP_WALK_TO_MOTHER", 774: with room to move in its
// exhibit it first sends the young of its mother there that may go, then
// walks itself when it may; its result is that walk's.
class GroupWalkToMother : public OstrichTask {
 public:
  GroupWalkToMother() : OstrichTask("UNIT_TASK_OSTRICH_GROUP_WALK_TO_MOTHER", 774, 774) {}

 protected:
  void on_update(UnitOstrich& o) override {
    Cage* cage = o.cage();
    std::int16_t x = 0, z = 0;
    if (cage && o.find_free_tile(x, z, nullptr)) call_siblings(o, *cage);
    animal_task::guarded_sub_task(o, UNIT_TASK_OSTRICH_WALK_TO_MOTHER, 0);
  }
  void on_step_done(UnitOstrich& o, std::int16_t result) override { o.finish_task(result ? 1 : 0); }

 private:
  static void call_siblings(UnitOstrich& o, Cage& cage) {
    for (std::int32_t n = cage.animal_count(); n >= 1; --n) {
      UnitAnimal* animal = cage.animal(n);
      UnitOstrich* sibling = animal ? animal->as_ostrich() : nullptr;
      if (!sibling || sibling == &o || sibling->is_adult || sibling->mother_id != o.mother_id) continue;
      if (sibling->can_start_task(UNIT_TASK_OSTRICH_WALK_TO_MOTHER))
        sibling->start_task(UNIT_TASK_OSTRICH_WALK_TO_MOTHER, 0);
    }
  }
};

// Where it stands to look at a visitor at (vx, vz): the offset and the
// direction it faces there, tried in this order.
struct VisitorSpot {
  std::int16_t dx, dz;
  std::int16_t facing;
};
constexpr VisitorSpot VISITOR_SPOTS[] = {{4, -2, 4}, {-4, -2, 0}, {-2, 4, 6}, {-2, -4, 2}};

// "UNIT_TASK_OSTRICH_WALK_TO_VISITOR": 779 start, 780 the walk up to the
// nearest visitor watching its exhibit, 781 finish.
class WalkToVisitor : public OstrichTask {
 public:
  WalkToVisitor() : OstrichTask("UNIT_TASK_OSTRICH_WALK_TO_VISITOR", 779, 781) {}

 protected:
  void on_update(UnitOstrich& o) override {
    if (o.task.step == 780) approach(o);
  }

 private:
  // Of equal gaps the first found from the list's end.
  static UnitVisitor* nearest_watcher(UnitOstrich& o, Zoo& zoo, const Cage& home) {
    UnitVisitor* nearest = nullptr;
    std::int32_t nearest_gap = 0;
    for (std::int32_t n = zoo.visitor_count(); n >= 1; --n) {
      UnitVisitor* v = zoo.visitor(n);
      if (!v || v->task.code != UNIT_TASK_VISITOR_SEE_ANIMAL || v->watched_area_id != home.area_id) continue;
      const std::int32_t gap = Util::rect_gap(v->tile_x, v->tile_z, v->tile_x2(), v->tile_z2(), o.tile_x,
                                              o.tile_z, o.tile_x2(), o.tile_z2());
      if (!nearest || gap < nearest_gap) nearest = v, nearest_gap = gap;
    }
    return nearest;
  }
  static void approach(UnitOstrich& o) {
    Zoo* zoo = o.zoo();
    Cage* home = o.cage();
    UnitVisitor* visitor = zoo && home ? nearest_watcher(o, *zoo, *home) : nullptr;
    if (!visitor) {
      o.step_done(0);
      return;
    }
    TileSearch search;
    search.from_unit(o);
    for (const VisitorSpot& spot : VISITOR_SPOTS) {
      const auto x = static_cast<std::int16_t>(visitor->tile_x + spot.dx);
      const auto z = static_cast<std::int16_t>(visitor->tile_z + spot.dz);
      if (!o.can_stand_at(x, z, search)) continue;
      o.task.argument = visitor->id;
      order(o, "UNIT_ORDER_MOVE", x, z, 0, 0, spot.facing);
      return;
    }
    o.step_done(0);
  }
};

}  // namespace

void register_ostrich_walk_tasks() {
  task_types.replace(UNIT_TASK_OSTRICH_WALK_TO_MOTHER, std::make_unique<WalkToMother>());
  task_types.replace(UNIT_TASK_OSTRICH_GROUP_WALK_TO_MOTHER, std::make_unique<GroupWalkToMother>());
  task_types.replace(UNIT_TASK_OSTRICH_WALK_TO_VISITOR, std::make_unique<WalkToVisitor>());
}
