/*
 * Manages what a game object shows in the scene and gives the engine access to it. Actors belong
 * to the pool, so they are handed back or passed to the fade-out list, while the effect and its
 * model are freed by the object itself. The hooks at the end let engine code read an object's
 * attachment and animation data and set its actor.
 */
#include "game/objects/game_object.h"

#include "engine/effects/particle_emitter.h"
#include "engine/model/actor.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/actor_pool.h"
#include "game/flow/owner_links.h"
#include "game/objects/actor_fade_list.h"

GameObject::~GameObject() {
  release_visuals();
  // A saved game being read must not attach anything to a freed object.
  forget_owner_links(*this);
}

void GameObject::attach_to_owner(GameObject* new_owner, std::int32_t bone, const Vector& offset,
                                 const Vector& angles) {
  // Only records the attachment; an actor that already exists is not moved by this call.
  owner = new_owner;
  attach_bone = bone;
  attach_offset = offset;
  attach_angles = angles;
}

void GameObject::detach_actor(bool fade) {
  // The effect's actor goes at once, even when the object's own actor is to fade; the emitter
  // itself stays until free_effects.
  if (effect && effect->actor) actor_pool.destroy_actor(effect->actor);
  if (!actor) return;
  // An actor the display options hide is not drawn anyway: no fade for it.
  if (fade && !actor->hidden_by_display_options()) {
    Actor* fading = actor;
    // The object lets go before the list takes over, so it no longer refers to the fading actor.
    actor = nullptr;
    actor_fade_list.add(fading);
  } else {
    actor_pool.destroy_actor(actor);
    actor = nullptr;  // the pool clears it too while the actor names this object
  }
}

void GameObject::release_visuals() {
  detach_actor(false);
  free_effects();
}

// The first query that answers decides; a decoration, which answers none of these four, gives 0.
std::int32_t owner_kind(GameObject& owner) {
  if (owner.as_unit()) return OwnerReference::UNIT;
  if (owner.as_item()) return OwnerReference::ITEM;
  if (owner.as_train()) return OwnerReference::TRAIN;
  if (owner.as_boat()) return OwnerReference::BOAT;
  return 0;
}

namespace {

class GameObjectLinks : public ActorObjectHooks {
 public:
  Actor* actor(GameObject* o) override { return o->actor; }
  void set_actor(GameObject* o, Actor* a) override { o->actor = a; }
  GameObject* carrier(GameObject* o) override { return o->owner; }
  std::int32_t attachment_bone(GameObject* o) override { return o->attach_bone; }
  Vector attachment_offset(GameObject* o) override { return o->attach_offset; }
  Vector attachment_angles(GameObject* o) override { return o->attach_angles; }
  ParticleEmitter* emitter(GameObject* o) override { return o->effect; }
  Model* particle_model(GameObject* o) override { return o->effect_model; }
  std::int16_t animation_group(GameObject* o) override { return o->animation_group(); }
  std::int16_t animation_condition(GameObject* o) override { return o->animation_condition(); }
};

// The engine is given this object's address, so it has to outlive the registering call.
GameObjectLinks links;

}  // namespace

void register_game_object_hooks() {
  set_actor_object_hooks(&links);
  register_actor_fade_list_hooks();
}
