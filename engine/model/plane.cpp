/*
 * Builds, empties and answers questions about a mesh held in flat arrays of vertices, elements and
 * materials. Storage comes from create(), which starts from release() and then calls the add
 * functions; these grow the arrays with some slack and return the first new index. Geometry
 * writers first go through prepare_geometry_write(), so a plane that shares its source's geometry
 * gets its own before anything is written. Readers go through geometry() or follow the source
 * instead. mark_changed() records what was altered and drops tables derived from the elements.
 */
#include "engine/model/plane.h"

#include <cstring>

#include "engine/core/error_reporter.h"
#include "engine/render/renderer.h"
#include "engine/render/vertex_formats.h"
#include "platform/gfx/resources.h"

namespace {

// Installed on each bone that create() allocates; the plane itself does nothing in response.
void no_bone_change(void*) {}

}  // namespace

std::int32_t element_primitive_type(const std::uint16_t* elements, std::int32_t index) {
  const std::uint16_t* e = elements + std::size_t(index) * 3;
  // The third index is tested first: {5, 6, 7} gives 4, {5, 6, 0xFFFF} gives 2 and {5, 0xFFFF,
  // 0xFFFF} gives 1.
  if (e[2] != Plane::NO_INDEX) return 4;
  return e[1] == Plane::NO_INDEX ? 1 : 2;
}

Plane::Plane(std::int32_t type, bool dynamic_buffers)
    : vertex_type(std::uint8_t(type)), dynamic(dynamic_buffers ? 1 : 0) {}

// Takes settings only, no geometry, materials or bones. The pointer is dereferenced at once, so it
// must not be null.
Plane::Plane(const Plane* settings) : Plane(settings->vertex_type, settings->dynamic != 0) {
  dot3_mode = settings->dot3_mode;
}

Plane::~Plane() {
  release();
  // Detaching from the parent belongs here and not in release(), because create() calls release()
  // and afterwards still reads lod_parent to borrow its bones.
  set_lod_parent(nullptr, lod_index);
}

std::uint32_t Plane::vertex_size() const {
  const VertexFormat* f = vertex_format_info(vertex_type);
  return f ? f->size : 0;
}

void Plane::create(std::int32_t vertices_wanted, std::int32_t element_total, std::int32_t material_total,
                   std::int32_t bone_total) {
  release();
  // bone_count is an 8-bit field, so a larger total would wrap: 256 would be stored as 0.
  if (bone_total > 255) {
    error_reporter.warning("A plane holds at most 255 bones, not %d", bone_total);
    bone_total = 255;
  }
  if (bone_total > 0) {
    bones = new Transform[std::size_t(bone_total)];
    for (std::int32_t i = 0; i < bone_total; ++i) bones[i].set_callback(no_bone_change, this);
    bone_count = std::uint8_t(bone_total);
    owns_bones = 1;
  } else if (lod_parent != nullptr) {
    // Only the pointer is borrowed. With owns_bones at 0, release() leaves the array to its owner,
    // which has to keep it alive while this plane uses it.
    bones = lod_parent->bones;
    bone_count = lod_parent->bone_count;
    owns_bones = 0;
  }
  device_link.init(on_device_event, this, 0);
  add_vertices(vertices_wanted);
  add_triangles(element_total);
  add_materials(material_total);
  texture_mode = 0;
  tangents.clear();
  binormals.clear();
  color = Color{255, 255, 255, 255};
}

void Plane::free_materials() {
  for (std::int32_t i = material_count - 1; i >= 0; --i) materials[std::size_t(i)].release_textures();
  // Swapping with an empty vector gives the memory back, whereas clear() keeps the storage for
  // reuse.
  std::vector<Material>().swap(materials);
  material_count = material_capacity = 0;
  std::vector<Matrix>().swap(reflection_matrices);
  std::vector<std::int32_t>().swap(reflection_stages);
}

void Plane::free_run_tables() {
  std::vector<std::uint16_t>().swap(run_ends);
  std::vector<std::uint16_t>().swap(vertex_ranges);
}

void Plane::release() {
  source = nullptr;
  copied_from = nullptr;
  shares_source = 0;
  release_lods();
  std::vector<std::int32_t>().swap(order_cache_table);
  order_cache_valid = 0;
  free_run_tables();
  index_buffer.reset();
  vertex_buffer.reset();
  free_materials();
  std::vector<std::uint8_t>().swap(vertices);
  vertex_count = vertex_capacity = 0;
  std::vector<std::uint16_t>().swap(elements);
  std::vector<std::uint16_t>().swap(element_materials);
  element_count = element_capacity = 0;
  reset_strips(true);
  // Unregister before the link is overwritten; its registration carries a pointer to this plane,
  // which may be about to be destroyed.
  if (device_link.is_registered()) renderer.remove_device_object(device_link);
  device_link = DeviceObjectLink{};
  if (owns_bones) delete[] bones;
  bones = nullptr;
  owns_bones = 0;
  bone_count = 0;
  std::vector<std::uint16_t>().swap(weld_map);
  shadow_topology.reset();
  shadow_topology_of = nullptr;
  delete shadow_mesh;
  shadow_mesh = nullptr;
  delete simple_shadow;
  simple_shadow = nullptr;
  link_parent = nullptr;
  std::vector<Vector>().swap(tangents);
  std::vector<Vector>().swap(binormals);
}

