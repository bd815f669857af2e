// The render callbacks of the zoo's actors, run just before each actor is
// drawn, and the hunger bubble's picture by the animal's diet.
#include <cmath>

#include "engine/app/app.h"
#include "engine/model/actor.h"
#include "engine/model/animation_set.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/render/transform.h"
#include "game/animals/unit_animal.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/data/species_res.h"
#include "game/data/thought_bubble.h"
#include "game/data/thought_bubble_res.h"
#include "game/objects/crown_marker.h"
#include "game/objects/decor.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_street_lamp.h"
#include "game/objects/repair_effect.h"
#include "game/objects/train.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"

namespace {

constexpr float MARKER_LIFT = 50.0f;
constexpr float REPAIR_LIFT = 20.0f, REPAIR_BOB = 10.0f;

// Item kinds of the diet list: ant food, plant food and meat.
enum Diet { DIET_NONE, DIET_ANT, DIET_PLANT, DIET_MEAT };

Diet diet_of(std::int16_t kind) {
  switch (kind) {
    case 153: return DIET_ANT;
    case 154: case 155: case 158: case 159: case 160: case 162: case 163: return DIET_PLANT;
    case 156: case 157: case 161: return DIET_MEAT;
    default: return DIET_NONE;
  }
}

// These subspecies eat plants only, whatever their list holds.
bool plant_eater_only(std::int16_t subspecies) { return subspecies == 14 || subspecies == 19; }

// A bubble type looked up by name until found, then kept; 0 while the table lacks it.
struct NamedType {
  const char* name;
  std::uint8_t type = 0;
  std::uint8_t get() {
    if (type == 0) type = thought_bubble_res.find(name);
    return type;
  }
};

template <class T>
T* object_of(Actor* actor) {
  return actor && actor->object ? dynamic_cast<T*>(actor->object) : nullptr;
}

// A worn item of the "DARKEN" kind pulses darker: the wanted colour is
// (255, d, d, alpha), translucent unless all four bytes are 255.
void shade_damage(Item& item, Actor& actor) {
  if (!actor.plane || item.kind_info().breakdown_effect() != ITEM_BREAKDOWN_DARKEN) return;
  const Color current = actor.translucent ? actor.plane->get_color() : Color{255, 255, 255, 255};
  const auto d = static_cast<std::uint8_t>(item.darken_level());
  const Color wanted{255, d, d, current.a};
  const bool translucent = !(wanted.g == 255 && wanted.b == 255 && wanted.a == 255);
  const bool same_colour = wanted.r == current.r && wanted.g == current.g && wanted.b == current.b;
  if (translucent == (actor.translucent != 0) && same_colour) return;
  actor.set_translucent(translucent);
  if (translucent) actor.set_color(wanted);
  actor.plane->mark_changed(Plane::CHANGED_MATERIALS);
}

Vector translation(const Matrix& m) { return Vector{m.m[12], m.m[13], m.m[14]}; }

}  // namespace

std::uint8_t ZooView::hunger_bubble_type(Unit& animal, std::uint8_t meat_type) {
  static NamedType vege{"TB-A-HUNGRY-VEGE"}, ant{"TB-A-HUNGRY-ANT"};
  UnitAnimal* a = animal.as_animal();
  if (!a) return meat_type;
  bool ant_seen = false, plant_seen = false, meat_seen = false;
  if (const Subspecies* s = a->subspecies_record()) {
    const int n = s->food_count < Subspecies::FOOD_SLOTS ? s->food_count : Subspecies::FOOD_SLOTS;
    for (int i = 0; i < n && !ant_seen && !(meat_seen && plant_seen); ++i) {
      const Diet d = diet_of(s->food[i].kind);
      ant_seen = ant_seen || d == DIET_ANT;
      plant_seen = plant_seen || d == DIET_PLANT;
      meat_seen = meat_seen || d == DIET_MEAT;
    }
  }
  if (plant_eater_only(a->subspecies())) meat_seen = false, plant_seen = true;
  std::uint8_t type = meat_type;
  if (ant_seen && ant.get() != 0) type = ant.get();
  const bool odd = ((app.real_time_ms + static_cast<std::uint32_t>(animal.id)) & 1u) != 0;
  if (plant_seen && (!meat_seen || odd) && vege.get() != 0) type = vege.get();
  return type;
}

