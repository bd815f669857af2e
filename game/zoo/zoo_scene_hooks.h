#pragma once
// What the flocks and the grass ask of a zoo's drawing and of its bus. The
// defaults answer from the zoo itself (its scene, its terrain sectors and its
// bus line); tests register their own.
#include <cstdint>

class Scene;
class Sector;
class Zoo;

class ZooSceneHooks {
 public:
  virtual ~ZooSceneHooks() = default;
  // The zoo's scene; null before its terrain sectors are built.
  virtual Scene* scene(Zoo& zoo);
  // The scene sector of the terrain block holding the cell (clamped to the map).
  virtual Sector* terrain_sector(Zoo& zoo, int x, int y);
  // The zoo's bus: its cell (the stop's position / 32) and its direction 0
  // to 7; false when the zoo has no bus line.
  virtual bool bus_cell(Zoo& zoo, int& x, int& y, int& direction);
};

// nullptr puts the defaults back.
void set_zoo_scene_hooks(ZooSceneHooks* hooks);
ZooSceneHooks& zoo_scene_hooks();
