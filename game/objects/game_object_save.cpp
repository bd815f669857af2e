// The saved form of the game object base: 90 bytes, field by field, then the
// effect's mode and clock when an effect was attached, then the owner
// reference when there was an owner. Stored pointers only say whether
// something was there.
#include <cstring>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/effects/particle_emitter.h"
#include "game/flow/owner_links.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/objects/train.h"
#include "game/objects/train_system.h"
#include "game/units/unit.h"

namespace {

using namespace byte_order;

// The owner and effect fields are stored as 1 when set, since reading only
// asks whether they were; the actor and effect model as 0. No run-time
// address goes into a file.
std::uint32_t present(const void* p) { return p ? 1u : 0u; }

void put_vector(std::uint8_t* p, const Vector& v) {
  put_f32(p, v.x);
  put_f32(p + 4, v.y);
  put_f32(p + 8, v.z);
}

Vector get_vector(const std::uint8_t* p) { return Vector{get_f32(p), get_f32(p + 4), get_f32(p + 8)}; }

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

}  // namespace

bool GameObject::write(File& file) {
  OwnerReference ref;
  if (owner) {
    // An owner the saved game cannot name would come back as none.
    ref.kind = owner_kind(*owner);
    if (ref.kind == 0 || !name_owner(*owner, ref)) return false;
  }
  std::uint8_t b[SAVED_SIZE] = {};
  put_u32(b + 0, 0);
  put_u32(b + 4, present(owner));
  put_i32(b + 8, attach_bone);
  put_vector(b + 12, attach_offset);
  put_vector(b + 24, attach_angles);
  std::memcpy(b + 36, effect_script, EFFECT_SCRIPT_SIZE);
  b[36 + EFFECT_SCRIPT_SIZE - 1] = 0;
  put_vector(b + 69, effect_offset);
  put_u32(b + 81, present(effect));
  put_u32(b + 85, 0);
  b[89] = state;
  if (!file.write(b, SAVED_SIZE)) return false;
  if (effect) {
    const std::uint8_t e[SAVED_EFFECT_SIZE] = {effect->attach_mode, effect->game_clock};
    if (!file.write(e, SAVED_EFFECT_SIZE)) return false;
  }
  if (owner) {
    std::uint8_t o[SAVED_OWNER_SIZE];
    put_i32(o, ref.kind);
    put_i32(o + 4, ref.id);
    put_i32(o + 8, ref.element);
    if (!file.write(o, SAVED_OWNER_SIZE)) return false;
  }
  return true;
}

bool GameObject::read(File& file) {
  std::uint8_t b[SAVED_SIZE];
  if (!file.read(b, SAVED_SIZE) || file.ended_early()) return false;
  const bool had_owner = get_u32(b + 4) != 0;
  const bool had_effect = get_u32(b + 81) != 0;
  release_visuals();
  owner = nullptr;
  attach_bone = get_i32(b + 8);
  attach_offset = get_vector(b + 12);
  attach_angles = get_vector(b + 24);
  std::memcpy(effect_script, b + 36, EFFECT_SCRIPT_SIZE);
  effect_script[EFFECT_SCRIPT_SIZE - 1] = 0;
  effect_offset = get_vector(b + 69);
  state = b[89];
  if (had_effect) {
    std::uint8_t e[SAVED_EFFECT_SIZE];
    if (!file.read(e, SAVED_EFFECT_SIZE) || file.ended_early()) return false;
    // A script gone from the archive leaves the object without its effect.
    attach_particle_script(effect_script, e[0], e[1], false);
  }
  if (had_owner) {
    std::uint8_t o[SAVED_OWNER_SIZE];
    if (!file.read(o, SAVED_OWNER_SIZE) || file.ended_early()) return false;
    OwnerReference ref;
    ref.kind = get_i32(o);
    ref.id = get_i32(o + 4);
    ref.element = get_i32(o + 8);
    if (ref.kind < OwnerReference::UNIT || ref.kind > OwnerReference::BOAT) return false;
    queue_owner_link(*this, ref);
  }
  return true;
}
