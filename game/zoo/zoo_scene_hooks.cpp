/*
 * Answers scene, sector and bus questions through one replaceable object. The pointer to it is not
 * owned here and is never null, because setting null selects the static defaults.
 */
#include "game/zoo/zoo_scene_hooks.h"

#include "game/objects/bus_line.h"
#include "game/zoo/zoo.h"

namespace {
ZooSceneHooks defaults;
ZooSceneHooks* current = &defaults;
}  // namespace

Scene* ZooSceneHooks::scene(Zoo& zoo) { return zoo.scene; }
Sector* ZooSceneHooks::terrain_sector(Zoo& zoo, int x, int y) { return zoo.terrain_sector(x, y); }

bool ZooSceneHooks::bus_cell(Zoo& zoo, int& x, int& y, int& direction) {
  if (zoo.bus == nullptr) return false;
  // The cast drops the fraction: a stop at 100 gives cell 3.
  x = static_cast<int>(zoo.bus->stop_x / 32.0f);
  y = static_cast<int>(zoo.bus->stop_y / 32.0f);
  direction = zoo.bus->direction;
  return true;
}

void set_zoo_scene_hooks(ZooSceneHooks* hooks) { current = hooks ? hooks : &defaults; }
ZooSceneHooks& zoo_scene_hooks() { return *current; }
