/*
 * Collects the interface's points, lines, triangles and rectangles, given in screen pixels, into
 * one plane of an overlay scene and draws them through View3D. init() builds the camera, scene and
 * plane; without them each primitive returns 0. A primitive moves its coordinates so that the
 * screen centre is the origin, checks for room, picks a material and appends vertices and
 * elements. Layout parts, frames and timed parts all end in draw_rect. render() empties the batch
 * afterwards, so whatever should stay visible has to be drawn again each frame. The scaling
 * functions only compute coordinates.
 */
#include "engine/ui/view2d.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/model/material.h"
#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/screen_layout.h"
#include "engine/render/sector.h"
#include "engine/render/surface.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_records.h"
#include "engine/ui/interface_layout.h"

View2D view_2d;

namespace {

// Stage-mode bits of the colour and alpha choices 0-4.
constexpr std::int32_t COLOUR_OPS[5] = {2, 1, 0, 3, 4};
// The same choices in the same order as the colour table, four bits higher, so one of each can be
// combined in a single mode value.
constexpr std::int32_t ALPHA_OPS[5] = {0x20, 0x10, 0x00, 0x30, 0x40};
constexpr std::uint32_t POINT_SAMPLING = 1, DEVICE_FILTERING = 0;
constexpr std::uint32_t TWO_SIDED = 2;  // callers' triangles turn either way

// Keeps the index inside both tables: -1 or 5 gives choice 0.
std::int32_t choice(std::int32_t index) { return index >= 0 && index < 5 ? index : 0; }

// The material of a primitive; `texture` null for a plain one.
void fill_material(Material& m, Texture* texture, std::int32_t colour_op, std::int32_t alpha_op,
                   std::int32_t filter) {
  m.alpha_mode = View2D::RENDER_PASS;
  m.stage_mode = BlendMode{View2D::BLEND_PRESET};
  m.side_mode = TWO_SIDED;
  // A plain primitive ignores the colour, alpha and filter choices and leaves the texture slot
  // unset.
  if (!texture) {
    m.blend_mode = TextureMode{View2D::STAGE_BASE};
    m.filter_mode = POINT_SAMPLING;
    return;
  }
  // Colour choice 3 and alpha choice 1 add 0x03 and 0x10, which makes 0x13 on top of the base.
  m.blend_mode =
      TextureMode{View2D::STAGE_BASE | COLOUR_OPS[choice(colour_op)] | ALPHA_OPS[choice(alpha_op)]};
  // Only 1 selects filtering; every other value means point sampling.
  m.filter_mode = filter == 1 ? DEVICE_FILTERING : POINT_SAMPLING;
  m.set_texture(0, texture);
}

// The size test also protects draw_rect, which divides by the texture's width and height.
bool usable(const Texture* texture) {
  return texture && texture->is_loaded() && texture->width() > 0 && texture->height() > 0;
}

// A source rectangle's -1 values replaced by the texture's edges.
struct SourceRect {
  // Both corners belong to the rectangle, so its width is x2 - x1 + 1.
  std::int32_t x1, y1, x2, y2;
};
// Each value is completed on its own. For a 64 by 32 texture four times -1 gives 0, 0, 63, 31, and
// x1 = 16 with the rest -1 gives 16, 0, 63, 31.
SourceRect completed(const Texture& t, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return {x1 == -1 ? 0 : x1, y1 == -1 ? 0 : y1, x2 == -1 ? t.width() - 1 : x2, y2 == -1 ? t.height() - 1 : y2};
}

// Linear progress of a timed part: elapsed over duration, or done.
bool timed_progress(std::uint32_t start_ms, std::uint32_t duration_ms, double& fraction) {
  // The unsigned difference stays right when the millisecond counter wraps: from 4294967290 to 10
  // is 16. A start time slightly in the future gives a huge value instead, so the part normally
  // counts as finished.
  const std::uint32_t elapsed = app.real_time_ms - start_ms;
  // A duration of 0 always ends here, so the division below never has a zero divisor. fraction is
  // left untouched when the result is false.
  if (elapsed >= duration_ms) return false;
  fraction = static_cast<double>(elapsed) / static_cast<double>(duration_ms);
  return true;
}

// The way covered is cut toward zero, so a result lags toward the start: from 10 to 0 at 0.25 is
// 10 - 2 = 8.
std::int32_t between(std::int32_t from, std::int32_t to, double fraction) {
  return from + static_cast<std::int32_t>(static_cast<double>(to - from) * fraction);
}

}  // namespace

// --- lifecycle and frame ---

std::int32_t View2D::screen_width() const {
  // The layout's size comes first and the back buffer's is the fallback. With neither a layout nor
  // a device the size is 0.
  if (screen_layout.width() > 0) return screen_layout.width();
  return renderer.device ? std::int32_t(renderer.present_params.back_buffer_width) : 0;
}

std::int32_t View2D::screen_height() const {
  if (screen_layout.height() > 0) return screen_layout.height();
  return renderer.device ? std::int32_t(renderer.present_params.back_buffer_height) : 0;
}

