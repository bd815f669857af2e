/*
 * Builds drawn planes in steps that hand their results on. A new plane is made, shared_material
 * turns a material into an index within it, and add_mesh or add_quad appends geometry under that
 * index. finish comes last, since it sorts the triangles and rebuilds the buffers from what was
 * added. Failures travel as null or a negative index.
 */
#include "game/zoo/zoo_plane_parts.h"

#include <cstring>
#include <new>

#include "engine/model/plane.h"
#include "engine/render/sector.h"
#include "engine/render/texture_manager.h"
#include "game/view/zoo_view.h"

namespace zoo_planes {

Plane* new_plane(std::int32_t vertex_type, std::int32_t kind, void* owner) {
  Plane* plane = new (std::nothrow) Plane(vertex_type, false);
  // The allocation does not throw, so a lack of memory arrives here as null.
  if (!plane) return nullptr;
  plane->create(0, 0, 0, 1);
  plane->kind = kind;
  plane->set_owner(owner);
  plane->baked = 1;
  return plane;
}

Plane* new_sector_plane(Sector* sector, std::int32_t kind) {
  if (!sector) return nullptr;
  Plane* plane = new_plane(1, kind, sector);
  if (!plane) return nullptr;
  sector->set_plane(plane);
  zoo_view.apply_shadow_setting(plane, ZooView::SHADOW_PLANE);
  return plane;
}

std::int32_t shared_material(Plane& plane, const Material& m) {
  // Reusing an equal material keeps its triangles in one group when finish sorts them.
  for (std::int32_t i = plane.material_count - 1; i >= 0; --i)
    if (plane.materials[std::size_t(i)].equals(m)) return i;
  const std::int32_t added = plane.add_materials(1);
  if (added >= 0) plane.materials[std::size_t(added)].copy_from(m);
  return added;
}

void load_texture(Material& m, const char* name) {
  if (Texture* texture = texture_manager.load(name, TextureManager::LOAD_2D)) {
    m.set_texture(0, texture);
    // Gives back the hold taken by the load, once the material has been given the texture.
    texture_manager.release(texture);
  }
}

Material two_sided_material(const char* texture) {
  constexpr std::uint32_t FILTER_MODE = 3, BOTH_SIDES = 0x102;
  Material m;
  load_texture(m, texture);
  m.stage_mode = BlendMode{1};
  m.filter_mode = FILTER_MODE;
  m.side_mode = BOTH_SIDES;
  return m;
}

void finish(Plane& plane) {
  plane.mark_changed(Plane::CHANGED_ALL);
  plane.sort_triangles_by_material(true);
  plane.update_buffers();
}

bool add_mesh(Plane& plane, std::int32_t material, const Vertex1* vertices, int vertex_count,
              const std::uint16_t (*triangles)[3], int triangle_count) {
  // Turning down a negative index lets callers pass the result of shared_material straight in.
  if (material < 0 || plane.vertex_type != 1) return false;
  const std::int32_t first = plane.add_vertices(vertex_count);
  if (first < 0) return false;
  const std::int32_t tri = plane.add_triangles(triangle_count);
  if (tri < 0) {
    // Takes the new vertices back, so a refusal leaves the plane's count as it was.
    plane.vertex_count -= vertex_count;
    return false;
  }
  std::uint32_t size = 0;
  // Fetched after both additions, so the pointer belongs to the plane's present storage.
  std::uint8_t* out = plane.get_vertices(&size) + std::size_t(first) * VERTEX1_SIZE;
  for (int n = 0; n < vertex_count; ++n, out += VERTEX1_SIZE) {
    const Vertex1& v = vertices[n];
    const float f[6] = {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
    std::memcpy(out, f, sizeof f);
    // Six floats fill bytes 0 to 23, the colour 24 to 27 and u, v 28 to 35, which makes 36.
    std::memcpy(out + 24, v.colour, 4);
    const float uv[2] = {v.u, v.v};
    std::memcpy(out + 28, uv, sizeof uv);
  }
  for (int t = 0; t < triangle_count; ++t) {
    // Shifts mesh indices to plane indices: with first 100, triangle (2, 1, 3) becomes (102, 101,
    // 103).
    const auto at = [&](int k) { return static_cast<std::uint16_t>(first + triangles[t][k]); };
    plane.set_triangle(tri + t, material, at(0), at(1), at(2));
  }
  return true;
}

bool add_quad(Plane& plane, std::int32_t material, const Vertex1 (&corners)[4]) {
  static constexpr std::uint16_t TRIANGLES[2][3] = {{0, 1, 2}, {2, 1, 3}};
  return add_mesh(plane, material, corners, 4, TRIANGLES, 2);
}

}  // namespace zoo_planes
