// Copies of planes (full, or sharing the source's geometry until changed),
// merges of one plane into another, and moving geometry into world space.
#include <algorithm>
#include <cstring>

#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/vertex_formats.h"

namespace {

// Compares bytes, so a matrix holding -0.0 in place of 0.0 does not count as identity. That costs
// one needless transform and changes no result.
bool is_identity(const Matrix& m) { return std::memcmp(&m, &IDENTITY_MATRIX, sizeof(Matrix)) == 0; }

}  // namespace

// Moves `count` vertices from `first` on, in place. It does not mark the plane as changed, so the
// caller must do that or the buffers keep the old positions. The range is not checked against the
// vertex count.
void Plane::transform_vertices(std::int32_t first, std::int32_t count, const Matrix& m) {
  const VertexFormat* format = vertex_format_info(vertex_type);
  if (format == nullptr || vertices.empty()) return;
  for (std::int32_t i = first; i < first + count; ++i) {
    std::uint8_t* v = vertices.data() + std::size_t(i) * format->size;
    Vector p;
    std::memcpy(&p, v, sizeof p);
    point_transform(p, m);
    std::memcpy(v, &p, sizeof p);
    // The position sits at offset 0, so a normal offset of 0 can only mean that the format has no
    // normal.
    if (format->normal_offset == 0) continue;
    std::memcpy(&p, v + format->normal_offset, sizeof p);
    vector_transform(p, m);
    std::memcpy(v + format->normal_offset, &p, sizeof p);
  }
}

// Takes over the strip data of `from`, fitted to this plane's own material table. It must run
// after the materials are allocated, because the lengths are sized from material_capacity and
// material_count.
void Plane::copy_strip_store(const Plane& from) {
  strip_total = from.strip_total;
  if (!from.strip_lengths.empty()) {
    strip_lengths.assign(std::size_t(std::max(material_capacity, material_count)), 0);
    // Copies no more entries than both tables and the source's material count allow, and the rest
    // stay 0. With room for 8 here and 3 materials there, 3 lengths are copied and 5 are 0.
    const std::size_t n =
        std::min({strip_lengths.size(), from.strip_lengths.size(), std::size_t(from.material_count)});
    std::copy_n(from.strip_lengths.begin(), n, strip_lengths.begin());
  }
  strip_index_capacity = from.strip_index_capacity;
  strip_index_count = from.strip_index_count;
  if (!from.strip_indices.empty() && from.strip_index_capacity != 0) {
    strip_indices = from.strip_indices;
  } else {
    strip_indices.assign(std::size_t(strip_index_capacity), 0);
  }
}

void Plane::copy_run_tables(const Plane& from) {
  run_ends = from.run_ends;
  vertex_ranges = from.vertex_ranges;
}

void Plane::copy_tangents(const Plane& from) {
  // Tangents and binormals are used as a pair, so if either is missing neither is copied and this
  // plane keeps what it has.
  if (from.tangents.empty() || from.binormals.empty()) return;
  tangents = from.tangents;
  binormals = from.binormals;
}

// Searches only the first `count` materials, which lets append_plane leave out those it has just
// added. Returns -1 when none is equal.
std::int32_t Plane::find_material(const Material& m, std::int32_t count) const {
  for (std::int32_t j = 0; j < count; ++j)
    if (materials[std::size_t(j)].equals(m)) return j;
  return -1;
}

// Returns the new material's index, or the negative result of add_materials when none could be
// added.
std::int32_t Plane::append_material_copy(const Material& m) {
  const std::int32_t j = add_materials(1);
  if (j >= 0) materials[std::size_t(j)].copy_from(m);
  return j;
}

// The state of Plane::Plane with the settings of another plane; the
// level-of-detail parent link stays.
void Plane::reset_for_copy(const Plane& settings) {
  release();
  vertex_type = settings.vertex_type;
  dynamic = settings.dynamic;
  dot3_mode = settings.dot3_mode;
  has_lines = 0;
  opaque_state = OPAQUE_UNKNOWN;
  changed = 0;
  change_flags = 0;
  baked = 0;
  color = Color{255, 255, 255, 255};
  // clone_from sets kind, owner and several of the other fields again later. The values given here
  // last only if the other plane has no bones, where it stops right after the reset.
  kind = KIND_UNCLASSIFIED;
  owner = nullptr;
  mode2_point = Vector{};
  lod_distance = 0.0f;
  tangents_done = shader_option = translucent = receives_shadows_flag = 0;
  texture_mode = 0;
}

