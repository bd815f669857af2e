// Stencil shadow volumes: the triangles turned toward the light form the
// near cap, and every edge on the border of that region is extruded along
// the light direction into a quad. The far end stays open.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/matrix_math.h"
#include "engine/render/rotation_math.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/vertex_records.h"
#include "engine/render/view3d.h"

namespace {

constexpr std::int32_t MAX_SHADOW_VERTICES = 32767;

struct Edge {
  std::uint16_t p, q;
  bool operator<(const Edge& o) const { return p != o.p ? p < o.p : q < o.q; }
  bool operator==(const Edge& o) const = default;
};

// One undirected edge met while selecting, kept in its lower vertex's list.
struct EdgeNode {
  std::uint16_t other;  // the higher vertex
  Edge last;            // its direction when last toggled in
  bool present;
  std::int32_t next;  // the next edge of the same lower vertex, -1 none
};

// Storage shared by every request, kept and only grown: the returned
// pointers stay valid until the next request.
struct ShadowStorage {
  std::vector<Vertex1> vertices;
  std::vector<std::uint16_t> indices;
  std::vector<Edge> edges;              // the border, sorted by first, then second number
  std::vector<std::int32_t> edge_heads;  // per vertex, its first edge node, -1 none
  std::vector<EdgeNode> edge_nodes;
  std::vector<std::int32_t> remap;  // vertex number to output vertex, -1 unmet
};
ShadowStorage storage;

void clear_edges(std::int32_t n) {
  if (storage.edge_heads.size() < std::size_t(n)) storage.edge_heads.resize(std::size_t(n));
  std::fill(storage.edge_heads.begin(), storage.edge_heads.begin() + n, -1);
  storage.edge_nodes.clear();
  storage.edges.clear();
}

// Removes (q, p) or (p, q) when present, otherwise adds (p, q): edges
// shared by two selected triangles cancel, the border stays. Each vertex
// has few edges, so a toggle looks through a short list instead of moving a
// sorted array's tail; the border is sorted once at the end (collect_edges).
void toggle_edge(std::uint16_t p, std::uint16_t q) {
  const std::uint16_t low = std::min(p, q), high = std::max(p, q);
  std::int32_t& head = storage.edge_heads[low];
  for (std::int32_t i = head; i >= 0; i = storage.edge_nodes[std::size_t(i)].next) {
    EdgeNode& node = storage.edge_nodes[std::size_t(i)];
    if (node.other != high) continue;
    node.present = !node.present;
    if (node.present) node.last = Edge{p, q};
    return;
  }
  storage.edge_nodes.push_back(EdgeNode{high, Edge{p, q}, true, head});
  head = std::int32_t(storage.edge_nodes.size() - 1);
}

// The edges left present, in the order of a sorted edge set.
void collect_edges() {
  for (const EdgeNode& node : storage.edge_nodes)
    if (node.present) storage.edges.push_back(node.last);
  std::sort(storage.edges.begin(), storage.edges.end());
}

Vector read_position(const std::uint8_t* vertices, std::uint32_t size, std::int32_t i) {
  Vector v;
  std::memcpy(&v, vertices + std::size_t(i) * size, sizeof v);
  return v;
}

bool has_position_and_normal(std::int32_t type) { return type == 1 || type == 2 || type == 3 || type == 6; }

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
  if (storage.remap.size() < std::size_t(n) * 2) storage.remap.resize(std::size_t(n) * 2);
  clear_edges(n);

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

  std::uint32_t index_count = 0, triangles = 0;
  const bool casts = light.type == Light::DIRECTIONAL || light.type == Light::POINT;
  for (std::int32_t e = 0; casts && e < g.element_count; ++e) {
    if (element_primitive_type(g.elements.data(), e) != 4) continue;
    const std::uint16_t* idx = g.element(e);
    if (idx[0] >= n || idx[1] >= n || idx[2] >= n) continue;
    const std::uint16_t a = weld_map[idx[0]], b = weld_map[idx[1]], c = weld_map[idx[2]];
    if (a == b || b == c || a == c) continue;
    const Vector pa = read_position(vertices, size, a), pb = read_position(vertices, size, b),
                 pc = read_position(vertices, size, c);
    Vector normal;
    cross_product(normal, Vector{pb.x - pa.x, pb.y - pa.y, pb.z - pa.z},
                  Vector{pc.x - pb.x, pc.y - pb.y, pc.z - pb.z});
    if (dot_product(normal, direction) >= 0.0000001f) continue;
    toggle_edge(b, a);
    toggle_edge(c, b);
    toggle_edge(a, c);
    storage.indices[index_count++] = a;
    storage.indices[index_count++] = b;
    storage.indices[index_count++] = c;
    ++triangles;
  }
  collect_edges();
  if (storage.edges.empty()) return;
  const auto far_copy = [n](std::uint16_t v) { return std::uint16_t(v + n); };
  for (const Edge& edge : storage.edges) {
    const std::uint16_t sides[6] = {edge.p, edge.q, far_copy(edge.p), edge.q, far_copy(edge.q), far_copy(edge.p)};
    std::copy(sides, sides + 6, storage.indices.begin() + index_count);
    index_count += 6;
    triangles += 2;
  }

  // Compact: each vertex number met gets the next output vertex.
  std::fill(storage.remap.begin(), storage.remap.begin() + std::ptrdiff_t(n) * 2, -1);
  std::uint32_t used = 0;
  for (std::uint32_t i = 0; i < index_count; ++i) {
    const std::uint16_t v = storage.indices[i];
    if (storage.remap[v] < 0) {
      Vector p = read_position(vertices, size, v < n ? v : v - n);
      if (v >= n) p = Vector{p.x + direction.x * extrusion, p.y + direction.y * extrusion, p.z + direction.z * extrusion};
      Vertex1& out_vertex = storage.vertices[used];
      out_vertex = Vertex1{};
      out_vertex.position = Position3{p.x, p.y, p.z};
      out_vertex.colour = 0xFF000000u;
      storage.remap[v] = std::int32_t(used++);
    }
    storage.indices[i] = std::uint16_t(storage.remap[v]);
  }
  out.vertices = storage.vertices.data();
  out.vertex_count = used;
  out.indices = storage.indices.data();
  out.triangle_count = triangles;
  out.eye_inside = false;
}