// May run again, for instance after the screen size has changed: camera, viewport and bounds are
// set anew, while an existing overlay scene is emptied and reused.
int View2D::init() {
  View3D::init();
  const std::int32_t w = screen_width(), h = screen_height();
  // One view unit per pixel, the screen centre at the origin, x right, y down.
  CameraState state;
  state.mode = 1;
  state.heading = std::numbers::pi_v<float> / 2;
  state.pitch = -std::numbers::pi_v<float> / 2;
  state.distance = near + 2.0f;
  state.ortho_scale = 1.0f;
  set_camera_state(state);
  set_viewport(&back_buffer_surface, &depth_surface, 0, 0, w - 1, h - 1);
  set_clear(false, false, OPAQUE_BLACK);
  pixel_shift = renderer.caps.pixel_centres_at_half ? 0.5f : 0.0f;
  invalidate();

  // Created once and kept until release(), so a repeated init() does not leave an earlier scene
  // behind.
  if (!overlay_scene) {
    overlay_scene = new Scene;
    overlay_scene->reset();
  }
  set_scene(overlay_scene);
  BoundingBox bounds;
  // Twice the screen in each direction, which leaves room for shapes that stick out. At a width of
  // 800 the bounds run from -800 to 800 while the visible part is -400 to 400.
  bounds.min = Vector{-float(w), -float(h), 0.0f};
  bounds.max = Vector{float(w), float(h), far_orthographic};
  overlay_scene->clear(&bounds);
  Sector* sector = overlay_scene->add_sector();
  sector->init(bounds, 0);
  // The vertex type given here must stay the one that append_vertices writes, as it fills the
  // plane's memory directly.
  auto* plane = new Plane(BATCH_VERTEX_TYPE, true);
  plane->create(0, 0, 0, 1);
  plane->kind = Plane::KIND_OVERLAY;
  // From here on the plane is reached only through its sector, which is how batch() finds it.
  sector->set_plane(plane);
  overlay_scene->build_tree();
  return 1;
}

// The view lets go of its own resources before the scene is deleted. Both scene pointers are then
// cleared, so batch() finds nothing and a later init() builds a new scene.
void View2D::release() {
  View3D::release();
  if (overlay_scene) overlay_scene->release();
  delete overlay_scene;
  overlay_scene = nullptr;
  scene = nullptr;
}

bool View2D::can_render() { return is_ready(); }

int View2D::render() {
  // The batch is emptied only after the view has drawn it. The result is that of clear_batch(), so
  // it is 1 whatever the view returned.
  View3D::render();
  return clear_batch();
}

int View2D::clear_batch() {
  if (Plane* plane = batch()) plane->clear();
  return 1;
}

// Null before init() and after release(), which the callers that may run then have to test.
Plane* View2D::batch() const {
  if (!overlay_scene || overlay_scene->sector_count() < 1) return nullptr;
  // Sectors are numbered from 1, so this is the one added in init().
  Sector* sector = overlay_scene->get_sector(1);
  return sector ? sector->plane : nullptr;
}

// --- appending ---

bool View2D::has_room(std::int32_t n, std::int32_t k) const {
  // Has to succeed before use_material or append_vertices, since both use the plane without
  // testing it. Checking first also means that a refused primitive leaves the batch as it was.
  // Elements store their vertex numbers in 16 bits, so MAX_VERTICES must not go above 65536.
  const Plane* plane = batch();
  return plane && plane->vertex_count + n <= MAX_VERTICES && plane->element_count + k <= MAX_ELEMENTS;
}

std::int32_t View2D::use_material(const Material& m) {
  Plane& plane = *batch();
  // Only the latest material is compared. A run of primitives with equal settings shares one, but
  // the order A, B, A makes three, so drawing like things together keeps the list short.
  if (plane.material_count > 0 && plane.materials[std::size_t(plane.material_count - 1)].equals(m))
    return plane.material_count - 1;
  const std::int32_t index = plane.add_materials(1);
  plane.materials[std::size_t(index)].copy_from(m);
  plane.mark_changed(Plane::CHANGED_MATERIALS);
  return index;
}

std::int32_t View2D::append_vertices(std::int32_t n, const float* xy, const std::uint32_t* colours,
                                     const float* uv) {
  Plane& plane = *batch();
  // The number of the first new vertex, to which the callers add 0, 1, 2 and so on when they set
  // their elements.
  const std::int32_t first = plane.add_vertices(n, false);
  std::uint32_t size = 0;
  // Fetched after the vertices were added, so that the pointer covers the new ones too.
  auto* v = reinterpret_cast<Vertex5*>(plane.get_vertices(&size)) + first;
  for (std::int32_t i = 0; i < n; ++i) {
    v[i].position = {xy[i * 2], xy[i * 2 + 1], 0.0f};
    v[i].colour = colours[i];
    // Plain primitives pass no texture coordinates and get zeros.
    v[i].tex = {uv ? uv[i * 2] : 0.0f, uv ? uv[i * 2 + 1] : 0.0f};
  }
  // Elements are marked as well, though the caller sets them only after this returns. That spares
  // each primitive a mark of its own.
  plane.mark_changed(Plane::CHANGED_VERTICES | Plane::CHANGED_ELEMENTS);
  return first;
}

// --- primitives ---

