#pragma once
// The game objects' answers to what actors ask while they are drawn: what
// kind of unit an actor shows, its item's kind and class codes (display
// filters and distance classes), a decoration's category, the carried
// young's parenting, a unit's action and head turn, the attendant figure's
// head and a thought bubble's unit and importance.
#include "engine/model/actor_hooks.h"

class ObjectActorHooks : public ActorGameHooks {
 public:
  UnitKind unit_kind(GameObject* object) override;
  // The young of these species ride on an adult; the koala's loading state.
  bool is_anteater(GameObject* object) override;
  bool koala_flag(GameObject* object) override;
  // The unit's current action, and its head turn after posing.
  std::int16_t action_code(GameObject* object) override;
  bool unit_head_angles(GameObject* object, Vector& angles) override;
  // The attendant figure turns its head toward the unit it serves.
  void pose_stand_head(GameObject* object, Plane& plane, const Skeleton& skeleton) override;
  // The scenario path screen's portrait turns its head towards the mouse.
  bool portrait_head_angles(Vector& angles) override;
  // Of the item's row in the item table.
  std::int32_t item_kind_code(GameObject* object) override;
  std::int32_t item_class_code(GameObject* object) override;
  // The decoration kind's class.
  std::int32_t decoration_category(GameObject* object) override;
  // The unit a bubble floats over, and the level of the advice condition it
  // shows (1 to 3), which the options' bubble levels compare with.
  GameObject* bubble_unit(GameObject* object) override;
  std::int8_t bubble_importance(GameObject* object) override;
  // The point of the animal's model-species record, which its prebuilt
  // shadow's placement takes off.
  bool animal_model_offset(GameObject* object, Vector& offset) override;
  // A menu screen is up: the zoo behind it shows no thought bubbles.
  bool screens_hide_bubbles() override;
};

extern ObjectActorHooks object_actor_hooks;
