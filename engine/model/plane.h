#pragma once
// The engine's mesh: one vertex array of one vertex type, elements of three
// 16-bit vertex indices (0xFFFF in the third makes a line, in the second and
// third a point) each with a material index, the materials, bone transforms
// (bone 0 places the plane), up to four level-of-detail planes, a shadow mesh
// and a simple shadow volume. A plane may share the geometry of its source
// plane until it changes it (copy on write): while it shares, its own
// geometry arrays stay empty and every reader takes the source's.
//
// Element indices are 16-bit, so at most 65535 vertices are addressable; a
// dynamic plane is also held to what the renderer's dynamic buffers take.
// Growth past those bounds is refused with a warning and leaves the plane
// as it was.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/material.h"
#include "engine/render/color.h"
#include "engine/render/device_object_link.h"
#include "engine/render/math_types.h"
#include "engine/render/sphere.h"
#include "engine/render/transform.h"

class Light;
class RenderOrder;
class Scene;
class Texture;
class View3D;
struct ShadowVolume;
struct ShadowTopology;
class ReadStream;
class SoftwareSkin;
struct ModelBodyReader;
struct ShaderVariant;
struct Segment;
namespace platform::gfx {
class VertexBuffer;
class IndexBuffer;
}  // namespace platform::gfx

// The emboss tangent at a corner of a type-2 triangle (vertex records).
Vector triangle_tangent(const std::uint8_t* corner, const std::uint8_t* next, const std::uint8_t* other);

// Primitive type of element `index`: 4 triangle, 2 line, 1 point.
std::int32_t element_primitive_type(const std::uint16_t* elements, std::int32_t index);

// Uploads the world matrices of hardware-skinning bones to the variant's bone
// palette, 40 bones per call, three rows each (the transposed matrix's first three).
void upload_bone_matrices(const ShaderVariant* variant, Transform* bones, std::int32_t count);

class Plane {
 public:
  // What the plane is for; only actor and water planes behave differently.
  enum PlaneKind : std::int32_t {
    KIND_UNCLASSIFIED = 0,
    KIND_TERRAIN = 1,
    KIND_FENCE = 2,
    KIND_TRACK = 3,
    KIND_ACTOR = 4,  // owner is an Actor
    KIND_BILLBOARD = 5,
    KIND_PARTICLES = 6,
    KIND_OVERLAY = 7,
    KIND_BATCH = 8,
    KIND_WATER = 9,  // owner is the water body
  };
  // Bits of mark_changed and change_flags.
  static constexpr std::uint32_t CHANGED_MATERIALS = 1, CHANGED_VERTICES = 2, CHANGED_ELEMENTS = 4;
  static constexpr std::uint32_t CHANGED_ALL = 0xFFFFFFFFu;
  static constexpr std::uint16_t NO_INDEX = 0xFFFF;
  // Addressable by a 16-bit index that is not NO_INDEX.
  static constexpr std::int32_t MAX_VERTICES = 65535;
  // The run table and strip lengths hold 16-bit element counts.
  static constexpr std::int32_t MAX_ELEMENTS = 65535;
  static constexpr int LOD_LEVELS = 4;
  static constexpr std::uint8_t OPAQUE_UNKNOWN = 255;
  // Texture modes of set_texture_mode.
  static constexpr std::int32_t TEXTURE_MODE_EMBOSS = 1, TEXTURE_MODE_ANIMATED = 2;

  Plane() : Plane(1, false) {}
  Plane(std::int32_t type, bool dynamic_buffers);
  // Vertex type, dynamic flag and dot3 mode of another plane.
  explicit Plane(const Plane* settings);
  Plane(const Plane&) = delete;
  virtual ~Plane();
  Plane& operator=(const Plane&) = delete;

  // --- building (plane.cpp) ---
  // Empty, then the given numbers of zeroed vertices and elements and of
  // default materials. With bones above 0 the plane owns that many new
  // transforms; with 0 it uses those of its level-of-detail parent.
  void create(std::int32_t vertices, std::int32_t element_total, std::int32_t material_total,
              std::int32_t bone_total);
  void release();
  // No geometry or materials; capacities, bones and buffers stay.
  void clear();
  // Most vertices and elements the plane may hold.
  std::int32_t max_vertices() const;
  std::int32_t max_elements() const;
  // Each returns the index of the first new item, or -1 when refused. New
  // vertices are zeroed unless `zeroed` is false: then the caller writes every
  // byte of each vertex it keeps before the plane is drawn.
  std::int32_t add_vertices(std::int32_t n, bool zeroed = true);
  std::int32_t add_triangles(std::int32_t n);
  std::int32_t add_materials(std::int32_t n);
  void set_triangle(std::int32_t index, std::int32_t material, std::uint16_t v0, std::uint16_t v1,
                    std::uint16_t v2);
  void set_line(std::int32_t index, std::int32_t material, std::uint16_t v0, std::uint16_t v1);
  void set_point(std::int32_t index, std::int32_t material, std::uint16_t v0);
  // The vertex array of the current type and the vertex size (the source's
  // while sharing); null and 0 for type 0.
  std::uint8_t* get_vertices(std::uint32_t* size);
  const std::uint8_t* get_vertices(std::uint32_t* size) const;
  void mark_changed(std::uint32_t flags);
  // Device callback: 0 the device is lost, 1 it was restored.
  static void on_device_event(void* plane, std::int32_t event, std::int32_t value);

