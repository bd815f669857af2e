#include "game/screens/kit/animal_preview.h"

#include <algorithm>
#include <cmath>

#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/smo_model.h"
#include "engine/render/camera_state.h"
#include "engine/render/sphere.h"
#include "game/animals/unit_animal.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/objects/game_object.h"
#include "game/screens/kit/panel_preview.h"
#include "game/view/zoo_view.h"

namespace {

// Actors of this kind run on real time, as the panels' previews do.
constexpr std::int32_t ANIMAL_PREVIEW_ACTOR = 15;
constexpr std::int32_t WALK_ACTION = 1;
constexpr float YOUNG_FACTOR = 2.5f, ADULT_FACTOR = 1.7f, NEAREST = 75.0f;
constexpr float TOP_MARGIN = 1.08f;  // a little sky above the head

float model_size(const Model& model) { return model.content ? model.content->bounds.radius : 0.0f; }

void play_walk(Actor& actor, const Model& model, std::int16_t entry) {
  if (model.is_static() || entry < 1 || entry > model_res.count()) return;
  const std::int16_t group = model_res[entry].animation_group;
  if (group == 0) return;
  if (AnimationEntry* walk = animation_res.find_entry(group, WALK_ACTION, 0))
    if (AnimationSet* set = walk->animation())
      actor.play_action(set, walk->anim_name, 0, true, true, static_cast<float>(walk->blend_time));
}

}  // namespace

float fitted_animal_distance(const ModelSpeciesRecord& record, const Model* model, float pitch) {
  if (!model || !model->content) return NEAREST;
  const Sphere& bounds = model->content->bounds;
  const float d = std::max(bounds.radius * (record.age_group == 'B' ? YOUNG_FACTOR : ADULT_FACTOR), NEAREST);
  // The view's upper edge above the ground at the animal, per unit of
  // distance: the look point, the camera's rise, less the drop of the edge.
  const float half_view = std::atan(CameraState{}.lens) / 2.0f;
  const float top_share = ANIMAL_LOOK_HEIGHT + std::sin(pitch) - std::cos(pitch) * std::tan(pitch - half_view);
  const float top = bounds.center.z + bounds.radius;
  if (!(top_share > 0.0f) || !(top > 0.0f)) return d;
  return std::max(d, TOP_MARGIN * top / top_share);
}

float animal_preview_distance(const ModelSpeciesRecord& record, const Model& model, float pitch) {
  // The record's last column is its own preview distance (0: none).
  if (record.preview_distance != 0.0f) return record.preview_distance;
  return fitted_animal_distance(record, &model, pitch);
}

GameObject* add_walking_model(Scene& scene, std::int16_t record_number, std::int16_t skin, float& distance) {
  // Record and skin numbers come from units and catalogues: out of range shows nothing.
  if (record_number < 1 || record_number > model_species_res.count()) return nullptr;
  const ModelSpeciesRecord& record = model_species_res.record(record_number);
  Model* model = record.model();
  if (!model) return nullptr;
  GameObject* object = new_preview_object(scene, model, ANIMAL_PREVIEW_ACTOR);
  if (!object) return nullptr;
  Actor& actor = *object->actor;
  Vector at{0.0f, 0.0f, 0.0f};
  ZooView::transform_offset(*actor.get_transform(), {record.point_x, record.point_y, record.point_z}, at);
  actor.set_position_vector(at);
  if (actor.plane) apply_species_skin(*actor.plane, record_number, skin);
  paint_plain_materials(actor.plane);
  play_walk(actor, *model, record.model_number);
  distance = animal_preview_distance(record, *model, PanelPreview::PITCH);
  return object;
}

GameObject* add_walking_animal(Scene& scene, UnitAnimal& animal, float& distance) {
  return add_walking_model(scene, animal.model_id, animal.skin, distance);
}

float animal_model_size(const Model& model) { return model_size(model); }

void remove_preview_object(GameObject*& object) {
  if (!object) return;
  object->release_visuals();
  delete object;
  object = nullptr;
}
