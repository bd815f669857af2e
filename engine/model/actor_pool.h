#pragma once
// The one pool through which the game creates, lists and destroys its
// actors: an actor goes into its sector's or scene's list, hangs on the bone
// of its carrier's actor when its game object is carried, fades in as asked,
// and gets a second actor that carries its object's particle effect.
#include <cstdint>

#include "engine/core/slot_array.h"
#include "engine/model/actor.h"

class GameObject;
class Model;
class Scene;
class Sector;

// A request to create an actor; callers clear it before filling it.
struct ActorDesc {
  GameObject* object = nullptr;
  Sector* sector = nullptr;  // null: the scene's own list
  Scene* scene = nullptr;    // null: the sector's scene
  Model* model = nullptr;
  std::uint8_t hardware_skinning = 0;
  std::int32_t kind = 0;
  void* owner = nullptr;  // null: the object
  Actor::RenderCallback render_callback = nullptr;
  std::int8_t fade = 0;  // above 0 fades in, below 0 fades out, 0 opaque at once

  void clear() { *this = ActorDesc{}; }
};

class ActorPool {
 public:
  static constexpr std::int32_t GROW_STEP = 100;
  static constexpr std::int32_t FADE_MILLISECONDS = 1500;

  ActorPool() : slots(sizeof(Actor*), GROW_STEP) {}
  ~ActorPool() { clear(); }
  ActorPool(const ActorPool&) = delete;
  ActorPool& operator=(const ActorPool&) = delete;

  void init() {}
  // The new actor; null when the object's carrier has no actor to hang on.
  Actor* create_actor(const ActorDesc& desc);
  void destroy_actor(Actor* actor);
  // The actor of a 1-based slot; null for a free one.
  Actor* get(std::int32_t slot) const;
  bool is_free(std::int32_t slot) const { return get(slot) == nullptr; }
  void destroy_at(std::int32_t slot);
  // Destroys every actor, from the highest slot down, and empties the pool.
  void clear();
  std::int32_t slot_count() const { return slots.count(); }

 private:
  Actor* make_actor(Model* model, bool hardware_skinning, std::int32_t kind, void* owner, GameObject* object);
  void add_to_pool(Actor& actor);
  static void add_to_scene(Actor& actor, const ActorDesc& desc);
  static void attach_to_carrier(Actor& actor, GameObject* object, Actor& carrier);
  void add_effect_carrier(const ActorDesc& desc);

  SlotArray slots;
};

extern ActorPool actor_pool;
