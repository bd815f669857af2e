#pragma once
// The 2-D overlay through which interface pictures are drawn over the 3-D
// view: named parts of interface layouts, filled rectangles and lines, in
// screen pixels. Everything goes straight to the device as screen-space
// quads; the interface toolkit's batching and clipping join it later.
#include <cstdint>

class InterfaceLayout;
class Texture;

class View2D {
 public:
  // The back buffer's size in pixels (0 without a device).
  std::int32_t screen_width() const;
  std::int32_t screen_height() const;

  // Draws the layout's part `name` with its top-left corner at (x, y), tinted
  // by `colour` (0xAARRGGBB). `right` and `bottom`, when not -1, stretch it to
  // those edges (inclusive). False when the part or its texture is missing;
  // the texture must be loaded by the caller (TextureManager::load).
  bool draw_part(std::int32_t x, std::int32_t y, const char* name, const InterfaceLayout& layout,
                 std::uint32_t colour = 0xFFFFFFFFu, std::int32_t right = -1, std::int32_t bottom = -1);
  // The texture's pixels (sx1, sy1) .. (sx2, sy2) stretched over (x1, y1) ..
  // (x2, y2), edges included, tinted by `colour`.
  void draw_texture(const Texture& texture, std::int32_t sx1, std::int32_t sy1, std::int32_t sx2,
                    std::int32_t sy2, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    std::uint32_t colour = 0xFFFFFFFFu);
  // Fills (x1, y1) .. (x2, y2), edges included.
  void draw_rect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t colour);
  // A line one pixel wide from (x1, y1) to (x2, y2), both ends included.
  void draw_line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t colour);

 private:
  void draw_quad(float l, float t, float r, float b, std::uint32_t colour, const Texture* texture, float u1,
                 float v1, float u2, float v2);
};

extern View2D view2d;
