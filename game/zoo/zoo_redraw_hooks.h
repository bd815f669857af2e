#pragma once
// What the terrain redraw asks of later subsystems: the mini map's terrain
// picture and the drawn planes (border ground, flat fences, water). They
// register their versions at start-up; until then nothing happens, except
// that the zoo keeps its own water zones, builds its own planes and the mini
// map hears of the change. Tests register fakes in
// place of the plane builders.
#include <cstdint>

class Zoo;

class ZooRedrawHooks {
 public:
  virtual ~ZooRedrawHooks() = default;
  // The mini map's terrain picture is out of date (the mini map's flag).
  virtual void mark_terrain_changed(Zoo& zoo);
  // The drawn planes, built when their sectors have none, and the water of
  // a changed area.
  virtual void build_border_planes(Zoo& zoo);
  virtual void build_fence_plane(Zoo& zoo);
  virtual void update_water_zones(Zoo& zoo, int x1, int y1, int x2, int y2);
  virtual void build_water_planes(Zoo& zoo, int x1, int y1, int x2, int y2);
};

ZooRedrawHooks& zoo_redraw_hooks();
// nullptr puts the default back.
void set_zoo_redraw_hooks(ZooRedrawHooks* hooks);
