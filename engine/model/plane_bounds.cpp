// A plane's bounding sphere, its level-of-detail choice by camera distance
// and the segment test that finds the nearest triangle hit.
#include <cmath>
#include <cstring>

#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/bounding_box.h"
#include "engine/render/matrix_math.h"
#include "engine/render/segment.h"
#include "engine/render/vector_math.h"
#include "engine/render/view3d.h"

namespace {

// Vertices are raw bytes with a stride of `size`, and the position fills the first bytes of a
// vertex. Copying it out with memcpy avoids reading a Vector through a pointer of another type.
Vector position_at(const std::uint8_t* vertices, std::uint32_t size, std::int32_t i) {
  Vector p;
  std::memcpy(&p, vertices + std::size_t(i) * size, sizeof p);
  return p;
}

// Culling of ray_triangle_intersect for a material's side mode; 2 stops the test.
bool culling_for_side(std::uint32_t side, std::int32_t& cull) {
  // Values 0, 1 and 2 set `cull` and return true. Other values return false with `cull` unchanged.
  switch (side) {
    case 0:
      cull = 1;
      return true;  // only hits against the normal
    case 1:
      cull = -1;
      return true;  // only hits along it
    case 2:
      cull = 0;
      return true;  // both
    default:
      return false;
  }
}

}  // namespace

// The centre is the middle of the vertices' bounding box and the radius the distance to the
// farthest vertex, so the sphere holds the vertices but need not be the smallest one. No world
// matrix is applied. Without vertices, `out` stays a default Sphere.
void Plane::compute_bounds(Sphere& out) const {
  out = Sphere{};
  std::uint32_t size = 0;
  const std::uint8_t* v = get_vertices(&size);
  const std::int32_t count = geometry().vertex_count;
  if (v == nullptr || count <= 0) return;
  BoundingBox box;
  box.set_point(position_at(v, size, 0));
  for (std::int32_t i = 1; i < count; ++i) box.add_point(position_at(v, size, i));
  box.center(out.center);
  float largest = 0.0f;
  for (std::int32_t i = 0; i < count; ++i) {
    Vector d;
    vector_subtract(d, position_at(v, size, i), out.center);
    // Squared lengths are compared, which leaves a single square root for the end.
    largest = std::fmax(largest, length_sq(d));
  }
  out.radius = std::sqrt(largest);
}

// Returns 0 when the plane has no levels, the view does not use them, the owner is not an actor or
// there is no camera. The distance runs from the camera to the centre of the actor's sphere, not
// to this plane's own.
std::int32_t Plane::lod_level_for_view(View3D& view) const {
  if (lod_count == 0 || !view.uses_lod()) return 0;
  if (kind != KIND_ACTOR || owner == nullptr) return 0;
  Transform* camera = view.get_camera();
  if (camera == nullptr) return 0;
  Vector eye;
  matrix_get_translation(eye, camera->world_matrix());
  Sphere sphere;
  static_cast<Actor*>(owner)->get_bounding_sphere(sphere, true);
  Vector d;
  vector_subtract(d, sphere.center, eye);
  const float distance = length(d);
  // The highest level starts at eight times lod_distance and each lower one at half the distance
  // of the level above. With lod_distance 10 the tests run at 80, 40, 20 and so on, and a nearer
  // camera gets 0.
  float threshold = lod_distance * 16.0f * 0.5f;
  for (std::int32_t level = LOD_LEVELS; level >= 1; --level) {
    if (distance >= threshold) return level;
    threshold *= 0.5f;
  }
  return 0;
}

// With `fallback`, an empty level steps down to the next lower filled one and `level` tells the
// caller which was used. Asking for 3 when just level 1 exists returns lod[1] and sets `level` to
// 1. The result is still null if level 1 is empty too.
Plane* Plane::get_lod(std::int32_t& level, bool fallback) const {
  if (level < 1 || level > LOD_LEVELS) return nullptr;
  if (fallback)
    while (lod[level] == nullptr && level > 1) --level;
  return lod[level];
}

// Returns the nearest hit element's index plus one, so 0 can mean no hit. `t` is written only on a
// hit.
std::int32_t Plane::intersect_ray(float& t, const Segment& segment) {
  const Plane& g = geometry();
  if (g.element_count <= 0 || vertex_type < 1 || vertex_type > 6) return 0;
  std::uint32_t size = 0;
  const std::uint8_t* v = get_vertices(&size);
  if (v == nullptr) return 0;
  const Matrix& world = world_matrix();
  // The matrix is compared once, before the loop, so that planes at the identity skip three point
  // transforms per triangle.
  const bool transform = std::memcmp(&world, &IDENTITY_MATRIX, sizeof(Matrix)) != 0;
  std::int32_t best = 0;
  float best_t = 0.0f;
  for (std::int32_t e = 0; e < g.element_count; ++e) {
    if (element_primitive_type(g.elements.data(), e) != 4) continue;
    const std::uint16_t* idx = g.element(e);
    // Bad indices or materials make no hit rather than a read past the arrays.
    if (idx[0] >= g.vertex_count || idx[1] >= g.vertex_count || idx[2] >= g.vertex_count) continue;
    const std::uint16_t m = g.element_materials[std::size_t(e)];
    // Materials come from this plane and not from `g`, since a copy that shares geometry still has
    // its own. An index past the material count is treated as side 0.
    const std::uint32_t side = m < material_count ? materials[m].side() : 0;
    std::int32_t cull = 0;
    if (!culling_for_side(side, cull)) return 0;
    Vector p[3];
    for (int c = 0; c < 3; ++c) {
      p[c] = position_at(v, size, idx[c]);
      if (transform) point_transform(p[c], world);
    }
    float hit_t = 0.0f, u = 0.0f, w = 0.0f;
    if (!ray_triangle_intersect(hit_t, segment, p[0], p[1], p[2], u, w, cull)) continue;
    // `hit_t` is a fraction of the segment, so hits before its start or past its end are dropped.
    if (hit_t < 0.0f || hit_t > 1.0f) continue;
    // `best` being 0 marks that nothing has been hit yet, so the initial best_t is not compared.
    // On equal distances the earlier element stays.
    if (best == 0 || hit_t < best_t) {
      best = e + 1;
      best_t = hit_t;
    }
  }
  if (best != 0) t = best_t;
  return best;
}