  // --- vertex types (plane_vertex_type.cpp) ---
  void set_vertex_type(std::int32_t type);
  // Tangent, binormal and tangent-space normal of a type-6 plane's vertices.
  void compute_tangent_frames();

  // --- runs and strips (plane_runs.cpp) ---
  void sort_triangles_by_material(bool sort);
  // Where the caller writes n + 2 strip indices for the material; -1 when
  // refused (strip lengths and their total are 16-bit).
  std::int32_t add_strip(std::int32_t material, std::int32_t n);
  void reset_strips(bool free_storage);
  // 0 when asked to turn on without stored strips.
  std::int32_t use_strips(bool on);

  // --- bones and linked planes (plane_links.cpp) ---
  void share_bones(Plane* other);
  void set_lod(std::int32_t count, float distance);
  // Deletes the plane at the level and attaches `plane` (a new one when null).
  Plane* new_lod(std::int32_t level, Plane* plane = nullptr);
  void remove_lod(std::int32_t level);
  void release_lods();
  void set_lod_parent(Plane* parent, std::int32_t level);
  void set_shadow_mesh(Plane* plane);
  void set_simple_shadow(Plane* plane);
  void set_owner(void* new_owner);
  void set_dot3_mode(bool on);
  void set_texture_mode(std::int32_t mode);

  // --- shadow volumes (plane_shadow_volume.cpp) ---
  // The stencil volume of the triangles turned toward the light with the
  // sides extruded from their border by the view's far distance. The output
  // points into storage shared by every plane, valid until the next call;
  // `matrix` is where the volume is to be drawn. Counts stay 0 for none.
  void build_shadow_volume(View3D& view, Light& light, ShadowVolume& out, Matrix& matrix);
  void set_receives_shadows(bool flag) { receives_shadows_flag = flag ? 1 : 0; }
  bool receives_shadows() const;

  // --- reflections and surface effects (plane_reflection.cpp, plane_emboss.cpp) ---
  // Stencil mirror of the last material of stage mode 14, drawn into the current target.
  void update_reflection(View3D& view);
  // The scene mirrored at material m's surface rendered into the target
  // texture; `out` maps camera-space positions to it. 1 on success, 0 when
  // nothing was rendered.
  std::int32_t render_reflection_texture(std::int32_t m, View3D& view, Texture& target, Matrix& out);
  // Emboss mode: tangents and binormals of a type-2 plane, and the second
  // texture set shifted toward the scene's main light (none: unchanged).
  void compute_emboss_basis();
  void update_emboss_offsets(Scene& scene);

  // --- bounds, level of detail and ray test (plane_bounds.cpp) ---
  void compute_bounds(Sphere& out) const;
  std::int32_t lod_level_for_view(View3D& view) const;
  Plane* get_lod(std::int32_t& level, bool fallback) const;
  // 1-based index of the nearest triangle the segment hits and its t; 0 for none.
  std::int32_t intersect_ray(float& t, const Segment& segment);

  // --- copies and merges (plane_copy.cpp) ---
  void clone_from(Plane& other, bool share);
  std::int32_t make_unique();
  // merge_mode 0 new materials, 1 reuse those that existed before, 2 reuse any.
  void append_plane(Plane& other, bool raw, std::int32_t merge_mode);
  void copy_strips(Plane& other);
  // Sorts the triangles by material afterwards; a caller appending many planes
  // passes sort false and sorts once at the end (the same order: the sort is stable).
  void append_transformed(Plane& other, const Matrix& matrix, bool sort = true);
  void apply_transform();

  // --- device buffers (plane_buffers.cpp) ---
  // 1 when it brought the plane's buffers up to date, 0 when it did nothing.
  std::int32_t update_buffers();
  // Opaque state 0 when some material is of alpha mode 2, else 1.
  void update_opaque_state();

  // --- drawing (plane_render.cpp, plane_render_ordered.cpp) ---
  // Pass 1 draws the materials of alpha mode 1, pass 2 those of alpha mode 2.
  void render(View3D& view, std::int32_t pass);
  // Hands the same draws to the order, which sorts and issues them later.
  void render_ordered(RenderOrder& order, View3D& view, std::int32_t pass);
  // The element after the material run that starts at `first`.
  std::int32_t material_run_end(std::int32_t first) const;
  // Lowest and highest vertex of material m's elements (all vertices without the table).
  void material_run_range(std::uint16_t m, std::int32_t& low, std::int32_t& high) const;