// Unlike release(), this resets counts but keeps the arrays, so old records remain in the unused
// slots and the add functions must overwrite them.
void Plane::clear() {
  source = nullptr;
  shares_source = 0;
  element_count = 0;
  has_lines = 0;
  reset_strips(false);
  vertex_count = 0;
  for (std::int32_t i = material_count - 1; i >= 0; --i) materials[std::size_t(i)].release_textures();
  material_count = 0;
  order_cache_valid = 0;
  mark_changed(CHANGED_ALL);
}

// The total is 64-bit so that the caller's sum cannot overflow before the test. Reaching the limit
// exactly is allowed.
bool Plane::refuse_growth(const char* what, std::int64_t total, std::int64_t limit) const {
  if (total <= limit) return false;
  error_reporter.warning("A %s plane cannot hold %lld %s; at most %lld", dynamic ? "dynamic" : "static",
                         static_cast<long long>(total), what, static_cast<long long>(limit));
  return true;
}

std::int32_t Plane::max_vertices() const {
  return dynamic ? std::int32_t(Renderer::DYNAMIC_VERTICES) : MAX_VERTICES;
}

std::int32_t Plane::max_elements() const {
  return dynamic ? std::int32_t(Renderer::DYNAMIC_INDICES / 3) : MAX_ELEMENTS;
}

std::int32_t Plane::add_vertices(std::int32_t n, bool zeroed) {
  if (n <= 0) return vertex_count;
  prepare_geometry_write();
  // Read only after the unsharing above, which can change this plane's own count.
  const std::int32_t first = vertex_count;
  if (refuse_growth("vertices", std::int64_t(vertex_count) + n, max_vertices())) return -1;
  if (vertex_capacity < vertex_count + n) {
    // The 31 spare slots save reallocations: adding 10 vertices to an empty plane gives a capacity
    // of 41, so a further 20 fit without a resize.
    vertex_capacity = vertex_count + n + 31;
    vertices.resize(std::size_t(vertex_capacity) * (vertex_type == 0 ? 0 : vertex_size()));
  }
  // New vertices are zeroed so nothing uninitialised reaches the device.
  const std::size_t size = vertex_type == 0 ? 0 : vertex_size();
  // resize() zeroes only newly created bytes; slots reused after clear() still hold old vertices
  // and need this.
  if (size && zeroed) std::memset(vertices.data() + std::size_t(first) * size, 0, std::size_t(n) * size);
  vertex_count += n;
  return first;
}

std::int32_t Plane::add_triangles(std::int32_t n) {
  if (n <= 0) return element_count;
  prepare_geometry_write();
  const std::int32_t first = element_count;
  if (refuse_growth("elements", std::int64_t(element_count) + n, max_elements())) return -1;
  if (element_capacity < element_count + n) {
    element_capacity = element_count + n + 7;
    elements.resize(std::size_t(element_capacity) * 3);
    element_materials.resize(std::size_t(element_capacity));
  }
  // A new element is all zeros, which reads as a triangle with three equal corners and material 0
  // until set_triangle() fills it.
  std::memset(element(first), 0, std::size_t(n) * 3 * sizeof(std::uint16_t));
  std::memset(element_materials.data() + first, 0, std::size_t(n) * sizeof(std::uint16_t));
  element_count += n;
  return first;
}

// The order table and strip lengths are resized only if already in use; the other three arrays
// must match the capacity in every case.
void Plane::resize_material_arrays(std::int32_t capacity) {
  materials.resize(std::size_t(capacity));
  reflection_matrices.resize(std::size_t(capacity), IDENTITY_MATRIX);
  reflection_stages.resize(std::size_t(capacity), -1);
  if (!order_cache_table.empty()) order_cache_table.resize(std::size_t(capacity), 0);
  if (strips_available) strip_lengths.resize(std::size_t(capacity), 0);
}

