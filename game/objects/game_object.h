#pragma once
// The common base of everything placed in a zoo world and drawn there: the
// object's scene actor, the object its actor hangs on, an optional particle
// effect and a state byte, with one query per object family.
//
// Only what actors need is here so far; the saved form, the events, the
// particle-script attachment and the fade-out list come with the game
// objects themselves.
#include <cstdarg>
#include <cstdint>

#include "engine/render/math_types.h"

class Actor;
class Boat;
class Boid;
class Decor;
class File;
class Item;
class Model;
class ParticleEmitter;
class ThoughtBubble;
class Train;
class Unit;
class Zoo;

// Game-object event codes.
enum : std::int32_t {
  GO_EVENT_RECALC_Z = 1,
  GO_EVENT_LIGHTNING = 2,
  GO_EVENT_STOP_RAIN = 3,
};

class GameObject {
 public:
  static constexpr int EFFECT_SCRIPT_SIZE = 33;

  GameObject() = default;
  virtual ~GameObject() = default;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // Saved form of the object's state; the least base stores nothing yet.
  virtual bool write(File& /*file*/) { return true; }
  virtual bool read(File& /*file*/) { return true; }
  virtual Zoo* zoo() { return nullptr; }
  // Condition code 0 ("COND_DEFAULT") to 27 that picks an animation variant.
  virtual std::int16_t animation_condition() { return 0; }
  virtual std::int16_t animation_group() { return 0; }
  virtual Item* as_item() { return nullptr; }
  virtual Unit* as_unit() { return nullptr; }
  virtual Decor* as_decor() { return nullptr; }
  virtual Boid* as_boid() { return nullptr; }
  virtual Train* as_train() { return nullptr; }
  virtual Boat* as_boat() { return nullptr; }
  virtual ThoughtBubble* as_thought_bubble() { return nullptr; }
  // Reacts to a game-object event; the base ignores it.
  virtual std::int32_t handle_event(std::int32_t /*code*/, std::va_list /*args*/) { return 0; }

  // Least forms until the particle effects and the fade-out list join the
  // base: the actor is let go, and no effect is attached.
  void detach_actor(bool /*fade*/) { actor = nullptr; }
  void release_visuals() { actor = nullptr; }
  bool attach_particle_script(const char* /*name*/, std::uint8_t /*mode*/, std::uint8_t /*clock*/,
                              bool /*test_only*/) {
    return false;
  }

  // State bits 0-1 become 1.
  void init() { state = std::uint8_t((state & ~3u) | 1u); }
  // Read by the actor pool when it creates this object's actor: it hangs on
  // the owner's actor at the bone, moved by the offset and turned by the angles.
  void attach_to_owner(GameObject* new_owner, std::int32_t bone, const Vector& offset, const Vector& angles);

  Actor* actor = nullptr;  // the pool's, never the object's
  GameObject* owner = nullptr;
  std::int32_t attach_bone = 0;  // a bone-name id; 0 or less: the owner actor's root
  Vector attach_offset;
  Vector attach_angles;
  char effect_script[EFFECT_SCRIPT_SIZE] = {};
  Vector effect_offset;
  ParticleEmitter* effect = nullptr;  // owned
  Model* effect_model = nullptr;      // owned; built around the effect's particle plane
  std::uint8_t state = 0;
};

// Lets the engine's actors and actor pool reach game objects.
void register_game_object_hooks();

// Calls the object's handle_event with the further arguments.
std::int32_t post_game_object_event(GameObject& object, std::int32_t code, ...);
