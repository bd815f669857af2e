// Emboss bump mapping of vertex type 2: a tangent basis per vertex, and the
// second texture set shifted from the first along the light direction seen
// in that basis, so the difference of the two samples shades the bumps.
#include <cmath>
#include <cstring>

#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/matrix_math.h"
#include "engine/render/rotation_math.h"
#include "engine/render/scene.h"
#include "engine/render/texture.h"

namespace {

// Byte offsets within a vertex of type 2, whose position is at 0. The first texture set is only
// read and the second is written.
constexpr std::size_t NORMAL = 12, UV0 = 28, UV1 = 36;
// How far from the plane's origin a light without a position is placed, against its direction.
constexpr float DIRECTIONAL_LIGHT_DISTANCE = 500.0f;

Vector read_vector(const std::uint8_t* at) {
  Vector v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

Vector minus(const Vector& a, const Vector& b) { return Vector{a.x - b.x, a.y - b.y, a.z - b.z}; }

// `v` less its projection on the unit normal.
Vector perpendicular(const Vector& v, const Vector& normal) {
  // Relies on a normal of length 1. For v = (3, 4, 0) and normal (0, 1, 0), d is 4 and the result
  // is (3, 0, 0).
  const float d = dot_product(v, normal);
  return Vector{v.x - normal.x * d, v.y - normal.y * d, v.z - normal.z * d};
}

}  // namespace

// The corner's tangent from its two edges, each made perpendicular to the
// corner's normal, weighted by the first texture set's differences.
Vector triangle_tangent(const std::uint8_t* corner, const std::uint8_t* next, const std::uint8_t* other) {
  const Vector normal = read_vector(corner + NORMAL);
  const Vector e1 = perpendicular(minus(read_vector(next), read_vector(corner)), normal);
  const Vector e2 = perpendicular(minus(read_vector(other), read_vector(corner)), normal);
  float uv_corner[2], uv_next[2], uv_other[2];
  std::memcpy(uv_corner, corner + UV0, 8);
  std::memcpy(uv_next, next + UV0, 8);
  std::memcpy(uv_other, other + UV0, 8);
  float du1 = uv_next[0] - uv_corner[0], du2 = uv_other[0] - uv_corner[0];
  const float dv1 = uv_next[1] - uv_corner[1], dv2 = uv_other[1] - uv_corner[1];
  // A negative determinant means the texture runs mirrored over the corner. Flipping both u
  // differences gives the same tangent whichever way round `next` and `other` are passed, so
  // compute_emboss_basis need not keep the winding.
  if (du1 * dv2 < du2 * dv1) {
    du1 = -du1;
    du2 = -du2;
  }
  // With edges (1, 0, 0) and (0, 1, 0), normal (0, 0, 1) and texture steps (1, 0) and (0, 1), du1
  // is 1 and du2 is 0, which gives (0, -1, 0).
  Vector t{du2 * e1.x - du1 * e2.x, du2 * e1.y - du1 * e2.y, du2 * e1.z - du1 * e2.z};
  vector_normalize(t);
  return t;
}

// Fills one tangent and one binormal per vertex. make_unique comes first because a sharing plane
// has no vertices of its own to read. Other vertex types are left without a basis.
void Plane::compute_emboss_basis() {
  make_unique();
  if (vertex_type != 2 || vertices.empty()) return;
  const std::size_t size = vertex_size();
  auto at = [&](std::int32_t i) { return vertices.data() + std::size_t(i) * size; };
  tangents.assign(std::size_t(vertex_count), Vector{});
  binormals.assign(std::size_t(vertex_count), Vector{});
  for (std::int32_t e = 0; e < element_count; ++e) {
    if (element_primitive_type(elements.data(), e) != 4) continue;
    const std::uint16_t* idx = element(e);
    if (idx[0] >= vertex_count || idx[1] >= vertex_count || idx[2] >= vertex_count) continue;
    const std::uint16_t a = idx[0], b = idx[1], c = idx[2];
    const Vector ta = triangle_tangent(at(a), at(b), at(c));
    const Vector tb = triangle_tangent(at(b), at(a), at(c));
    const Vector tc = triangle_tangent(at(c), at(a), at(b));
    for (auto [i, t] : {std::pair{a, ta}, std::pair{b, tb}, std::pair{c, tc}}) {
      Vector& sum = tangents[i];
      // The summed tangents have unit length, so small and large triangles count the same in the
      // average that the second loop normalizes.
      sum = Vector{sum.x + t.x, sum.y + t.y, sum.z + t.z};
    }
  }
  for (std::int32_t i = 0; i < vertex_count; ++i) {
    vector_normalize(tangents[std::size_t(i)]);
    // The binormal is derived from the normal and the averaged tangent, not from the texture
    // coordinates, so it is perpendicular to both.
    cross_product(binormals[std::size_t(i)], read_vector(at(i) + NORMAL), tangents[std::size_t(i)]);
  }
}

// Rewrites the second texture set for the scene's main light, so it has to run again when the
// light or the plane moves.
void Plane::update_emboss_offsets(Scene& scene) {
  Light* light = scene.main_light();
  if (!light || vertex_type != 2) return;
  make_unique();
  if (vertices.empty()) return;
  // The basis is rebuilt only when its size no longer matches the vertex count. Vertices or
  // normals edited in place keep the old basis until compute_emboss_basis is called.
  if (tangents.size() != std::size_t(vertex_count)) compute_emboss_basis();

  Vector point;
  if (light->type == Light::POINT) {
    Transform* t = light->transform();
    if (t)
      matrix_get_translation(point, t->world_matrix());
    else
      point = light->position;
  } else {
    Matrix angles;
    matrix_view_from_angles(angles, light->heading, light->pitch, 0.0f, 0.0f);
    Vector direction, origin;
    matrix_get_z_axis(direction, angles);
    if (bones && bone_count > 0) matrix_get_translation(origin, bones[0].local);
    // Turning a direction into a far point lets the loop below treat both kinds of light alike.
    // From origin (0, 0, 0) and direction (0, 0, 1) the point is (0, 0, -500).
    point = Vector{origin.x - direction.x * DIRECTIONAL_LIGHT_DISTANCE,
                   origin.y - direction.y * DIRECTIONAL_LIGHT_DISTANCE,
                   origin.z - direction.z * DIRECTIONAL_LIGHT_DISTANCE};
  }
  // The light is brought into the space of the vertices. Baked vertices are already in world
  // space, as the light is, so they need no inverse.
  if (!baked && bones && bone_count > 0) {
    Matrix inverse;
    matrix_inverse(inverse, bones[0].world_matrix());
    point_transform(point, point, inverse);
  }
  // The size of 1 stands when there is no texture or it reports no size, which keeps the divisions
  // below from dividing by zero.
  float w = 1.0f, h = 1.0f;
  if (material_count > 0 && materials[0].textures[0]) {
    const Texture* texture = materials[0].textures[0];
    if (texture->width() > 0) w = float(texture->width());
    if (texture->height() > 0) h = float(texture->height());
  }
  const std::size_t size = vertex_size();
  for (std::int32_t i = 0; i < vertex_count; ++i) {
    std::uint8_t* v = vertices.data() + std::size_t(i) * size;
    Vector to_light = minus(point, read_vector(v));
    vector_normalize(to_light);
    // The light direction is projected onto the tangent and binormal and then normalized without
    // its third part, so the shift has the same length however steeply the light falls.
    Vector offset{dot_product(to_light, tangents[std::size_t(i)]), dot_product(to_light, binormals[std::size_t(i)]),
                  0.0f};
    vector_normalize(offset);
    float uv[2];
    std::memcpy(uv, v + UV0, 8);
    // Dividing by the texture size makes the shift one texel long: at a width of 256, an offset.x
    // of 1 adds 1/256 to u. It starts from the unchanged first set, so repeated calls do not add
    // up.
    const float shifted[2] = {uv[0] + offset.x / w, uv[1] - offset.y / h};
    std::memcpy(v + UV1, shifted, 8);
  }
  // Without this, update_buffers would see no change and the vertex buffer would keep the old
  // offsets.
  mark_changed(CHANGED_VERTICES);
}
