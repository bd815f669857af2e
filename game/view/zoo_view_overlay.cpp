// The modes' marks on the ground: lines and see-through patches put into the
// scene's own plane, which the frame empties after drawing.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/model/material.h"
#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_records.h"
#include "game/objects/item_train_station.h"
#include "game/objects/path_segment.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

// Builds the ground marks as coloured lines and triangles in one plane owned by the current scene.
// Every mark takes the same path: get the plane, check that it has room, find or add a material,
// append vertices, then add the primitives that index them, and finally mark the plane changed and
// sort it by material. Lines go through LineBatch, which does that last step once, when it goes
// out of scope. Drawing functions return false when refused, and lines added before the refusal
// stay.
constexpr float CELL = 32.0f;
// Comes on top of GROUND_LIFT for outlines: over a corner at height 10, a disc lies at 11, an
// outline at 13 and a quad at 15.
constexpr float LINE_LIFT = 2.0f;    // above the point given
constexpr float GROUND_LIFT = 1.0f;  // above the terrain
constexpr float QUAD_LIFT = 5.0f;
constexpr BlendMode SEE_THROUGH{6};
constexpr TextureMode VERTEX_COLOUR_ONLY{0};
constexpr std::uint32_t LINE_SIDE = 1, TWO_SIDED = 2;
constexpr std::int32_t MIN_CURVE_PARTS = 10;

// The simple form in which marks are put together; append_vertices turns it into the plane's own
// vertex record.
struct OverlayVertex {
  Vector position;
  Color colour;
  float u = 0.0f, v = 0.0f;
};

// Untextured marks take colour and alpha from their vertices alone, so a
// clear vertex really is clear.
void overlay_material(Material& m, std::uint32_t side, Texture* texture) {
  m.stage_mode = SEE_THROUGH;
  m.side_mode = side;
  if (texture)
    m.set_texture(0, texture);
  else
    m.blend_mode = VERTEX_COLOUR_ONLY;
}

// The plane's last material when it equals m, else a copy of m appended.
std::int32_t use_material(Plane& plane, const Material& m) {
  // Only the last material is compared, so a run of like marks shares one, while marks alternating
  // between materials A, B, A add three.
  if (plane.material_count > 0 && !plane.materials[std::size_t(plane.material_count - 1)].differs(m))
    return plane.material_count - 1;
  const std::int32_t index = plane.add_materials(1);
  if (index < 0) return -1;
  plane.materials[std::size_t(index)].copy_from(m);
  return index;
}

std::int32_t append_vertices(Plane& plane, const OverlayVertex* in, std::int32_t n) {
  const std::int32_t first = plane.add_vertices(n, false);
  if (first < 0) return -1;
  std::uint32_t size = 0;
  // The pointer is fetched after the add, so that it covers the new vertices. The cast relies on
  // the plane having been created with Vertex5::TYPE, as overlay_plane does.
  auto* v = reinterpret_cast<Vertex5*>(plane.get_vertices(&size)) + first;
  for (std::int32_t i = 0; i < n; ++i) {
    v[i].position = {in[i].position.x, in[i].position.y, in[i].position.z};
    v[i].colour = in[i].colour.to_argb();
    v[i].tex = {in[i].u, in[i].v};
  }
  return first;
}

// Corners run from 0 to width and 0 to height inclusive, one more each way than cells; callers
// must stay in that range, as the corner is read without a test.
float corner_height(const Zoo& zoo, int x, int y) { return zoo.corner(x, y)->z; }

// A corner's point of an outline: its world place, just above the ground.
Vector corner_point(const Zoo& zoo, int x, int y) {
  return {float(x) * CELL, float(y) * CELL, corner_height(zoo, x, y) + GROUND_LIFT};
}

// The far edges are excluded: on a map 100 cells wide, x 3200 is already off it.
bool on_map(const Zoo& zoo, float x, float y) {
  return x >= 0.0f && y >= 0.0f && x < float(zoo.width) * CELL && y < float(zoo.height) * CELL;
}

// Exactly reaching a limit is allowed. The vertex limit must not go beyond 65536, because the
// primitives store their indices in 16 bits.
bool overlay_has_room(const Plane& plane, std::int32_t vertices, std::int32_t primitives) {
  return plane.vertex_count + vertices <= ZooView::OVERLAY_VERTICES &&
         plane.element_count + primitives <= ZooView::OVERLAY_PRIMITIVES;
}

void overlay_changed(Plane& plane) {
  plane.mark_changed(Plane::CHANGED_ALL);
  plane.sort_triangles_by_material(true);
}

