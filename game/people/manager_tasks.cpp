// The four tasks every manager runs: a stay in the office, a walk around,
// a note, and a look at an animal of the enclosure it stands in.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/human_res.h"
#include "game/flow/firm.h"
#include "game/messages/post_message.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/people/manager_task_parts.h"
#include "game/people/unit_manager.h"
#include "game/units/unit_hooks.h"
#include "game/units/unit_places.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace manager_tasks {

void jot_note(Unit& unit) {
  // Asked once the task is suspended, so the running task's own priority
  // does not hold the note back.
  if (unit.suspended_count < Unit::MAX_SUSPENDED) {
    // Must precede can_start_task, and each path below has to pair it with either the started note
    // or resume_task.
    unit.suspend_task();
    if (unit.can_start_task(UNIT_TASK_MANAGER_JOT_NOTE)) {
      // Returns without a step_done: the caller's step stays open until the note's result arrives.
      unit.start_task(UNIT_TASK_MANAGER_JOT_NOTE, 0);
      return;
    }
    // The inspecting task has to be the current one again before step_done below, or the failure
    // would not reach it.
    unit.resume_task();
  }
  unit.step_done(0);
}

// Moves the rectangle one step back against the facing instead of moving the unit forward, which
// gives the same overlap. With dx 1, cells 6 to 8 become 5 to 7 and touch a unit standing at 5.
bool faces_rectangle(Unit& unit, int x1, int z1, int x2, int z2) {
  std::int16_t dx = 0, dz = 0;
  Unit::direction_offset(unit.direction(), dx, dz);
  return unit.overlaps(x1 - dx, z1 - dz, x2 - dx, z2 - dz);
}

namespace {

// The first cell of a side spot along one axis: before the rectangle when
// the unit faces up the axis, after it when down, centred when across.
int side_start(int step, int low, int high, int size) {
  // For cells 10 to 14 and a unit of size 2: before starts at 8 and covers 8 and 9, after starts
  // at 15, and centred starts at 10 + (5 - 2) / 2 = 11.
  if (step > 0) return low - size;
  if (step < 0) return high + 1;
  return low + (high - low + 1 - size) / 2;
}

// A single cell off the map or of another area is enough to refuse the spot; in_map guards the
// cell access.
bool all_in_area(Zoo& map, int x1, int z1, int x2, int z2, std::int32_t area) {
  for (int z = z1; z <= z2; ++z)
    for (int x = x1; x <= x2; ++x)
      if (!map.in_map(x, z) || static_cast<std::int32_t>(map.cell(x, z)->area_id()) != area) return false;
  return true;
}

}  // namespace

bool walk_beside(Unit& unit, int x1, int z1, int x2, int z2, std::int32_t area) {
  Zoo* map = unit.zoo();
  if (!map) return false;
  struct Side {
    std::int16_t x, z, direction;
  } sides[4];
  int count = 0;
  // d is the facing at the spot, so the unit stands on the opposite side: facing up the x axis
  // puts it before x1.
  for (const std::int16_t d : {0, 2, 4, 6}) {
    std::int16_t dx = 0, dz = 0;
    Unit::direction_offset(d, dx, dz);
    const int sx = side_start(dx, x1, x2, unit.size), sz = side_start(dz, z1, z2, unit.size);
    const int ex = sx + unit.size - 1, ez = sz + unit.size - 1;
    // Both corners are tested before the spot is handed to fits_in_area, and before the narrowing
    // to 16 bits.
    if (!map->in_map(sx, sz) || !map->in_map(ex, ez)) continue;
    if (!unit.fits_in_area(static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sz), static_cast<std::int16_t>(ex),
                           static_cast<std::int16_t>(ez), false))
      continue;
    if (area != BESIDE_ANYWHERE && !all_in_area(*map, sx, sz, ex, ez, area)) continue;
    sides[count++] = {static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sz), d};
  }
  if (count == 0) return false;
  // Just the first count entries are filled, so the draw must stay within them, and count must not
  // be 0.
  const Side& s = sides[util.random_range(1, count) - 1];
  return unit.issue_order("UNIT_ORDER_MOVE", s.x, s.z, 0, 0, s.direction) != 0;
}

