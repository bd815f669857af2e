#include "engine/model/plane.h"

#include <cstring>

#include "engine/render/vertex_formats.h"

std::uint32_t Plane::stride() const {
  const VertexFormat* f = vertex_format_info(vertex_type);
  return f ? f->size : 0;
}

void Plane::create(std::int32_t count, std::int32_t bone_total) {
  vertex_count = count > 0 ? count : 0;
  vertices.assign(static_cast<std::size_t>(vertex_count) * stride(), 0);
  bone_count = bone_total > 0 ? bone_total : 0;
  bones = bone_count ? std::make_unique<Transform[]>(static_cast<std::size_t>(bone_count)) : nullptr;
  shared_source = nullptr;
}

void Plane::create(std::int32_t count, std::int32_t triangle_total, std::int32_t material_total,
                   std::int32_t bone_total) {
  clear();
  create(0, bone_total);
  add_vertices(count);
  add_triangles(triangle_total);
  add_materials(material_total);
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
  shared_source = nullptr;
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

std::uint8_t* Plane::get_vertices(std::uint32_t* out_stride) {
  *out_stride = stride();
  Plane* owner = shared_source ? shared_source : this;
  return owner->vertices.empty() ? nullptr : owner->vertices.data();
}

void Plane::make_unique() {
  if (!shared_source) return;
  vertices = shared_source->vertices;
  vertex_count = shared_source->vertex_count;
  shared_source = nullptr;
}

void Plane::mark_changed(std::uint32_t change) {
  changes |= change;
  if ((change & (CHANGED_VERTICES | CHANGED_GEOMETRY | CHANGED_TRIANGLES)) != 0) change_mark = 1;
}

void Plane::set_color(const std::uint8_t new_colour[4]) { std::memcpy(colour, new_colour, 4); }