// Lines added one by one, all of one material; the plane's material runs are
// rebuilt once, when the batch ends, not after every line.
class LineBatch {
 public:
  // The plane may be null; every add is then refused and the destructor does nothing.
  explicit LineBatch(Plane* plane) : plane_(plane) {}
  ~LineBatch() {
    // added_ is set only after a complete line, so the plane is not null here. A batch stopped
    // halfway still gets its earlier lines sorted.
    if (added_) overlay_changed(*plane_);
  }
  // A copy would finish the same plane a second time.
  LineBatch(const LineBatch&) = delete;
  LineBatch& operator=(const LineBatch&) = delete;

  // Each end raised above the point given; false when refused.
  bool add(const Vector& p0, const Vector& p1, Color colour) {
    if (!plane_ || !overlay_has_room(*plane_, 2, 1)) return false;
    // The material is looked up with the first line, so a batch that draws nothing adds none. The
    // index is kept for the rest of the batch.
    if (material_ < 0) {
      Material m;
      overlay_material(m, LINE_SIDE, nullptr);
      material_ = use_material(*plane_, m);
      if (material_ < 0) return false;
    }
    const OverlayVertex ends[2] = {{{p0.x, p0.y, p0.z + LINE_LIFT}, colour},
                                   {{p1.x, p1.y, p1.z + LINE_LIFT}, colour}};
    const std::int32_t first = append_vertices(*plane_, ends, 2);
    // A line takes a triangle slot of the plane, which is why it counts as one primitive in the
    // room check.
    const std::int32_t line = first < 0 ? -1 : plane_->add_triangles(1);
    if (line < 0) return false;
    plane_->set_line(line, material_, std::uint16_t(first), std::uint16_t(first + 1));
    added_ = true;
    return true;
  }

 private:
  Plane* plane_;
  std::int32_t material_ = -1;
  bool added_ = false;
};

void order(int& a, int& b) {
  if (a > b) std::swap(a, b);
}

}  // namespace

// Returns null without a zoo or a scene. Otherwise the plane is made on first need and handed to
// the scene, and later marks share it.
Plane* ZooView::overlay_plane() {
  Scene* s = scene();
  if (!current_zoo() || !s) return nullptr;
  if (!s->terrain_plane()) {
    auto* plane = new Plane(Vertex5::TYPE, true);
    plane->create(0, 0, 0, 1);
    s->set_own_plane(plane);
  }
  return s->terrain_plane();
}

bool ZooView::add_overlay_line(const Vector& p0, const Vector& p1, Color colour) {
  // The batch ends with this one line, so each call sorts the plane again; for many lines, one
  // LineBatch is cheaper.
  LineBatch batch(overlay_plane());
  return batch.add(p0, p1, colour);
}

bool ZooView::add_overlay_segment(const Vector (&points)[2], Color colour) {
  return add_overlay_line(points[0], points[1], colour);
}

// Takes inclusive cell bounds in either order and clamps them, so x from -2 to 3 becomes 0 to 3.
// With all_edges the lines between inner cells are drawn as well.
bool ZooView::draw_area_outline(int x1, int y1, int x2, int y2, Color colour, bool all_edges) {
  const Zoo* zoo = current_zoo();
  // An empty map is turned away first, since std::clamp needs its upper bound to be no less than
  // its lower.
  if (!zoo || zoo->width < 1 || zoo->height < 1) return false;
  x1 = std::clamp(x1, 0, zoo->width - 1), x2 = std::clamp(x2, 0, zoo->width - 1);
  y1 = std::clamp(y1, 0, zoo->height - 1), y2 = std::clamp(y2, 0, zoo->height - 1);
  order(x1, x2);
  order(y1, y2);
  LineBatch batch(overlay_plane());
  // Each cell side is its own line, so the outline follows the ground from corner to corner. Cells
  // 4 to 6 by 2 to 3 take 6 lines here and 4 below, or 9 and 8 with all_edges.
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2 + 1; ++y)
      if (all_edges || y == y1 || y == y2 + 1)
        if (!batch.add(corner_point(*zoo, x, y), corner_point(*zoo, x + 1, y), colour)) return false;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2 + 1; ++x)
      if (all_edges || x == x1 || x == x2 + 1)
        if (!batch.add(corner_point(*zoo, x, y), corner_point(*zoo, x, y + 1), colour)) return false;
  return true;
}

