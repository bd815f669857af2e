// The manager base (unit_manager.h): the office, the research hour and the
// training of workers.
#include "game/people/unit_manager.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"

namespace {

// Ties a manager's work to having an office: find_office chooses one and stores its id in
// `office`, and has_office later checks that id before research advances or a worker is trained.
// The id is looked up afresh each time, so an item that has since been removed counts as no
// office. train_from_managers approaches from the worker's side, offering its skill to each
// manager in the zoo with a positive training key.
Item* item_of(std::int32_t id) { return id > 0 && !item_array.is_free(id) ? item_array.get(id) : nullptr; }

bool is_office(const Item& item) { return item.type_codes().kind == ITEM_KIND_OFFICE; }

// Full for the manager: the units inside fill it, the manager itself not counted.
bool full_for(const Item& item, const Unit& manager) {
  // A manager already inside does not shut itself out: with a capacity of 1 and only the manager
  // inside, others is 0 and the office is not full.
  const std::int32_t others = item.units_inside() - (manager.inside_item == item.item_id ? 1 : 0);
  return others >= item.capacity();
}

}  // namespace

float UnitManager::ability() {
  const ManagerSettings& m = unit_constants.manager;
  return m.skillcna * management + m.skillcnb * knowledge;
}

float UnitManager::research_weight() const {
  const ManagerSettings& m = unit_constants.manager;
  return m.rsrchcna * diligence + m.rsrchcnb * knowledge + m.rsrchcnc * morale;
}

Item* UnitManager::find_office() {
  Zoo* map = zoo();
  if (Item* remembered = item_of(office);
      remembered && is_office(*remembered) && !full_for(*remembered, *this) && remembered->zoo_id == zoo_index)
    return remembered;
  // The id is cleared before the search, so a search without result leaves the manager with no
  // office.
  office = 0;
  if (!map) return nullptr;
  // Steps 2 and 3: the free offices, those a colleague of the kind holds
  // dropped unless every one is held.
  std::vector<UnitManager*> colleagues;
  for (std::int32_t n = 1; n <= map->staff_count(); ++n) {
    UnitStaff* staff = map->staff(n);
    UnitManager* other = staff ? staff->as_manager() : nullptr;
    if (other && other != this && other->person_type() == person_type()) colleagues.push_back(other);
  }
  std::vector<Item*> free, untaken;
  for (std::int32_t n = 1; n <= map->item_count(true); ++n) {
    Item* item = map->item(n, true);
    if (!item || !is_office(*item) || full_for(*item, *this)) continue;
    free.push_back(item);
    const bool taken = std::any_of(colleagues.begin(), colleagues.end(),
                                   [item](const UnitManager* c) { return c->office == item->item_id; });
    if (!taken) untaken.push_back(item);
  }
  // Sharing with a colleague of the same kind is the fallback, used only when no untaken office
  // has room.
  const std::vector<Item*>& choice = untaken.empty() ? free : untaken;
  // Step 4: the nearest, the one met first from the end on a tie.
  Item* best = nullptr;
  int best_distance = 0;
  for (auto it = choice.rbegin(); it != choice.rend(); ++it) {
    const int d = std::abs((*it)->x1 - tile_x) + std::abs((*it)->z1 - tile_z);
    if (!best || d < best_distance) best = *it, best_distance = d;
  }
  if (best) office = best->item_id;
  return best;
}

// Unlike find_office this does not ask for room, so an office that fills up still counts for
// research and training.
bool UnitManager::has_office() const {
  const Item* item = item_of(office);
  return item && is_office(*item) && item->zoo_id == zoo_index;
}

void UnitManager::process_role() {
  if (!has_office()) return;
  // Going by index and asking for the size each round holds no iterator across advance, which is
  // given the manager that owns the list.
  for (std::size_t i = 0; i < projects.size(); ++i) projects[i].advance(*this);
}

void UnitManager::train_worker(float& skill, UnitStaff& worker, float strength) {
  if (!has_office()) return;
  const ManagerSettings& m = unit_constants.manager;
  const float rate = m.traincna * diligence + m.traincnb * management + m.traincnc * morale +
                     m.traincnd * worker.diligence + m.traincne * worker.morale;
  // Only the upper end is limited: a skill of 99.9 with a gain of 0.3 becomes 100.
  skill = std::min(100.0f, skill + rate * strength);
}

ResearchProject* UnitManager::project(std::int32_t n) {
  return n >= 1 && n <= project_count() ? &projects[static_cast<std::size_t>(n - 1)] : nullptr;
}

std::int32_t UnitManager::open_project_count() const {
  return static_cast<std::int32_t>(
      std::count_if(projects.begin(), projects.end(), [](const ResearchProject& p) { return p.active && !p.is_complete(); }));
}

// The count is compared as a float, so a limit of 2.5 would still let a third project start when
// two are open.
bool UnitManager::can_start_project() const { return static_cast<float>(open_project_count()) < project_limit(); }

void train_from_managers(UnitStaff& worker, float& skill, WorkerSkill which) {
  Zoo* map = worker.zoo();
  // Last to first: with two trainers the later one trains first.
  for (std::int32_t n = map ? map->staff_count() : 0; n >= 1; --n) {
    UnitStaff* staff = map->staff(n);
    UnitManager* manager = staff ? staff->as_manager() : nullptr;
    const float key = manager ? manager->training_key(worker, which) : 0.0f;
    // The key works as a percentage of a strength of 60: a key of 50 gives 30, which at a rate of
    // 0.01 adds 0.3 to the skill.
    if (key > 0.0f) manager->train_worker(skill, worker, key / 100.0f * 60.0f);
  }
}
