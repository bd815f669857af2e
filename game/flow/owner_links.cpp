// The owner links of a saved game being read. Owners are named by slot, and
// the slot arrays fill section by section, so a link can only be resolved
// once the last section is read: units own items, items own units, and a
// train station or boat ride owns the cars and boats others hang on.
#include "game/flow/owner_links.h"

#include <memory>
#include <vector>

#include "game/flow/save_sections.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/objects/train_system.h"
#include "game/units/unit_array.h"

namespace {

struct OwnerLink {
  GameObject* object;
  OwnerReference ref;
};

// Exists only while a body is read.
std::unique_ptr<std::vector<OwnerLink>> pending_links;

GameObject* train_car(const OwnerReference& ref) {
  Item* item = item_array.get(ref.id);
  ItemTrainStation* station = item ? item->as_train_station() : nullptr;
  TrainSystem* system = station ? station->system : nullptr;
  if (!system || ref.element < 0 || ref.element >= system->car_count()) return nullptr;
  return system->car(ref.element);
}

GameObject* boat(const OwnerReference& ref) {
  Item* item = item_array.get(ref.id);
  ItemBoatRide* ride = item ? item->as_boat_ride() : nullptr;
  BoatFleet* fleet = ride ? ride->fleet : nullptr;
  if (!fleet || ref.element < 0 || ref.element >= fleet->boat_count()) return nullptr;
  return &fleet->boat(ref.element + 1);
}

// Null when the reference names nothing that exists.
GameObject* find_owner(const OwnerReference& ref) {
  switch (ref.kind) {
    case OwnerReference::UNIT:
      return unit_array.get(ref.id);
    case OwnerReference::ITEM:
      return item_array.get(ref.id);
    case OwnerReference::TRAIN:
      return train_car(ref);
    case OwnerReference::BOAT:
      return boat(ref);
    default:
      return nullptr;
  }
}

// An owner that already hangs, directly or further up, on the object would
// tie the two actors to each other.
bool hangs_on(GameObject* owner, const GameObject& object, std::size_t limit) {
  for (GameObject* o = owner; o && limit > 0; o = o->owner, --limit)
    if (o == &object) return true;
  return false;
}

}  // namespace

void queue_owner_link(GameObject& object, const OwnerReference& ref) {
  if (pending_links) pending_links->push_back({&object, ref});
}

void forget_owner_links(const GameObject& object) {
  if (!pending_links) return;
  std::erase_if(*pending_links, [&object](const OwnerLink& link) { return link.object == &object; });
}

std::int32_t pending_owner_link_count() {
  return pending_links ? static_cast<std::int32_t>(pending_links->size()) : 0;
}

OwnerReference pending_owner_link(std::int32_t i, GameObject** object) {
  if (i < 0 || i >= pending_owner_link_count()) return {};
  const OwnerLink& link = (*pending_links)[static_cast<std::size_t>(i)];
  if (object) *object = link.object;
  return link.ref;
}

void begin_owner_links() {
  pending_links = std::make_unique<std::vector<OwnerLink>>();
  pending_links->reserve(100);
}

bool resolve_owner_links() {
  if (!pending_links) return true;
  for (auto link = pending_links->rbegin(); link != pending_links->rend(); ++link) {
    GameObject* owner = find_owner(link->ref);
    // Every object hangs on at most one owner, so a chain longer than the
    // list of links must have come round to itself.
    if (!owner || hangs_on(owner, *link->object, pending_links->size() + 1)) return false;
    GameObject& object = *link->object;
    object.attach_to_owner(owner, object.attach_bone, object.attach_offset, object.attach_angles);
  }
  return true;
}

void end_owner_links() { pending_links.reset(); }