// The sign is tested first, so 0, the value for no item, never reaches item_array.
Item* existing_item(std::int32_t id) { return id > 0 && !item_array.is_free(id) ? item_array.get(id) : nullptr; }

}  // namespace manager_tasks

namespace {

using namespace manager_tasks;

bool is_manager(Unit& unit) { return unit.as_manager() != nullptr; }
std::int32_t clock_now() { return static_cast<std::int32_t>(unit_hooks().game_clock()); }

bool is_office(const Item& item) { return item.type_codes().kind == ITEM_KIND_OFFICE; }

// After a failed walk to the office: why, told to the zoo's firm.
void report_no_office(UnitManager& manager) {
  Zoo* map = manager.zoo();
  Firm* firm = map ? map->firm() : nullptr;
  // Without a firm there is nobody to tell.
  if (!firm) return;
  std::int32_t offices = 0, full = 0;
  for (std::int32_t n = 1; n <= map->item_count(true); ++n) {
    const Item* item = map->item(n, true);
    if (!item || !is_office(*item)) continue;
    ++offices;
    // Counts as full from the moment the units inside reach the capacity.
    if (item->units_inside() >= item->capacity()) ++full;
  }
  // The type counts from 1; outside the table the message carries an empty kind name.
  const std::int16_t type = manager.person_type();
  const char* kind = type >= 1 && type <= human_res.count() ? human_res.record(type).name : "";
  // If some office still has room, the walk failed for another reason and nothing is sent: two
  // offices with one full give no message.
  if (offices == 0)
    post_message_to(MESSAGE_NO_OFFICE, manager.id, firm->id(), {kind, manager.display_name()});
  else if (full == offices)
    post_message_to(MESSAGE_OFFICES_FULL, manager.id, firm->id(), {kind, manager.display_name()});
}

// One of the office's use points stands on the unit's tile, facing its way.
bool at_office_door(Unit& unit, const Item& office) {
  const ItemType& type = office.item_type();
  // The count is capped at GROUPS, so the index into type.groups stays within that many entries.
  const int groups = type.group_count < ItemType::GROUPS ? type.group_count : ItemType::GROUPS;
  for (int g = 1; g <= groups; ++g)
    for (std::size_t p = 1; p <= type.groups[g - 1].size(); ++p) {
      const ItemPart part = type.placed_part(g, static_cast<int>(p), office.x1, office.z1, office.direction);
      // The mask brings the part's direction into 0 to 7 for the comparison: 10 becomes 2.
      if (part.x == unit.tile_x && part.z == unit.tile_z && (part.direction & 7) == unit.direction()) return true;
    }
  return false;
}

// "UNIT_TASK_MANAGER_LIVE_INSIDE_OFFICE": to the office, in through a use
// point "USE_OFFICE", a stay of the argument's milliseconds, out and a few
// steps away. Without an office the firm hears why.
class LiveInsideOfficeTask : public ManagerTask {
 public:
  LiveInsideOfficeTask() : ManagerTask("UNIT_TASK_MANAGER_LIVE_INSIDE_OFFICE", is_manager) {}
  void begin(Unit& unit) override { first_step(unit, STEP_OFFICE_START); }
  void update(Unit& unit) override {
    UnitManager& m = *unit.as_manager();
    switch (unit.task.step) {
      case STEP_OFFICE_START:
      case STEP_OFFICE_DONE: unit.step_done(1); break;
      case STEP_OFFICE_WALK:
        // A failed start has to be reported here, since no order is left running that could report
        // it.
        if (!walk(m)) unit.step_done(0);
        break;
      case STEP_OFFICE_ENTER: {
        // Asked for again after the walk. The door test then refuses entry if the manager stands
        // or faces otherwise than a use point of this office says.
        Item* office = m.find_office();
        if (!office || !at_office_door(unit, *office)) {
          unit.step_done(0);
          break;
        }
        // Released on entering, so the point is not held for the whole stay.
        unit.release_use_points();
        unit.enter_item(*office);
        // The start of the stay; from leaving on, the same field holds the time of leaving.
        m.office_time = clock_now();
        unit.step_done(1);
        break;
      }
      // Nothing is reported while the stay lasts, so each update asks again. With argument 5000
      // the manager stays at 5000 elapsed and may leave at 5001; if leave_item fails, the next
      // update retries.
      case STEP_OFFICE_STAY:
        if (unit.inside_item == 0) {
          unit.step_done(1);  // put out of the item meanwhile
        } else if (clock_now() - m.office_time > unit.task.argument && unit.leave_item(-1, -1)) {
          m.office_time = clock_now();
          unit.step_done(1);
        }
        break;
      case STEP_OFFICE_STEP_OUT: {
        TileSearch search;
        search.from_unit(unit);
        search.radius = 5;
        search.tries = 20;
        search.random = 1;
        std::int16_t x = 0, z = 0;
        // Failing here costs nothing but the few steps away: step_done goes to the last step and
        // the task still ends with 1.
        if (!unit.find_free_tile(x, z, &search) || unit.issue_order("UNIT_ORDER_MOVE", x, z) == 0) unit.step_done(0);
        break;
      }
      default: break;
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    // Must be tested first, as the last step ends the task instead of moving on.
    if (step == STEP_OFFICE_DONE) {
      unit.finish_task(1);
    } else if (step == STEP_OFFICE_START || (result != 0 && step < STEP_OFFICE_DONE)) {
      ++step;
    } else if (step >= STEP_OFFICE_WALK && step < STEP_OFFICE_DONE) {
      UnitManager& m = *unit.as_manager();
      // Drops the office when it could not be reached or entered. A failure in the later steps
      // keeps it.
      if (step == STEP_OFFICE_WALK || step == STEP_OFFICE_ENTER) m.office = 0;
      // Runs before step is overwritten below, since the failed step decides whether the firm is
      // told.
      if (step == STEP_OFFICE_WALK) report_no_office(m);
      step = STEP_OFFICE_DONE;
    }
  }
  void end(Unit& unit) override {
    unit.release_use_points();
    // Covers a task ended in the middle of a stay. After a normal stay inside_item is already 0,
    // so the time of leaving is not stamped twice.
    if (unit.inside_item != 0 && unit.leave_item(-1, -1)) unit.as_manager()->office_time = clock_now();
  }

 private:
  // To a free "USE_OFFICE" point of the office, facing as the point says.
  static bool walk(UnitManager& m) {
    Item* office = m.find_office();
    std::int16_t point = 0, position = 0;
    if (!office || !m.find_use_point(*office, &point, &position, "USE_OFFICE")) return false;
    // The reservation comes first, then reserved_place yields where to stand. The point is
    // released on entering, or by end if the manager never gets in.
    m.reserve_use_point(*office, point, position);
    std::int16_t x = 0, z = 0;
    std::uint8_t direction = 0;
    if (!reserved_place(m, office->item_id, x, z, direction)) return false;
    return m.issue_order("UNIT_ORDER_MOVE", x, z, 0, 0, direction) != 0;
  }
};

// "UNIT_TASK_MANAGER_WALK_AROUND": with the argument's chance, into a random
// enclosure; else along the roads outside them; failing that, anywhere.
class WalkAroundTask : public ManagerTask {
 public:
  WalkAroundTask() : ManagerTask("UNIT_TASK_MANAGER_WALK_AROUND", is_manager) {}
  void begin(Unit& unit) override { first_step(unit, STEP_MANAGER_WALK_AROUND); }
  void update(Unit& unit) override {
    if (unit.task.step != STEP_MANAGER_WALK_AROUND) return;
    // The argument is a percentage: 30 accepts draws 1 to 30, 0 accepts none and 100 accepts all.
    // A zoo without enclosures also gives null, which leads to the roads.
    const Cage* chosen = unit.zoo() && util.random_range(1, 100) <= unit.task.argument ? random_cage(*unit.zoo()) : nullptr;
    const std::int16_t area = chosen ? chosen->area_id : 0;
    // Tried in order. With an enclosure chosen: its area, then anywhere (-1). Without one: area 0
    // on roads, area 0 with on_road 0, then anywhere.
    struct Try {
      bool used;
      std::int16_t area;
      std::uint8_t on_road;
    } tries[3] = {{chosen == nullptr, 0, 1}, {true, area, 0}, {true, -1, 0}};
    for (const Try& t : tries) {
      if (!t.used) continue;
      TileSearch search;
      search.from_unit(unit);
      search.area = t.area;
      search.on_road = t.on_road;
      std::int16_t x = 0, z = 0;
      // The first move that starts ends the search; a tile whose order is refused falls through to
      // the next try.
      if (unit.find_free_tile(x, z, &search) && unit.issue_order("UNIT_ORDER_MOVE", x, z) != 0) return;
    }
    unit.step_done(0);
  }
  void step_done(Unit& unit, std::int16_t result) override {
    // One step makes up the whole task, so the walk's result becomes the task's result.
    if (unit.task.step == STEP_MANAGER_WALK_AROUND) unit.finish_task(result != 0 ? 1 : 0);
  }