std::int32_t Plane::add_materials(std::int32_t n) {
  const std::int32_t first = material_count;
  if (n <= 0) return first;
  // Element material indices are 16-bit.
  if (refuse_growth("materials", std::int64_t(material_count) + n, 0xFFFF)) return -1;
  if (material_capacity < material_count + n) {
    material_capacity = material_count + n + 7;
    resize_material_arrays(material_capacity);
  }
  // Up to four materials use the inline numbers, more use the table. Going from 3 to 5, the inline
  // values move over first, then the loop below zeroes entries 3 and 4.
  if (order_cache_valid && material_count <= 4 && material_count + n > 4) {
    if (order_cache_table.empty()) order_cache_table.assign(std::size_t(material_capacity), 0);
    std::memcpy(order_cache_table.data(), order_cache_inline, sizeof order_cache_inline);
  }
  for (std::int32_t i = first; i < first + n; ++i) {
    const std::size_t k = std::size_t(i);
    // The slot may be a leftover from before clear(), so it is reset in full rather than assumed
    // to be default.
    materials[k].release_textures();
    materials[k] = Material{};
    reflection_matrices[k] = IDENTITY_MATRIX;
    reflection_stages[k] = -1;
    if (!order_cache_table.empty()) order_cache_table[k] = 0;
    if (i < 4) order_cache_inline[i] = 0;
    if (strips_available && k < strip_lengths.size()) strip_lengths[k] = 0;
  }
  material_count += n;
  return first;
}

void Plane::set_triangle(std::int32_t index, std::int32_t material, std::uint16_t v0, std::uint16_t v1,
                         std::uint16_t v2) {
  // Unsharing comes before the range test because the index is checked against this plane's own
  // element count.
  prepare_geometry_write();
  if (index < 0 || index >= element_count) return;
  element_materials[std::size_t(index)] = std::uint16_t(material);
  std::uint16_t* e = element(index);
  e[0] = v0;
  e[1] = v1;
  e[2] = v2;
}

void Plane::set_line(std::int32_t index, std::int32_t material, std::uint16_t v0, std::uint16_t v1) {
  set_triangle(index, material, v0, v1, NO_INDEX);
  has_lines = 1;
}

void Plane::set_point(std::int32_t index, std::int32_t material, std::uint16_t v0) {
  set_triangle(index, material, v0, NO_INDEX, NO_INDEX);
  has_lines = 1;
}

// While the plane shares, the pointer leads into the source's array, so writing through it changes
// the source too. Adding vertices can reallocate the array and leave the pointer dangling.
std::uint8_t* Plane::get_vertices(std::uint32_t* size) {
  return const_cast<std::uint8_t*>(static_cast<const Plane*>(this)->get_vertices(size));
}

const std::uint8_t* Plane::get_vertices(std::uint32_t* size) const {
  const Plane& g = geometry();
  // Tests the storage, not the count: after clear() the pointer can be non-null with no vertices
  // in use.
  if (vertex_type == 0 || g.vertices.empty()) {
    *size = 0;
    return nullptr;
  }
  *size = vertex_size();
  return g.vertices.data();
}

void Plane::mark_changed(std::uint32_t flags) {
  change_flags |= flags;
  if (flags & 7) changed = 1;
  if (flags & CHANGED_MATERIALS) opaque_state = OPAQUE_UNKNOWN;
  // The run tables describe the old elements. Raising the generation makes planes that copied
  // these lists stop reading them through element_lists(), and clearing copied_from stops this
  // plane reading its source's.
  if (flags & CHANGED_ELEMENTS) {
    free_run_tables();
    ++element_generation;
    copied_from = nullptr;
  }
}

bool Plane::has_geometry() const {
  if (shares_source && source) return source->has_geometry();
  return vertex_count > 0 && element_count > 0;
}

std::uint32_t Plane::shader_flags() const {
  // Any non-zero dot3_mode sets the same bit, so mode 2 on a translucent plane gives 0x81.
  return (dot3_mode ? 0x1u : 0u) | (shader_option ? 0x40u : 0u) | (translucent ? 0x80u : 0u);
}

bool Plane::has_reflection() const {
  for (std::int32_t i = 0; i < material_count; ++i)
    if (materials[std::size_t(i)].reflection_amount != 0.0f) return true;
  return false;
}

bool Plane::has_pass(std::int32_t pass) const {
  // Without materials there is no alpha mode to match, so a plane with elements counts for pass 1
  // only.
  if (material_count == 0) return pass == 1 && geometry().element_count > 0;
  for (std::int32_t i = 0; i < material_count; ++i)
    if (materials[std::size_t(i)].alpha_mode == std::uint32_t(pass)) return true;
  return false;
}

const Matrix& Plane::world_matrix() {
  // Baked vertices are already in world space; returning bone 0's matrix would apply the placement
  // twice.
  if (baked || bone_count == 0 || bones == nullptr) return IDENTITY_MATRIX;
  return bones[0].world_matrix();
}
