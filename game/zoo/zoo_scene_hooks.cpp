#include "game/zoo/zoo_scene_hooks.h"

namespace {
ZooSceneHooks defaults;
ZooSceneHooks* current = &defaults;
}  // namespace

void set_zoo_scene_hooks(ZooSceneHooks* hooks) { current = hooks ? hooks : &defaults; }
ZooSceneHooks& zoo_scene_hooks() { return *current; }
