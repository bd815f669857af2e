// A unit's update tick: the order of its work, the encounter scan by which
// units notice one another, and the game-object events a unit handles.
#include <algorithm>
#include <cassert>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/data_table.h"
#include "game/data/math_expression_task.h"
#include "game/data/respond_res.h"
#include "game/objects/game_object.h"
#include "game/units/encounter_round.h"
#include "game/units/task_res.h"
#include "game/units/task_type.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/encounter_areas.h"
#include "game/zoo/share_areas.h"
#include "game/zoo/zoo.h"

std::uint8_t task_choice_frozen = 0;

namespace {

// The pairs that meet, the looker first: a visitor an animal or a tour
// guide, an animal an animal, a tour guide or a worker a manager.
bool meets(EncounterKind a, EncounterKind b) {
  switch (a) {
    case EncounterKind::VISITOR: return b == EncounterKind::ANIMAL || b == EncounterKind::TOUR_GUIDE;
    case EncounterKind::ANIMAL: return b == EncounterKind::ANIMAL;
    case EncounterKind::TOUR_GUIDE:
    case EncounterKind::WORKER: return b == EncounterKind::MANAGER;
    default: return false;
  }
}

// The kinds a looker of kind `a` meets, as bits 1 << kind.
std::uint8_t met_kinds(EncounterKind a) {
  std::uint8_t bits = 0;
  for (int b = 0; b <= static_cast<int>(EncounterKind::MANAGER); ++b)
    if (meets(a, static_cast<EncounterKind>(b))) bits = static_cast<std::uint8_t>(bits | (1u << b));
  return bits;
}

// The parameter an animal's task rule gives a task started by a response:
// its task-parameter expression for the unit, else 0.
std::int32_t response_argument(Unit& unit, std::int32_t task) {
  UnitAnimal* animal = unit.as_animal();
  const AnimalTaskRuleList* list = animal ? task_res.species_rules(animal->subspecies()) : nullptr;
  const AnimalTaskRule* rule = list ? list->find_rule(task) : nullptr;
  return rule && rule->task_para ? script_int(rule->task_para->evaluate_for(&unit)) : 0;
}

// A response starts a task only on a unit the task's kind applies to: a
// slip in the data cannot make a visitor run a bear's task.
bool can_run(std::int32_t task, Unit& unit) {
  TaskType* kind = task_types.find(task);
  return kind && kind->applies_to(unit);
}

}  // namespace

EncounterKind encounter_kind(Unit& u) {
  if (u.as_visitor()) return EncounterKind::VISITOR;
  if (u.as_animal()) return EncounterKind::ANIMAL;
  if (u.as_tour_guide()) return EncounterKind::TOUR_GUIDE;
  if (u.as_worker()) return EncounterKind::WORKER;
  if (u.as_manager()) return EncounterKind::MANAGER;
  return EncounterKind::NONE;
}

std::uint32_t encounter_round() { return static_cast<std::uint32_t>(app.tick_count) / ENCOUNTER_TICKS; }

void Unit::process() {
  pre_process();
  process_derived();
  select_task();
  process_task();
  if (wants_removal()) return;
  process_action();
  process_head_rotate();
  post_process();
  post_process_derived();
}