// Makes this plane a copy of `other`, dropping what it held. A full copy gets its own vertices,
// elements, strips and tangents. A sharing one gets its own materials and bones but reads the
// geometry through `source` until make_unique. Levels of detail and the shadow mesh are cloned
// recursively in the same mode.
void Plane::clone_from(Plane& other, bool share) {
  if (&other == this) return;
  reset_for_copy(other);
  if (other.bones == nullptr || other.bone_count == 0) return;
  // `other` may itself be a sharing copy, so vertices and elements are read from the plane that
  // really holds them, while materials and bones come from `other`.
  const Plane& g = other.geometry();
  if (share) {
    // No room is made for vertices or elements, so the arrays of a sharing copy stay empty.
    create(0, 0, other.material_count, other.bone_count);
  } else {
    create(g.vertex_count, g.element_count, other.material_count, other.bone_count);
    if (!g.vertices.empty() && !vertices.empty())
      std::memcpy(vertices.data(), g.vertices.data(), std::size_t(g.vertex_count) * vertex_size());
  }
  baked = other.baked;
  if (!share && g.element_count > 0) {
    std::copy_n(g.elements.begin(), std::size_t(g.element_count) * 3, elements.begin());
    std::copy_n(g.element_materials.begin(), std::size_t(g.element_count), element_materials.begin());
  }
  has_lines = other.has_lines;
  strips_in_use = other.strips_in_use;
  strips_available = other.strips_available;
  if (!share && g.strips_available) copy_strip_store(g);
  for (std::int32_t i = 0; i < other.material_count; ++i)
    materials[std::size_t(i)].copy_from(other.materials[std::size_t(i)]);
  if (owns_bones) {
    // The first pass gives the bones their local matrices and the second links the parents, so a
    // bone may have a parent that comes later in the array.
    for (std::int32_t i = 0; i < bone_count; ++i) {
      bones[i].local = other.bones[i].local;
      bones[i].invalidate();
      bones[i].update();
    }
    for (std::int32_t i = 0; i < bone_count; ++i) {
      Transform* parent = other.bones[i].parent;
      if (parent == nullptr) continue;
      // A parent within the other plane's bone array is mapped to the same index in this one, so
      // `&other.bones[2]` becomes `&bones[2]`. Without this the copy would follow the original's
      // bones. A parent outside the array is kept as it is.
      const bool inside = parent >= other.bones && parent < other.bones + other.bone_count;
      bones[i].set_parent(inside ? &bones[parent - other.bones] : parent);
      bones[i].invalidate();  // the world matrix now follows the new parent
    }
  }
  kind = other.kind;
  owner = other.owner;
  mark_changed(CHANGED_ALL);
  if (!share) copy_run_tables(g);
  order_cache_valid = 0;
  // Copied after mark_changed, so the source's value is the one that stays.
  changed = other.changed;
  for (int level = 1; level <= LOD_LEVELS; ++level) {
    if (other.lod[level] == nullptr) continue;
    auto* copy = new Plane;
    copy->clone_from(*other.lod[level], share);
    new_lod(level, copy);
    // The cloned level was given bones of its own and now uses this plane's, so that it moves with
    // the copy and not apart from it.
    copy->share_bones(this);
  }
  lod_distance = other.lod_distance;
  // Set after the new_lod calls, so the source's count is what remains.
  lod_count = other.lod_count;
  if (other.shadow_mesh != nullptr) {
    auto* copy = new Plane;
    copy->clone_from(*other.shadow_mesh, share);
    set_shadow_mesh(copy);
    copy->share_bones(this);
  }
  texture_mode = other.texture_mode;
  if (!share) copy_tangents(g);
  if (share) {
    // Both planes now refer to the same buffers, and nothing is uploaded for the copy.
    vertex_buffer = g.vertex_buffer;
    index_buffer = g.index_buffer;
    if ((vertex_buffer || index_buffer) && !device_link.is_registered())
      renderer.add_device_object(device_link);
  }
  // A full copy also records its source. Only shares_source tells whether geometry is read through
  // it.
  source = &other;
  shares_source = share ? 1 : 0;
  color = other.color;
}