 private:
  static const Cage* random_cage(Zoo& map) {
    std::vector<const Cage*> cages;
    // Empty slots of the array give null and are left out, so the draw below is even among the
    // cages that exist.
    for (std::int32_t i = 1; i <= map.cage_array.size(); ++i)
      if (const Cage* c = map.cage_array.get(i)) cages.push_back(c);
    return cages.empty() ? nullptr : cages[std::size_t(util.random_range(1, static_cast<std::int32_t>(cages.size())) - 1)];
  }
};

// "UNIT_TASK_MANAGER_JOT_NOTE": the note order, ending with its result.
class JotNoteTask : public ManagerTask {
 public:
  static constexpr std::int16_t KIND_NOTEPAD = 75, KIND_PEN = 74;

  JotNoteTask() : ManagerTask("UNIT_TASK_MANAGER_JOT_NOTE", is_manager) {}
  void begin(Unit& unit) override { first_step(unit, STEP_MANAGER_JOT_NOTE); }
  void update(Unit& unit) override {
    // With no order started no step_done would follow, so the task is ended here directly.
    if (unit.task.step == STEP_MANAGER_JOT_NOTE && unit.issue_order("ORDER_MANAGER_JOT_NOTE") == 0) unit.finish_task(0);
  }
  void step_done(Unit& unit, std::int16_t result) override {
    // Any result other than 0 is passed on as 1.
    if (unit.task.step == STEP_MANAGER_JOT_NOTE) unit.finish_task(result != 0 ? 1 : 0);
  }
  void end(Unit& unit) override {
    // Done in end, so the items are dropped however the note finishes, also when it is
    // interrupted.
    unit.drop_carried_items_of_kind(KIND_NOTEPAD, false);
    unit.drop_carried_items_of_kind(KIND_PEN, false);
  }
};

// "UNIT_TASK_MANAGER_INSPECT_ANIMAL": in an enclosure, turns to its nearest
// animal, jots a note and steps away.
class InspectAnimalTask : public ManagerTask {
 public:
  // NEAR_GAP is exclusive: an animal with a gap of 20 is still near enough, one with 21 is not.
  static constexpr std::int32_t NEAR_GAP = 21, STEP_AWAY_RADIUS = 10;

