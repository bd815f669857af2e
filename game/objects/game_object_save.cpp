// The saved form of the game object base: the 90-byte image of its fields,
// the effect's two setting bytes when an effect is attached, the owner
// reference when there is an owner. Stored pointers only say whether
// something was there.
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/core/saved_rules.h"
#include "engine/effects/particle_emitter.h"
#include "game/flow/owner_links.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/objects/saved_blocks.h"
#include "game/objects/train.h"
#include "game/objects/train_system.h"
#include "game/units/unit.h"
#include "game/zoo/world_reach.h"
#include "game/zoo/zoo.h"

namespace {

// The owner's id (a unit's or item's slot; the station or ride a train car or
// boat belongs to) and, for a car or a boat, its 0-based place in that list.
bool name_owner(GameObject& owner, OwnerReference& ref) {
  ref.element = 0;
  if (Unit* unit = owner.as_unit()) {
    ref.id = unit->id;
    return true;
  }
  if (Item* item = owner.as_item()) {
    ref.id = item->item_id;
    return true;
  }
  if (Train* car = owner.as_train()) {
    const TrainSystem* system = car->system;
    if (!system || !system->station) return false;
    ref.id = system->station->item_id;
    for (int i = 0; system->car(i); ++i)
      if (system->car(i) == car) {
        ref.element = i;
        return true;
      }
    return false;
  }
  if (Boat* boat = owner.as_boat()) {
    BoatFleet* fleet = boat->fleet;
    if (!fleet || !fleet->ride) return false;
    ref.id = fleet->ride->item_id;
    for (int n = 1; n <= fleet->boat_count(); ++n)
      if (&fleet->boat(n) == boat) {
        ref.element = n - 1;
        return true;
      }
  }
  return false;
}

bool offset_sound(const Vector& v) { return near_a_map(v.x, v.y, v.z); }

// What every stored game object's base holds, and why (its floats are finite already).
const SavedRule<GameObject> GAME_OBJECT_RULES[] = {
    {"attachment",
     [](const GameObject& o) {
       return offset_sound(o.attach_offset) && saved_range::angle(o.attach_angles.x) &&
              saved_range::angle(o.attach_angles.y) && saved_range::angle(o.attach_angles.z);
     },
     "an attached object stands at its owner's place moved and turned by them"},
    {"effect offset", [](const GameObject& o) { return offset_sound(o.effect_offset); },
     "the effect's actor stands at the object's place moved by it"},
};

}  // namespace

bool GameObject::write(File& file) {
  OwnerReference ref;
  if (owner) {
    // An owner the saved game cannot name would come back as none.
    ref.kind = owner_kind(*owner);
    if (ref.kind == 0 || !name_owner(*owner, ref)) return false;
  }
  if (!write_image(file, *this, SAVED_SIZE)) return false;
  if (effect && !(write_u8_block(file, effect->attach_mode) && write_u8_block(file, effect->game_clock)))
    return false;
  if (owner && !(write_i32_block(file, ref.kind) && write_i32_block(file, ref.id) &&
                 write_i32_block(file, ref.element)))
    return false;
  return true;
}

bool GameObject::read(File& file) {
  release_visuals();
  StoredImage image;
  const bool read = image.read(file, *this, SAVED_SIZE);
  // The actor is made again by the object's own code, the companion effect
  // with the effect, the owner once every object is read.
  actor = nullptr;
  owner = nullptr;
  effect = nullptr;
  effect_model = nullptr;
  if (!read || broken_rule(*this, GAME_OBJECT_RULES)) return false;
  if (image.had(&effect)) {
    std::uint8_t mode = 0, second = 0;
    if (!read_u8_block(file, mode) || !read_u8_block(file, second)) return false;
    // A script gone from the archive leaves the object without its effect.
    attach_particle_script(effect_script, mode, second, false);
  }
  if (image.had(&owner)) {
    OwnerReference ref;
    if (!read_i32_block(file, ref.kind) || !read_i32_block(file, ref.id) || !read_i32_block(file, ref.element))
      return false;
    if (ref.kind < OwnerReference::UNIT || ref.kind > OwnerReference::BOAT) return false;
    queue_owner_link(*this, ref);
  }
  return true;
}