// Gives a sharing copy its own geometry before it is written to. Returns 1 only when a copy was
// made, so 0 covers a plane that was already unique as well as a failure.
std::int32_t Plane::make_unique() {
  if (!shares_source || source == nullptr) return 0;
  const Plane& g = source->geometry();
  // These are the source's buffers. Keeping them would make the next fill overwrite the vertices
  // that the source and its other copies draw.
  vertex_buffer.reset();
  index_buffer.reset();
  // Cleared before the arrays grow, so a nested call to make_unique returns at once.
  shares_source = 0;
  if (source->bones == nullptr || source->bone_count == 0) return 0;
  const std::int32_t first_vertex = add_vertices(g.vertex_count);
  const std::int32_t first_element = add_triangles(g.element_count);
  if (first_vertex < 0 || first_element < 0) return 0;
  if (!g.vertices.empty() && !vertices.empty())
    std::memcpy(vertices.data() + std::size_t(first_vertex) * vertex_size(), g.vertices.data(),
                std::size_t(g.vertex_count) * vertex_size());
  std::copy_n(g.elements.begin(), std::size_t(g.element_count) * 3, element(first_element));
  std::copy_n(g.element_materials.begin(), std::size_t(g.element_count),
              element_materials.begin() + first_element);
  if (strips_available) copy_strip_store(g);
  mark_changed(CHANGED_ALL);
  if (!g.run_ends.empty()) copy_run_tables(g);
  changed = g.changed;
  copy_tangents(g);
  // The link to the original elements is recorded only when the copy starts at index 0 and the
  // source holds the geometry itself, so that element numbers agree in both planes. The generation
  // notes which state of the elements was copied.
  if (first_vertex == 0 && first_element == 0 && &g == source) {
    copied_from = &g;
    copied_generation = g.element_generation;
  }
  return 1;
}

// Adds the other plane's elements after its vertices were added at `first_vertex`. `targets` maps
// the other plane's material indices to this one's.
void Plane::append_elements(const Plane& other, std::int32_t first_vertex,
                            const std::vector<std::int32_t>& targets) {
  const Plane& g = other.geometry();
  const std::int32_t count = g.element_count;
  const std::int32_t first = add_triangles(count);
  if (first < 0) return;
  for (std::int32_t e = 0; e < count; ++e) {
    const std::uint16_t* from = g.element(e);
    std::uint16_t* to = element(first + e);
    // Indices are shifted to the new vertices, so index 5 becomes 105 when first_vertex is 100. An
    // index outside the other plane's vertices is copied unshifted.
    for (int c = 0; c < 3; ++c)
      to[c] = from[c] < g.vertex_count ? std::uint16_t(from[c] + first_vertex) : from[c];
    const std::uint16_t m = g.element_materials[std::size_t(e)];
    // A material the other plane lacks stays beyond this plane's count too.
    element_materials[std::size_t(first + e)] = m < targets.size() ? std::uint16_t(targets[m]) : NO_INDEX;
  }
}

// Merges `other` into this plane. Unless `raw` is set, its vertices are converted so that they
// keep their place in the world. This plane takes over the other's vertex type.
void Plane::append_plane(Plane& other, bool raw, std::int32_t merge_mode) {
  if (&other == this) return;  // its arrays would move while being read
  prepare_geometry_write();
  const Plane& g = other.geometry();
  // Both limits are checked before materials or vertices are added, so a refusal leaves no
  // half-finished merge. The sums are 64-bit so that they cannot overflow.
  if (refuse_growth("vertices", std::int64_t(vertex_count) + g.vertex_count, max_vertices()) ||
      refuse_growth("elements", std::int64_t(element_count) + g.element_count, max_elements()))
    return;
  const std::int32_t existing = material_count;
  std::vector<std::int32_t> targets(std::size_t(other.material_count));
  for (std::int32_t i = 0; i < other.material_count; ++i) {
    const Material& m = other.materials[std::size_t(i)];
    std::int32_t j = -1;
    // Mode 1 looks only among the materials held before the call, and mode 2 also among those
    // added during it. If `other` has two equal materials that are new here, mode 1 adds two and
    // mode 2 adds one. Other modes add a copy for each.
    if (merge_mode == 1) j = find_material(m, existing);
    if (merge_mode == 2) j = find_material(m, material_count);
    if (j < 0) j = append_material_copy(other.materials[std::size_t(i)]);
    targets[std::size_t(i)] = j;
  }
  if (other.vertex_type != vertex_type) set_vertex_type(other.vertex_type);
  const std::int32_t count = g.vertex_count;
  const std::int32_t first = add_vertices(count);
  if (first < 0) return;
  if (!g.vertices.empty() && !vertices.empty() && g.vertex_type == vertex_type)
    std::memmove(vertices.data() + std::size_t(first) * vertex_size(), g.vertices.data(),
                 std::size_t(count) * vertex_size());
  if (!raw) {
    // The other plane's world matrix takes its vertices to world space, and the inverse of this
    // plane's brings them into local space here. With `other` moved to x = 10 and this plane to x
    // = 4, a vertex at x = 0 ends at 6. A baked plane's vertices are already in world space, so
    // its step is left out.
    Matrix m = IDENTITY_MATRIX;
    bool moved = false;
    if (!other.baked) {
      matrix_multiply(m, other.world_matrix());
      moved = true;
    }
    if (!baked) {
      Matrix inverse;
      matrix_inverse(inverse, world_matrix());
      matrix_multiply(m, inverse);
      moved = true;
    }
    if (moved) transform_vertices(first, count, m);
  }
  append_elements(other, first, targets);
  has_lines = (has_lines || other.has_lines) ? 1 : 0;
  set_dot3_mode(other.dot3_mode != 0);
  mark_changed(CHANGED_ALL);
}

