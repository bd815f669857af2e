/*
 * Sends the making and deleting of particle model actors through one registered hooks object, or
 * through plain new and delete while none is registered.
 */
#include "engine/effects/particle_resource_hooks.h"

#include "engine/model/actor.h"
#include "engine/render/sector.h"

namespace {
// Borrowed, not owned: nothing here deletes it, so it must outlive its registration.
ParticleResourceHooks* registered = nullptr;
}

Actor* ParticleResourceHooks::create_model_actor(ParticleModelHandle) {
  auto* actor = new Actor;
  actor->kind = Actor::KIND_PARTICLE_MODEL;
  return actor;
}

void ParticleResourceHooks::delete_actor(Actor* actor) { delete actor; }

void set_particle_resource_hooks(ParticleResourceHooks* hooks) { registered = hooks; }

ParticleResourceHooks* particle_resource_hooks() { return registered; }

Actor* create_particle_model_actor(ParticleModelHandle model) {
  if (registered != nullptr) return registered->create_model_actor(model);
  auto* actor = new Actor;
  actor->kind = Actor::KIND_PARTICLE_MODEL;
  return actor;
}

// Out of its sector first, so no list keeps a link to it.
void delete_particle_actor(Actor* actor) {
  if (actor == nullptr) return;
  Sector::remove_actor(actor);
  // The hooks registered now do the deleting, even if the actor was made before they were set.
  if (registered != nullptr)
    registered->delete_actor(actor);
  else
    delete actor;
}
