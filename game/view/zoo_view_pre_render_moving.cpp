// The moving objects' part of the scene's preparation: units, train cars,
// boats and thought bubbles are put in place every frame and follow their
// objects from one terrain sector to the next; decorations are placed once.
#include <strings.h>

#include <cmath>

#include "engine/effects/particle_emitter.h"
#include "engine/model/actor.h"
#include "engine/render/sector.h"
#include "engine/render/plane_math.h"
#include "engine/render/view3d.h"
#include "engine/app/config.h"
#include "engine/sound/sound_man.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/thought_bubble.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/crown_marker.h"
#include "game/objects/decor.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/train.h"
#include "game/units/unit.h"
#include "game/view/unit_sight.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr const char* ATTACHMENT_MODEL = "NULL1";
constexpr std::uint8_t TRAIN_LOCOMOTIVE = 1;

void update_effect(GameObject& object, View3D* view) {
  object.update_effect_position();
  object.update_effect_time(view);
}

// The actor moves into the sector, with the actor that carries its effect.
void move_with_effect(GameObject& object, Sector* sector) {
  // An effect is carried by an actor of its own, which would stay behind in the old sector if the
  // object's actor alone were moved.
  if (object.actor) Actor::move_to_sector(object.actor, sector);
  if (object.effect && object.effect->actor) Actor::move_to_sector(object.effect->actor, sector);
}

// Turns a ground position into a cell of 32 units, so x = 100 falls in cell 3. Without a zoo the
// result is null, which the callers take as a reason to leave the actor where it is.
Sector* sector_under(Zoo* zoo, float x, float y) {
  return zoo ? zoo->terrain_sector(static_cast<int>(x / 32.0f), static_cast<int>(y / 32.0f)) : nullptr;
}

// The model's offset of an animal's species record, in model space; zero for others.
Vector model_offset(Unit& unit) {
  UnitAnimal* animal = unit.as_animal();
  if (!animal || animal->model_id < 1 || animal->model_id > model_species_res.count()) return {};
  const ModelSpeciesRecord& r = model_species_res.record(animal->model_id);
  return Vector{r.point_x, r.point_y, r.point_z};
}

// The offset turned with the actor about the vertical axis.
Vector turned(const Vector& offset, float heading) {
  // A plain rotation about the height axis: at a quarter turn the offset (1, 0) becomes (0, 1),
  // and the height part is left as it is.
  const float c = std::cos(heading), s = std::sin(heading);
  return Vector{offset.x * c - offset.y * s, offset.x * s + offset.y * c, offset.z};
}

void place_unit_actor(Unit& unit, Actor& actor) {
  const float heading = unit.facing.radians();
  actor.set_first_angle(heading);
  const Vector offset = turned(model_offset(unit), heading);
  // Units keep their height in y and the ground plane in x and z, while actors have the height in
  // z, so the last two coordinates change places here.
  actor.set_position(unit.x + offset.x, unit.z + offset.y, unit.y + offset.z);
  for (int i = 0; i < unit.effect_count && i < Unit::MAX_EFFECTS; ++i) {
    GameObject* attachment = unit.effects[i].object;
    if (!attachment || attachment->owner || !attachment->actor) continue;
    // An attachment gets its own stored offset and angles, not the unit's place. One that has an
    // owner is skipped.
    attachment->actor->set_position_vector(attachment->attach_offset);
    const Vector& a = attachment->attach_angles;
    attachment->actor->set_orientation(a.x, a.y, a.z);
  }
}

// A carried unit stays in its carrier's sector; any other in the sector under it.
void follow_sector(Unit& unit, Actor& actor) {
  Zoo* zoo = unit.zoo();
  Sector* sector = unit.owner ? (unit.owner->actor ? unit.owner->actor->sector : nullptr)
                              : sector_under(zoo, unit.x, unit.z);
  // Without a sector the actor stays where it is, and an unchanged sector costs no moves. When it
  // does change, carried items and the marker have to be moved along, as their actors hold sectors
  // of their own.
  if (!sector || sector == actor.sector) return;
  move_with_effect(unit, sector);
  for (int i = 0; i < unit.carried_count && i < Unit::MAX_CARRIED; ++i)
    if (Item* item = item_array.get(unit.carried[i].item_id)) move_with_effect(*item, sector);
  if (unit.marker && unit.marker->actor) Actor::move_to_sector(unit.marker->actor, sector);
}

Model* attachment_model() {
  static std::int16_t index = 0;
  // A table loaded again may hold another model at the remembered place.
  if (index < 1 || index > model_res.count() || strcasecmp(model_res[index].name, ATTACHMENT_MODEL) != 0)
    index = model_res.find(ATTACHMENT_MODEL, 0);
  return index >= 1 && index <= model_res.count() ? model_res[index].model() : nullptr;
}

}  // namespace