int View2D::draw_point(std::int32_t x, std::int32_t y, Color colour) {
  // On a screen 800 wide, x = 0 becomes -400 and x = 400 becomes 0.
  const float xy[2] = {float(x) - float(screen_width()) / 2, float(y) - float(screen_height()) / 2};
  if (!has_room(1, 1)) return 0;
  Material m;
  fill_material(m, nullptr, 0, 0, 0);
  const std::int32_t material = use_material(m);
  const std::uint32_t colours[1] = {colour.to_argb()};
  const std::int32_t first = append_vertices(1, xy, colours, nullptr);
  Plane& plane = *batch();
  // Points and lines take their entries from the same element list as triangles, so each counts as
  // one against the element limit.
  plane.set_point(plane.add_triangles(1), material, std::uint16_t(first));
  return 1;
}

int View2D::draw_line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Color colour1,
                      Color colour2) {
  // The end pixel is drawn as a point of its own, so it shows even where line drawing leaves out
  // the last pixel. A line therefore needs three vertices and two elements in all.
  if (!draw_point(x2, y2, colour2)) return 0;
  const float hw = float(screen_width()) / 2, hh = float(screen_height()) / 2;
  const float xy[4] = {float(x1) - hw, float(y1) - hh, float(x2) - hw, float(y2) - hh};
  // When the room runs out here the result is 0, but the end point already added stays in the
  // batch.
  if (!has_room(2, 1)) return 0;
  Material m;
  fill_material(m, nullptr, 0, 0, 0);
  const std::int32_t material = use_material(m);
  const std::uint32_t colours[2] = {colour1.to_argb(), colour2.to_argb()};
  const std::int32_t first = append_vertices(2, xy, colours, nullptr);
  Plane& plane = *batch();
  plane.set_line(plane.add_triangles(1), material, std::uint16_t(first), std::uint16_t(first + 1));
  return 1;
}

int View2D::draw_triangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                          std::int32_t y3, Color colour1, Color colour2, Color colour3) {
  const float hw = float(screen_width()) / 2, hh = float(screen_height()) / 2;
  float xy[6] = {float(x1) - hw, float(y1) - hh, float(x2) - hw, float(y2) - hh, float(x3) - hw, float(y3) - hh};
  // Grown by half a pixel at its extremes, so its edge pixels are covered.
  for (int axis = 0; axis < 2; ++axis) {
    // Both limits are taken before any corner moves, so the exact comparisons below hold. X values
    // of 10, 20 and 15 move to 9.5, 20.5 and 15; a corner between the limits keeps its place. If
    // all three are equal, all move by -0.5.
    const float low = std::min({xy[axis], xy[2 + axis], xy[4 + axis]});
    const float high = std::max({xy[axis], xy[2 + axis], xy[4 + axis]});
    for (int i = 0; i < 3; ++i) {
      float& c = xy[i * 2 + axis];
      if (c == low)
        c -= 0.5f;
      else if (c == high)
        c += 0.5f;
    }
  }
  if (!has_room(3, 1)) return 0;
  Material m;
  fill_material(m, nullptr, 0, 0, 0);
  const std::int32_t material = use_material(m);
  const std::uint32_t colours[3] = {colour1.to_argb(), colour2.to_argb(), colour3.to_argb()};
  const std::int32_t first = append_vertices(3, xy, colours, nullptr);
  Plane& plane = *batch();
  const auto v = [first](int i) { return std::uint16_t(first + i); };
  // The last two corners are swapped, so points given clockwise on the screen turn the same way as
  // draw_rect's triangles. The material is two-sided, so the other order is drawn too.
  plane.set_triangle(plane.add_triangles(1), material, v(0), v(2), v(1));
  return 1;
}

int View2D::draw_rect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Color colour) {
  View2DRect r;
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2, r.colour = colour;
  return draw_rect(r);
}