// Squares centred on the corners; sides whose corner lies off the grid are left out.
bool ZooView::draw_corner_area_outline(int x1, int y1, int x2, int y2, Color colour) {
  const Zoo* zoo = current_zoo();
  if (!zoo) return false;
  // Clamped to width and height themselves, not one less, because these are corners.
  x1 = std::clamp(x1, 0, int(zoo->width)), x2 = std::clamp(x2, 0, int(zoo->width));
  y1 = std::clamp(y1, 0, int(zoo->height)), y2 = std::clamp(y2, 0, int(zoo->height));
  order(x1, x2);
  order(y1, y2);
  LineBatch batch(overlay_plane());
  const auto on_grid = [zoo](int x, int y) {
    return x >= 0 && y >= 0 && x <= zoo->width && y <= zoo->height;
  };
  const auto side = [&](int x, int y, float dx0, float dy0, float dx1, float dy1) {
    // Counts as success, so that the loops go on with the remaining sides instead of stopping.
    if (!on_grid(x, y)) return true;
    const float z = corner_height(*zoo, x, y) + GROUND_LIFT;
    const float bx = float(x) * CELL, by = float(y) * CELL;
    return batch.add({bx + dx0, by + dy0, z}, {bx + dx1, by + dy1, z}, colour);
  };
  // Each side lies half a cell before its corner. For corners 5 to 7 the near side is at 160 - 16
  // = 144, and the far one, taken from corner 8, at 256 - 16 = 240.
  constexpr float H = CELL / 2;
  // The far side first, then the near one.
  const std::pair<int, int> sides[] = {{x2 + 1, y2 + 1}, {x1, y1}};
  for (const auto& [across, down] : sides) {
    for (int x = x1; x <= x2; ++x)
      if (!side(x, down, -H, -H, H, -H)) return false;
    for (int y = y1; y <= y2; ++y)
      if (!side(across, y, -H, -H, -H, H)) return false;
  }
  return true;
}

bool ZooView::draw_ground_circle(float cx, float cy, float radius, Color colour, int segments) {
  const Zoo* zoo = current_zoo();
  if (!zoo || segments < 1) return false;
  // With 24 segments each step is 15 degrees.
  const float step = 2.0f * std::numbers::pi_v<float> / float(segments);
  LineBatch batch(overlay_plane());
  for (int i = 0; i < segments; ++i) {
    const float a = float(i) * step;
    const float px = cx + std::cos(a) * radius, py = cy + std::sin(a) * radius;
    const float qx = cx + std::cos(a + step) * radius, qy = cy + std::sin(a + step) * radius;
    // A segment with either end off the map is left out, so the circle opens at the border and
    // ground_height is asked only for places on the map.
    if (!on_map(*zoo, px, py) || !on_map(*zoo, qx, qy)) continue;
    const Vector p{px, py, zoo->ground_height(px, py) + GROUND_LIFT};
    const Vector q{qx, qy, zoo->ground_height(qx, qy) + GROUND_LIFT};
    if (!batch.add(p, q, colour)) return false;
  }
  return true;
}

// One quad a cell; corners beyond the radius are clear, so the patch fades out at its rim.
bool ZooView::draw_ground_disc(float cx, float cy, float radius, Color colour) {
  const Zoo* zoo = current_zoo();
  Plane* plane = overlay_plane();
  if (!zoo || !plane) return false;
  // Whole cells around the centre's cell: centre 100 and radius 70 give cell 3 and reach 2, so
  // cells 1 to 5.
  const int mx = int(cx / CELL), my = int(cy / CELL), r = int(radius / CELL);
  const int x1 = std::max(mx - r, 0), x2 = std::min(mx + r, zoo->width - 1);
  const int y1 = std::max(my - r, 0), y2 = std::min(my + r, zoo->height - 1);
  // A disc wholly outside the map is no failure; there is just nothing to draw.
  if (x1 > x2 || y1 > y2) return true;
  const std::int32_t cells = (x2 - x1 + 1) * (y2 - y1 + 1);
  // Room for the whole disc is checked beforehand, so it is not cut off halfway by the limits: 25
  // cells need 100 vertices and 50 triangles.
  if (!overlay_has_room(*plane, cells * 4, cells * 2)) return false;
  Material m;
  overlay_material(m, TWO_SIDED, nullptr);
  const std::int32_t material = use_material(*plane, m);
  if (material < 0) return false;
  const float limit = radius * radius;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      OverlayVertex quad[4];
      for (int k = 0; k < 4; ++k) {
        // The low bit of k steps across and the high bit down, giving the order (0,0), (1,0),
        // (0,1), (1,1) on which the triangles below rely.
        const int qx = x + (k & 1), qy = y + (k >> 1);
        const Vector p = corner_point(*zoo, qx, qy);
        const float dx = p.x - cx, dy = p.y - cy;
        quad[k] = {p, colour};
        if (dx * dx + dy * dy > limit) quad[k].colour.a = 0;
      }
      const std::int32_t first = append_vertices(*plane, quad, 4);
      const std::int32_t tri = first < 0 ? -1 : plane->add_triangles(2);
      if (tri < 0) return false;
      const auto v = [first](int i) { return std::uint16_t(first + i); };
      // The diagonal alternates like a chessboard: odd cells are split from corner 1 to 2, even
      // ones from 0 to 3. Both ways keep the same winding.
      if ((x + y) % 2 != 0) {
        plane->set_triangle(tri, material, v(0), v(1), v(2));
        plane->set_triangle(tri + 1, material, v(2), v(1), v(3));
      } else {
        plane->set_triangle(tri, material, v(0), v(1), v(3));
        plane->set_triangle(tri + 1, material, v(0), v(3), v(2));
      }
    }
  overlay_changed(*plane);
  return true;
}

