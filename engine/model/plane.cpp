#include "engine/model/plane.h"

#include <cstring>

#include "engine/render/vertex_formats.h"

Plane::Plane(std::int8_t type, bool is_dynamic) : vertex_type(type), dynamic(is_dynamic ? 1 : 0) {}

std::int32_t Plane::stride() const {
  const VertexFormat* format = vertex_format_info(vertex_type);
  return format != nullptr ? std::int32_t(format->size) : 0;
}

void Plane::create(std::int32_t vertex_total, std::int32_t triangle_total, std::int32_t material_total,
                   std::int32_t bone_total) {
  clear();
  add_vertices(vertex_total);
  add_triangles(triangle_total);
  add_materials(material_total);
  bone_count = std::uint8_t(bone_total);
  bones = bone_count > 0 ? std::make_unique<Transform[]>(bone_count) : nullptr;
}

void Plane::clear() {
  vertex_count = 0;
  triangle_count = 0;
  materials.clear();
  material_count = 0;
  mark_changed(CHANGED_ALL);
}

void Plane::release() {
  clear();
  std::vector<std::uint8_t>().swap(vertices);
  std::vector<std::uint16_t>().swap(triangles);
  std::vector<std::uint16_t>().swap(triangle_materials);
  std::vector<Material>().swap(materials);
  bones.reset();
  bone_count = 0;
}

std::int32_t Plane::add_materials(std::int32_t n) {
  const std::int32_t first = material_count;
  if (n > 0) {
    materials.resize(std::size_t(first + n));
    material_count += n;
  }
  return first;
}

// Storage only grows, so a plane refilled every frame allocates once.
std::int32_t Plane::add_vertices(std::int32_t n) {
  const std::int32_t first = vertex_count;
  if (n > 0) {
    const std::size_t needed = std::size_t(first + n) * stride();
    if (vertices.size() < needed) vertices.resize(needed);
    std::memset(vertices.data() + std::size_t(first) * stride(), 0, std::size_t(n) * stride());
    vertex_count += n;
  }
  return first;
}

std::int32_t Plane::add_triangles(std::int32_t n) {
  const std::int32_t first = triangle_count;
  if (n > 0) {
    const std::size_t needed = std::size_t(first + n);
    if (triangle_materials.size() < needed) {
      triangles.resize(needed * 3);
      triangle_materials.resize(needed);
    }
    std::memset(triangle(first), 0, std::size_t(n) * 3 * sizeof(std::uint16_t));
    std::memset(triangle_materials.data() + first, 0, std::size_t(n) * sizeof(std::uint16_t));
    triangle_count += n;
  }
  return first;
}

std::uint8_t* Plane::get_vertices(std::int32_t& out_stride) {
  out_stride = stride();
  return vertices.data();
}

void Plane::mark_changed(std::int32_t flags) {
  change_flags |= flags;
  if (flags != 0) change_mark = 1;
}

void Plane::set_color(const std::uint8_t new_colour[4]) { std::memcpy(colour, new_colour, 4); }
