// Texture projectors drawn over a sector's plane, as many per draw as the
// device has texture stages (at most four), each stage's coordinates taken
// from the camera-space position.
#include <algorithm>
#include <vector>

#include "engine/model/material.h"
#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/sector.h"
#include "engine/render/texture.h"
#include "engine/render/texture_projector.h"
#include "engine/render/view3d.h"

namespace gfx = platform::gfx;

namespace {

gfx::Matrix device_matrix(const Matrix& m) {
  gfx::Matrix d;
  for (int i = 0; i < 16; ++i) d.m[std::size_t(i)] = m.m[i];
  return d;
}

}  // namespace

void Sector::render_projectors(View3D* view, int pass) {
  if (!plane || !renderer.device || projector_count <= 0 || plane->material_count <= 0) return;
  // The smallest of the three limits is the number of projectors per draw. With a limit of 4 and
  // five projectors, the first pass draws 0 to 3 and the second draws only number 4.
  const auto batch = std::int32_t(
      std::min<std::uint32_t>({renderer.caps.max_simultaneous_textures, renderer.caps.max_texture_blend_stages, 4u}));
  if (batch <= 0) return;
  Matrix camera_to_world;
  // The inverse of the view matrix takes camera-space positions back to world space, where the
  // projector matrices apply.
  matrix_inverse(camera_to_world, view->view_matrix());

  // The plane's own materials are overwritten for every batch, so copies are kept and put back
  // after the last draw.
  std::vector<Material> saved(std::size_t(plane->material_count));
  for (std::int32_t m = 0; m < plane->material_count; ++m) saved[std::size_t(m)].copy_from(plane->materials[std::size_t(m)]);
  for (std::int32_t first = 0; first < projector_count; first += batch) {
    const std::int32_t n = std::min(batch, projector_count - first);
    Material projected;
    projected.copy_from(saved[0]);
    // Slots beyond this batch's projectors must be empty, or the textures of the first material
    // would stay in them.
    for (int s = 0; s < Material::TEXTURE_SLOTS; ++s) projected.set_texture(s, nullptr);
    // The number of textures in use is combined into the mode, so a short last batch gets a
    // different mode from a full one.
    projected.blend_mode = TextureMode{Renderer::PROJECTED_MODE | n};
    projected.alpha_mode = std::uint32_t(pass);
    projected.reflection_amount = 0.0f;
    for (std::int32_t k = 0; k < n; ++k) {
      const TextureProjector& projector = *projectors[first + k];
      projected.set_texture(k, projector.texture);
      Matrix stage;
      matrix_multiply(stage, camera_to_world, projector.matrix);
      renderer.device->set_transform(gfx::texture_transform(k), device_matrix(stage));
    }
    // Every material gets the same projected one, so the whole plane is covered whichever material
    // a triangle uses.
    for (std::int32_t m = 0; m < plane->material_count; ++m) plane->materials[std::size_t(m)].copy_from(projected);
    plane->mark_changed(Plane::CHANGED_MATERIALS);
    scene_model_hooks().render_plane(*plane, *view, pass);
  }
  for (std::int32_t m = 0; m < plane->material_count; ++m) plane->materials[std::size_t(m)].copy_from(saved[std::size_t(m)]);
  plane->mark_changed(Plane::CHANGED_MATERIALS);
}