// At least ten parts; the settings' track measures set how many more a long curve takes.
bool ZooView::draw_track_curve(const PathSegment& curve, Color colour) {
  const TrainTrackSettings& s = train_track_settings;
  std::int32_t n = MIN_CURVE_PARTS;
  // A zero measure in the settings would divide by zero: the ten parts stand.
  if (s.track_width > 0.0f && s.track_width_per_height > 0.0f && s.track_units > 0) {
    // A length of 640 with measures 4, 2 and 4 gives 20 parts. The limits are compared as floats,
    // so an oversized value is capped without being converted to an integer.
    const float parts = curve.length / s.track_width / s.track_width_per_height / float(s.track_units);
    if (parts > float(MIN_CURVE_PARTS) && parts < float(OVERLAY_PRIMITIVES)) n = std::int32_t(parts);
    if (parts >= float(OVERLAY_PRIMITIVES)) n = OVERLAY_PRIMITIVES;
  }
  LineBatch batch(overlay_plane());
  for (std::int32_t i = 0; i < n; ++i) {
    // Neighbouring parts compute their shared joint from the same fraction, so they meet exactly,
    // and the last one ends at 1.
    const Vector a = curve.point_at(float(i) / float(n));
    const Vector b = curve.point_at(float(i + 1) / float(n));
    if (!batch.add(a, b, colour)) return false;
  }
  return true;
}

bool ZooView::draw_ground_quad(float x1, float y1, float x2, float y2, Color colour, const char* texture_name,
                               int u1, int v1, int u2, int v2) {
  const Zoo* zoo = current_zoo();
  Plane* plane = overlay_plane();
  // Tested before the texture is loaded, so a refusal has nothing to release.
  if (!zoo || !plane || !overlay_has_room(*plane, 4, 2)) return false;
  Texture* texture = texture_name ? texture_manager.load(texture_name, TextureManager::LOAD_2D) : nullptr;
  float tu[2] = {0.0f, 1.0f}, tv[2] = {0.0f, 1.0f};
  if (texture && texture->is_loaded() && texture->width() > 0 && texture->height() > 0) {
    const float w = float(texture->width()), h = float(texture->height());
    // A negative end coordinate means the last texel. The added half aims at texel centres, which
    // keeps neighbouring texels from bleeding in: for width 64, -1 gives 63.5 / 64.
    const auto texel = [](int value, int last) { return value < 0 ? float(last) : float(value); };
    tu[0] = (u1 < 0 ? 0.0f : float(u1)) + 0.5f, tu[1] = texel(u2, texture->width() - 1) + 0.5f;
    tv[0] = (v1 < 0 ? 0.0f : float(v1)) + 0.5f, tv[1] = texel(v2, texture->height() - 1) + 0.5f;
    tu[0] /= w, tu[1] /= w, tv[0] /= h, tv[1] /= h;
  }
  const float xs[2] = {x1, x2}, ys[2] = {y1, y2};
  OverlayVertex quad[4];
  for (int k = 0; k < 4; ++k) {
    const float x = xs[k & 1], y = ys[k >> 1];
    // The height is that of the corner at the cell's start, not one interpolated at the point: x
    // 100 uses corner 3, at 96. Points beyond the map take a border corner.
    const int cx = std::clamp(int(x / CELL), 0, int(zoo->width)),
              cy = std::clamp(int(y / CELL), 0, int(zoo->height));
    quad[k] = {{x, y, corner_height(*zoo, cx, cy) + QUAD_LIFT}, colour, tu[k & 1], tv[k >> 1]};
  }
  Material m;
  overlay_material(m, TWO_SIDED, texture);
  if (texture) texture_manager.release(texture);  // the material holds its own reference
  const std::int32_t material = use_material(*plane, m);
  // A failed step passes its negative index on through the next ones, so the single test below
  // covers all three.
  const std::int32_t first = material < 0 ? -1 : append_vertices(*plane, quad, 4);
  const std::int32_t tri = first < 0 ? -1 : plane->add_triangles(2);
  if (tri < 0) return false;
  const auto v = [first](int i) { return std::uint16_t(first + i); };
  plane->set_triangle(tri, material, v(0), v(1), v(2));
  plane->set_triangle(tri + 1, material, v(2), v(1), v(3));
  overlay_changed(*plane);
  return true;
}
