/*
 * Answers questions about a game object for code that knows it only as a GameObject. The object is
 * narrowed step by step, for example to a unit and then to an animal, and a null or unsuitable
 * object gives a neutral answer such as 0, false or null instead of an error. Nothing is stored
 * here; the answers come from the object itself, the resource tables and the screens.
 */
#include "game/objects/object_actor_hooks.h"

#include "game/animals/species/unit_koala.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/data/thought_bubble.h"
#include "game/objects/decor.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/objects/item_standard_server.h"
#include "game/screens/panel_registry.h"
#include "game/screens/scenario_path_panel.h"
#include "game/units/unit_array.h"

ObjectActorHooks object_actor_hooks;

namespace {

UnitAnimal* animal_of(GameObject* object) {
  Unit* unit = object ? object->as_unit() : nullptr;
  return unit ? unit->as_animal() : nullptr;
}

// The item's row; null for an object that is no item or an item without a type.
const ItemType* item_type_of(GameObject* object) {
  Item* item = object ? object->as_item() : nullptr;
  // Types count from 1, and the range is checked before the table is indexed.
  if (!item || item->type < 1 || item->type > item_res.count()) return nullptr;
  return &item_res[item->type];
}

ThoughtBubble* bubble_of(GameObject* object) { return object ? object->as_thought_bubble() : nullptr; }

}  // namespace

ActorGameHooks::UnitKind ObjectActorHooks::unit_kind(GameObject* object) {
  Unit* unit = object ? object->as_unit() : nullptr;
  if (!unit) return NOT_A_UNIT;
  // Animals are tested first, then visitors; a unit that is neither still counts as a unit.
  if (unit->as_animal()) return ANIMAL;
  return unit->as_visitor() ? VISITOR : OTHER_UNIT;
}

bool ObjectActorHooks::is_anteater(GameObject* object) {
  const UnitAnimal* animal = animal_of(object);
  // Decided by the animal's rider code, not by its species.
  return animal && animal->baby_rider == UnitAnimal::RIDER_ANTEATER;
}

bool ObjectActorHooks::koala_flag(GameObject* object) {
  Unit* unit = object ? object->as_unit() : nullptr;
  const UnitKoala* koala = unit ? unit->as_koala() : nullptr;
  return koala && koala->waiting_for_baby != 0;
}

std::int16_t ObjectActorHooks::action_code(GameObject* object) {
  Unit* unit = object ? object->as_unit() : nullptr;
  return unit ? unit->action.code : 0;
}

bool ObjectActorHooks::unit_head_angles(GameObject* object, Vector& angles) {
  Unit* unit = object ? object->as_unit() : nullptr;
  // For an object that is no unit the angles are left untouched.
  return unit && unit->apply_head_rotation(angles);
}

void ObjectActorHooks::pose_stand_head(GameObject* object, Plane& plane, const Skeleton& skeleton) {
  Item* item = object ? object->as_item() : nullptr;
  if (ItemStandardServer* figure = item ? item->as_standard_server() : nullptr) figure->pose_head(plane, skeleton);
}

std::int32_t ObjectActorHooks::item_kind_code(GameObject* object) {
  const ItemType* type = item_type_of(object);
  return type ? type->kind : 0;
}

std::int32_t ObjectActorHooks::item_class_code(GameObject* object) {
  const ItemType* type = item_type_of(object);
  return type ? type->item_class : 0;
}

std::int32_t ObjectActorHooks::decoration_category(GameObject* object) {
  const Decor* decor = object ? object->as_decor() : nullptr;
  return decor ? decor->decor_class() : 0;
}

bool ObjectActorHooks::portrait_head_angles(Vector& angles) {
  // There is no object to ask: the angles come from the one portrait on the scenario path panel.
  return scenario_path_panel.portrait.pose_head(angles);
}

bool ObjectActorHooks::screens_hide_bubbles() { return menu_screen_shown(); }

GameObject* ObjectActorHooks::bubble_unit(GameObject* object) {
  const ThoughtBubble* bubble = bubble_of(object);
  // The bubble holds a unit's number, not a pointer, and that slot may have been freed since, so
  // it is checked before the lookup.
  if (!bubble || bubble->unit < 1 || unit_array.is_free(bubble->unit)) return nullptr;
  return unit_array.get(bubble->unit);
}

std::int8_t ObjectActorHooks::bubble_importance(GameObject* object) {
  const ThoughtBubble* bubble = bubble_of(object);
  // The picture number serves as the importance; as a signed byte it keeps its value only from
  // -128 to 127.
  return bubble ? static_cast<std::int8_t>(bubble->picture) : 0;
}

bool ObjectActorHooks::animal_model_offset(GameObject* object, Vector& offset) {
  const UnitAnimal* animal = animal_of(object);
  // On false the offset is left as the caller set it. Model ids count from 1, so 0 means there is
  // no record to read.
  if (!animal || animal->model_id < 1 || animal->model_id > model_species_res.count()) return false;
  const ModelSpeciesRecord& r = model_species_res.record(animal->model_id);
  offset = Vector{r.point_x, r.point_y, r.point_z};
  return true;
}
