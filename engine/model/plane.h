#pragma once
// A mesh. Only what the engine layer asks of a plane is here: vertices of one
// vertex type, triangles of three 16-bit indices each with a material index,
// materials, bone transforms (bone 0 is the plane's own transform), the
// change marks and the sharing of another plane's data. Lowering the vertex
// or triangle count after filling drops the last ones.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/material.h"
#include "engine/render/transform.h"

class View3D;

class Plane {
 public:
  // Kinds the engine layer makes.
  static constexpr std::int32_t KIND_BILLBOARD = 5;
  static constexpr std::int32_t KIND_PARTICLES = 6;
  // Change bits of mark_changed.
  static constexpr std::uint32_t CHANGED_VERTICES = 1, CHANGED_GEOMETRY = 2, CHANGED_TRIANGLES = 4;
  static constexpr std::uint32_t CHANGED_ALL = 0xFFFFFFFFu;

  Plane() = default;
  Plane(std::uint8_t type, bool dynamic_buffers) : vertex_type(type), dynamic(dynamic_buffers) {}
  virtual ~Plane() = default;
  Plane(const Plane&) = delete;
  Plane& operator=(const Plane&) = delete;

  bool has_geometry() const { return vertex_count > 0 && triangle_count > 0; }

  // Room for `count` vertices of the plane's type (zeroed) and `bones` bone transforms.
  void create(std::int32_t count, std::int32_t bones);
  // Empty, then the given numbers of vertices, triangles, materials and bones.
  void create(std::int32_t count, std::int32_t triangle_total, std::int32_t material_total,
              std::int32_t bones);
  // No vertices, triangles or materials (their textures are given back).
  void clear();
  void release();
  // Append n and return the 0-based index of the first appended.
  std::int32_t add_materials(std::int32_t n);
  std::int32_t add_vertices(std::int32_t n);
  std::int32_t add_triangles(std::int32_t n);

  // The vertex bytes and the distance between two vertices.
  std::uint8_t* get_vertices(std::uint32_t* stride);
  std::uint32_t stride() const;
  std::uint16_t* triangle(std::int32_t i) { return triangles.data() + std::size_t(i) * 3; }
  Transform* get_transform() { return get_bone(0); }
  Transform* get_bone(std::int32_t i) { return i >= 0 && i < bone_count ? &bones[i] : nullptr; }
  // Uses another plane's vertices until it writes them (copy on write).
  void share_data(Plane* source) { shared_source = source; }
  bool shares_data() const { return shared_source != nullptr; }
  void make_unique();
  // Adds to the pending changes; any of changes 1, 2 and 4 also sets the one-byte mark.
  void mark_changed(std::uint32_t change);
  // The overall colour in Direct3D byte order (blue, green, red, alpha).
  void set_color(const std::uint8_t new_colour[4]);
  // Draws the triangles of the materials of this pass, placed by `world`,
  // through the render-state cache and the dynamic buffers. A plane of more
  // vertices than a dynamic buffer holds is not drawn.
  void render(View3D& view, std::int32_t pass, const Matrix& world);

  std::int32_t kind = 0;
  std::int32_t vertex_count = 0;
  std::int32_t triangle_count = 0;
  std::uint8_t vertex_type = 1;
  bool dynamic = false;
  std::vector<std::uint8_t> vertices;
  std::vector<std::uint16_t> triangles;           // three per triangle
  std::vector<std::uint16_t> triangle_materials;  // one per triangle
  std::vector<Material> materials;
  std::int32_t material_count = 0;
  std::unique_ptr<Transform[]> bones;
  std::int32_t bone_count = 0;
  Plane* shared_source = nullptr;
  std::uint8_t in_world_space = 0;  // vertices hold world positions already
  std::uint8_t change_mark = 0;
  std::uint32_t changes = 0;
  std::uint8_t colour[4] = {255, 255, 255, 255};  // device order
};
