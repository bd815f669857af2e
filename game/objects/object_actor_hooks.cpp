#include "game/objects/object_actor_hooks.h"

#include "game/animals/species/unit_koala.h"
#include "game/animals/unit_animal.h"
#include "game/objects/decor.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/screens/panel_registry.h"
#include "game/screens/scenario_path_panel.h"

ObjectActorHooks object_actor_hooks;

namespace {

UnitAnimal* animal_of(GameObject* object) {
  Unit* unit = object ? object->as_unit() : nullptr;
  return unit ? unit->as_animal() : nullptr;
}

// The item's row; null for an object that is no item or an item without a type.
const ItemType* item_type_of(GameObject* object) {
  Item* item = object ? object->as_item() : nullptr;
  if (!item || item->type < 1 || item->type > item_res.count()) return nullptr;
  return &item_res[item->type];
}

}  // namespace

ActorGameHooks::UnitKind ObjectActorHooks::unit_kind(GameObject* object) {
  Unit* unit = object ? object->as_unit() : nullptr;
  if (!unit) return NOT_A_UNIT;
  if (unit->as_animal()) return ANIMAL;
  return unit->as_visitor() ? VISITOR : OTHER_UNIT;
}

bool ObjectActorHooks::is_anteater(GameObject* object) {
  const UnitAnimal* animal = animal_of(object);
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
  return unit && unit->apply_head_rotation(angles);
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
  return scenario_path_panel.portrait.pose_head(angles);
}

bool ObjectActorHooks::screens_hide_bubbles() { return menu_screen_shown(); }
