#pragma once
// The common base of everything placed in a zoo world and drawn there: the
// object's scene actor, the object its actor hangs on, an optional particle
// effect and a state byte, with one query per object family, a per-object
// event handler and the saved form of this state.
//
// game_object.cpp: set-up, scene removal and the actor hooks;
// game_object_effect.cpp: the particle effect; game_object_save.cpp: the
// saved form; game_object_event.cpp: the events.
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
class View3D;
class Zoo;

class GameObject {
 public:
  static constexpr int EFFECT_SCRIPT_SIZE = 33;
  // The bytes of the saved base before the effect's bytes and the owner reference.
  static constexpr int SAVED_SIZE = 90;
  static constexpr int SAVED_EFFECT_SIZE = 2;
  static constexpr int SAVED_OWNER_SIZE = 12;

  GameObject() = default;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // The virtual slots, in this order; derived classes keep it and append
  // their own. The first slot, destroy, is the destructor: it releases the
  // visuals (delete frees the object).
  virtual ~GameObject();
  // The saved base: SAVED_SIZE bytes, the effect's mode and clock when an
  // effect is attached, the owner reference when there is an owner. False
  // when a byte could not be written or read, or the record is refused.
  virtual bool write(File& file);
  virtual bool read(File& file);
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
  // One of the GO_EVENT codes with its arguments (see post_game_object_event).
  virtual std::int32_t handle_event(std::int32_t /*code*/, std::va_list /*args*/) { return 0; }

  // State bits 0-1 become 1.
  void init() { state = std::uint8_t((state & ~3u) | 1u); }
  // Read by the actor pool when it creates this object's actor: it hangs on
  // the owner's actor at the bone, moved by the offset and turned by the angles.
  void attach_to_owner(GameObject* new_owner, std::int32_t bone, const Vector& offset, const Vector& angles);

  // The saved image, in file order: the pointers only say whether each was set.
  template <class Io>
  void image_fields(Io& io) {
    io.pointer(actor).pointer(owner).i32(attach_bone);
    vector_fields(io, attach_offset);
    vector_fields(io, attach_angles);
    io.text(effect_script);
    vector_fields(io, effect_offset);
    io.pointer(effect).pointer(effect_model).u8(state);
  }
  template <class Io>
  static void vector_fields(Io& io, Vector& v) {
    io.f32(v.x).f32(v.y).f32(v.z);
  }

  // --- particle effect (game_object_effect.cpp) ---
  // Attaches the script `name` of RESOURCE\PSCRIPT.RES; false when the
  // archive or the entry is missing. Test only: answers without attaching.
  // An effect already attached is not freed: attach at most one.
  bool attach_particle_script(const char* name, std::uint8_t mode, std::uint8_t clock, bool test_only);
  // True even when the script does not compile (the emitter keeps the message).
  bool attach_effect(const char* script, std::uint8_t mode, std::uint8_t clock);
  // Places the effect by the object's actor (which must exist).
  void update_effect_position();
  // Advances the effect by the frame's game or real elapsed time.
  void update_effect_time(View3D* view);
  void free_effects();

  // --- scene removal ---
  // Destroys the effect's actor; hands the object's actor to the fade-out
  // list when fading and the actor is not hidden by the display options,
  // else destroys it at once.
  void detach_actor(bool fade);
  void release_visuals();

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

// The owner of a saved object: kind (1 unit, 2 item, 3 train, 4 boat), the
// unit or item id (a train's station, a boat's ride) and, for a train or a
// boat, its 0-based index in that item's list.
struct OwnerReference {
  static constexpr std::int32_t UNIT = 1, ITEM = 2, TRAIN = 3, BOAT = 4;
  std::int32_t kind = 0;
  std::int32_t id = 0;
  std::int32_t element = 0;
};

// The owner's kind by the as-kind queries (unit, item, train, boat); 0 for none.
std::int32_t owner_kind(GameObject& owner);

// --- events (game_object_event.cpp) ---
enum GameObjectEvent : std::int32_t {
  GO_EVENT_RECALC_Z = 1,        // tile x1, z1, x2, z2 (int)
  GO_EVENT_LIGHTNING = 2,       // none; nothing posts it
  GO_EVENT_STOP_RAIN = 3,       // the rain's duration in game minutes (double)
  GO_EVENT_UNIT_PROCESS = 4,    // the other unit
  GO_EVENT_UNIT_MOVE_AWAY = 5,  // the direction, the pushing unit (Unit*, may be null)
  GO_EVENT_RTS_MOVE = 6,        // tile x, z
  GO_EVENT_RTS_ATTACK = 7,      // the target unit
  GO_EVENT_START_SNOW = 8,      // none
  GO_EVENT_START_RAIN = 9,      // none
};
constexpr std::int32_t GAME_OBJECT_EVENT_COUNT = 9;

// Hands the code and the further arguments to the object's handle_event.
std::int32_t post_game_object_event(GameObject* object, std::int32_t code, ...);
// The name of code 1 to 9; the caller keeps to that range.
const char* game_object_event_name(std::int32_t code);
// The code of the name, without regard to case; 0 when none.
std::int16_t game_object_event_code(const char* name);

// Lets the engine's actors and actor pool reach game objects.
void register_game_object_hooks();
