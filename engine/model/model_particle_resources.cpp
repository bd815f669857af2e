/*
 * Loads static models for particle scripts and hands them out as numbers rather than pointers. A
 * handle is the model's place in a growing list plus one, so 0 can stand for no model. Creating an
 * actor looks its handle up in that list and binds the model found there.
 */
#include "engine/model/model_particle_resources.h"

#include <filesystem>
#include <string>

#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "platform/files/path_resolver.h"

namespace {

constexpr const char* MODEL_FOLDER = "MODEL\\";

}  // namespace

ModelParticleResources::ModelParticleResources() = default;
ModelParticleResources::~ModelParticleResources() = default;

ParticleModelHandle ModelParticleResources::load_model(const char* name) {
  // A model missing from the folder would end the program when loaded.
  const platform::ResolvedPath path = platform::resolve_in_folder(MODEL_FOLDER, std::string(name) + ".SMO");
  std::error_code ec;
  if (!path.ok || !std::filesystem::is_regular_file(path.path, ec)) return 0;
  auto model = std::make_unique<Model>();
  model->load(MODEL_FOLDER, name, 0, false, nullptr);
  models_.push_back(std::move(model));
  return static_cast<ParticleModelHandle>(models_.size());
}

void ModelParticleResources::free_model(ParticleModelHandle handle) {
  // Freeing empties the slot but keeps it in the list, so later handles still match: after handle
  // 1 is freed, handle 3 is still index 2.
  if (handle >= 1 && handle <= models_.size()) models_[handle - 1].reset();
}

Model* ModelParticleResources::model(ParticleModelHandle handle) const {
  return handle >= 1 && handle <= models_.size() ? models_[handle - 1].get() : nullptr;
}

Actor* ModelParticleResources::create_model_actor(ParticleModelHandle handle) {
  Actor* actor = ParticleResourceHooks::create_model_actor(handle);
  if (Model* m = model(handle)) {
    actor->model = m;
    actor->set_model(false);
  }
  return actor;
}

void install_model_particle_resources() {
  static ModelParticleResources resources;
  set_particle_resource_hooks(&resources);
}
