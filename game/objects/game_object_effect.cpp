// The particle effect of a game object: attached from the particle-script
// archive, placed by the object's actor and advanced with the frame.
#include <cstring>

#include "engine/app/app.h"
#include "engine/core/res_archive.h"
#include "engine/core/util.h"
#include "engine/effects/particle_emitter.h"
#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model.h"
#include "engine/render/sphere.h"
#include "game/objects/game_object.h"

namespace {

constexpr const char* PARTICLE_SCRIPT_ARCHIVE = "RESOURCE\\PSCRIPT.RES";
// The effect's model is never culled by its bounds.
constexpr float EFFECT_MODEL_RADIUS = 1000000.0f;

}  // namespace

bool GameObject::attach_particle_script(const char* name, std::uint8_t mode, std::uint8_t clock,
                                        bool test_only) {
  if (!name || !Util::file_exists(PARTICLE_SCRIPT_ARCHIVE)) return false;
  ResFile archive;
  if (!archive.open(PARTICLE_SCRIPT_ARCHIVE, false)) return false;
  const int entry = archive.find(name);
  if (entry == 0) return false;
  if (test_only) return true;
  // The archive keeps a zero byte behind every entry it reads.
  const std::uint8_t* text = archive.get_at(entry);
  if (!text) return false;
  const bool attached = attach_effect(reinterpret_cast<const char*>(text), mode, clock);
  if (name != effect_script) {
    std::strncpy(effect_script, name, EFFECT_SCRIPT_SIZE - 1);
    effect_script[EFFECT_SCRIPT_SIZE - 1] = 0;
  }
  return attached;
}

bool GameObject::attach_effect(const char* script, std::uint8_t mode, std::uint8_t clock) {
  effect = new ParticleEmitter;
  effect->init();
  effect->compile(script);
  effect_offset = effect->position;
  effect->attach_mode = mode;
  effect->game_clock = clock;
  effect->enable();
  Sphere bounds;
  bounds.radius = EFFECT_MODEL_RADIUS;
  effect_model = new Model;
  effect_model->create_from_plane(effect->get_plane(), &bounds);
  return true;
}

void GameObject::update_effect_position() {
  if (!effect || !actor) return;
  Vector place = effect_offset;
  point_transform(place, actor->world_matrix());
  effect->set_position(place);
  if (effect->attach_mode == 0) return;
  effect->heading = actor->first_angle();
  Actor* carrier = effect->actor;
  if (!carrier) return;
  if (effect->attach_mode == 2) {
    Transform& t = *carrier->get_transform();
    t.set_parent(actor->get_transform());
    t.invalidate();
  } else {
    carrier->set_position_vector(place);
  }
}

void GameObject::update_effect_time(View3D* view) {
  if (!effect) return;
  const double ms = effect->game_clock != 0 ? double(app.game_elapsed_ms) : double(app.frame_elapsed_ms);
  effect->update(float(ms * 0.001), view);
}

void GameObject::free_effects() {
  if (effect) {
    // The effect's actor is the pool's.
    if (effect->actor) actor_pool.destroy_actor(effect->actor);
    // The effect's model owns the particle plane.
    effect->release(effect_model != nullptr);
    delete effect;
    effect = nullptr;
  }
  if (effect_model) {
    effect_model->release();
    delete effect_model;
    effect_model = nullptr;
  }
}
