#pragma once
// What actors ask of the game above the engine: the game object an actor
// shows (its links for the actor pool), the unit, item, decoration and
// thought-bubble facts the drawing reads, and two game tables. The game
// registers each interface at start-up; until then the defaults answer as
// for an object that has none of these things.
#include <cstdint>
#include <vector>

#include "engine/render/math_types.h"

class Actor;
class GameObject;  // the game's object base; the engine only hands it back
class Model;
class MorphData;
class ParticleEmitter;
class Plane;
class Skeleton;

// The game object base: the links the actor pool reads and writes.
class ActorObjectHooks {
 public:
  virtual ~ActorObjectHooks() = default;
  virtual Actor* actor(GameObject*) { return nullptr; }
  virtual void set_actor(GameObject*, Actor*) {}
  // The object this object's actor hangs on, or null.
  virtual GameObject* carrier(GameObject*) { return nullptr; }
  // A bone-name id; 0 or less for the carrier actor's own placement.
  virtual std::int32_t attachment_bone(GameObject*) { return 0; }
  virtual Vector attachment_offset(GameObject*) { return {}; }
  virtual Vector attachment_angles(GameObject*) { return {}; }
  virtual ParticleEmitter* emitter(GameObject*) { return nullptr; }
  // The model built around the emitter's particle plane.
  virtual Model* particle_model(GameObject*) { return nullptr; }
  virtual std::int16_t animation_group(GameObject*) { return 0; }
  virtual std::int16_t animation_condition(GameObject*) { return 0; }
};

// Units, items, decorations, thought bubbles and screens.
class ActorGameHooks {
 public:
  enum UnitKind : std::int32_t { NOT_A_UNIT = 0, ANIMAL = 1, VISITOR = 2, OTHER_UNIT = 3 };

  virtual ~ActorGameHooks() = default;
  virtual UnitKind unit_kind(GameObject*) { return NOT_A_UNIT; }
  virtual bool is_anteater(GameObject*) { return false; }
  // A koala whose koala flag is set.
  virtual bool koala_flag(GameObject*) { return false; }
  // The unit's current animation action code.
  virtual std::int16_t action_code(GameObject*) { return 0; }
  // Head rotations after posing (false or all zero: none): the unit's and
  // the scenario-path panel's preview while that panel is shown.
  virtual bool unit_head_angles(GameObject*, Vector&) { return false; }
  virtual bool portrait_head_angles(Vector&) { return false; }
  // An item's part (the attendant figure) turns the head bone of the posed
  // plane itself.
  virtual void pose_stand_head(GameObject*, Plane&, const Skeleton&) {}
  // Of an item's type; 0 without a type.
  virtual std::int32_t item_kind_code(GameObject*) { return 0; }
  virtual std::int32_t item_class_code(GameObject*) { return 0; }
  // Of a decoration's type; 0 without a type.
  virtual std::int32_t decoration_category(GameObject*) { return 0; }
  // A thought bubble's unit (null once it is gone) and importance.
  virtual GameObject* bubble_unit(GameObject*) { return nullptr; }
  virtual std::int8_t bubble_importance(GameObject*) { return 0; }
  // An animal's model offset (its model-species record), taken off where its
  // prebuilt shadow is placed at its first bone; false for none.
  virtual bool animal_model_offset(GameObject*, Vector&) { return false; }
  // The main menu or demo screen open, or the free-game setup or scenario
  // selection shown: no thought bubble is drawn then.
  virtual bool screens_hide_bubbles() { return false; }
};

// Rows of the game's tables that actors read.
class ActorTableHooks {
 public:
  struct SphereCorrection {
    Vector offset;
    float factor = 1.0f;
  };
  virtual ~ActorTableHooks() = default;
  // The bounding-sphere row of (group, action, condition); false for none.
  virtual bool bounding_sphere(std::int16_t /*group*/, std::int16_t /*action*/, std::int16_t /*condition*/,
                               SphereCorrection&) {
    return false;
  }
  // The loaded morphs the model table lists for the model (name, kind).
  virtual void model_morphs(const char* /*name*/, std::int32_t /*kind*/, std::vector<const MorphData*>&) {}
};

ActorObjectHooks& actor_object_hooks();
ActorGameHooks& actor_game_hooks();
ActorTableHooks& actor_table_hooks();
// nullptr puts the defaults back.
void set_actor_object_hooks(ActorObjectHooks* hooks);
void set_actor_game_hooks(ActorGameHooks* hooks);
void set_actor_table_hooks(ActorTableHooks* hooks);
