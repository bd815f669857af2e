/*
 * Keeps the hook objects that the scene's drawing calls through, starting with built-in defaults;
 * a null setter argument brings the default back, so the getters never return a null object, and
 * registered objects stay the registrant's.
 */
#include "engine/render/scene_model_hooks.h"

#include "engine/model/plane.h"

namespace {

SceneModelHooks model_fallback;
SceneModelHooks* model_current = &model_fallback;
SceneGameHooks game_fallback;
SceneGameHooks* game_current = &game_fallback;

}  // namespace

bool SceneModelHooks::plane_has_geometry(const Plane& plane) { return plane.has_geometry(); }

SceneModelHooks& scene_model_hooks() { return *model_current; }
void set_scene_model_hooks(SceneModelHooks* hooks) { model_current = hooks ? hooks : &model_fallback; }
SceneGameHooks& scene_game_hooks() { return *game_current; }
void set_scene_game_hooks(SceneGameHooks* hooks) { game_current = hooks ? hooks : &game_fallback; }
