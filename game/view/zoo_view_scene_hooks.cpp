/*
 * Decides, for a scene being drawn, which actors go without a shadow and which scattering values
 * the sky shader gets. The shadow answer rests on the actor alone: the state of its animal, or the
 * class of its item. The sky answer needs the zoo behind the scene, which zoo_of_scene finds by
 * comparing scene addresses, unless the sky tuner supplies its own values.
 */
#include "game/view/zoo_view_scene_hooks.h"

#include "engine/app/screen_hooks.h"
#include "engine/model/actor.h"
#include "engine/render/renderer.h"
#include "game/animals/unit_animal.h"
#include "game/objects/object_actor_hooks.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

ZooViewSceneHooks zoo_view_scene_hooks;

namespace {

// Item classes whose actors cast no shadow in a running zoo.
constexpr std::int32_t SHADOWLESS_CLASSES[] = {37, 12};

}  // namespace

bool ZooViewSceneHooks::actor_casts_no_shadow(Actor& actor) {
  // Kinds 7 and 8 show units.
  if (actor.kind == Actor::KIND_UNIT || actor.kind == 8) {
    // Any missing link from actor to animal answers false, so other units keep their shadow.
    Unit* unit = actor.object ? actor.object->as_unit() : nullptr;
    UnitAnimal* animal = unit ? unit->as_animal() : nullptr;
    return animal && animal->in_shadowless_state();
  }
  if (actor.kind != Actor::KIND_ITEM || !actor.object || screen_hooks().is_open(Screen::free_game)) return false;
  const std::int32_t item_class = object_actor_hooks.item_class_code(actor.object);
  for (std::int32_t c : SHADOWLESS_CLASSES)
    if (item_class == c) return true;
  return false;
}

Zoo* ZooViewSceneHooks::zoo_of_scene(const Scene& scene) {
  Zoo* shown = zoo_view.current_zoo();
  if (shown && shown->scene == &scene) return shown;
  // Ids start at 1, and a slot may be empty.
  for (std::int32_t id = zoo_array.size(); id >= 1; --id) {
    Zoo* zoo = zoo_array.get(id);
    if (zoo && zoo->scene == &scene) return zoo;
  }
  return nullptr;
}

void ZooViewSceneHooks::load_sky_scattering(Scene& scene) {
  if (!renderer.shader) return;
  if (zoo_view.mode == ZOOVIEW_MODE_SKY_TUNER) {
    renderer.shader->set_scattering(zoo_view.scattering);
  } else if (const Zoo* zoo = zoo_of_scene(scene)) {
    renderer.shader->set_scattering(zoo->environment.scattering);
  }
}
