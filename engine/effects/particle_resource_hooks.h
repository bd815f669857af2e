#pragma once
// What the particle system needs of the texture manager and the model loader,
// which sit above it or arrive later: registered by their owners at start-up.
// Handles are opaque, 0 meaning none.
#include <cstdint>

class Actor;

using ParticleTextureHandle = std::uint32_t;
using ParticleModelHandle = std::uint32_t;

class ParticleResourceHooks {
 public:
  virtual ~ParticleResourceHooks() = default;

  // A texture by name (no folder, no extension); each handle returned holds
  // one reference, given back with release_texture.
  virtual ParticleTextureHandle find_texture(const char* name) = 0;
  virtual void release_texture(ParticleTextureHandle texture) = 0;
  // Loads a model file from the folder "MODEL\"; the name has been checked to
  // stay inside it. 0 when the model cannot be loaded.
  virtual ParticleModelHandle load_model(const char* name) = 0;
  virtual void free_model(ParticleModelHandle model) = 0;
  // An actor of kind 16 showing the model (its plane made from the model);
  // the default is a bare actor without a plane. Null when none can be made.
  virtual Actor* create_model_actor(ParticleModelHandle model);
  // Frees an actor made above or handed over by the actor pool.
  virtual void delete_actor(Actor* actor);
};

// Null until registered: no textures, no models.
void set_particle_resource_hooks(ParticleResourceHooks* hooks);
ParticleResourceHooks* particle_resource_hooks();
// Through the registered hooks, or their defaults when none are registered.
Actor* create_particle_model_actor(ParticleModelHandle model);
void delete_particle_actor(Actor* actor);
