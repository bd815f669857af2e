#include "game/objects/game_object.h"

#include "engine/model/actor_hooks.h"

void GameObject::attach_to_owner(GameObject* new_owner, std::int32_t bone, const Vector& offset,
                                 const Vector& angles) {
  owner = new_owner;
  attach_bone = bone;
  attach_offset = offset;
  attach_angles = angles;
}

namespace {

class GameObjectLinks : public ActorObjectHooks {
 public:
  Actor* actor(GameObject* o) override { return o->actor; }
  void set_actor(GameObject* o, Actor* a) override { o->actor = a; }
  GameObject* carrier(GameObject* o) override { return o->owner; }
  std::int32_t attachment_bone(GameObject* o) override { return o->attach_bone; }
  Vector attachment_offset(GameObject* o) override { return o->attach_offset; }
  Vector attachment_angles(GameObject* o) override { return o->attach_angles; }
  ParticleEmitter* emitter(GameObject* o) override { return o->effect; }
  Model* particle_model(GameObject* o) override { return o->effect_model; }
  std::int16_t animation_group(GameObject* o) override { return o->animation_group(); }
  std::int16_t animation_condition(GameObject* o) override { return o->animation_condition(); }
};

GameObjectLinks links;

}  // namespace

void register_game_object_hooks() { set_actor_object_hooks(&links); }

std::int32_t post_game_object_event(GameObject& object, std::int32_t code, ...) {
  std::va_list args;
  va_start(args, code);
  const std::int32_t result = object.handle_event(code, args);
  va_end(args);
  return result;
}