int View2D::draw_rect(const View2DRect& r) {
  Texture* texture = r.texture;
  // No texture at all means a plain rectangle, but a texture that is given and not ready draws
  // nothing.
  if (texture && !usable(texture)) return 0;
  const float hw = float(screen_width()) / 2, hh = float(screen_height()) / 2;
  // The corners are whole pixels that belong to the rectangle, so each side moves out by half a
  // pixel: x from 10 to 19 covers 9.5 to 19.5, ten pixels.
  const float left = float(r.x1) - hw - 0.5f, right = float(r.x2) - hw + 0.5f;
  const float top = float(r.y1) - hh - 0.5f, bottom = float(r.y2) - hh + 0.5f;

  // The whole texture unless a source corner is given. The far source corner is inclusive, hence
  // the + 1 before dividing.
  float u1 = 0, v1 = 0, u2 = 1, v2 = 1;
  if (texture) {
    const float tw = float(texture->width()), th = float(texture->height());
    if (r.src_x1 != -1) u1 = float(r.src_x1) / tw;
    if (r.src_y1 != -1) v1 = float(r.src_y1) / th;
    if (r.src_x2 != -1) u2 = float(r.src_x2 + 1) / tw;
    if (r.src_y2 != -1) v2 = float(r.src_y2 + 1) / th;
    // Brings the far edge back to the centre of the last texel, so filtering does not mix in its
    // neighbour. With source columns 0 to 31 of a texture 64 wide, u2 is 32/64 - 0.5/64, which is
    // 31.5 texels.
    u2 -= 0.5f / tw;
    v2 -= 0.5f / th;
  }
  if (!has_room(4, 2)) return 0;
  Material m;
  fill_material(m, texture, r.colour_op, r.alpha_op, r.filter);
  const std::int32_t material = use_material(m);

  // A single -1 among the four values makes it an upright rectangle. In a free quad the points 1
  // and 2 are neighbouring corners, while otherwise they are opposite ones.
  const bool quad = r.quad_x3 != -1 && r.quad_y3 != -1 && r.quad_x4 != -1 && r.quad_y4 != -1;
  float xy[8];
  if (quad) {
    const float corners[8] = {float(r.x1) - hw,           float(r.y1) - hh,
                              float(r.x2) - hw,           float(r.y2) - hh,
                              float(r.quad_x3) - hw - 0.5f, float(r.quad_y3) - hh - 0.5f,
                              float(r.quad_x4) - hw + 0.5f, float(r.quad_y4) - hh + 0.5f};
    std::copy(std::begin(corners), std::end(corners), xy);
  } else {
    const float corners[8] = {left, top, right, top, right, bottom, left, bottom};
    std::copy(std::begin(corners), std::end(corners), xy);
  }
  const float t[8] = {u1, v1, u2, v1, u2, v2, u1, v2};
  float uv[8];
  // Any number of quarter turns is brought to 0-3, negative ones too: -1 becomes 3.
  const std::int32_t turn = ((r.rotation % 4) + 4) % 4;
  // Only the texture coordinates move round; the corners stay. At turn 1 the top left corner shows
  // the source's top right, so the picture turns counter-clockwise. A caller who wants the
  // proportions kept must swap width and height for odd turns, as draw_texture and place_part do.
  for (int i = 0; i < 4; ++i) {
    const int k = (turn + i) % 4;
    uv[i * 2] = t[k * 2];
    uv[i * 2 + 1] = t[k * 2 + 1];
  }
  const std::uint32_t c = r.colour.to_argb();
  const std::uint32_t colours[4] = {c, c, c, c};
  const std::int32_t first = append_vertices(4, xy, colours, uv);
  Plane& plane = *batch();
  const std::int32_t e = plane.add_triangles(2);
  const auto v = [first](int i) { return std::uint16_t(first + i); };
  // The two triangles share the diagonal from corner 1 to corner 3.
  plane.set_triangle(e, material, v(0), v(3), v(1));
  plane.set_triangle(e + 1, material, v(1), v(3), v(2));
  return 1;
}

int View2D::draw_rect_split(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Color colour,
                            std::int32_t thickness, Texture* texture, std::int32_t colour_op,
                            std::int32_t alpha_op, std::int32_t filter, std::int32_t src_x1, std::int32_t src_y1,
                            std::int32_t src_x2, std::int32_t src_y2, std::int32_t rotation) {
  const std::int32_t t = thickness;
  // Four bands laid round like a pinwheel, so none overlaps another and a translucent colour is
  // not blended twice at the corners. For 0, 0, 9, 9 and thickness 2 they are 0, 0, 7, 1, then 0,
  // 2, 1, 9, then 2, 8, 9, 9 and 8, 0, 9, 7. This holds while both sides measure at least twice
  // the thickness.
  const std::int32_t bands[4][4] = {{x1, y1, x2 - t, y1 + t - 1},
                                    {x1, y1 + t, x1 + t - 1, y2},
                                    {x1 + t, y2 - t + 1, x2, y2},
                                    {x2 - t + 1, y1, x2, y2 - t}};
  for (const auto& b : bands) {
    View2DRect r;
    r.x1 = b[0], r.y1 = b[1], r.x2 = b[2], r.y2 = b[3];
    r.colour = colour, r.texture = texture, r.colour_op = colour_op, r.alpha_op = alpha_op, r.filter = filter;
    r.src_x1 = src_x1, r.src_y1 = src_y1, r.src_x2 = src_x2, r.src_y2 = src_y2, r.rotation = rotation;
    // Stops at the first band that fails; the bands before it remain in the batch. Each band shows
    // the whole source rectangle, not its share of it.
    if (!draw_rect(r)) return 0;
  }
  return 1;
}

int View2D::draw_texture(std::int32_t x, std::int32_t y, Texture* texture, Color colour, std::int32_t colour_op,
                         std::int32_t alpha_op, std::int32_t filter, std::int32_t src_x1, std::int32_t src_y1,
                         std::int32_t src_x2, std::int32_t src_y2, std::int32_t rotation, std::int32_t x2,
                         std::int32_t y2) {
  // Unlike in draw_rect, a null texture is a failure here, because the size is taken from it.
  if (!usable(texture)) return 0;
  const SourceRect s = completed(*texture, src_x1, src_y1, src_x2, src_y2);
  std::int32_t w = s.x2 - s.x1 + 1, h = s.y2 - s.y1 + 1;
  // An odd quarter turn exchanges the sides: a 64 by 32 source covers 32 by 64 pixels.
  if (rotation & 1) std::swap(w, h);
  View2DRect r;
  // A far corner of -1 means natural size, decided separately for each axis, so one side can be
  // stretched alone.
  r.x1 = x, r.y1 = y, r.x2 = x2 == -1 ? x + w - 1 : x2, r.y2 = y2 == -1 ? y + h - 1 : y2;
  r.colour = colour, r.texture = texture, r.colour_op = colour_op, r.alpha_op = alpha_op, r.filter = filter;
  r.src_x1 = src_x1, r.src_y1 = src_y1, r.src_x2 = src_x2, r.src_y2 = src_y2, r.rotation = rotation;
  return draw_rect(r);
}

