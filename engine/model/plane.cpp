#include "engine/model/plane.h"

#include "engine/render/vertex_formats.h"

void Plane::create(std::int32_t count, std::int32_t bone_total) {
  const VertexFormat* f = vertex_format_info(vertex_type);
  vertex_count = count > 0 ? count : 0;
  vertices.assign(static_cast<std::size_t>(vertex_count) * (f ? f->size : 0), 0);
  bone_count = bone_total > 0 ? bone_total : 0;
  bones = bone_count ? std::make_unique<Transform[]>(static_cast<std::size_t>(bone_count)) : nullptr;
  shared_source = nullptr;
}

void Plane::release() {
  vertices.clear();
  vertices.shrink_to_fit();
  vertex_count = triangle_count = 0;
  bones.reset();
  bone_count = 0;
  shared_source = nullptr;
}

std::uint8_t* Plane::get_vertices(std::uint32_t* stride) {
  const VertexFormat* f = vertex_format_info(vertex_type);
  *stride = f ? f->size : 0;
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
  if (change == CHANGED_VERTICES || change == CHANGED_GEOMETRY || change == CHANGED_TRIANGLES)
    change_mark = 1;
}
