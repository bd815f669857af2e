// The options' shadow level applied to the objects the zoo's drawing makes.
#include "engine/app/config.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "game/view/zoo_view.h"

void ZooView::apply_shadow_setting(void* object, std::uint8_t kind) {
  if (!object) return;
  const int level = config.shadow_level;
  const bool on = level > 0;
  switch (kind) {
    case SHADOW_SCENE:
      static_cast<Scene*>(object)->set_shadows_enabled(on);
      break;
    case SHADOW_PLANE:
      static_cast<Plane*>(object)->set_receives_shadows(on);
      break;
    case SHADOW_ACTOR: {
      auto* actor = static_cast<Actor*>(object);
      actor->set_casts_shadow(on);
      // Only an actor with something to draw can receive shadows on it.
      actor->set_receives_shadows(level >= 4 && actor->model != nullptr);
      break;
    }
    case SHADOW_LIGHT:
      static_cast<Light*>(object)->set_casts_shadows(on);
      break;
    default:
      break;
  }
}