namespace {

// Steps 1 to 3 of drawing a part: the part, its loaded texture and the
// source rectangle narrowed by the sub-rectangle offsets.
struct PartSource {
  // Part and texture are borrowed from the layout and the texture manager and are used only during
  // one draw call.
  const LayoutPart* part = nullptr;
  Texture* texture = nullptr;
  SourceRect source{};
};

// On false, out may be partly filled and must not be used.
bool find_part_source(const char* name, const InterfaceLayout& layout, std::int32_t sub_x1, std::int32_t sub_y1,
                      std::int32_t sub_x2, std::int32_t sub_y2, PartSource& out) {
  if (!name || !layout.is_loaded()) return false;
  out.part = layout.find_part(name);
  if (!out.part) return false;
  out.texture = texture_manager.find(out.part->texture_name);
  if (!usable(out.texture)) return false;
  const LayoutPart& p = *out.part;
  const SourceRect own = completed(*out.texture, p.src_x1, p.src_y1, p.src_x2, p.src_y2);
  // Both sub-rectangle corners count from the part's own top left corner. With a part at source
  // columns 100 to 163, offsets 8 and 15 select 108 to 115. Nothing limits them to the part.
  out.source = {sub_x1 == -1 ? own.x1 : own.x1 + sub_x1, sub_y1 == -1 ? own.y1 : own.y1 + sub_y1,
                sub_x2 == -1 ? own.x2 : own.x1 + sub_x2, sub_y2 == -1 ? own.y2 : own.y1 + sub_y2};
  return true;
}

// Step 4: the turn and the far corner at the source's size.
void place_part(const PartSource& ps, std::int32_t rotation, std::int32_t x, std::int32_t y, std::int32_t& turn,
                std::int32_t& x2, std::int32_t& y2) {
  // The turn stored with the part and the caller's turn add up; draw_rect reduces the sum to 0-3.
  turn = ps.part->rotation + rotation;
  std::int32_t w = ps.source.x2 - ps.source.x1 + 1, h = ps.source.y2 - ps.source.y1 + 1;
  if (turn & 1) std::swap(w, h);
  // x2 and y2 are read as well as written: a given corner is kept and only -1 is replaced.
  if (x2 == -1) x2 = x + w - 1;
  if (y2 == -1) y2 = y + h - 1;
}

View2DRect part_rect(const PartSource& ps, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     Color colour, std::int32_t colour_op, std::int32_t alpha_op, std::int32_t filter,
                     std::int32_t turn) {
  View2DRect r;
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  r.colour = colour, r.texture = ps.texture, r.colour_op = colour_op, r.alpha_op = alpha_op, r.filter = filter;
  r.src_x1 = ps.source.x1, r.src_y1 = ps.source.y1, r.src_x2 = ps.source.x2, r.src_y2 = ps.source.y2;
  r.rotation = turn;
  return r;
}

}  // namespace

int View2D::draw_part(std::int32_t x, std::int32_t y, const char* name, const InterfaceLayout& layout, Color colour,
                      std::int32_t colour_op, std::int32_t alpha_op, std::int32_t filter, std::int32_t sub_x1,
                      std::int32_t sub_y1, std::int32_t sub_x2, std::int32_t sub_y2, std::int32_t rotation,
                      std::int32_t x2, std::int32_t y2) {
  PartSource ps;
  if (!find_part_source(name, layout, sub_x1, sub_y1, sub_x2, sub_y2, ps)) return 0;
  std::int32_t turn = 0;
  // Must come before part_rect, as it replaces the -1 values of x2 and y2 that draw_rect would
  // take for real coordinates.
  place_part(ps, rotation, x, y, turn, x2, y2);
  return draw_rect(part_rect(ps, x, y, x2, y2, colour, colour_op, alpha_op, filter, turn));
}

int View2D::draw_part_stretched(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                std::int32_t quad_x3, std::int32_t quad_y3, std::int32_t quad_x4,
                                std::int32_t quad_y4, const char* name, const InterfaceLayout& layout, Color colour,
                                std::int32_t colour_op, std::int32_t alpha_op, std::int32_t filter,
                                std::int32_t sub_x1, std::int32_t sub_y1, std::int32_t sub_x2, std::int32_t sub_y2) {
  PartSource ps;
  if (!find_part_source(name, layout, sub_x1, sub_y1, sub_x2, sub_y2, ps)) return 0;
  // The caller supplies every corner, so place_part is not used: only the part's own turn applies,
  // and -1 in x2 or y2 does not mean natural size.
  View2DRect r = part_rect(ps, x1, y1, x2, y2, colour, colour_op, alpha_op, filter, ps.part->rotation);
  r.quad_x3 = quad_x3, r.quad_y3 = quad_y3, r.quad_x4 = quad_x4, r.quad_y4 = quad_y4;
  return draw_rect(r);
}

