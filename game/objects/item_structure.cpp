/*
 * Keeps a copy of the type's walkable model standing in world space, so that the surface height
 * under a point can be asked for. The copy is rebuilt when the footprint is updated and after
 * loading, and height_at drops a vertical probe through it. Because placement is worked into the
 * copy, a change of position, direction or height takes effect only after a rebuild.
 */
#include "game/objects/item_structure.h"

#include "engine/core/byte_angle.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/matrix_math.h"
#include "engine/render/rotation_math.h"
#include "engine/render/segment.h"
#include "engine/render/transform.h"
#include "game/data/model_res.h"
#include "game/objects/item_res.h"

bool ItemStructure::read(File& file) {
  if (!Item::read(file)) return false;
  // The plane is not saved; the height is, and stays as read.
  rebuild_walkable_plane();
  return true;
}

void ItemStructure::release() {
  free_plane();
  Item::release();
}

void ItemStructure::free_plane() {
  delete walkable_plane;
  walkable_plane = nullptr;
}

void ItemStructure::update_footprint() {
  Item::update_footprint();
  rebuild_walkable_plane();
}

void ItemStructure::rebuild_walkable_plane() {
  // Freed before the checks, so an item without a usable model ends with no plane and height_at
  // answers false, not with an old surface.
  free_plane();
  const std::int16_t walkable = item_type().walkable_model;
  // Model numbers start at 1; 0 and numbers past the table mean no walkable surface.
  if (walkable < 1 || walkable > model_res.count()) return;
  Model* model = model_res[walkable].model();
  if (model && model->content && model->content->plane) build_walkable_plane(*model->content->plane);
}

void ItemStructure::build_walkable_plane(Plane& source) {
  free_plane();
  walkable_plane = new Plane;
  walkable_plane->clone_from(source, false);
  Transform* transform = walkable_plane->get_transform();
  if (!transform) return;
  const ItemType& t = item_type();
  ByteAngle angle;
  angle.set_direction8(direction);
  matrix_rotation_euler(transform->local, angle.radians(), 0.0f, 0.0f);
  // Moves the copy to the centre of the base, at 16 units per tile of size: x1 = 10 and width 3
  // give 320 + 48 = 368. Width and depth are asked for by direction so that the centre suits the
  // turned item.
  matrix_set_translation(transform->local,
                         Vector{static_cast<float>(x1) * 32.0f + static_cast<float>(t.width_for(direction)) * 16.0f,
                                static_cast<float>(z1) * 32.0f + static_cast<float>(t.depth_for(direction)) * 16.0f,
                                height});
  transform->invalidate();
  walkable_plane->baked = 0;  // the copy's vertices are the model's own until placed
  // Needs the finished matrix, so it comes after the rotation and translation are set.
  walkable_plane->apply_transform();
}

bool ItemStructure::height_at(float x, float y, float& z) {
  if (!walkable_plane) return false;
  const Segment probe{{x, y, PROBE_TOP}, {x, y, PROBE_BOTTOM}};
  float t = 0.0f;
  if (walkable_plane->intersect_ray(t, probe) == 0) return false;
  // t is the fraction of the way down the probe: 0.9 gives 4480 - 4880 * 0.9 = 88.
  z = PROBE_TOP + (PROBE_BOTTOM - PROBE_TOP) * t;
  return true;
}