  InspectAnimalTask() : ManagerTask("UNIT_TASK_MANAGER_INSPECT_ANIMAL", is_manager) {}
  void begin(Unit& unit) override { first_step(unit, STEP_INSPECT_ANIMAL_START); }
  void update(Unit& unit) override {
    switch (unit.task.step) {
      case STEP_INSPECT_ANIMAL_START:
      case STEP_INSPECT_ANIMAL_DONE: unit.step_done(1); break;
      case STEP_INSPECT_ANIMAL_FACE:
        if (!face_nearest_animal(unit)) unit.step_done(0);
        break;
      // No test is needed here, because jot_note reports its own failure to the step.
      case STEP_INSPECT_ANIMAL_NOTE: jot_note(unit); break;
      case STEP_INSPECT_ANIMAL_STEP_AWAY: {
        TileSearch search;
        search.from_unit(unit);
        search.radius = STEP_AWAY_RADIUS;
        std::int16_t x = 0, z = 0;
        if (unit.find_free_tile(x, z, &search) && unit.issue_order("UNIT_ORDER_MOVE", x, z) != 0) break;
        // When no move starts, the manager at least turns. Clearing the lowest bit gives an even
        // direction: 5 becomes 4, 7 becomes 6, and even ones stay.
        const auto even = static_cast<std::int16_t>(unit.direction() & 6);
        if (unit.issue_order("UNIT_ORDER_TURN", 0, 0, 0, even) == 0) unit.step_done(0);
        break;
      }
      default: break;
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    if (step == STEP_INSPECT_ANIMAL_DONE) unit.finish_task(1);
    else if (step == STEP_INSPECT_ANIMAL_START || result != 0) ++step;
    else step = STEP_INSPECT_ANIMAL_DONE;
  }

 private:
  static bool face_nearest_animal(Unit& unit) {
    Cage* enclosure = unit.cage();
    if (!enclosure) return false;
    UnitAnimal* best = nullptr;
    std::int32_t best_gap = 0;
    for (std::int32_t n = 1; n <= enclosure->animal_count(); ++n) {
      UnitAnimal* a = enclosure->animal(n);
      // Animals inside an item are passed over as targets.
      if (!a || a->inside_item != 0) continue;
      const std::int32_t gap =
          Util::rect_gap(unit.tile_x, unit.tile_z, unit.tile_x2(), unit.tile_z2(), a->tile_x, a->tile_z, a->tile_x2(), a->tile_z2());
      if (!best || gap < best_gap) best = a, best_gap = gap;
    }
    // Testing the limit once after the search is enough: if the nearest animal is too far, so are
    // the others.
    if (!best || best_gap >= NEAR_GAP) return false;
    ByteAngle toward;
    // Adding both corners gives twice the centre, which avoids halves and leaves the direction
    // unchanged. Along x, an animal on 10 to 11 and a manager on 4 give 21 - 8 = 13, twice the 6.5
    // between their centres.
    toward.set_from_vector(static_cast<float>(best->tile_x + best->tile_x2() - unit.tile_x - unit.tile_x2()),
                           static_cast<float>(best->tile_z + best->tile_z2() - unit.tile_z - unit.tile_z2()));
    return unit.issue_order("UNIT_ORDER_TURN", 0, 0, 0, static_cast<std::int16_t>(toward.direction8())) != 0;
  }
};

}  // namespace

// Also registers the kinds' inspections, so one call sets up all the manager tasks of both files.
void register_manager_tasks() {
  task_types.replace(UNIT_TASK_MANAGER_LIVE_INSIDE_OFFICE, std::make_unique<LiveInsideOfficeTask>());
  task_types.replace(UNIT_TASK_MANAGER_WALK_AROUND, std::make_unique<WalkAroundTask>());
  task_types.replace(UNIT_TASK_MANAGER_JOT_NOTE, std::make_unique<JotNoteTask>());
  task_types.replace(UNIT_TASK_MANAGER_INSPECT_ANIMAL, std::make_unique<InspectAnimalTask>());
  register_manager_kind_tasks();
}
