#pragma once
// The 2-D overlay through which every interface picture, line and filled
// shape is drawn over the 3-D view. Drawing only appends to one batch mesh
// per frame (a plane of its own little scene, seen by an orthographic camera
// of screen size); the frame's end renders the batch on top of the 3-D
// picture and empties it. Screen pixels, origin top-left, y downwards,
// rectangles inclusive of both corners; the screen is the current screen
// layout's (800 x 600 or 1024 x 768).
#include <cstdint>

#include "engine/render/color.h"
#include "engine/render/view3d.h"

class InterfaceLayout;
class Plane;
class Scene;
class Texture;
struct Material;

inline constexpr Color OPAQUE_WHITE_COLOUR{255, 255, 255, 255};

// The rectangle record of View2D::draw_rect: 18 values.
struct View2DRect {
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // destination, inclusive
  Color colour = OPAQUE_WHITE_COLOUR;           // of all four corners
  Texture* texture = nullptr;                   // null: a plain coloured rectangle
  std::int32_t colour_op = 0;                   // colour choice 0-4
  std::int32_t alpha_op = 0;                    // alpha choice 0-4
  std::int32_t filter = 0;                      // 0 point sampling, 1 the renderer's filtering
  // Source rectangle in texels, inclusive; -1 the texture's edge.
  std::int32_t src_x1 = -1, src_y1 = -1, src_x2 = -1, src_y2 = -1;
  std::int32_t rotation = 0;  // quarter turns of the texture, 0-3
  // Third and fourth corner of a free quadrilateral; -1 not given.
  std::int32_t quad_x3 = -1, quad_y3 = -1, quad_x4 = -1, quad_y4 = -1;
};

class View2D : public View3D {
 public:
  // The batch never holds more in a frame.
  static constexpr std::int32_t MAX_VERTICES = 16384;
  static constexpr std::int32_t MAX_ELEMENTS = 10922;
  static constexpr std::int32_t BATCH_VERTEX_TYPE = 5;
  // Material settings of every primitive.
  static constexpr std::int32_t BLEND_PRESET = 4;  // unlit, no depth, alpha over, clamped
  static constexpr std::int32_t STAGE_BASE = 0x10000;
  static constexpr std::uint32_t RENDER_PASS = 2;

  View2D() = default;
  ~View2D() { release(); }

  // --- lifecycle and frame ---
  int init();
  void release();
  bool can_render();
  int render();
  int clear_batch();