int View2D::draw_part_ex(std::int32_t x, std::int32_t y, const char* name, const InterfaceLayout& layout,
                         Color colour, std::int32_t colour_op, std::int32_t alpha_op, std::int32_t filter,
                         std::int32_t sub_x1, std::int32_t sub_y1, std::int32_t sub_x2, std::int32_t sub_y2,
                         std::int32_t rotation, std::int32_t x2, std::int32_t y2, std::int32_t ref_width,
                         std::int32_t ref_height) {
  PartSource ps;
  if (!find_part_source(name, layout, sub_x1, sub_y1, sub_x2, sub_y2, ps)) return 0;
  std::int32_t turn = 0;
  // The part is first placed at its size in the reference resolution, then the finished rectangle
  // is scaled. With a reference of 640 by 480 on a 1280 by 960 screen, a 32 by 32 part at 100, 50
  // becomes 200, 100, 263, 163.
  place_part(ps, rotation, x, y, turn, x2, y2);
  float sx = 0, sy = 0;
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  scale_rect_from(x, y, x2, y2, sx, sy, a, b, c, d, ref_width, ref_height);
  return draw_rect(part_rect(ps, a, b, c, d, colour, colour_op, alpha_op, filter, turn));
}

int View2D::draw_frame(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* name,
                       const InterfaceLayout& layout, Color colour, std::int32_t colour_op, std::int32_t alpha_op,
                       std::int32_t filter) {
  if (!name || !layout.is_loaded()) return 0;
  struct Piece {
    bool set = false;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  };
  Piece p[9];
  std::string names[9];
  // The pieces are numbered row by row: 0 to 2 along the top, 3 to 5 in the middle, 6 to 8 at the
  // bottom. The name "box" asks for "box0" to "box8".
  for (int i = 0; i < 9; ++i) names[i] = std::string(name) + char('0' + i);
  const auto corner = [&](int i, bool at_right, bool at_bottom) {
    const LayoutPart* part = layout.find_part(names[i].c_str());
    if (!part) return;
    p[i].set = true;
    // Corners keep their own size and are set against the frame's outer edges, which are
    // inclusive.
    p[i].left = at_right ? x2 - part->width + 1 : x1;
    p[i].right = at_right ? x2 : x1 + part->width - 1;
    p[i].top = at_bottom ? y2 - part->height + 1 : y1;
    p[i].bottom = at_bottom ? y2 : y1 + part->height - 1;
  };
  corner(0, false, false);
  corner(2, true, false);
  corner(6, false, true);
  corner(8, true, true);
  // A piece between corners exists only if both corners named by a and b were found. The positions
  // passed for a missing corner are meaningless zeros, and this test discards them.
  const auto edge = [&](int i, int a, int b, std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom) {
    if (p[a].set && p[b].set) p[i] = {true, left, top, right, bottom};
  };
  edge(1, 0, 2, p[0].right + 1, p[0].top, p[2].left - 1, p[2].bottom);
  edge(3, 0, 6, p[0].left, p[0].bottom + 1, p[6].right, p[6].top - 1);
  edge(5, 2, 8, p[2].left, p[2].bottom + 1, p[8].right, p[8].top - 1);
  edge(7, 6, 8, p[6].right + 1, p[6].top, p[8].left - 1, p[8].bottom);
  edge(4, 0, 8, p[0].right + 1, p[0].bottom + 1, p[8].left - 1, p[8].top - 1);
  // Every piece set between its corners counts, whether or not its part is there.
  int drawn = 0;
  for (int i = 0; i < 9; ++i) {
    const Piece& q = p[i];
    // In a small frame the corners may leave no room between them. From 0 to 15 with corners 8
    // wide, the top edge would run from 8 to 7 and is skipped.
    if (!q.set || q.right < q.left || q.bottom < q.top) continue;
    // The piece's far corner is passed on, so edges and centre are stretched to fill their space.
    draw_part(q.left, q.top, names[i].c_str(), layout, colour, colour_op, alpha_op, filter, -1, -1, -1, -1, 0,
              q.right, q.bottom);
    ++drawn;
  }
  return drawn;
}

// --- timed parts ---

int View2D::draw_timed_part(std::uint8_t alpha, std::int32_t x, std::int32_t y, const char* name,
                            const InterfaceLayout& layout, Color colour, std::int32_t colour_op,
                            std::int32_t alpha_op, std::int32_t filter, std::int32_t sub_x1, std::int32_t sub_y1,
                            std::int32_t sub_x2, std::int32_t sub_y2, std::int32_t rotation, std::int32_t x2,
                            std::int32_t y2, bool as_frame) {
  // Replaces whatever alpha the caller's colour had; the colour is a copy, so the caller's own is
  // unchanged.
  colour.a = alpha;
  // A frame ignores the sub-rectangle and the rotation. It also needs a real far corner, since
  // draw_frame does not read -1 as natural size.
  if (as_frame) return draw_frame(x, y, x2, y2, name, layout, colour, colour_op, alpha_op, filter);
  return draw_part(x, y, name, layout, colour, colour_op, alpha_op, filter, sub_x1, sub_y1, sub_x2, sub_y2,
                   rotation, x2, y2);
}

