// The least drawing of a plane: each material of the pass in turn, its
// modes through the render-state cache, its triangles from the dynamic
// buffers. Level of detail, shadows, reflections and fog belong to the
// models' own drawing.
#include <vector>

#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace gfx = platform::gfx;

void Plane::render(View3D&, std::int32_t pass, const Matrix& world) {
  if (!renderer.device || !has_geometry() || vertex_count > std::int32_t(Renderer::DYNAMIC_VERTICES)) return;
  gfx::Matrix device_world;
  for (int i = 0; i < 16; ++i) device_world.m[std::size_t(i)] = world.m[i];
  renderer.device->set_transform(gfx::TransformKind::World, device_world);
  std::vector<std::uint16_t> indices;
  for (std::int32_t m = 0; m < material_count; ++m) {
    const Material& material = materials[std::size_t(m)];
    if (material.pass != pass) continue;
    indices.clear();
    for (std::int32_t t = 0; t < triangle_count; ++t)
      if (triangle_materials[std::size_t(t)] == m)
        indices.insert(indices.end(), triangle(t), triangle(t) + 3);
    if (indices.empty() || indices.size() > Renderer::DYNAMIC_INDICES) continue;
    renderer.set_vertex_type(std::uint8_t(vertex_type));
    renderer.set_blend_mode(material.blend_mode);
    renderer.set_texture_mode(material.texture_mode);
    renderer.set_filter_mode(material.filter_mode);
    renderer.set_face_mode(material.face_mode);
    const Texture* texture = material.textures[0];
    renderer.device->set_texture(0, texture != nullptr ? texture->base_texture() : nullptr);
    renderer.apply_state(false);
    renderer.submit_dynamic_vertices(vertex_type, vertices.data(), std::uint32_t(vertex_count));
    renderer.submit_dynamic_indices(indices.data(), std::uint32_t(indices.size()), 0);
    renderer.draw_indexed_primitive(4, 0, std::uint32_t(indices.size() / 3));
  }
}