// Missing actors are made first, for the unit and for what it carries or wears, then the unit is
// placed and the effects are updated. The sector and the voice come last, when the actor has its
// place for this frame.
void ZooView::prepare_unit(Unit& unit) {
  Actor* actor = unit.actor ? unit.actor : create_unit_actor(unit);
  if (!actor) return;
  for (int i = 0; i < unit.carried_count && i < Unit::MAX_CARRIED; ++i) {
    Item* item = item_array.get(unit.carried[i].item_id);
    // A new item actor joins the unit's present sector at once, because follow_sector() does
    // nothing until the unit crosses into another one.
    if (item && !item->actor && create_item_actor(*item) && actor->sector)
      Actor::move_to_sector(item->actor, actor->sector);
  }
  for (int i = 0; i < unit.effect_count && i < Unit::MAX_EFFECTS; ++i)
    if (GameObject* attachment = unit.effects[i].object; attachment && !attachment->actor)
      if (Model* model = attachment_model())
        create_preview_actor(model, Actor::KIND_WEATHER, attachment, attachment);
  auto* marker = dynamic_cast<CrownMarker*>(unit.marker);
  if (marker && !marker->actor && create_marker_actor(*marker) && actor->sector)
    Actor::move_to_sector(marker->actor, actor->sector);
  // A carried unit is not placed here; its carrier decides where it is.
  if (!unit.owner) place_unit_actor(unit, *actor);
  update_effect(unit, view);
  for (int i = 0; i < unit.carried_count && i < Unit::MAX_CARRIED; ++i)
    if (Item* item = item_array.get(unit.carried[i].item_id); item && item->actor) update_effect(*item, view);
  for (int i = 0; i < unit.effect_count && i < Unit::MAX_EFFECTS; ++i)
    if (GameObject* attachment = unit.effects[i].object) update_effect(*attachment, view);
  if (marker) update_effect(*marker, view);
  // Finished effects go after the loop above, so the list does not change while it is being
  // walked.
  unit.remove_finished_effects();
  follow_sector(unit, *actor);
  sound_man.update_unit_voice(actor);
}

void ZooView::prepare_decor(Decor& decor) {
  Actor* actor = decor.actor ? decor.actor : create_decor_actor(decor);
  if (!actor) return;
  // The placed mark means later changes to the position or heading do not reach the actor unless
  // the mark is cleared. The effect is still updated on each call.
  if (!actor->placed) {
    actor->set_position_vector(decor.position);
    actor->set_first_angle(decor.heading);
    actor->placed = 1;
  }
  update_effect(decor, view);
}

void ZooView::prepare_train_car(Train& car) {
  Actor* actor = car.actor ? car.actor : create_train_car_actor(car);
  if (!actor) return;
  actor->set_position_vector(car.position);
  actor->set_orientation(car.yaw, car.pitch, 0.0f);
  update_effect(car, view);
  // The locomotive alone has its voice updated, not the cars behind it.
  if (car.car_kind == TRAIN_LOCOMOTIVE) sound_man.update_unit_voice(actor);
}

void ZooView::prepare_boat(Boat& boat) {
  Actor* actor = boat.actor ? boat.actor : create_boat_actor(boat);
  if (!actor) return;
  actor->set_position_vector(boat.position);
  actor->set_orientation(boat.heading, boat.second_angle, 0.0f);
  boat.update_effect_position();
  sound_man.update_unit_voice(actor);
  // A boat's position already has the ground plane in x and y, so no coordinates change places as
  // they do for a unit.
  Sector* sector = sector_under(boat.zoo(), boat.position.x, boat.position.y);
  if (sector && sector != actor->sector) move_with_effect(boat, sector);
}

void ZooView::prepare_bubble(ThoughtBubble& bubble) {
  Actor* actor = bubble.actor ? bubble.actor : create_bubble_actor(bubble);
  if (!actor) return;
  actor->set_position(bubble.x, bubble.z, bubble.height);
  Sector* sector = sector_under(current_zoo(), bubble.x, bubble.z);
  if (sector && sector != actor->sector) Actor::move_to_sector(actor, sector);
}

// --- what the camera can see ---

namespace {

// Mirror textures draw the scene from the mirrored camera.
constexpr std::uint8_t MIRRORED_REFLECTIONS = 2;

float length_of(const Vector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

void UnitSight::look(View3D* view) {
  // When this is false, may_show() accepts every unit. Mirrored reflections need that, since the
  // mirrored camera can show units outside the main view.
  on_ = view && config.reflection_quality != MIRRORED_REFLECTIONS;
  if (!on_) return;
  // The matrices are refreshed before the copy, so the planes belong to the camera as it stands
  // for this frame.
  view->update_matrices();
  for (int i = 0; i < 6; ++i) planes_[i] = view->frustum_planes[i];
}

bool UnitSight::reaches(const Vector& centre, float radius) const {
  for (const PlaneEquation& plane : planes_)
    if (plane_distance(plane, centre) < -radius) return false;
  return true;
}

bool UnitSight::may_show(Unit& unit) const {
  Actor* actor = unit.actor;
  // Units with an effect, a marker, carried items or an owner are accepted without a test, because
  // the sphere below covers just the unit's own actor. One without an actor must pass too, so that
  // prepare_unit() can make it.
  if (!on_ || !actor || unit.owner || unit.effect || unit.marker || unit.carried_count != 0 ||
      unit.effect_count != 0)
    return true;
  // The farthest any part of the actor's drawn sphere lies from the place
  // the actor is put at, whatever its heading; and from the unit's own place.
  Sphere sphere;
  actor->get_bounding_sphere(sphere, false);
  // With a centre at (3, 0, 4), radius 10 and scale 2, the reach is (5 + 10) * 2 = 30.
  const float reach = (length_of(sphere.center) + sphere.radius) * actor->scale;
  // Tests the place the actor still has and the place the unit has moved to. The second leaves out
  // the model's offset, so the offset's length is added to the reach.
  return reaches(actor->get_position(), reach) ||
         reaches(Vector{unit.x, unit.z, unit.y}, reach + length_of(model_offset(unit)));
}

// Also called for a followed unit before the camera moves to it, so the camera does not trail
// behind the unit.
void keep_unit_actor_placed(Unit& unit) {
  if (unit.actor && !unit.owner) place_unit_actor(unit, *unit.actor);
}

// Units that may_show() turned down have no effects, marker or load, so placing the actor and then
// updating its voice is enough. The sector is left as it was until prepare_unit() handles the unit
// again.
void keep_unseen_unit_placed(Unit& unit) {
  if (!unit.actor) return;
  keep_unit_actor_placed(unit);
  sound_man.update_unit_voice(unit.actor);
}
