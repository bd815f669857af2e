#include "engine/effects/particle_resource_hooks.h"

namespace {
ParticleResourceHooks* registered = nullptr;
}

void set_particle_resource_hooks(ParticleResourceHooks* hooks) { registered = hooks; }

ParticleResourceHooks* particle_resource_hooks() { return registered; }