void Unit::pre_process() {
  if (task_choice_frozen & 1) return;
  const auto tick = static_cast<std::uint32_t>(app.tick_count);
  if (tick % ENCOUNTER_TICKS != static_cast<std::uint32_t>(id) % ENCOUNTER_TICKS) return;
  const EncounterKind mine = encounter_kind(*this);
  Zoo* z = zoo();
  if (mine == EncounterKind::NONE || mine == EncounterKind::MANAGER || !z) return;
  const int share = static_cast<int>(tick % 7);
  encounter_areas.ensure_fresh(*z);
  assert(encounter_areas.area(z->id, id) == area_under(*z, *this));
  Cage* my_cage = z->cage_array.get(encounter_areas.area(z->id, id));
  const std::uint8_t kinds = met_kinds(mine);
  // One candidate, last to first as the zoo's lists are walked.
  auto look_at = [&](const std::vector<BucketEntry>& entries, std::size_t k) {
    const BucketEntry e = entries[k];
    if (e.id == id || !meets(mine, static_cast<EncounterKind>(e.kind))) return;
    // The kept area answers without reading the unit or its cell; the
    // checked builds compare it with the unit's own place.
    const std::uint16_t area = encounter_areas.area(z->id, e.id);
    assert(!unit_array.get(e.id) || area == area_under(*z, *unit_array.get(e.id)));
    if (z->cage_array.get(area) != my_cage) return;
    Unit* other = unit_array.get(e.id);
    if (!other) return;
    post_game_object_event(other, GO_EVENT_UNIT_PROCESS, this);
  };
  auto scan = [&](const UnitBuckets& buckets, ShareAreas& where) {
    encounter_areas.ensure_fresh(*z);
    // Most lookers share no cage with any unit of the share they meet; the
    // others look only at the units of their own cage, while no response
    // changes the share or moves a unit to another area.
    const std::vector<std::uint32_t>* mine_only = where.candidates(buckets, share, *z, my_cage, kinds);
    if (!mine_only) return;
    const std::vector<BucketEntry>& entries = buckets.share(share);
    const std::uint64_t as_taken = ShareAreas::changes();
    std::size_t k = entries.size();
    for (std::size_t c = mine_only->size(); c-- > 0;) {
      k = (*mine_only)[c];
      look_at(entries, k);
      if (ShareAreas::changes() != as_taken) break;
    }
    if (ShareAreas::changes() == as_taken) return;
    // A response changed the lists, so the bound is checked on every step.
    while (k-- > 0)
      if (k < entries.size()) look_at(entries, k);
  };
  if (mine == EncounterKind::VISITOR || mine == EncounterKind::ANIMAL)
    scan(z->animal_buckets(), ShareAreas::of(*z, true));
  if (mine != EncounterKind::ANIMAL) scan(z->staff_buckets(), ShareAreas::of(*z, false));
}

std::int32_t Unit::handle_event(std::int32_t code, std::va_list args) {
  switch (code) {
    case GO_EVENT_RECALC_Z: {
      const int x1 = va_arg(args, int), z1 = va_arg(args, int), x2 = va_arg(args, int), z2 = va_arg(args, int);
      if (!overlaps(x1, z1, x2, z2)) return 0;
      is_on_free_tile();
      recalc_z();
      return 1;
    }
    case GO_EVENT_UNIT_PROCESS:
      if (Unit* looker = va_arg(args, Unit*)) respond_to(*looker);
      return 0;
    case GO_EVENT_UNIT_MOVE_AWAY: {
      const int direction = va_arg(args, int);
      if (!steps_aside_for(va_arg(args, Unit*))) return 0;
      start_task(UNIT_TASK_MOVE_AWAY, direction);
      return 1;
    }
    case GO_EVENT_RTS_MOVE: {
      int to_x = va_arg(args, int), to_z = va_arg(args, int);
      Zoo* z = zoo();
      if (!z || !can_start_task(UNIT_TASK_RTS_MOVE)) return 0;
      // The whole footprint stays on the map.
      to_x = std::clamp(to_x, 0, std::max(0, z->width - size));
      to_z = std::clamp(to_z, 0, std::max(0, z->height - size));
      start_task(UNIT_TASK_RTS_MOVE, static_cast<std::int32_t>((static_cast<std::uint32_t>(to_x) << 16) |
                                                               (static_cast<std::uint32_t>(to_z) & 0xFFFF)));
      return 1;
    }
    case GO_EVENT_RTS_ATTACK: {
      Unit* target = va_arg(args, Unit*);
      if (!target || !can_start_task(UNIT_TASK_RTS_MOVE)) return 0;
      start_task(UNIT_TASK_RTS_MOVE,
                 static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(target->tile_x)) << 16) |
                                           static_cast<std::uint16_t>(target->tile_z)));
      return 1;
    }
    default:
      return 0;
  }
}

bool Unit::steps_aside_for(Unit* /*pusher*/) { return can_start_task(UNIT_TASK_MOVE_AWAY); }

void Unit::respond_to(Unit& looker) {
  const RespondEntry* entry = respond_res.responses_for(*this);
  if (!entry) return;
  const Response* r = RespondRes::find_response(*entry, GO_EVENT_UNIT_PROCESS, *this, looker, util);
  if (!r) return;
  const std::int32_t argument = r->this_task != 0 ? response_argument(*this, r->this_task) : 0;
  if (r->this_task != 0 && can_run(r->this_task, *this)) {
    start_task(r->this_task, argument);
    partner_id = looker.id;
  }
  if (r->other_task != 0 && can_run(r->other_task, looker)) {
    looker.start_task(r->other_task, looker.as_animal() ? argument : 0);
    looker.partner_id = id;
  }
}