  // --- accessors ---
  Transform* get_transform() { return get_bone(0); }
  Transform* get_bone(std::int32_t i) { return bones && i >= 0 && i < bone_count ? &bones[i] : nullptr; }
  void set_color(const Color& c) { color = c; }
  // Device byte order (blue, green, red, alpha).
  void set_color(const std::uint8_t device_bytes[4]) { color.set_from_device(device_bytes); }
  Color get_color() const { return color; }
  Plane* get_shadow_mesh() const { return shadow_mesh; }
  Plane* get_simple_shadow() const { return simple_shadow; }
  void set_translucent(bool on) { translucent = on ? 1 : 0; }
  bool is_translucent() const { return translucent != 0; }
  void set_shader_option(bool on) { shader_option = on ? 1 : 0; }
  bool get_shader_option() const { return shader_option != 0; }
  std::uint32_t get_dot3_mode() const { return dot3_mode; }
  bool has_geometry() const;
  std::uint32_t shader_flags() const;
  bool has_reflection() const;
  bool has_pass(std::int32_t pass) const;
  std::uint32_t vertex_size() const;
  // Element i's three indices.
  std::uint16_t* element(std::int32_t i) { return elements.data() + std::size_t(i) * 3; }
  const std::uint16_t* element(std::int32_t i) const { return elements.data() + std::size_t(i) * 3; }
  // The plane whose geometry this one draws: the source while sharing (the
  // source's source when that shares too).
  Plane& geometry() { return const_cast<Plane&>(static_cast<const Plane*>(this)->geometry()); }
  const Plane& geometry() const {
    const Plane* p = this;
    while (p->shares_source && p->source) p = p->source;
    return *p;
  }
  // The element lists drawing reads (elements, their materials, the run
  // tables): the source's while this plane's copies still equal them.
  const Plane& element_lists() const {
    const Plane& g = geometry();
    const Plane* from = copied_from;
    if (&g != this || !from || from->element_generation != copied_generation || from->element_count != element_count)
      return g;
    return *from;
  }
  // World matrix for drawing and testing: bone 0's, or the identity when baked or boneless.
  const Matrix& world_matrix();

  Transform* bones = nullptr;
  std::uint8_t vertex_type = 1;
  std::int8_t dynamic = 0;
  std::uint8_t bone_count = 0;
  std::int8_t owns_bones = 0;
  std::int8_t has_lines = 0;
  std::uint8_t opaque_state = OPAQUE_UNKNOWN;  // 1 no material of alpha mode 2, 0 some
  std::uint8_t changed = 0;                    // cleared by its consumers
  std::uint8_t shares_source = 0;
  Plane* source = nullptr;  // kept after the plane became unique
  // A plane made unique copies its source's element lists, and a posed one
  // changes only its vertices: while neither side's elements change, drawing
  // reads the source's, which every actor of the model reads and keeps warm.
  const Plane* copied_from = nullptr;
  std::uint32_t copied_generation = 0;
  std::uint32_t element_generation = 0;  // counts writes to the element lists
  std::int32_t vertex_count = 0;
  std::int32_t vertex_capacity = 0;
  std::int32_t baked = 0;              // vertices hold world positions
  std::vector<std::uint8_t> vertices;  // vertex_capacity vertices of the current type
  Color color{255, 255, 255, 255};
  std::int32_t element_count = 0;
  std::int32_t element_capacity = 0;
  std::vector<std::uint16_t> elements;           // three per element
  std::vector<std::uint16_t> element_materials;  // one per element
  std::int8_t strips_in_use = 0;
  std::int8_t strips_available = 0;
  std::uint16_t strip_total = 0;
  std::vector<std::uint16_t> strip_lengths;  // triangles per material; empty when none
  std::int32_t strip_index_capacity = 0;
  std::int32_t strip_index_count = 0;
  std::vector<std::uint16_t> strip_indices;
  std::int32_t material_count = 0;
  std::int32_t material_capacity = 0;
  std::vector<Material> materials;  // material_capacity entries
  std::int32_t kind = KIND_UNCLASSIFIED;
  void* owner = nullptr;
  Vector mode2_point;
  std::vector<Matrix> reflection_matrices;      // one per material
  std::vector<std::int32_t> reflection_stages;  // one per material, -1 for none
  std::uint32_t change_flags = 0;
  std::shared_ptr<platform::gfx::VertexBuffer> vertex_buffer;
  std::shared_ptr<platform::gfx::IndexBuffer> index_buffer;
  DeviceObjectLink device_link;
  std::vector<std::uint16_t> run_ends;       // per material; empty when none
  std::vector<std::uint16_t> vertex_ranges;  // low and high per material; empty when none
  std::int32_t order_cache_valid = 0;
  std::int32_t order_cache_inline[4] = {};
  std::vector<std::int32_t> order_cache_table;  // used above four materials
  Plane* lod[LOD_LEVELS + 1] = {};              // levels 1 to 4; slot 0 unused
  float lod_distance = 0.0f;
  std::int8_t lod_count = 0;
  std::int8_t lod_index = 0;
  Plane* lod_parent = nullptr;
  Plane* shadow_mesh = nullptr;
  Plane* simple_shadow = nullptr;
  Plane* link_parent = nullptr;
  std::uint32_t dot3_mode = 0;
  std::uint32_t tangents_done = 0;
  std::uint32_t shader_option = 0;
  std::uint32_t translucent = 0;
  std::vector<std::uint16_t> weld_map;  // the shadow-volume builder's: first vertex at the same place
  // The shadow-volume builder's triangles and edges, made from the elements
  // of `shadow_topology_of` at its element generation and the weld map.
  std::shared_ptr<const ShadowTopology> shadow_topology;
  const Plane* shadow_topology_of = nullptr;
  std::uint32_t shadow_topology_generation = 0;
  std::uint32_t receives_shadows_flag = 0;
  std::int32_t texture_mode = 0;
  std::vector<Vector> tangents, binormals;  // emboss mode, one per vertex

