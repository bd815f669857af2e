// Converting a plane's vertices from one vertex type to another, and the
// tangent frames of type-6 vertices that the conversion to type 6 computes.
#include <cmath>
#include <cstring>

#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/vertex_formats.h"

namespace {

// Types 1, 2, 3 and 6 start with position, normal and colour; the first
// (u, v) follows at byte 28.
constexpr std::size_t PREFIX = 28;
// Bytes of one (u, v) pair: set s starts at 28 + 8 * s.
constexpr std::size_t UV = 8;

// Vertex layouts by field offset: position 0 everywhere.
struct Fields {
  // An offset of -1 says that the type has no such field, and copy_field then skips it.
  int normal = -1, colour = -1, uv = -1, weight = -1;
};

Fields fields_of(int type) {
  switch (type) {
    case 1:
    case 2:
    case 3:
    case 6:
      return {12, 24, 28, -1};
    case 5:
      return {-1, 12, 16, -1};
    case 9:
      return {16, 28, 32, 12};
    default:
      return {};
  }
}

bool has_prefix(int type) { return type == 1 || type == 2 || type == 3 || type == 6; }

// When either side lacks the field, the destination keeps what it had, which is zero in the buffer
// that set_vertex_type passes down.
void copy_field(std::uint8_t* to, int to_offset, const std::uint8_t* from, int from_offset, std::size_t n) {
  if (to_offset >= 0 && from_offset >= 0) std::memcpy(to + to_offset, from + from_offset, n);
}

// Position, normal, colour and the first (u, v), each where the types keep it.
void copy_common(std::uint8_t* to, int to_type, const std::uint8_t* from, int from_type) {
  const Fields t = fields_of(to_type), f = fields_of(from_type);
  std::memcpy(to, from, 12);
  copy_field(to, t.normal, from, f.normal, 12);
  copy_field(to, t.colour, from, f.colour, 4);
  copy_field(to, t.uv, from, f.uv, UV);
}

// Fills texture sets 1 to `sets` - 1 of a prefixed vertex: from the source's
// second set where it has one (`from_sets` above 1), else from set 0.
void fill_sets(std::uint8_t* to, int sets, const std::uint8_t* from, int from_sets) {
  // Set 0 was already written by copy_common. From type 3 to type 2, set 1 comes from the source's
  // set 1, while sets 2 and 3 repeat its set 0.
  for (int s = 1; s < sets; ++s) {
    const std::uint8_t* uv = s < from_sets ? from + PREFIX + std::size_t(s) * UV : from + PREFIX;
    std::memcpy(to + PREFIX + std::size_t(s) * UV, uv, UV);
  }
}

int texture_sets(int type) { return type == 2 ? 4 : type == 3 ? 2 : 1; }

// Converts one vertex; false for a pair whose vertex is left as it is.
bool convert_vertex(std::uint8_t* to, int to_type, const std::uint8_t* from, int from_type) {
  const bool prefixed_pair = has_prefix(to_type) && has_prefix(from_type);
  if (to_type == 1 && (prefixed_pair || from_type == 9)) {
    copy_common(to, 1, from, from_type);
  } else if ((to_type == 2 || to_type == 3) && prefixed_pair) {
    copy_common(to, to_type, from, from_type);
    // Type 6 counts as one set because its bytes from 36 on hold the tangent, not a second (u, v).
    fill_sets(to, texture_sets(to_type), from, from_type == 6 ? 1 : texture_sets(from_type));
  } else if (to_type == 5 && from_type == 1) {
    copy_common(to, 5, from, 1);
  } else if (to_type == 6 && prefixed_pair) {
    copy_common(to, 6, from, from_type);
  } else if (to_type == 9 && from_type == 1) {
    copy_common(to, 9, from, 1);
    // Type 9 keeps a weight between position and normal, at byte 12; type 1 has none to copy, so
    // it gets full weight.
    const float weight = 1.0f;
    std::memcpy(to + 12, &weight, 4);
  } else {
    // The caller ignores this result, so such a vertex stays all zero in the new buffer.
    return false;
  }
  return true;
}

Vector read_vector(const std::uint8_t* at) {
  Vector v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

void write_vector(std::uint8_t* at, const Vector& v) { std::memcpy(at, &v, sizeof v); }

}  // namespace

// Converts the vertices into a new buffer of the same capacity and passes the type on to the
// detail levels. An unknown type, or the one already set, returns before the levels are reached.
void Plane::set_vertex_type(std::int32_t type) {
  prepare_geometry_write();
  if (type == vertex_type || vertex_format_info(type) == nullptr) return;
  std::int32_t target = type;
  // Tangent frames need vertex shaders; without them the four texture sets stand in.
  if (type == 6 && !renderer.vertex_shaders_usable && has_prefix(vertex_type)) target = 2;
  // The fallback above can land on the type the plane already has; the conversion is then skipped,
  // but the levels are still visited.
  if (target != vertex_type) {
    const std::uint32_t from_size = vertex_size();
    const std::uint32_t to_size = target == 0 ? 0 : vertex_format_info(target)->size;
    std::vector<std::uint8_t> converted(std::size_t(vertex_capacity) * to_size, 0);
    // Type 8 keeps no vertices; the zeroed buffer stays at full capacity.
    if (target == 8) {
      vertex_count = 0;
    } else if (!vertices.empty() && to_size != 0) {
      for (std::int32_t i = 0; i < vertex_count; ++i)
        convert_vertex(converted.data() + std::size_t(i) * to_size, target,
                       vertices.data() + std::size_t(i) * from_size, vertex_type);
    }
    vertices.swap(converted);
    // The old type is saved because vertex_type must already be 6 when compute_tangent_frames
    // runs, or it returns at once.
    const std::uint8_t from_type = vertex_type;
    vertex_type = std::uint8_t(target);
    if (target == 6 && has_prefix(from_type)) compute_tangent_frames();
  }
  // The levels get the requested type, not the fallback, so each one makes its own choice.
  for (int level = 1; level <= LOD_LEVELS; ++level)
    if (lod[level] != nullptr) lod[level]->set_vertex_type(type);
}

// Sums the tangents and binormals of the triangles at their vertices, then normalizes the sums and
// derives the space normal from them.
void Plane::compute_tangent_frames() {
  prepare_geometry_write();
  if (vertex_type != 6 || vertices.empty()) return;
  constexpr std::size_t NORMAL = 12, TANGENT = 36, BINORMAL = 48, SPACE_NORMAL = 60;
  const std::size_t size = vertex_size();
  auto at = [&](std::int32_t i) { return vertices.data() + std::size_t(i) * size; };
  // The sums must start at zero, or the frames of an earlier call would be added in.
  for (std::int32_t i = 0; i < vertex_count; ++i) {
    write_vector(at(i) + TANGENT, Vector{});
    write_vector(at(i) + BINORMAL, Vector{});
  }
  for (std::int32_t e = 0; e < element_count; ++e) {
    if (element_primitive_type(elements.data(), e) != 4) continue;
    const std::uint16_t* idx = element(e);
    if (idx[0] >= vertex_count || idx[1] >= vertex_count || idx[2] >= vertex_count) continue;
    float p[3][3], uv[3][2];
    for (int c = 0; c < 3; ++c) {
      std::memcpy(p[c], at(idx[c]), 12);
      std::memcpy(uv[c], at(idx[c]) + PREFIX, 8);
    }
    float tangent[3] = {}, binormal[3] = {};
    // For each coordinate, q is the normal of the triangle in (coordinate, u, v) space, and -q.y /
    // q.x is the coordinate's change per unit of u. With x at 0, 2, 0 and (u, v) at (0,0), (1,0),
    // (0,1), q is (1, -2, 0) and the tangent's x is 2.
    for (int k = 0; k < 3; ++k) {
      const Vector e1{p[1][k] - p[0][k], uv[1][0] - uv[0][0], uv[1][1] - uv[0][1]};
      const Vector e2{p[2][k] - p[0][k], uv[2][0] - uv[0][0], uv[2][1] - uv[0][1]};
      Vector q;
      cross_product(q, e1, e2);
      // q.x depends on the (u, v) values alone; a triangle without area in the texture adds
      // nothing and would otherwise divide by zero.
      if (std::fabs(q.x) <= 1e-12f) continue;
      tangent[k] = -q.y / q.x;
      binormal[k] = -q.z / q.x;
    }
    for (int c = 0; c < 3; ++c) {
      Vector t = read_vector(at(idx[c]) + TANGENT), b = read_vector(at(idx[c]) + BINORMAL);
      write_vector(at(idx[c]) + TANGENT, Vector{t.x + tangent[0], t.y + tangent[1], t.z + tangent[2]});
      write_vector(at(idx[c]) + BINORMAL, Vector{b.x + binormal[0], b.y + binormal[1], b.z + binormal[2]});
    }
  }
  for (std::int32_t i = 0; i < vertex_count; ++i) {
    Vector t = read_vector(at(i) + TANGENT), b = read_vector(at(i) + BINORMAL),
           n = read_vector(at(i) + NORMAL);
    vector_normalize(t);
    vector_normalize(b);
    vector_normalize(n);
    Vector s;
    cross_product(s, t, b);
    // Mirrored texture coordinates turn the cross product away from the normal: t = (1,0,0) and b
    // = (0,-1,0) give (0,0,-1), which is flipped for a normal of (0,0,1).
    if (dot_product(s, n) < 0.0f) s = Vector{-s.x, -s.y, -s.z};
    write_vector(at(i) + TANGENT, t);
    write_vector(at(i) + BINORMAL, b);
    write_vector(at(i) + NORMAL, n);
    write_vector(at(i) + SPACE_NORMAL, s);
  }
  mark_changed(CHANGED_VERTICES);
}
