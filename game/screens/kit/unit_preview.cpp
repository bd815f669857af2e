/*
 * Shows an animal in a preview with its species' skin, a camera distance suited to its model and a
 * looping action. show_animal_preview runs the sequence and relies on the three helpers, which
 * also work alone: one makes the actor and its owner, one flattens the materials, one starts an
 * animation. The camera is set before the actor is made, so it stays changed even when that step
 * fails.
 */
#include "game/screens/kit/animal_preview.h"
#include "game/screens/kit/unit_preview.h"

#include <algorithm>

#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/model/material.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "game/animals/unit_animal.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/objects/game_object.h"
#include "game/screens/kit/panel_preview.h"
#include "game/view/zoo_view.h"

namespace {

// Actors of this kind run on real time, as the panels' previews do.
constexpr std::int32_t ANIMAL_PREVIEW_KIND = 15;
constexpr std::int32_t UNIT_PREVIEW_WALK_ACTION = 1;
// The focus height as a share of the camera distance: at distance 100 the view looks at a height
// of about 30.2.
constexpr float LOOK_AT_SHARE = 0.3021978f;

}  // namespace

// The object goes into preview.model only when its actor could be made; otherwise it is deleted
// and the preview keeps what it had.
GameObject* add_preview_actor(PanelPreview& preview, Model* model, std::int32_t kind) {
  auto* object = new GameObject;
  object->init();
  ActorDesc desc;
  desc.clear();
  desc.object = object;
  desc.scene = &preview.scene;
  desc.model = model;
  desc.kind = kind;
  desc.owner = object;
  object->actor = actor_pool.create_actor(desc);
  if (!object->actor) {
    delete object;
    return nullptr;
  }
  preview.model = object;
  return object;
}

void reset_preview_materials(Actor& actor) {
  if (!actor.plane) return;
  for (std::int32_t m = 0; m < actor.plane->material_count; ++m) {
    Material& material = actor.plane->materials[static_cast<std::size_t>(m)];
    // White ambient with specular and power at zero leaves no shine; the diffuse colour is not
    // touched.
    material.ambient = 0xFFFFFFFFu;
    material.specular = 0;
    material.power = 0;
  }
}

void play_preview_action(Actor& actor, std::int16_t entry, std::int32_t action, bool blend_in) {
  // Entry 0 and group 0 both mean there is nothing to play, and the actor is left as it is.
  if (entry < 1 || entry > model_res.count() || model_res[entry].animation_group == 0) return;
  AnimationEntry* found = animation_res.find_entry(model_res[entry].animation_group, action, 0);
  if (AnimationSet* set = found ? found->animation() : nullptr)
    actor.play_action(set, found->anim_name, 0, true, blend_in, static_cast<float>(found->blend_time));
}

bool show_animal_preview(PanelPreview& preview, const CameraState& base, UnitAnimal& animal) {
  // Record and skin numbers come from the unit: out of range shows nothing.
  if (animal.model_id < 1 || animal.model_id > model_species_res.count()) return false;
  const ModelSpeciesRecord& record = model_species_res.record(animal.model_id);
  Model* model = record.model();
  if (!model) return false;
  const float d = animal_preview_distance(record, *model, base.pitch);
  // Working on a copy keeps the base view's turn and tilt; only the distance and the focus height
  // change.
  CameraState camera = base;
  camera.distance = d;
  camera.focus.z = LOOK_AT_SHARE * d;
  preview.set_camera(camera);
  GameObject* object = add_preview_actor(preview, model, ANIMAL_PREVIEW_KIND);
  if (!object) return false;
  Actor& actor = *object->actor;
  Vector at{};
  // The record's point is taken through the transform the actor has from its creation, so this
  // must come before set_position changes it.
  ZooView::transform_offset(actor.transform, Vector{record.point_x, record.point_y, record.point_z}, at);
  actor.set_position(at.x, at.y, at.z);
  if (actor.plane) apply_species_skin(*actor.plane, animal.model_id, animal.skin);
  // Run after the skin, so the plain values are the last ones written to the materials.
  reset_preview_materials(actor);
  if (!model->is_static()) play_preview_action(actor, record.model_number, UNIT_PREVIEW_WALK_ACTION, true);
  return true;
}
