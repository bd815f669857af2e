// Stencil shadow volumes: the triangles turned toward the light form the
// near cap, and every edge on the border of that region is extruded along
// the light direction into a quad. The far end stays open.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/model/shadow_topology.h"
#include "engine/render/light.h"
#include "engine/render/matrix_math.h"
#include "engine/render/rotation_math.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/vertex_records.h"
#include "engine/render/view3d.h"

namespace {

constexpr std::int32_t MAX_SHADOW_VERTICES = 32767;

// Storage shared by every request, kept and only grown: the returned
// pointers stay valid until the next request. Between requests every edge
// state is -1 and every border bit clear.
struct ShadowStorage {
  std::vector<Vertex1> vertices;
  std::vector<std::uint16_t> indices;
  std::vector<std::int32_t> edge_state;  // per edge, the rank of its direction in the set, -1 absent
  std::vector<std::uint64_t> border;     // the set's directions, one bit per rank
  std::vector<std::uint32_t> met;        // per vertex number, the request that last numbered it
  std::vector<std::uint16_t> numbered;   // and the output vertex it got
  std::uint32_t request = 0;
};
ShadowStorage storage;

void make_room(const ShadowTopology& t) {
  if (storage.edge_state.size() < t.edge_count) storage.edge_state.resize(t.edge_count, -1);
  const std::size_t words = (t.ranked.size() + 63) / 64;
  if (storage.border.size() < words) storage.border.resize(words, 0);
}

// Removes the edge when the set holds it either way, otherwise adds it in
// the toggled direction: edges shared by two selected triangles cancel, the
// border stays.
void toggle(const ShadowTopology::Toggle& t) {
  std::int32_t& state = storage.edge_state[t.edge];
  if (state >= 0) {
    storage.border[std::uint32_t(state) >> 6] &= ~(std::uint64_t{1} << (state & 63));
    state = -1;
  } else {
    state = std::int32_t(t.rank);
    storage.border[t.rank >> 6] |= std::uint64_t{1} << (t.rank & 63);
  }
}

// The border in edge-set order (by first, then second number), each edge
// as its two side triangles; the set is left empty.
void extrude_border(const ShadowTopology& t, std::uint16_t n, std::uint32_t& index_count, std::uint32_t& triangles) {
  const std::size_t words = (t.ranked.size() + 63) / 64;
  for (std::size_t w = 0; w < words; ++w) {
    for (std::uint64_t bits = storage.border[w]; bits; bits &= bits - 1) {
      const ShadowTopology::Directed& edge = t.ranked[w * 64 + std::size_t(__builtin_ctzll(bits))];
      storage.edge_state[edge.edge] = -1;
      const std::uint16_t p = edge.p, q = edge.q;
      const std::uint16_t sides[6] = {p, q, std::uint16_t(p + n), q, std::uint16_t(q + n), std::uint16_t(p + n)};
      std::copy(sides, sides + 6, storage.indices.begin() + index_count);
      index_count += 6;
      triangles += 2;
    }
    storage.border[w] = 0;
  }
}

Vector read_position(const std::uint8_t* vertices, std::uint32_t size, std::int32_t i) {
  Vector v;
  std::memcpy(&v, vertices + std::size_t(i) * size, sizeof v);
  return v;
}

bool has_position_and_normal(std::int32_t type) { return type == 1 || type == 2 || type == 3 || type == 6; }

// The plane's topology, made again when its geometry's elements or its weld
// map changed; shared with every mesh made of the same.
const ShadowTopology& shadow_topology_for(Plane& plane, const Plane& g) {
  const ShadowTopology* kept = plane.shadow_topology.get();
  if (kept && plane.shadow_topology_of == &g && plane.shadow_topology_generation == g.element_generation &&
      kept->elements.size() == std::size_t(g.element_count) * 3 && kept->weld_map.size() == plane.weld_map.size())
    return *kept;
  plane.shadow_topology = ShadowTopology::shared(g.elements.data(), g.element_count, plane.weld_map);
  plane.shadow_topology_of = &g;
  plane.shadow_topology_generation = g.element_generation;
  return *plane.shadow_topology;
}

}  // namespace

bool Plane::receives_shadows() const {
  // An actor's plane follows its actor's setting (the "shadows on actors" option).
  if (kind == KIND_ACTOR && owner) return static_cast<const Actor*>(owner)->receives_shadows();
  return receives_shadows_flag != 0;
}

