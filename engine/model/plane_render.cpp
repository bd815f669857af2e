// The least drawing of a plane: each material of the pass in turn, its
// modes through the render-state cache, its triangles from the dynamic
// buffers. Level of detail, device buffers, shadows, reflections and fog
// belong to the models' own drawing.
#include <vector>

#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace gfx = platform::gfx;

void Plane::render(View3D&, std::int32_t pass, const Matrix& world) {
  const Plane& g = geometry();
  if (!renderer.device || !has_geometry() || g.vertex_count > std::int32_t(Renderer::DYNAMIC_VERTICES))
    return;
  gfx::Matrix device_world;
  for (int i = 0; i < 16; ++i) device_world.m[std::size_t(i)] = world.m[i];
  renderer.device->set_transform(gfx::TransformKind::World, device_world);
  std::vector<std::uint16_t> indices;
  for (std::int32_t m = 0; m < material_count; ++m) {
    const Material& material = materials[std::size_t(m)];
    if (material.alpha_mode != std::uint32_t(pass)) continue;
    indices.clear();
    for (std::int32_t e = 0; e < g.element_count; ++e)
      if (g.element_materials[std::size_t(e)] == m)
        indices.insert(indices.end(), g.element(e), g.element(e) + 3);
    if (indices.empty() || indices.size() > Renderer::DYNAMIC_INDICES) continue;
    renderer.set_vertex_type(vertex_type);
    renderer.set_blend_mode(material.stage_mode);
    renderer.set_texture_mode(material.blend_mode);
    renderer.set_filter_mode(std::int32_t(material.filter_mode));
    renderer.set_face_mode(std::int32_t(material.side_mode));
    const Texture* texture = material.textures[0];
    renderer.device->set_texture(0, texture != nullptr ? texture->base_texture() : nullptr);
    renderer.apply_state(false);
    renderer.submit_dynamic_vertices(vertex_type, g.vertices.data(), std::uint32_t(g.vertex_count));
    renderer.submit_dynamic_indices(indices.data(), std::uint32_t(indices.size()), 0);
    renderer.draw_indexed_primitive(4, 0, std::uint32_t(indices.size() / 3));
  }
}