// Replaces this plane's strips and strip flags with the other's and leaves vertices, elements and
// materials alone.
void Plane::copy_strips(Plane& other) {
  prepare_geometry_write();
  const Plane& g = other.geometry();
  strips_in_use = g.strips_in_use;
  strips_available = g.strips_available;
  copy_strip_store(g);
}

// Unlike append_plane, this places the vertices by the caller's matrix, ignores both world
// matrices and keeps this plane's vertex type.
void Plane::append_transformed(Plane& other, const Matrix& matrix, bool sort) {
  if (&other == this) return;  // its arrays would move while being read
  prepare_geometry_write();
  const Plane& g = other.geometry();
  if (refuse_growth("vertices", std::int64_t(vertex_count) + g.vertex_count, max_vertices()) ||
      refuse_growth("elements", std::int64_t(element_count) + g.element_count, max_elements()))
    return;
  std::vector<std::int32_t> targets(std::size_t(other.material_count));
  for (std::int32_t i = 0; i < other.material_count; ++i) {
    // This writes to the other plane's own material. With one diffuse colour throughout, a
    // difference in diffuse cannot keep two materials from being merged.
    other.materials[std::size_t(i)].diffuse = DEFAULT_MATERIAL_COLOR;
    std::int32_t j = find_material(other.materials[std::size_t(i)], material_count);
    if (j < 0) j = append_material_copy(other.materials[std::size_t(i)]);
    targets[std::size_t(i)] = j;
  }
  const std::int32_t count = g.vertex_count;
  const std::int32_t first = add_vertices(count);
  if (first < 0) return;
  const std::uint32_t size = vertex_size();
  if (!g.vertices.empty() && !vertices.empty()) {
    if (g.vertex_type == vertex_type) {
      std::memmove(vertices.data() + std::size_t(first) * size, g.vertices.data(), std::size_t(count) * size);
      transform_vertices(first, count, matrix);
    } else if (vertex_type == 9 && g.vertex_type == 1) {
      // Type 9 has a 4-byte weight after the position, so the later fields move up by 4: the
      // normal from 12 to 16 and the colour from 24 to 28. The weight is set to 1.
      const std::uint32_t from_size = VERTEX_FORMATS[1].size;
      const float weight = 1.0f;
      for (std::int32_t i = 0; i < count; ++i) {
        std::uint8_t* to = vertices.data() + std::size_t(first + i) * size;
        const std::uint8_t* from = g.vertices.data() + std::size_t(i) * from_size;
        std::memcpy(to, from, 12);            // position
        std::memcpy(to + 12, &weight, 4);     // blend weight
        std::memcpy(to + 16, from + 12, 12);  // normal
        std::memcpy(to + 28, from + 24, 12);  // colour, u, v
      }
      transform_vertices(first, count, matrix);
    }
  }
  // The vertices now count as placed in the world, so apply_transform will not move them again.
  baked = 1;
  append_elements(other, first, targets);
  mark_changed(CHANGED_ALL);
  // Sorting comes last because it needs the material numbers that append_elements has just
  // assigned.
  if (sort) sort_triangles_by_material(true);
}

// Moves the vertices to world space once; `baked` turns later calls into no-ops. A level of detail
// passes the call to its parent, so the whole family of levels and shadow mesh is baked together.
void Plane::apply_transform() {
  prepare_geometry_write();
  if (baked) return;
  if (lod_index > 0 && lod_parent != nullptr) {
    lod_parent->apply_transform();
    return;
  }
  auto bake = [](Plane* p) {
    if (p == nullptr || p->baked) return;
    // A sharing plane must get its own vertices first, or the transform would not reach them.
    p->prepare_geometry_write();
    // Set even when there are no bones or the matrix is the identity, because the vertices then
    // count as world positions without being moved.
    p->baked = 1;
    if (p->bones == nullptr || p->bone_count == 0) return;
    const Matrix& world = p->bones[0].world_matrix();
    if (is_identity(world)) return;
    p->transform_vertices(0, p->vertex_count, world);
    p->mark_changed(CHANGED_VERTICES);
  };
  for (int level = LOD_LEVELS; level >= 1; --level) bake(lod[level]);
  bake(this);
  bake(shadow_mesh);
}
