// Looking at the animals of an enclosure: the visitor takes the road block
// it stands on as its viewing spot, steps to a free cell of it and watches
// an animal of the enclosure, again and again (maybe from another spot)
// until half an hour has passed since the task began. The closing writes
// the diary, scores the last animal watched and lowers the wish to stay
// once.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_animal_tasks.h"
#include "game/people/visitor_opinions.h"
#include "game/people/visitor_task_parts.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace visitor_tasks {

namespace {

constexpr int OPINION_ANIMAL = 8;
constexpr std::int16_t KIND_CAMERA = 70, KIND_FLASH = 71;
constexpr int SPOT_DRAWS = 5;
constexpr std::int16_t WATCH_MIN = 10, WATCH_MAX = 20;

bool spot_valid(UnitVisitor& v) { return v.can_view_cage_from(v.view_road_piece, v.view_cage); }

UnitAnimal* argument_animal(UnitVisitor& v) {
  Unit* unit = unit_array.get(v.task.argument);
  return unit ? unit->as_animal() : nullptr;
}

// An animal on the stage of a theatre is performing, not on view.
bool performing(Unit& animal) {
  Item* item = animal.inside_item ? item_array.get(animal.inside_item) : nullptr;
  return item && item->as_animal_theater();
}

class SeeAnimalTask : public VisitorTask {
 public:
  SeeAnimalTask() : VisitorTask("UNIT_TASK_VISITOR_SEE_ANIMAL") {}
  void begin(Unit& unit) override {
    first_step(unit, STEP_SEE_START);
    unit.as_visitor()->viewed_once = 0;
  }
  void update(Unit& unit) override {
    UnitVisitor& v = *unit.as_visitor();
    switch (v.task.step) {
      case STEP_SEE_START:
      case STEP_SEE_END: v.step_done(1); break;
      case STEP_SEE_FIND_SPOT: v.step_done(find_spot(v)); break;
      case STEP_SEE_WALK:
        if (!walk_to_spot(v)) v.step_done(0);
        break;
      case STEP_SEE_LOOK:
        if (!look(v)) v.step_done(0);
        break;
      default: break;
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    UnitVisitor& v = *unit.as_visitor();
    std::int32_t& step = v.task.step;
    const bool ok = result != 0;
    switch (step) {
      case STEP_SEE_START:
        if (ok) step = STEP_SEE_FIND_SPOT;
        break;
      case STEP_SEE_FIND_SPOT: step = ok ? STEP_SEE_WALK : STEP_SEE_END; break;
      case STEP_SEE_WALK: step = ok ? STEP_SEE_LOOK : STEP_SEE_END; break;
      case STEP_SEE_LOOK:
        if (ok && minutes_since(v.task.start_time) < SEE_ANIMAL_MINUTES) {
          step = STEP_SEE_FIND_SPOT;
        } else {
          if (ok) close(v);
          step = STEP_SEE_END;
        }
        break;
      case STEP_SEE_END:
        if (ok) v.finish_task(1);
        break;
      default: break;
    }
  }
  void end(Unit& unit) override {
    UnitVisitor& v = *unit.as_visitor();
    v.view_road_piece = v.view_cage = 0;
    v.watched_area_id = 0;
    v.drop_carried_items_of_kind(KIND_CAMERA, false);
    v.drop_carried_items_of_kind(KIND_FLASH, false);
  }

 private:
  // Step 1095: the spot kept, or the road block the visitor stands on
  // facing the enclosure of the argument's animal.
  static std::int16_t find_spot(UnitVisitor& v) {
    if (spot_valid(v)) return 1;
    UnitAnimal* animal = argument_animal(v);
    Zoo* zoo = v.zoo();
    if (!animal || !zoo || animal->tile_x < 0 || animal->tile_z < 0 ||
        !zoo->in_map(animal->tile_x2(), animal->tile_z2()) || !zoo->in_map(v.tile_x, v.tile_z))
      return 0;
    v.view_road_piece = static_cast<std::int16_t>(zoo->cell(v.tile_x, v.tile_z)->road_piece_id());
    v.view_cage = static_cast<std::int16_t>(zoo->cell(animal->tile_x, animal->tile_z)->area_id());
    v.watched_area_id = v.view_cage;
    return 1;
  }
  // Step 1096: a cell of the spot's block, unreserved when one of five
  // draws finds one.
  static bool walk_to_spot(UnitVisitor& v) {
    Zoo* zoo = v.zoo();
    const RoadPiece* piece = zoo && spot_valid(v) ? zoo->road_piece_array.get(v.view_road_piece) : nullptr;
    if (!piece) return false;
    const auto last_x = static_cast<std::int16_t>(piece->last_x() - 1 - v.size);
    const auto last_z = static_cast<std::int16_t>(piece->last_y() - 1 - v.size);
    std::int16_t x = piece->x, z = piece->y;
    for (int draw = 0; draw < SPOT_DRAWS; ++draw) {
      x = static_cast<std::int16_t>(util.random_range(piece->x, std::max(piece->x, last_x)));
      z = static_cast<std::int16_t>(util.random_range(piece->y, std::max(piece->y, last_z)));
      if (zoo->in_map(x, z) && !zoo->cell(x, z)->has(CELL_RESERVED)) break;
    }
    v.reserve_cell(x, z);
    return v.issue_order("UNIT_ORDER_MOVE", x, z) != 0;
  }
  // Step 1097: one animal of the enclosure, drawn among those on view.
  static bool look(UnitVisitor& v) {
    Zoo* zoo = v.zoo();
    const Cage* cage = zoo && spot_valid(v) ? zoo->cage_array.get(v.view_cage) : nullptr;
    if (!cage) return false;
    std::vector<UnitAnimal*> on_view;
    for (std::int32_t n = cage->animal_count(); n >= 1; --n)
      if (UnitAnimal* a = cage->animal(n); a && !performing(*a)) on_view.push_back(a);
    if (on_view.empty()) return false;
    UnitAnimal& animal = *on_view[static_cast<std::size_t>(util.random_range(0, static_cast<std::int32_t>(on_view.size()) - 1))];
    v.task.argument = animal.id;
    const auto length = static_cast<std::int16_t>(util.random_range(WATCH_MIN, WATCH_MAX));
    if (v.issue_order("UNIT_ORDER_SEE_ANIMAL", 0, 0, 0, animal.id, -1, 0, length) == 0) return false;
    if (!v.has_seen(animal.subspecies())) v.add_seen(animal.subspecies());
    return true;
  }
  // Half an hour has passed: the diary, the score and the wish to stay.
  static void close(UnitVisitor& v) {
    if (UnitAnimal* animal = argument_animal(v)) {
      const std::int32_t task_code = animal->task.code;
      const std::int32_t entry = v.add_diary_entry(v.task, animal->subspecies(), animal->display_name(), &task_code);
      const float talk = unit_constants.visitor.tguidsaf * v.guide_talk_total;
      v.exp_point += talk;
      v.guide_talk_total = 0.0f;
      v.set_diary_score(entry, v.score_target(*animal, &task_code) + talk);
      visitor_opinions.update(OPINION_ANIMAL, v, animal);
    } else {
      v.add_diary_entry(v.task, 0, nullptr, nullptr);
    }
    if (v.viewed_once == 0) v.visiting_desire = std::max(0.0f, v.visiting_desire - unit_constants.visitor.seeanvsd);
    v.viewed_once = 1;
  }
};

}  // namespace

std::unique_ptr<TaskType> make_see_animal_task() { return std::make_unique<SeeAnimalTask>(); }

}  // namespace visitor_tasks
