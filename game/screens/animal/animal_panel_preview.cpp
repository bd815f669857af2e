// The animal view's 3-D picture: the shown animal's model in its skin,
// walking on the spot, seen from a distance that fits its size.
#include <algorithm>

#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/model/material.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/app/app.h"
#include "game/animals/unit_animal.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/objects/game_object.h"
#include "game/screens/animal/animal_panel.h"

namespace {

// Actors of this kind run on real time, as the panel's previews do.
constexpr std::int32_t ANIMAL_PREVIEW_ACTOR = 15;
constexpr std::int32_t WALK_ACTION = 1;
constexpr float BABY_FACTOR = 2.5f, ADULT_FACTOR = 1.7f, NEAREST = 75.0f;
constexpr float ORBIT_HEIGHT = 0.3021978f;

float model_radius(const Model& model) { return model.content ? model.content->bounds.radius : 0.0f; }

}  // namespace

float AnimalPanel::preview_distance(float radius, char age_group) {
  const float d = radius * (age_group == 'B' ? BABY_FACTOR : ADULT_FACTOR);
  return std::max(d, NEAREST);
}

void AnimalPanel::release_preview() {
  if (preview_object) {
    preview_object->release_visuals();
    delete preview_object;
    preview_object = nullptr;
  }
  preview.clear_models();
}

void AnimalPanel::render_preview() {
  if (view == ANIMAL_VIEW) preview.render(is_open(), slide_state != 0, false);
}

void AnimalPanel::refresh_preview() {
  release_preview();
  if (!is_open() || view != ANIMAL_VIEW || current_animal == 0) return;
  UnitAnimal* animal = shown_animal();
  // Record and skin numbers come from the unit: out of range shows nothing.
  if (!animal || animal->model_id < 1 || animal->model_id > model_species_res.count()) return;
  const ModelSpeciesRecord& record = model_species_res.record(animal->model_id);
  Model* model = record.model();
  if (!model) return;
  const float d = preview_distance(model_radius(*model), record.age_group);
  CameraState camera = preview.saved_camera;
  camera.distance = d;
  camera.focus.z = ORBIT_HEIGHT * d;
  preview.set_camera(camera);
  preview_object = add_walking_animal(preview, animal->model_id, animal->skin);
}

float animal_model_radius(const Model& model) { return model_radius(model); }

GameObject* add_walking_animal(PanelPreview& preview, std::int16_t record_number, std::int16_t skin) {
  if (record_number < 1 || record_number > model_species_res.count()) return nullptr;
  const ModelSpeciesRecord& record = model_species_res.record(record_number);
  Model* model = record.model();
  if (!model) return nullptr;
  auto* object = new GameObject;
  object->init();
  ActorDesc desc;
  desc.clear();
  desc.object = object;
  desc.scene = &preview.scene;
  desc.model = model;
  desc.kind = ANIMAL_PREVIEW_ACTOR;
  desc.owner = object;
  object->actor = actor_pool.create_actor(desc);
  if (!object->actor) {
    delete object;
    return nullptr;
  }
  Actor& actor = *object->actor;
  actor.set_position(0, 0, 0);
  if (actor.plane) {
    apply_species_skin(*actor.plane, record_number, skin);
    for (std::int32_t m = 0; m < actor.plane->material_count; ++m) {
      Material& material = actor.plane->materials[static_cast<std::size_t>(m)];
      material.ambient = 0xFFFFFFFFu;
      material.specular = 0;
      material.power = 0;
    }
  }
  const std::int16_t entry = record.model_number;
  if (model->is_static() || entry < 1 || entry > model_res.count()) return object;
  const std::int16_t group = model_res[entry].animation_group;
  if (group == 0) return object;
  if (AnimationEntry* walk = animation_res.find_entry(group, WALK_ACTION, 0))
    if (AnimationSet* set = walk->animation())
      actor.play_action(set, walk->anim_name, 0, true, true, static_cast<float>(walk->blend_time));
  return object;
}
