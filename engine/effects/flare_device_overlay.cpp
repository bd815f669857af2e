#include "engine/effects/flare_device_overlay.h"

#include <cstring>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/vertex_records.h"

namespace {

// Blend mode: the sprite's light, weighted by its alpha, adds to the picture
// (source alpha, destination one); texture mode: texture times vertex colour
// and alpha.
constexpr std::int32_t LIGHT_ADDED = 0x10000 + 5 + 16 * 2;
constexpr std::int32_t TEXTURE_TIMES_VERTEX = 0x20000;
constexpr std::int32_t VERTEX_ONLY = 0x20000 + 1 + 16;
constexpr std::int32_t NO_CULLING = 2;  // the sprites turn clockwise on the screen

}  // namespace

void FlareDeviceOverlay::screen_size(std::int32_t& width, std::int32_t& height) {
  width = std::int32_t(renderer.present_params.back_buffer_width);
  height = std::int32_t(renderer.present_params.back_buffer_height);
}

void FlareDeviceOverlay::draw_part(const FlarePart& part) {
  if (!renderer.device) return;
  const Texture* texture = lens_flare_texture();
  // Pixel edges, so that the sprite covers left..right and top..bottom.
  const float l = float(part.left) - 0.5f, t = float(part.top) - 0.5f;
  const float r = float(part.right) + 0.5f, b = float(part.bottom) + 0.5f;
  const Vertex0 quad[4] = {{l, t, 0, 1, part.colour, 0, 0},
                           {r, t, 0, 1, part.colour, 1, 0},
                           {l, b, 0, 1, part.colour, 0, 1},
                           {r, b, 0, 1, part.colour, 1, 1}};
  renderer.set_vertex_type(0);
  renderer.set_blend_mode(LIGHT_ADDED);
  renderer.set_texture_mode(texture != nullptr ? TEXTURE_TIMES_VERTEX : VERTEX_ONLY);
  renderer.set_face_mode(NO_CULLING);
  renderer.device->set_texture(0, texture != nullptr ? texture->base_texture() : nullptr);
  renderer.apply_state(false);
  renderer.submit_dynamic_vertices(quad, 4);
  // The sprites lie over the scene: no fog, whatever the 3-D view left on.
  using platform::gfx::RenderState;
  const std::uint32_t fog = renderer.device->render_state(RenderState::FogEnable);
  renderer.device->set_render_state(RenderState::FogEnable, 0);
  renderer.draw_primitive(5, 0, 2);
  renderer.device->set_render_state(RenderState::FogEnable, fog);
}
