#pragma once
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
float animal_preview_distance(const ModelSpeciesRecord& record, const Model& model);

// A new object whose actor shows the animal in `scene`, `distance` set as
// above; null, with `distance` untouched, when the animal has no model.
GameObject* add_walking_animal(Scene& scene, UnitAnimal& animal, float& distance);

// The object's actor leaves its scene and the object is deleted; null stays.
void remove_preview_object(GameObject*& object);