int View2D::draw_part_fade_in(std::uint32_t start_ms, std::uint32_t duration_ms, std::int32_t x, std::int32_t y,
                              const char* name, const InterfaceLayout& layout, Color colour, std::int32_t colour_op,
                              std::int32_t alpha_op, std::int32_t filter, std::int32_t sub_x1, std::int32_t sub_y1,
                              std::int32_t sub_x2, std::int32_t sub_y2, std::int32_t rotation, std::int32_t x2,
                              std::int32_t y2, bool as_frame) {
  double f = 0;
  // After 250 of 1000 ms the alpha is 63, cut down from 63.75. Once the time is over the part
  // stays fully opaque for as long as it is drawn.
  const auto alpha = timed_progress(start_ms, duration_ms, f) ? std::uint8_t(f * 255) : std::uint8_t(255);
  return draw_timed_part(alpha, x, y, name, layout, colour, colour_op, alpha_op, filter, sub_x1, sub_y1, sub_x2,
                         sub_y2, rotation, x2, y2, as_frame);
}

int View2D::draw_part_fade_out(std::uint32_t start_ms, std::uint32_t duration_ms, std::int32_t x, std::int32_t y,
                               const char* name, const InterfaceLayout& layout, Color colour,
                               std::int32_t colour_op, std::int32_t alpha_op, std::int32_t filter,
                               std::int32_t sub_x1, std::int32_t sub_y1, std::int32_t sub_x2, std::int32_t sub_y2,
                               std::int32_t rotation, std::int32_t x2, std::int32_t y2, bool as_frame) {
  double f = 0;
  // The reverse: 191 after 250 of 1000 ms. When the time is over the part is still added to the
  // batch with alpha 0, so it is up to the caller to stop drawing it.
  const auto alpha = timed_progress(start_ms, duration_ms, f) ? std::uint8_t(255 - f * 255) : std::uint8_t(0);
  return draw_timed_part(alpha, x, y, name, layout, colour, colour_op, alpha_op, filter, sub_x1, sub_y1, sub_x2,
                         sub_y2, rotation, x2, y2, as_frame);
}

int View2D::draw_part_sliding(std::uint32_t start_ms, std::uint32_t duration_ms, std::int32_t from_x,
                              std::int32_t from_y, std::int32_t to_x, std::int32_t to_y, const char* name,
                              const InterfaceLayout& layout, Color colour, std::int32_t colour_op,
                              std::int32_t alpha_op, std::int32_t filter, std::int32_t sub_x1, std::int32_t sub_y1,
                              std::int32_t sub_x2, std::int32_t sub_y2, std::int32_t rotation, std::int32_t x2,
                              std::int32_t y2) {
  double f = 0;
  const bool moving = timed_progress(start_ms, duration_ms, f);
  // Only the near corner moves. With x2 and y2 at -1 the whole part travels; a fixed far corner
  // makes it stretch or shrink on the way.
  const std::int32_t x = moving ? between(from_x, to_x, f) : to_x;
  const std::int32_t y = moving ? between(from_y, to_y, f) : to_y;
  return draw_part(x, y, name, layout, colour, colour_op, alpha_op, filter, sub_x1, sub_y1, sub_x2, sub_y2,
                   rotation, x2, y2);
}

int View2D::draw_part_sliding_x(std::uint32_t start_ms, std::uint32_t duration_ms, std::int32_t from_x2,
                                std::int32_t to_x2, std::int32_t x, std::int32_t y, const char* name,
                                const InterfaceLayout& layout, Color colour, std::int32_t colour_op,
                                std::int32_t alpha_op, std::int32_t filter, std::int32_t sub_x1,
                                std::int32_t sub_y1, std::int32_t sub_x2, std::int32_t sub_y2,
                                std::int32_t rotation) {
  double f = 0;
  // Here the near corner stands still and the right edge moves. The source remains the same, so
  // the picture is stretched rather than uncovered, while its height stays natural.
  const std::int32_t x2 = timed_progress(start_ms, duration_ms, f) ? between(from_x2, to_x2, f) : to_x2;
  return draw_part(x, y, name, layout, colour, colour_op, alpha_op, filter, sub_x1, sub_y1, sub_x2, sub_y2,
                   rotation, x2, -1);
}

// --- scaling ---

int View2D::scale_rect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float sx, float sy,
                       std::int32_t& out_x1, std::int32_t& out_y1, std::int32_t& out_x2, std::int32_t& out_y2) {
  // Kept as double so that half of an odd size is not cut: half of 5 is 2.5.
  const double w = x2 - x1 + 1, h = y2 - y1 + 1;
  // Scales the centre and steps back half the scaled size. The far corner then comes from the
  // rounded size, so equal widths stay equal wherever they stand. At 1.5, columns 2 to 5 become 3
  // to 8: four pixels turn into six.
  out_x1 = Util::round(sx * (x1 + w / 2) - sx * w / 2);
  out_y1 = Util::round(sy * (y1 + h / 2) - sy * h / 2);
  out_x2 = out_x1 + Util::round(sx * w) - 1;
  out_y2 = out_y1 + Util::round(sy * h) - 1;
  return 1;
}

