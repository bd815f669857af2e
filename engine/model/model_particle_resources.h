#pragma once
// The models' answers to what particle scripts ask for: a script's MODEL
// loaded from the folder "MODEL\" and the actors that show it for each
// particle. Installed at engine start-up. Particles name their textures
// directly, so no texture handle is given out.
#include <memory>
#include <vector>

#include "engine/effects/particle_resource_hooks.h"

class Model;

class ModelParticleResources : public ParticleResourceHooks {
 public:
  ModelParticleResources();
  ~ModelParticleResources() override;

  ParticleTextureHandle find_texture(const char*) override { return 0; }
  void release_texture(ParticleTextureHandle) override {}
  // The static model "MODEL\<name>.SMO"; 0 when there is no such file.
  ParticleModelHandle load_model(const char* name) override;
  void free_model(ParticleModelHandle model) override;
  // An actor of kind 16 made from the model; a bare one for handle 0.
  Actor* create_model_actor(ParticleModelHandle model) override;

  Model* model(ParticleModelHandle handle) const;

 private:
  std::vector<std::unique_ptr<Model>> models_;  // slot = handle - 1; null once freed
};

void install_model_particle_resources();
