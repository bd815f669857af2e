#pragma once
// A person's model as the one object of a one-model preview (the visitor's
// portrait, the player's portrait): a portrait actor, the previews' plain
// materials and, when its model has an animation group, an action of it
// playing in a loop.
#include <cstdint>

class Actor;
class Model;
class PanelPreview;
class Sector;
struct HumanModelRecord;
struct Sphere;

// The model's bounding sphere; a zero sphere without a model.
Sphere person_model_sphere(const Model* model);
// The record's model shown at the origin as the preview's one object, the
// action (`action` of the model's animation group, condition 0) looping
// with its entry's blend time. `model` null: the record's own. Null when
// there is no model or no actor could be made. With a `sector` the actor
// stands in it (a sector's actors cast its lights' shadows), else in the
// scene's own list.
Actor* show_person_model(PanelPreview& preview, const HumanModelRecord& record, std::int32_t action,
                         Model* model = nullptr, Sector* sector = nullptr);