void Plane::build_shadow_volume(View3D& view, Light& light, ShadowVolume& out, Matrix& matrix) {
  out = ShadowVolume{};
  matrix = IDENTITY_MATRIX;
  if (!has_position_and_normal(vertex_type)) return;
  // A sharing plane borrows its source's geometry for this call.
  const Plane& g = geometry();
  const std::int32_t n = g.vertex_count;
  // The extruded copies are numbered from n up and must stay 16-bit.
  if (n < 3 || n > MAX_SHADOW_VERTICES || g.element_count <= 0) return;
  std::uint32_t size = 0;
  const std::uint8_t* vertices = g.get_vertices(&size);
  if (!vertices || size < 12) return;

  Vector position, direction;
  if (Transform* t = light.transform()) {
    const Matrix& w = t->world_matrix();
    matrix_get_translation(position, w);
    matrix_get_z_axis(direction, w);
  } else {
    Matrix m;
    matrix_view_from_angles(m, light.heading, light.pitch, 0.0f, 0.0f);
    position = light.position;
    matrix_get_z_axis(direction, m);
  }
  const bool placed = bones && bone_count > 0;
  if ((light.type == Light::SPOT || light.type == Light::POINT) && placed) {
    Vector bone;
    matrix_get_translation(bone, bones[0].world_matrix());
    direction = Vector{bone.x - position.x, bone.y - position.y, bone.z - position.z};
    vector_normalize(direction);
  }
  if (placed && !baked) {
    const Matrix& world = bones[0].world_matrix();
    Matrix inverse;
    matrix_inverse(inverse, world);
    point_transform(position, position, inverse);
    vector_transform(direction, direction, inverse);
    matrix = world;
  }
  const float extrusion = view.far;

  // Only grown: vertices twice the count, indices for the cap and three
  // side quads per triangle (a lone selected triangle needs all of them).
  if (storage.vertices.size() < std::size_t(n) * 2) storage.vertices.resize(std::size_t(n) * 2);
  if (storage.indices.size() < std::size_t(g.element_count) * 21) storage.indices.resize(std::size_t(g.element_count) * 21);
  if (storage.met.size() < std::size_t(n) * 2) {
    storage.met.assign(std::size_t(n) * 2, 0);
    storage.numbered.resize(std::size_t(n) * 2);
    storage.request = 0;
  }

  // The weld map: the first vertex at exactly the same place, so seams of
  // the texture layout add no border.
  if (weld_map.size() != std::size_t(n)) {
    weld_map.assign(std::size_t(n), 0);
    for (std::int32_t i = 0; i < n; ++i) {
      const Vector pi = read_position(vertices, size, i);
      std::int32_t j = 0;
      while (j < i && std::memcmp(vertices + std::size_t(j) * size, &pi, sizeof pi) != 0) ++j;
      weld_map[std::size_t(i)] = std::uint16_t(j);
    }
  }
  const ShadowTopology& topology = shadow_topology_for(*this, g);
  make_room(topology);

  std::uint32_t index_count = 0, triangles = 0;
  const bool casts = light.type == Light::DIRECTIONAL || light.type == Light::POINT;
  const std::size_t triangle_count = casts ? topology.triangles.size() : 0;
  for (std::size_t t = 0; t < triangle_count; ++t) {
    const auto [a, b, c] = topology.triangles[t];
    const Vector pa = read_position(vertices, size, a), pb = read_position(vertices, size, b),
                 pc = read_position(vertices, size, c);
    Vector normal;
    cross_product(normal, Vector{pb.x - pa.x, pb.y - pa.y, pb.z - pa.z},
                  Vector{pc.x - pb.x, pc.y - pb.y, pc.z - pb.z});
    if (dot_product(normal, direction) >= 0.0000001f) continue;
    const ShadowTopology::Toggle* sides = &topology.toggles[t * 3];
    toggle(sides[0]);
    toggle(sides[1]);
    toggle(sides[2]);
    storage.indices[index_count++] = a;
    storage.indices[index_count++] = b;
    storage.indices[index_count++] = c;
    ++triangles;
  }
  const std::uint32_t cap_indices = index_count;
  extrude_border(topology, std::uint16_t(n), index_count, triangles);
  if (index_count == cap_indices) return;

  // Compact: each vertex number met gets the next output vertex.
  if (++storage.request == 0) {
    std::fill(storage.met.begin(), storage.met.end(), 0);
    storage.request = 1;
  }
  const std::uint32_t request = storage.request;
  std::uint32_t used = 0;
  for (std::uint32_t i = 0; i < index_count; ++i) {
    const std::uint16_t v = storage.indices[i];
    if (storage.met[v] != request) {
      Vector p = read_position(vertices, size, v < n ? v : v - n);
      if (v >= n) p = Vector{p.x + direction.x * extrusion, p.y + direction.y * extrusion, p.z + direction.z * extrusion};
      Vertex1& out_vertex = storage.vertices[used];
      out_vertex = Vertex1{};
      out_vertex.position = Position3{p.x, p.y, p.z};
      out_vertex.colour = 0xFF000000u;
      storage.met[v] = request;
      storage.numbered[v] = std::uint16_t(used++);
    }
    storage.indices[i] = storage.numbered[v];
  }
  out.vertices = storage.vertices.data();
  out.vertex_count = used;
  out.indices = storage.indices.data();
  out.triangle_count = triangles;
  out.eye_inside = false;
}
