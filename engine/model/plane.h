#pragma once
// A mesh: vertices of one vertex type, triangles of three 16-bit indices each
// with a material index, materials and bones (bone 0 is the plane's own
// transform). Only what the engine layer asks of a plane is here. Lowering
// the vertex or triangle count after filling drops the last ones.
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
  // Change flags of mark_changed.
  static constexpr std::int32_t CHANGED_VERTICES = 1;
  static constexpr std::int32_t CHANGED_GEOMETRY = 2;
  static constexpr std::int32_t CHANGED_ORDER = 4;
  static constexpr std::int32_t CHANGED_ALL = -1;

  Plane() = default;
  Plane(std::int8_t type, bool dynamic);
  Plane(const Plane&) = delete;
  Plane& operator=(const Plane&) = delete;

  void create(std::int32_t vertices, std::int32_t triangles, std::int32_t material_count, std::int32_t bones);
  // No vertices, triangles or materials (their textures are given back).
  void clear();
  void release();
  // Append n and return the 0-based index of the first appended.
  std::int32_t add_materials(std::int32_t n);
  std::int32_t add_vertices(std::int32_t n);
  std::int32_t add_triangles(std::int32_t n);

  std::uint8_t* get_vertices(std::int32_t& stride);
  std::uint8_t* vertex(std::int32_t i) { return vertices.data() + std::size_t(i) * stride(); }
  std::uint16_t* triangle(std::int32_t i) { return triangles.data() + std::size_t(i) * 3; }
  std::int32_t stride() const;
  void mark_changed(std::int32_t flags);
  Transform* get_transform() { return bone_count > 0 ? &bones[0] : nullptr; }
  Transform* get_bone(std::int32_t i) { return i >= 0 && i < bone_count ? &bones[i] : nullptr; }
  // The overall colour in Direct3D byte order (blue, green, red, alpha).
  void set_color(const std::uint8_t colour[4]);
  bool has_geometry() const { return vertex_count > 0 && triangle_count > 0; }
  // Draws the triangles of the materials of this pass, placed by `world`,
  // through the render-state cache and the dynamic buffers. A plane of more
  // vertices than a dynamic buffer holds is not drawn.
  void render(View3D& view, std::int32_t pass, const Matrix& world);

  std::int32_t kind = 0;
  std::int8_t vertex_type = 0;
  std::uint8_t dynamic = 0;
  std::vector<std::uint8_t> vertices;
  std::int32_t vertex_count = 0;
  std::vector<std::uint16_t> triangles;           // three per triangle
  std::vector<std::uint16_t> triangle_materials;  // one per triangle
  std::int32_t triangle_count = 0;
  std::vector<Material> materials;
  std::int32_t material_count = 0;
  std::uint8_t bone_count = 0;
  std::unique_ptr<Transform[]> bones;
  std::uint8_t shares_plane = 0;
  std::int32_t in_world_space = 0;
  std::int32_t change_flags = 0;
  std::uint8_t change_mark = 0;
  std::uint8_t colour[4] = {255, 255, 255, 255};  // device order
};