int View2D::scale_rect_from(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float& out_sx,
                            float& out_sy, std::int32_t& out_x1, std::int32_t& out_y1, std::int32_t& out_x2,
                            std::int32_t& out_y2, std::int32_t ref_width, std::int32_t ref_height) const {
  // A reference size of 0 leaves that axis unscaled. The factors are also handed back to the
  // caller.
  out_sx = ref_width != 0 ? float(screen_width()) / float(ref_width) : 1.0f;
  out_sy = ref_height != 0 ? float(screen_height()) / float(ref_height) : 1.0f;
  return scale_rect(x1, y1, x2, y2, out_sx, out_sy, out_x1, out_y1, out_x2, out_y2);
}

int View2D::scale_rect_from_base(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                 std::int32_t layout_mode, std::int32_t& out_x1, std::int32_t& out_y1,
                                 std::int32_t& out_x2, std::int32_t& out_y2) const {
  const ScreenLayout* base = display_mode_info(layout_mode);
  // An unknown mode, the current mode or a mode without a size returns the rectangle unchanged.
  if (!base || layout_mode == screen_layout.mode() || base->width() <= 0 || base->height() <= 0) {
    out_x1 = x1, out_y1 = y1, out_x2 = x2, out_y2 = y2;
    return 1;
  }
  const float sx = float(screen_width()) / float(base->width());
  const float sy = float(screen_height()) / float(base->height());
  return scale_rect(x1, y1, x2, y2, sx, sy, out_x1, out_y1, out_x2, out_y2);
}

int View2D::scale_rect_640(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float& out_sx,
                           float& out_sy, std::int32_t& out_x1, std::int32_t& out_y1, std::int32_t& out_x2,
                           std::int32_t& out_y2) const {
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  // Here the scaled box only provides the space; the factors still reach the caller through out_sx
  // and out_sy.
  scale_rect_from(x1, y1, x2, y2, out_sx, out_sy, a, b, c, d, 640, 480);
  // Centres the box at its original size inside the scaled one. On a screen 1280 wide, columns 100
  // to 199 scale to 200 to 399, and the left edge becomes 200 + (199 - 99) / 2 = 250.
  out_x1 = a + ((c - a) - (x2 - x1)) / 2;
  out_y1 = b + ((d - b) - (y2 - y1)) / 2;
  out_x2 = out_x1 + (x2 - x1) - 1;
  out_y2 = out_y1 + (y2 - y1) - 1;
  return 1;
}

int View2D::scale_triangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                           std::int32_t y3, float& out_sx, float& out_sy, std::int32_t& out_x1,
                           std::int32_t& out_y1, std::int32_t& out_x2, std::int32_t& out_y2, std::int32_t& out_x3,
                           std::int32_t& out_y3) const {
  const std::int32_t in_x[3] = {x1, x2, x3}, in_y[3] = {y1, y2, y3};
  std::int32_t* out_x[3] = {&out_x1, &out_x2, &out_x3};
  std::int32_t* out_y[3] = {&out_y1, &out_y2, &out_y3};
  // The outputs start as the given points, which is what a flat triangle returns.
  for (int i = 0; i < 3; ++i) *out_x[i] = in_x[i], *out_y[i] = in_y[i];
  const std::int32_t left = std::min({x1, x2, x3}), right = std::max({x1, x2, x3});
  const std::int32_t top = std::min({y1, y2, y3}), bottom = std::max({y1, y2, y3});
  std::int32_t sl = 0, st = 0, sr = 0, sb = 0;
  // The box around the triangle is scaled as a rectangle from 640 by 480. This runs before the
  // test for a flat box, so the factors are set in that case as well.
  scale_rect_from(left, top, right, bottom, out_sx, out_sy, sl, st, sr, sb, 640, 480);
  // A box of no width or height has no fractions: the points stay as given.
  if (right == left || bottom == top) return 1;
  // Carries a value over at the same fraction of the range: 15 within 10 to 20, mapped to 20 to
  // 41, gives 20 + 10 = 30 after cutting. The caller must rule out hi == lo, which the return
  // above does.
  const auto across = [](std::int32_t v, std::int32_t lo, std::int32_t hi, std::int32_t new_lo,
                         std::int32_t new_hi) {
    return new_lo + static_cast<std::int32_t>(double(v - lo) / double(hi - lo) * double(new_hi - new_lo));
  };
  for (int i = 0; i < 3; ++i) {
    const std::int32_t x = in_x[i], y = in_y[i];
    // A corner on a side of the box is put exactly on the scaled side, so rounding cannot leave a
    // gap there; only its other coordinate is worked out as a fraction.
    if (x == left || x == right) {
      *out_x[i] = x == left ? sl : sr;
      *out_y[i] = across(y, top, bottom, st, sb);
    } else if (y == top || y == bottom) {
      *out_x[i] = across(x, left, right, sl, sr);
      *out_y[i] = y == top ? st : sb;
    }
  }
  return 1;
}
