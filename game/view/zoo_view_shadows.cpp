// The player's shadow setting applied to what the zoo's scene holds.
#include "engine/app/config.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "game/view/zoo_view.h"

namespace {

constexpr std::uint8_t SHADOWS_ON_ACTORS = 4;

bool shadows_on() { return config.shadow_level != 0; }

}  // namespace

void ZooView::apply_shadow_setting(Scene& scene) { scene.set_shadows_enabled(shadows_on()); }

void ZooView::apply_shadow_setting(Plane& plane) { plane.set_receives_shadows(shadows_on()); }

void ZooView::apply_shadow_setting(Actor& actor) {
  actor.set_casts_shadow(shadows_on());
  // Posing samples the actor's current action and gives the plane it draws;
  // only the highest setting shades actors, and only those with a plane to shade.
  const Plane* posed = view ? actor.prepare_planes(*view, 0) : actor.plane;
  actor.set_receives_shadows(config.shadow_level >= SHADOWS_ON_ACTORS && posed != nullptr);
}

void ZooView::apply_shadow_setting(Light& light) { light.set_casts_shadows(shadows_on()); }

void ZooView::apply_shadow_setting(void* object, std::uint8_t kind) {
  if (!object) return;
  switch (kind) {
    case SHADOW_SCENE:
      apply_shadow_setting(*static_cast<Scene*>(object));
      break;
    case SHADOW_PLANE:
      apply_shadow_setting(*static_cast<Plane*>(object));
      break;
    case SHADOW_ACTOR:
      apply_shadow_setting(*static_cast<Actor*>(object));
      break;
    case SHADOW_LIGHT:
      apply_shadow_setting(*static_cast<Light*>(object));
      break;
    default:
      break;
  }
}
