#pragma once
// What the zoo's drawn planes (water, border ground, flat fences, train
// track) are built from: a new plane in world coordinates, materials shared
// by value, quads and other small meshes of the plain vertex type, and the
// finishing of a built plane.
#include <cstdint>

#include "platform/math/vector.h"

class Plane;
class Sector;
struct Material;

namespace zoo_planes {

// Bytes of a vertex of type 1 (position, normal, colour, u, v) and type 3
// (the same with a second u, v pair).
inline constexpr std::uint32_t VERTEX1_SIZE = 36, VERTEX3_SIZE = 44;

// A new empty plane with one bone, of the vertex type and plane kind, owned
// by `owner`, its vertices in world coordinates; null when it cannot be made.
Plane* new_plane(std::int32_t vertex_type, std::int32_t kind, void* owner);
// A new plane of vertex type 1 and the kind, owned by the sector, set as the
// sector's plane and given the zoo view's shadow setting; null when it
// cannot be made (the sector keeps none).
Plane* new_sector_plane(Sector* sector, std::int32_t kind);
// The plane's last material equal to m byte for byte, else a new copy of m;
// -1 when the plane refuses another material.
std::int32_t shared_material(Plane& plane, const Material& m);
// Gives the material the named texture; none when the texture is missing.
void load_texture(Material& m, const char* name);
// Textured, filtered and drawn from both sides, as upright fences and the
// track bed are.
Material two_sided_material(const char* texture);
// Marks the plane wholly changed, sorts its triangles by material and
// rebuilds its buffers.
void finish(Plane& plane);

struct Vertex1 {
  platform::Vector position;
  platform::Vector normal;
  std::uint8_t colour[4] = {};  // device order: blue, green, red, alpha
  float u = 0, v = 0;
};

// Appends the vertices and the triangles (indices into `vertices`) with the
// material; false, adding nothing, when the plane refuses them.
bool add_mesh(Plane& plane, std::int32_t material, const Vertex1* vertices, int vertex_count,
              const std::uint16_t (*triangles)[3], int triangle_count);
// Four vertices and the triangles (0, 1, 2) and (2, 1, 3).
bool add_quad(Plane& plane, std::int32_t material, const Vertex1 (&corners)[4]);

}  // namespace zoo_planes
