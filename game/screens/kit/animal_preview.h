#pragma once
#include <cstdint>
// The walking animal of the panels' 3-D previews: the animal's model in its
// skin and in plain light, at its model record's attachment point, walking
// on the spot, and the distance a preview camera keeps from it.
struct ModelSpeciesRecord;
class GameObject;
class Model;
class Scene;
class UnitAnimal;

// The previews look at an animal from `distance` at this share of it above the ground.
inline constexpr float ANIMAL_LOOK_HEIGHT = 0.3021978f;

// Size x 2.5 for a young animal's model ('B'), x 1.7 otherwise, never
// nearer than 75; the record's own preview distance instead when it has one.
// A camera looking down by `pitch` at ANIMAL_LOOK_HEIGHT x the distance then
// moves back until the top of the model's bounds is in view (the kit's tall
// animals would otherwise lose their heads).
float animal_preview_distance(const ModelSpeciesRecord& record, const Model& model, float pitch);
// The same for screens that ignore the record's own distance, and for a
// missing model (75).
float fitted_animal_distance(const ModelSpeciesRecord& record, const Model* model, float pitch);

// A new object whose actor shows the model record (from 1) in the skin, in
// `scene`, `distance` set as above for the panels' 30-degree look; null, with
// `distance` untouched, when the record is outside the table or has no model.
GameObject* add_walking_model(Scene& scene, std::int16_t record_number, std::int16_t skin, float& distance);
// The same for the animal's own record and skin.
// A new object whose actor shows the animal in `scene`, `distance` set as
// above; null, with `distance` untouched, when the animal has no model.
GameObject* add_walking_animal(Scene& scene, UnitAnimal& animal, float& distance);

// The radius of the model's bounds; 0 without a loaded model.
float animal_model_size(const Model& model);

// The object's actor leaves its scene and the object is deleted; null stays.
void remove_preview_object(GameObject*& object);