  // --- primitives: 1 when appended, 0 when dropped ---
  int draw_point(std::int32_t x, std::int32_t y, Color colour);
  int draw_line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Color colour1, Color colour2);
  int draw_triangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                    std::int32_t y3, Color colour1, Color colour2, Color colour3);
  int draw_rect(const View2DRect& r);
  // A plain filled rectangle.
  int draw_rect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Color colour);
  // The outline of a rectangle, `thickness` pixels wide, as four bands.
  int draw_rect_split(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Color colour,
                      std::int32_t thickness, Texture* texture = nullptr, std::int32_t colour_op = 0,
                      std::int32_t alpha_op = 0, std::int32_t filter = 0, std::int32_t src_x1 = -1,
                      std::int32_t src_y1 = -1, std::int32_t src_x2 = -1, std::int32_t src_y2 = -1,
                      std::int32_t rotation = 0);
  // A texture or part of it at (x, y), at its own size or stretched to (x2, y2).
  int draw_texture(std::int32_t x, std::int32_t y, Texture* texture, Color colour, std::int32_t colour_op = 0,
                   std::int32_t alpha_op = 0, std::int32_t filter = 0, std::int32_t src_x1 = -1,
                   std::int32_t src_y1 = -1, std::int32_t src_x2 = -1, std::int32_t src_y2 = -1,
                   std::int32_t rotation = 0, std::int32_t x2 = -1, std::int32_t y2 = -1);
  // A named part of a layout; its texture must be loaded already.
  int draw_part(std::int32_t x, std::int32_t y, const char* name, const InterfaceLayout& layout,
                Color colour = OPAQUE_WHITE_COLOUR, std::int32_t colour_op = 0, std::int32_t alpha_op = 0,
                std::int32_t filter = 0, std::int32_t sub_x1 = -1, std::int32_t sub_y1 = -1,
                std::int32_t sub_x2 = -1, std::int32_t sub_y2 = -1, std::int32_t rotation = 0,
                std::int32_t x2 = -1, std::int32_t y2 = -1);
  int draw_part_stretched(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::int32_t quad_x3, std::int32_t quad_y3, std::int32_t quad_x4, std::int32_t quad_y4,
                          const char* name, const InterfaceLayout& layout, Color colour = OPAQUE_WHITE_COLOUR,
                          std::int32_t colour_op = 0, std::int32_t alpha_op = 0, std::int32_t filter = 0,
                          std::int32_t sub_x1 = -1, std::int32_t sub_y1 = -1, std::int32_t sub_x2 = -1,
                          std::int32_t sub_y2 = -1);
  // draw_part with the destination laid out for ref_width x ref_height.
  int draw_part_ex(std::int32_t x, std::int32_t y, const char* name, const InterfaceLayout& layout, Color colour,
                   std::int32_t colour_op, std::int32_t alpha_op, std::int32_t filter, std::int32_t sub_x1,
                   std::int32_t sub_y1, std::int32_t sub_x2, std::int32_t sub_y2, std::int32_t rotation,
                   std::int32_t x2, std::int32_t y2, std::int32_t ref_width, std::int32_t ref_height);
  // A nine-piece frame of the parts name0 .. name8; the number of pieces drawn.
  int draw_frame(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* name,
                 const InterfaceLayout& layout, Color colour = OPAQUE_WHITE_COLOUR, std::int32_t colour_op = 0,
                 std::int32_t alpha_op = 0, std::int32_t filter = 0);

  // --- timed parts, on the application's real-time clock ---
  int draw_part_fade_in(std::uint32_t start_ms, std::uint32_t duration_ms, std::int32_t x, std::int32_t y,
                        const char* name, const InterfaceLayout& layout, Color colour, std::int32_t colour_op,
                        std::int32_t alpha_op, std::int32_t filter, std::int32_t sub_x1, std::int32_t sub_y1,
                        std::int32_t sub_x2, std::int32_t sub_y2, std::int32_t rotation, std::int32_t x2,
                        std::int32_t y2, bool as_frame);
  int draw_part_fade_out(std::uint32_t start_ms, std::uint32_t duration_ms, std::int32_t x, std::int32_t y,
                         const char* name, const InterfaceLayout& layout, Color colour, std::int32_t colour_op,
                         std::int32_t alpha_op, std::int32_t filter, std::int32_t sub_x1, std::int32_t sub_y1,
                         std::int32_t sub_x2, std::int32_t sub_y2, std::int32_t rotation, std::int32_t x2,
                         std::int32_t y2, bool as_frame);
  int draw_part_sliding(std::uint32_t start_ms, std::uint32_t duration_ms, std::int32_t from_x, std::int32_t from_y,
                        std::int32_t to_x, std::int32_t to_y, const char* name, const InterfaceLayout& layout,
                        Color colour, std::int32_t colour_op, std::int32_t alpha_op, std::int32_t filter,
                        std::int32_t sub_x1, std::int32_t sub_y1, std::int32_t sub_x2, std::int32_t sub_y2,
                        std::int32_t rotation, std::int32_t x2, std::int32_t y2);
  int draw_part_sliding_x(std::uint32_t start_ms, std::uint32_t duration_ms, std::int32_t from_x2,
                          std::int32_t to_x2, std::int32_t x, std::int32_t y, const char* name,
                          const InterfaceLayout& layout, Color colour, std::int32_t colour_op, std::int32_t alpha_op,
                          std::int32_t filter, std::int32_t sub_x1, std::int32_t sub_y1, std::int32_t sub_x2,
                          std::int32_t sub_y2, std::int32_t rotation);

  // --- layout scaling: results through the out-parameters; all return 1 ---
  static int scale_rect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float sx, float sy,
                        std::int32_t& out_x1, std::int32_t& out_y1, std::int32_t& out_x2, std::int32_t& out_y2);
  int scale_rect_from(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float& out_sx,
                      float& out_sy, std::int32_t& out_x1, std::int32_t& out_y1, std::int32_t& out_x2,
                      std::int32_t& out_y2, std::int32_t ref_width, std::int32_t ref_height) const;
  // A rectangle laid out for display mode layout_mode (0 or 1) to the current mode.
  int scale_rect_from_base(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           std::int32_t layout_mode, std::int32_t& out_x1, std::int32_t& out_y1,
                           std::int32_t& out_x2, std::int32_t& out_y2) const;
  // Position scaled from 640 x 480, size kept.
  int scale_rect_640(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float& out_sx,
                     float& out_sy, std::int32_t& out_x1, std::int32_t& out_y1, std::int32_t& out_x2,
                     std::int32_t& out_y2) const;
  int scale_triangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                     std::int32_t y3, float& out_sx, float& out_sy, std::int32_t& out_x1, std::int32_t& out_y1,
                     std::int32_t& out_x2, std::int32_t& out_y2, std::int32_t& out_x3, std::int32_t& out_y3) const;

  // The screen in pixels: the current screen layout's size.
  std::int32_t screen_width() const;
  std::int32_t screen_height() const;
  // The batch plane; null before init.
  Plane* batch() const;

  Scene* overlay_scene = nullptr;

 private:
  // Room for n vertices and k elements this frame.
  bool has_room(std::int32_t n, std::int32_t k) const;
  // The index of a material equal to `m`: the batch's last one, or `m` appended.
  std::int32_t use_material(const Material& m);
  // Appends n vertices (view positions, device colours, texture corners).
  std::int32_t append_vertices(std::int32_t n, const float* xy, const std::uint32_t* colours, const float* uv);
  int draw_timed_part(std::uint8_t alpha, std::int32_t x, std::int32_t y, const char* name,
                      const InterfaceLayout& layout, Color colour, std::int32_t colour_op, std::int32_t alpha_op,
                      std::int32_t filter, std::int32_t sub_x1, std::int32_t sub_y1, std::int32_t sub_x2,
                      std::int32_t sub_y2, std::int32_t rotation, std::int32_t x2, std::int32_t y2, bool as_frame);
};

extern View2D view_2d;