void ZooView::step_item_actor(Actor* actor, View3D* view, int pass) {
  Item* item = pass == 1 ? object_of<Item>(actor) : nullptr;
  if (!item) return;
  item->animate_actor(actor);
  shade_damage(*item, *actor);
  if (ItemStreetLamp* lamp = item->as_street_lamp(); lamp && view) lamp->update_glow(*view);
}

void ZooView::step_carried_item_actor(Actor* actor, View3D* /*view*/, int pass) {
  if (Item* item = pass == 1 ? object_of<Item>(actor) : nullptr) item->animate_actor(actor);
}

void ZooView::step_unit_actor(Actor* actor, View3D* /*view*/, int pass) {
  if (Unit* unit = pass == 1 ? object_of<Unit>(actor) : nullptr) unit->update_actor_animation(*actor);
}

void ZooView::step_decor_actor(Actor* actor, View3D* /*view*/, int pass) {
  if (Decor* decor = pass == 1 ? object_of<Decor>(actor) : nullptr) decor->update_animation(actor);
}

// A skinned car plays the first action of its model's animation file, looping.
void ZooView::step_train_car_actor(Actor* actor, View3D* /*view*/, int pass) {
  Train* car = pass == 1 ? object_of<Train>(actor) : nullptr;
  if (!car || actor->model_is_static()) return;
  const ModelEntry* entry = car->model_entry();
  if (!entry || entry->animation_file < 1 || entry->animation_file > animation_res.file_count()) return;
  AnimationSet* set = animation_res.file_entry(entry->animation_file)->set.get();
  if (!set || set->action_count < 1) return;
  actor->play_action(set, set->get_action(1)->name, 0, true, false, 0.0f);
}

void ZooView::step_bubble_actor(Actor* actor, View3D* view, int pass) {
  ThoughtBubble* bubble = pass == 1 ? object_of<ThoughtBubble>(actor) : nullptr;
  if (bubble && view) bubble->draw(*view);
}

// The crown floats above the unit's first bone and turns slowly on game time.
void ZooView::step_marker_actor(Actor* actor, View3D* /*view*/, int pass) {
  CrownMarker* marker = pass == 1 ? object_of<CrownMarker>(actor) : nullptr;
  Unit* unit = marker ? unit_array.get(marker->unit_id) : nullptr;
  if (!unit || !unit->actor) return;
  const float turn = static_cast<float>(app.game_time_ms) * 0.001f;
  if (actor->transform.parent) {
    // Hung on its unit's bone: the lift is measured from that bone.
    actor->set_position(0.0f, 0.0f, MARKER_LIFT);
  } else {
    Transform* bone = unit->actor->plane ? unit->actor->plane->get_bone(1) : nullptr;
    const Vector at = translation(bone ? bone->world_matrix() : unit->actor->world_matrix());
    actor->set_position(at.x, at.y, at.z + MARKER_LIFT);
  }
  actor->set_orientation(turn, 0.0f, 0.0f);
}

void ZooView::step_repair_actor(Actor* actor, View3D* /*view*/, int pass) {
  RepairEffect* effect = pass == 1 ? object_of<RepairEffect>(actor) : nullptr;
  Item* item = effect ? item_array.get(effect->item_id) : nullptr;
  if (!item) return;
  float lowest = 0.0f, highest = 0.0f;
  item->item_type().model_extent(lowest, highest);
  const float now = static_cast<float>(app.real_time_ms);
  const float bob = REPAIR_BOB * std::sin(now * 0.005f + static_cast<float>(item->item_id));
  const Vector at = actor->get_position();
  actor->set_position(at.x, at.y, item->height + highest + REPAIR_LIFT + bob);
  actor->set_first_angle(now * 0.001f + 3.0f * static_cast<float>(actor->slot));
}

void ZooView::step_bus_actor(Actor* /*actor*/, View3D* /*view*/, int /*pass*/) {}
