#pragma once
// A unit's model in a panel's 3-D preview: the actor made for a preview
// object, its materials made plain, an action of its animation group played
// looping, and the whole of an animal's preview (distance by its size,
// walking on the spot in its skin).
#include <cstdint>

#include "engine/render/camera_state.h"

class Actor;
class GameObject;
class Model;
class PanelPreview;
class UnitAnimal;

// A new preview object with an actor of `kind` for the model in the
// preview's scene, kept as the preview's model; null when the actor could
// not be made.
GameObject* add_preview_actor(PanelPreview& preview, Model* model, std::int32_t kind);
// Every material of the actor's mesh opaque white, without shine.
void reset_preview_materials(Actor& actor);
// The action of the model table entry's animation group (condition 0),
// looping; nothing without a group or the action.
void play_preview_action(Actor& actor, std::int16_t entry, std::int32_t action, bool blend_in);
// The animal walking in its skin, seen from `base` moved back by its size
// (2.5 times for babies, 1.7 for the others, at least 75, or the model
// record's own distance) and looking at 0.3 of that height. False, with
// nothing shown, for a model number outside its table or a missing model.
bool show_animal_preview(PanelPreview& preview, const CameraState& base, UnitAnimal& animal);
