#pragma once
// What the flocks and the grass ask of a zoo's drawing and of its bus, which
// the terrain drawing and the bus line answer once they register at start-up.
// Until then a zoo has no scene, no terrain sectors and no bus.
#include <cstdint>

class Scene;
class Sector;
class Zoo;

class ZooSceneHooks {
 public:
  virtual ~ZooSceneHooks() = default;
  // The zoo's scene; null before its terrain sectors are built.
  virtual Scene* scene(Zoo& /*zoo*/) { return nullptr; }
  // The scene sector of the terrain block holding the cell (clamped to the map).
  virtual Sector* terrain_sector(Zoo& /*zoo*/, int /*x*/, int /*y*/) { return nullptr; }
  // The zoo's bus: its cell and its direction 0 to 7; false when none runs.
  virtual bool bus_cell(Zoo& /*zoo*/, int& /*x*/, int& /*y*/, int& /*direction*/) { return false; }
};

// nullptr puts the defaults back.
void set_zoo_scene_hooks(ZooSceneHooks* hooks);
ZooSceneHooks& zoo_scene_hooks();
