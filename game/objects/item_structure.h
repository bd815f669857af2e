#pragma once
// An item units walk on (any type naming a walkable model and no class of
// its own): a copy of the walkable model placed with the item, and the
// height of its surface under a point.
#include "game/objects/item.h"

class Plane;

class ItemStructure : public Item {
 public:
  // Ten times the terrain's highest and lowest heights: the height probe's ends.
  static constexpr float PROBE_TOP = 4480.0f, PROBE_BOTTOM = -400.0f;

  ~ItemStructure() override { free_plane(); }
  bool read(File& file) override;
  void release() override;
  ItemStructure* as_structure() override { return this; }
  // Follows the item with a new walkable plane.
  void update_footprint() override;

  // The surface height under world (x, y) in `z`; false, z untouched, off the surface.
  bool height_at(float x, float y, float& z);
  // The type's walkable model where the item stands; none without one.
  void rebuild_walkable_plane();
  // A copy of `source` turned to the item's direction and set on its base.
  void build_walkable_plane(Plane& source);

  Plane* walkable_plane = nullptr;  // owned

 private:
  void free_plane();
};
