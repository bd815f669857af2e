/*
 * Builds a person's portrait as the single object of a preview, without touching its camera. A
 * valid record yields a model, the model an actor owned by a new object, and the actor then gets
 * plain materials, the person's skin and a looping idle. Failures up to the making of the actor
 * return false with preview.model unchanged.
 */
#include "game/screens/kit/person_portrait.h"

#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "game/data/animation_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/objects/game_object.h"
#include "game/people/unit_human.h"
#include "game/screens/kit/panel_preview.h"

namespace {

constexpr std::int32_t PORTRAIT_IDLE_ACTION = 330;  // "BIG_HEAD_IDLE"

}  // namespace

bool build_person_portrait(PanelPreview& preview, std::int16_t look, std::int16_t head, std::int16_t body) {
  // Records count from 1 and the last is count() itself, so 0 is refused before the table is read.
  if (look < 1 || look > model_human_res.count()) return false;
  const HumanModelRecord& record = model_human_res.record(look);
  Model* model = record.model();
  if (!model) return false;
  auto* object = new GameObject;
  object->init();
  ActorDesc desc;
  desc.clear();
  desc.object = object;
  desc.scene = &preview.scene;
  desc.model = model;
  desc.kind = Actor::KIND_PORTRAIT;
  desc.owner = object;
  object->actor = actor_pool.create_actor(desc);
  if (!object->actor) {
    // Nothing else holds the object yet, as preview.model is set only once the actor exists.
    delete object;
    return false;
  }
  preview.model = object;
  Actor& actor = *object->actor;
  actor.set_position(0.0f, 0.0f, 0.0f);
  paint_plain_materials(actor.plane);
  apply_human_skin(&actor, look, head, body);
  const std::int16_t entry = record.model_number;
  // A portrait without an animation still counts as built. The range tests must come first, since
  // they guard the indexing of model_res.
  if (entry < 1 || entry > model_res.count() || model_res[entry].animation_group == 0) return true;
  AnimationEntry* idle = animation_res.find_entry(model_res[entry].animation_group, PORTRAIT_IDLE_ACTION, 0);
  if (AnimationSet* set = idle ? idle->animation() : nullptr)
    actor.play_action(set, idle->anim_name, 0, true, false, static_cast<float>(idle->blend_time));
  return true;
}
