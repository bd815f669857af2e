/*
 * Creates actors from a description, keeps them in numbered slots and takes them apart again.
 * create_actor builds the actor, gives it a slot, links it to its object, puts it in a sector or
 * scene, and then hangs it on a carrier or adds a second actor for a particle effect.
 * destroy_actor undoes those links before freeing the actor, because the object, the emitter, the
 * lists and the slot all hold plain pointers to it.
 */
#include "engine/model/actor_pool.h"

#include <cstring>

#include "engine/effects/particle_emitter.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/skeleton.h"
#include "engine/model/smo_model.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"

ActorPool actor_pool;

Actor* ActorPool::make_actor(Model* model, bool hardware_skinning, std::int32_t kind, void* owner,
                             GameObject* object) {
  auto* actor = new Actor;
  // set_model reads the model pointer, so it must be set first.
  actor->model = model;
  actor->set_model(hardware_skinning);
  actor->kind = kind;
  actor->owner = owner;
  actor->object = object;
  return actor;
}

void ActorPool::add_to_pool(Actor& actor) {
  Actor* pointer = &actor;
  // The slot stores the pointer's bytes, not the actor, so the address of the pointer is passed;
  // get() copies them back out.
  slots.add(&pointer);
  // Must be read right after the add, while the cursor still stands on the new slot.
  actor.slot = slots.cursor();
}

void ActorPool::add_to_scene(Actor& actor, const ActorDesc& desc) {
  // A sector takes precedence over a scene; with neither, the actor is in the pool alone.
  if (desc.sector)
    desc.sector->add_actor(&actor);
  else if (desc.scene)
    desc.scene->add_actor(&actor);
}

Actor* ActorPool::create_actor(const ActorDesc& request) {
  ActorDesc desc = request;
  if (!desc.scene && desc.sector) desc.scene = desc.sector->scene;
  if (!desc.owner) desc.owner = desc.object;
  ActorObjectHooks& objects = actor_object_hooks();
  GameObject* carrier = desc.object ? objects.carrier(desc.object) : nullptr;
  Actor* carrier_actor = carrier ? objects.actor(carrier) : nullptr;
  // Nothing to hang on yet: no actor rather than one left floating.
  if (carrier && !carrier_actor) return nullptr;

  Actor* actor = make_actor(desc.model, desc.hardware_skinning != 0, desc.kind, desc.owner, desc.object);
  actor->render_callback = desc.render_callback;
  // The sign of the request picks the direction: positive fades in, negative fades out, and zero
  // is fully opaque at once.
  if (desc.fade > 0)
    actor->fade(0, 255, FADE_MILLISECONDS);
  else if (desc.fade < 0)
    actor->fade(255, 0, FADE_MILLISECONDS);
  else
    actor->fade(255, 255, 0);
  add_to_pool(*actor);
  if (desc.object) objects.set_actor(desc.object, actor);
  add_to_scene(*actor, desc);
  if (carrier_actor) attach_to_carrier(*actor, desc.object, *carrier_actor);
  if (desc.object && objects.emitter(desc.object)) add_effect_carrier(desc);
  return actor;
}

// A bone id the carrier's skeleton lacks hangs the actor on bone 0, the
// carrier's own placement.
void ActorPool::attach_to_carrier(Actor& actor, GameObject* object, Actor& carrier) {
  ActorObjectHooks& objects = actor_object_hooks();
  std::int32_t bone = 0;
  const std::int32_t bone_id = objects.attachment_bone(object);
  const Skeleton* skeleton = carrier.model && carrier.model->content ? carrier.model->content->skeleton : nullptr;
  if (skeleton && carrier.plane && bone_id > 0) {
    bone = skeleton->find_bone(bone_id);
    if (bone < 0 || bone >= carrier.plane->bone_count) bone = 0;
  }
  Transform* parent = nullptr;
  // An anteater unit follows the carrier's placement as a whole instead of one of its bones.
  if (actor.kind == Actor::KIND_UNIT && actor_game_hooks().is_anteater(object))
    parent = &carrier.transform;
  else
    parent = carrier.plane ? carrier.plane->get_bone(bone) : nullptr;
  // Without a plane or bone the carrier's own transform serves. The offset and angles set next are
  // relative to the chosen parent.
  actor.transform.set_parent(parent ? parent : &carrier.transform);
  actor.set_position_vector(objects.attachment_offset(object));
  const Vector angles = objects.attachment_angles(object);
  actor.set_orientation(angles.x, angles.y, angles.z);
}

// The second actor that carries the object's particle effect.
void ActorPool::add_effect_carrier(const ActorDesc& desc) {
  ActorObjectHooks& objects = actor_object_hooks();
  ParticleEmitter* emitter = objects.emitter(desc.object);
  Actor* carrier = make_actor(objects.particle_model(desc.object), desc.hardware_skinning != 0,
                              Actor::KIND_PARTICLE_MODEL, desc.object, desc.object);
  add_to_pool(*carrier);
  add_to_scene(*carrier, desc);
  // This mode makes Actor::release drop the model and emitter pointers. The object's actor link is
  // not changed here and still names the first actor.
  carrier->attachment_mode = Actor::ATTACH_EMITTER;
  carrier->attachment = emitter;
  // From here the emitter works on the carrier's plane copy, so destroy_actor must take it away
  // before that copy is deleted.
  emitter->set_plane(carrier->plane);
  emitter->set_actor(carrier);
}

void ActorPool::destroy_actor(Actor* actor) {
  if (!actor) return;
  if (GameObject* object = actor->object) {
    ActorObjectHooks& objects = actor_object_hooks();
    if (actor->kind == Actor::KIND_PARTICLE_MODEL) {
      ParticleEmitter* emitter = actor->attachment ? actor->attachment : objects.emitter(object);
      if (emitter) {
        // The emitter goes back to the model's own plane, or to null without one, as the carrier's
        // copy is about to be freed.
        Model* particles = objects.particle_model(object);
        emitter->set_plane(particles && particles->content ? particles->content->plane : nullptr);
        emitter->set_actor(nullptr);
      }
    } else if (objects.actor(object) == actor) {
      // Cleared only while the object still names this actor, so a newer actor's link survives.
      objects.set_actor(object, nullptr);
    }
  }
  // The actor must leave its list before it is freed.
  if (actor->sector)
    Sector::remove_actor(actor);
  else if (actor->scene)
    actor->scene->remove_actor(actor);
  // An actor never added keeps slot 0, and a slot may hold another actor, so the slot is emptied
  // only if it holds this one.
  if (get(actor->slot) == actor) slots.remove(actor->slot);
  Actor::delete_actor(actor);
}

Actor* ActorPool::get(std::int32_t slot) const {
  const void* p = slots.item(slot);
  if (!p) return nullptr;
  Actor* actor = nullptr;
  std::memcpy(&actor, p, sizeof actor);
  return actor;
}

void ActorPool::destroy_at(std::int32_t slot) { destroy_actor(get(slot)); }

void ActorPool::clear() {
  // Slots count from 1. Each actor goes through destroy_actor, so its links are undone before the
  // table is emptied.
  for (std::int32_t slot = slots.count(); slot >= 1; --slot)
    if (get(slot)) destroy_at(slot);
  slots.clear();
}