 private:
  // Makes the plane unique when it shares and must grow or write geometry.
  void prepare_geometry_write() {
    if (shares_source) make_unique();
    ++element_generation;
    copied_from = nullptr;
  }
  void register_device_link();
  void fill_vertex_buffer();
  void fill_index_buffer();
  // Steps the common part of both drawings runs; false when nothing is to be
  // drawn (`lod_plane` then names the level-of-detail plane to draw instead).
  bool prepare_render(View3D& view, std::int32_t pass, Plane*& lod_plane);
  // Drawn in pass 2 alone, with nothing to prepare in pass 1.
  bool only_second_pass() const;
  bool bind_geometry();
  void set_material_states(View3D& view, Material& material);
  void animate_texture(Material& material);
  void show_lake_frame(Material& material);
  void draw_material_run(View3D& view, Material& material, std::uint16_t m, std::int32_t first,
                         std::int32_t end);
  // The per-material numbers of the render order, allocated on first use.
  std::int32_t* order_cache();
  void add_ordered_groups(RenderOrder& order, std::int32_t first, std::int32_t end, std::int32_t low,
                          std::int32_t high, bool has_table, Transform* bone_array, std::int32_t bones_used);
  void draw_run(std::int32_t first, std::int32_t end, std::int32_t low, std::int32_t high);
  bool refuse_growth(const char* what, std::int64_t total, std::int64_t limit) const;
  void free_materials();
  void free_run_tables();
  void resize_material_arrays(std::int32_t capacity);
  // Appends the other plane's elements, offset by `first_vertex`, with
  // materials mapped through `targets`.
  void append_elements(const Plane& other, std::int32_t first_vertex,
                       const std::vector<std::int32_t>& targets);
  // Positions of vertices first to first + count - 1 as points, normals as directions.
  void transform_vertices(std::int32_t first, std::int32_t count, const Matrix& m);
  // Strip store, run and range tables and tangent arrays of another plane.
  void copy_strip_store(const Plane& from);
  void copy_run_tables(const Plane& from);
  void copy_tangents(const Plane& from);
  // Index of a material equal to `m` among the first `count`, or -1.
  std::int32_t find_material(const Material& m, std::int32_t count) const;
  std::int32_t append_material_copy(const Material& m);
  void reset_for_copy(const Plane& settings);

 public:
  // --- model file bodies (model_body.cpp) ---
  // Each reads one body into the plane (recreated empty) and returns 1, or
  // returns 0 with the reason for a body it refuses; a refused body leaves
  // the plane empty. Every count and index is checked against the bytes
  // left and the lists read before it is used.
  std::int32_t parse_body(ReadStream& stream, SoftwareSkin& skin, std::uint8_t hardware_allowed,
                          std::string* error = nullptr);
  std::int32_t parse_static_body(ReadStream& stream, std::string* error = nullptr);
  std::int32_t parse_body_v0(ModelBodyReader& reader);
  std::int32_t parse_body_v50(ModelBodyReader& reader);
  std::int32_t parse_body_v100(ModelBodyReader& reader);
  std::int32_t parse_body_v500(ModelBodyReader& reader);
  std::int32_t parse_static_v0(ModelBodyReader& reader);
  std::int32_t parse_static_v50(ModelBodyReader& reader);
  std::int32_t parse_static_v100(ModelBodyReader& reader);
  std::int32_t parse_static_v500(ModelBodyReader& reader);
};
