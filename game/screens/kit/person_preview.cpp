/*
 * Puts a person's model into a preview as an actor at the origin and starts a chosen action on it.
 * The caller gets the actor back for further dressing, while the object that owns it stays in
 * preview.model. A missing model or actor gives null, but a missing animation does not.
 */
#include "game/screens/kit/person_preview.h"

#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model.h"
#include "engine/model/smo_model.h"
#include "engine/render/sphere.h"
#include "game/data/animation_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/objects/game_object.h"
#include "game/screens/kit/panel_preview.h"

Sphere person_model_sphere(const Model* model) {
  if (!model || !model->content) return Sphere{};
  return model->content->bounds;
}

Actor* show_person_model(PanelPreview& preview, const HumanModelRecord& record, std::int32_t action, Model* model,
                         Sector* sector) {
  // A caller that has already fetched the model passes it in; the record is asked only when it is
  // null.
  if (!model) model = record.model();
  if (!model) return nullptr;
  auto* object = new GameObject;
  object->init();
  ActorDesc desc;
  desc.clear();
  desc.object = object;
  desc.scene = &preview.scene;
  desc.sector = sector;
  desc.model = model;
  desc.kind = Actor::KIND_PORTRAIT;
  desc.owner = object;
  object->actor = actor_pool.create_actor(desc);
  if (!object->actor) {
    delete object;
    return nullptr;
  }
  // This overwrites the pointer without releasing an earlier object, so a caller that rebuilds
  // must release that one beforehand.
  preview.model = object;
  Actor& actor = *object->actor;
  actor.set_position(0.0f, 0.0f, 0.0f);
  paint_plain_materials(actor.plane);
  const std::int16_t entry = record.model_number;
  if (entry < 1 || entry > model_res.count() || model_res[entry].animation_group == 0) return &actor;
  AnimationEntry* found = animation_res.find_entry(model_res[entry].animation_group, action, 0);
  // Either a missing entry or an entry without a loaded set ends here, and the actor is returned
  // with no action started.
  if (AnimationSet* set = found ? found->animation() : nullptr)
    actor.play_action(set, found->anim_name, 0, true, false, static_cast<float>(found->blend_time));
  return &actor;
}
