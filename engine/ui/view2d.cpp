#include "engine/ui/view2d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_records.h"
#include "engine/ui/interface_layout.h"

View2D view2d;

namespace {

// Blend: source alpha over its inverse; texture times vertex colour, or the
// vertex colour alone.
constexpr std::int32_t ALPHA_OVER = 0x10000 + 5 + 16 * 6;
constexpr std::int32_t TEXTURE_TIMES_VERTEX = 0x20000;
constexpr std::int32_t VERTEX_ONLY = 0x20000 + 1 + 16;
constexpr int TRIANGLE_STRIP = 5;
constexpr std::int32_t NO_CULLING = 2;  // the quads turn clockwise on the screen

}  // namespace

std::int32_t View2D::screen_width() const {
  return renderer.device ? std::int32_t(renderer.present_params.back_buffer_width) : 0;
}

std::int32_t View2D::screen_height() const {
  return renderer.device ? std::int32_t(renderer.present_params.back_buffer_height) : 0;
}

void View2D::draw_quad(float l, float t, float r, float b, std::uint32_t colour, const Texture* texture, float u1,
                       float v1, float u2, float v2) {
  if (!renderer.device) return;
  const Vertex0 quad[4] = {{l, t, 0, 1, colour, u1, v1},
                           {r, t, 0, 1, colour, u2, v1},
                           {l, b, 0, 1, colour, u1, v2},
                           {r, b, 0, 1, colour, u2, v2}};
  renderer.set_vertex_type(0);
  renderer.set_blend_mode(ALPHA_OVER);
  renderer.set_texture_mode(texture ? TEXTURE_TIMES_VERTEX : VERTEX_ONLY);
  renderer.set_face_mode(NO_CULLING);
  renderer.device->set_texture(0, texture ? texture->base_texture() : nullptr);
  renderer.apply_state(false);
  renderer.submit_dynamic_vertices(quad, 4);
  // The overlay lies over the scene: no fog, whatever the 3-D view left on.
  const std::uint32_t fog = renderer.device->render_state(platform::gfx::RenderState::FogEnable);
  renderer.device->set_render_state(platform::gfx::RenderState::FogEnable, 0);
  renderer.draw_primitive(TRIANGLE_STRIP, 0, 2);
  renderer.device->set_render_state(platform::gfx::RenderState::FogEnable, fog);
}

bool View2D::draw_part(std::int32_t x, std::int32_t y, const char* name, const InterfaceLayout& layout,
                       std::uint32_t colour, std::int32_t right, std::int32_t bottom) {
  const LayoutPart* part = layout.find_part(name);
  if (!part) return false;
  const Texture* texture = texture_manager.find(part->texture_name);
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return false;
  const float tw = float(texture->width()), th = float(texture->height());
  float u1 = 0, v1 = 0, u2 = 1, v2 = 1;
  std::int32_t w = part->width, h = part->height;
  if (!part->whole_texture()) {
    const std::int32_t x2 = part->src_x2 < 0 ? texture->width() - 1 : part->src_x2;
    const std::int32_t y2 = part->src_y2 < 0 ? texture->height() - 1 : part->src_y2;
    u1 = float(part->src_x1) / tw, v1 = float(part->src_y1) / th;
    u2 = float(x2 + 1) / tw, v2 = float(y2 + 1) / th;
    if (w <= 0) w = x2 - part->src_x1 + 1;
    if (h <= 0) h = y2 - part->src_y1 + 1;
  } else {
    if (w <= 0) w = texture->width();
    if (h <= 0) h = texture->height();
  }
  const std::int32_t r = right != -1 ? right : x + w - 1;
  const std::int32_t b = bottom != -1 ? bottom : y + h - 1;
  // Pixel edges, so the part covers x..r and y..b.
  draw_quad(float(x) - 0.5f, float(y) - 0.5f, float(r) + 0.5f, float(b) + 0.5f, colour, texture, u1, v1, u2, v2);
  return true;
}

void View2D::draw_texture(const Texture& texture, std::int32_t sx1, std::int32_t sy1, std::int32_t sx2,
                          std::int32_t sy2, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::uint32_t colour) {
  if (texture.width() <= 0 || texture.height() <= 0) return;
  const float tw = float(texture.width()), th = float(texture.height());
  draw_quad(float(x1) - 0.5f, float(y1) - 0.5f, float(x2) + 0.5f, float(y2) + 0.5f, colour, &texture,
            float(sx1) / tw, float(sy1) / th, float(sx2 + 1) / tw, float(sy2 + 1) / th);
}

void View2D::draw_rect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t colour) {
  draw_quad(float(x1) - 0.5f, float(y1) - 0.5f, float(x2) + 0.5f, float(y2) + 0.5f, colour, nullptr, 0, 0, 0, 0);
}

void View2D::draw_line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t colour) {
  if (y1 == y2 || x1 == x2) {
    draw_rect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), colour);
    return;
  }
  // A slanted line: one pixel per step along its longer side.
  const std::int32_t steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  for (std::int32_t i = 0; i <= steps; ++i) {
    const std::int32_t x = x1 + std::int32_t(std::lround(double(x2 - x1) * i / steps));
    const std::int32_t y = y1 + std::int32_t(std::lround(double(y2 - y1) * i / steps));
    draw_rect(x, y, x, y, colour);
  }
}
