// The brushes that raise, set and dig the corner heights of a zoo. Each one
// first decides what the items and road blocks near it allow: their corners
// are held, the heights it may give are bounded, or the stroke is refused
// before any height is written. Holds are cleared on every way out.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/byte_angle.h"
#include "engine/core/util.h"
#include "game/data/terrain_res.h"
#include "game/objects/item.h"
#include "game/zoo/terrain_brush_support.h"

using namespace terrain_brush;

namespace {

std::vector<Item*> scratch_items;  // one brush at a time; kept to spare an allocation per call

float corner_world(int i) { return CELL * static_cast<float>(i); }

float distance_squared(float x, float y, int i, int j) {
  return square_float(corner_world(i) - x) + square_float(corner_world(j) - y);
}

// Writes a corner's new height and answers the height moved.
float move_corner(Zoo& zoo, int i, int j, float z) {
  // The corner is used without a null test, so i and j must lie on the grid; the brushes here loop
  // over a grid_part rectangle for that reason.
  ZooCorner& c = *zoo.corner(i, j);
  const float change = std::fabs(z - c.z);
  c.z = z;
  return change;
}

// The Chebyshev gap between a corner and a corner rectangle.
int corner_gap(int i, int j, const Rect& r) { return Util::rect_gap(i, j, i, j, r.x1, r.y1, r.x2, r.y2); }

// Takes the rectangle as item_world and road_block_world fill it: x1, y1, x2, y2.
int circle_vs_world(float x, float y, float r2, const float w[4]) {
  return Zoo::circle_vs_rect(x, y, r2, w[0], w[1], w[2], w[3]);
}

void road_block_world(int bx, int by, float out[4]) {
  out[0] = corner_world(bx);
  out[1] = corner_world(by);
  out[2] = corner_world(bx + ROAD_BLOCK - 1);
  out[3] = corner_world(by + ROAD_BLOCK - 1);
}

// Corners, not cells: ROAD_BLOCK cells in a row have ROAD_BLOCK + 1 corners, so the far side is
// not reduced by one.
Rect road_block_corners(int bx, int by) { return {bx, by, bx + ROAD_BLOCK, by + ROAD_BLOCK}; }

// Whether two road cells lie on both sides of one edge of the rectangle.
bool road_crosses_edge(const Zoo& zoo, int x1, int y1, int x2, int y2) {
  // Walks along the top and bottom edges, comparing the cell just inside with the one just
  // outside: for y1 = 5 and y2 = 8 these are rows 5 and 4, then 8 and 9. A road that stops at the
  // edge has only one cell of the pair and does not count.
  for (int i = std::max(x1, 0); i <= x2 && i < zoo.width; ++i) {
    if (1 <= y1 - 1 && y1 < zoo.height && road_cell(zoo, i, y1) && road_cell(zoo, i, y1 - 1)) return true;
    if (1 <= y2 && y2 + 1 < zoo.height && road_cell(zoo, i, y2) && road_cell(zoo, i, y2 + 1)) return true;
  }
  for (int j = std::max(y1, 0); j <= y2 && j < zoo.height; ++j) {
    if (1 <= x1 - 1 && x1 < zoo.width && road_cell(zoo, x1, j) && road_cell(zoo, x1 - 1, j)) return true;
    if (1 <= x2 && x2 + 1 < zoo.width && road_cell(zoo, x2, j) && road_cell(zoo, x2 + 1, j)) return true;
  }
  return false;
}

}  // namespace

// Answers 1 when the whole rectangle lies in the circle, 0 when they only partly overlap and -1
// when they are apart. r2 is the radius squared.
int Zoo::circle_vs_rect(float x, float y, float r2, float x1, float y1, float x2, float y2) {
  auto within = [&](float px, float py) { return square_float(px - x) + square_float(py - y) <= r2; };
  // A circle is convex, so four corners within it mean the whole rectangle is.
  if (within(x1, y1) && within(x1, y2) && within(x2, y1) && within(x2, y2)) return 1;
  // Offset from the centre to the nearest point of the rectangle, 0 on an axis where the centre
  // lies within its span. For a centre at (0, 0), r2 = 100 and a rectangle from (6, 0) to (20, 4),
  // the nearest point gives 36, so the answer is 0.
  const float dx = x < x1 ? x - x1 : (x > x2 ? x - x2 : 0.0f);
  const float dy = y < y1 ? y - y1 : (y > y2 ? y - y2 : 0.0f);
  return square_float(dx) + square_float(dy) <= r2 ? 0 : -1;
}

float Zoo::falloff_profile(float amount, float t) {
  ByteAngle angle;
  angle.set_degrees((1.0f - t) * 180.0f - 90.0f);
  return (angle.sin() + 1.0f) * amount * 0.5f;
}

// The summed corner movement of a stroke of amount 1 with nothing held or bounded, worked out
// without a map. For a square of size 2 and fall-off 2: 9 full corners, 16 at one half and a last
// ring at 0, together 17.
float Zoo::raise_work_per_unit(bool square, int size, int fall_off) {
  const int n = std::max(size, 1), f = std::max(fall_off, 0);
  if (square) {
    // The brush's corners move fully; ring d of the fall-off holds 4 (n + 2d) corners.
    float sum = static_cast<float>((n + 1) * (n + 1));
    for (int d = 1; d <= f; ++d)
      sum += static_cast<float>(4 * (n + 2 * d)) *
             falloff_profile(1.0f, static_cast<float>(d) / static_cast<float>(f));
    return sum;
  }
  // How many corners a circle covers depends on where its centre falls within a cell, so the sum
  // is averaged over 16 centres, at 1/8, 3/8, 5/8 and 7/8 of a cell each way.
  constexpr int OFFSETS = 4;
  const float radius = static_cast<float>(n) / 2.0f * terrain_brush::CELL,
              band = static_cast<float>(f) * terrain_brush::CELL;
  const float inner2 = square_float(radius), outer2 = square_float(radius + band);
  // The halving drops the half cell of an odd size; the 2 extra cells make up for that and for the
  // centre's offset within its cell.
  const int reach = n / 2 + f + 2;
  float sum = 0.0f;
  for (int oy = 0; oy < OFFSETS; ++oy)
    for (int ox = 0; ox < OFFSETS; ++ox) {
      const float x = (static_cast<float>(ox) + 0.5f) * terrain_brush::CELL / OFFSETS,
                  y = (static_cast<float>(oy) + 0.5f) * terrain_brush::CELL / OFFSETS;
      for (int j = -reach; j <= reach; ++j)
        for (int i = -reach; i <= reach; ++i) {
          const float d2 = distance_squared(x, y, i, j);
          if (d2 <= inner2)
            sum += 1.0f;
          else if (d2 <= outer2 && band > 0.0f)
            sum += falloff_profile(1.0f, (std::sqrt(d2) - radius) / band);
        }
    }
  return sum / static_cast<float>(OFFSETS * OFFSETS);
}

// Ground height where the ray from the centre through this corner meets the rim circle. A corner
// 96 and 128 away from the centre is at distance 160, so a rim radius of 320 samples the point 192
// and 256 away.
float Zoo::rim_height(int i, int j, float x, float y, float rim_radius) const {
  const float px = corner_world(i), py = corner_world(j);
  const float d = std::sqrt(square_float(px - x) + square_float(py - y));
  float rx = x, ry = y;
  // At the centre itself there is no direction to follow and the division would be by zero, so the
  // centre is sampled.
  if (d > 0.0f) {
    rx = x + (px - x) * rim_radius / d;
    ry = y + (py - y) * rim_radius / d;
  }
  // A rim point beyond the map is pulled back to one unit inside its far edge, or to 0 on the near
  // one.
  rx = Util::clamp_float(rx, 0.0f, corner_world(width) - 1.0f);
  ry = Util::clamp_float(ry, 0.0f, corner_world(height) - 1.0f);
  return ground_height(rx, ry);
}

// Answers the summed height moved; a refused stroke answers 0, just as one that moved nothing.
// fall_off counts rings of corners here.
float Zoo::raise_terrain_rect(int x1, int y1, int x2, int y2, float amount, std::int16_t fall_off, bool add) {
  const int f = std::max<int>(fall_off, 0);
  // Cell i lies between corners i and i + 1, so corner rectangles end one further than cell
  // rectangles. With x1 = 4, x2 = 6 and a fall-off of 2, cells run 2 to 8, corners 2 to 9 and full
  // strength 4 to 7.
  const Rect corners{x1 - f, y1 - f, x2 + 1 + f, y2 + 1 + f};
  const Rect cells{x1 - f, y1 - f, x2 + f, y2 + f};
  const Rect inner{x1, y1, x2, y2};
  const Rect full_strength{x1, y1, x2 + 1, y2 + 1};
  Bounds bounds;
  auto refuse = [&] {
    release_holds(*this, corners);
    scratch_items.clear();
    return 0.0f;
  };

  counted_items(*this, scratch_items, corners, false);
  for (Item* item : scratch_items) {
    const Rect at = item_cells(*item);
    if (!at.touches(cells)) continue;
    // Tested before the position, so a water level item in the fall-off alone still bounds the
    // whole stroke.
    if (item_kind(*item) == KIND_WATER_LEVEL) {
      bounds.tighten(item_lowest(*item), item_highest(*item));
    } else if (!at.touches(inner)) {
      // Only in the fall-off: its corners stay put while the ground around them moves. An item
      // partly under the full-strength cells refuses the stroke, and one wholly under them rides
      // along within its height limits.
      hold(*this, item_corners(*item), corners);
    } else if (!inner.contains(at)) {
      return refuse();
    } else {
      bounds.tighten(item_lowest(*item), item_highest(*item));
    }
  }
  scratch_items.clear();
  if (road_crosses_edge(*this, x1, y1, x2, y2)) return refuse();
  // The callback cannot end the walk over the blocks, so the flag makes it skip the rest.
  bool refused = false;
  for_road_blocks(*this, cells, [&](int bx, int by) {
    const Rect block{bx, by, bx + ROAD_BLOCK - 1, by + ROAD_BLOCK - 1};
    if (refused || !block.touches(cells)) return;
    if (!block.touches(inner)) {
      hold(*this, road_block_corners(bx, by), corners);
    } else if (!inner.contains(block)) {
      refused = true;
    } else {
      bounds.tighten(ROAD_FLOOR, HIGHEST);
    }
  });
  if (refused) return refuse();

  float sum = 0.0f;
  const Rect visit = grid_part(*this, corners);
  for (int j = visit.y1; j <= visit.y2; ++j)
    for (int i = visit.x1; i <= visit.x2; ++i) {
      if (held(*this, i, j) || !corner_editable(i, j)) continue;
      const float z = corner(i, j)->z;
      // 0 within the full-strength corners, else the ring number from 1 to f, so the division
      // below cannot meet f = 0.
      const int d = corner_gap(i, j, full_strength);
      float target = add ? z + amount : amount;
      if (d > 0) {
        const float ring = falloff_profile(amount, static_cast<float>(d) / static_cast<float>(f));
        // Without add the ring is a height of its own, whatever the ground was: amount 40 with d =
        // 1 and f = 2 gives 20, where add gives z + 20.
        target = add ? z + ring : ring;
      }
      sum += move_corner(*this, i, j, bounds.clamp(target));
    }
  // Only after the loop, which reads the holds.
  release_holds(*this, corners);
  return sum;
}

// The same rules as raise_terrain_rect, judged by circles. fall_off is a world distance here, not
// a number of rings.
float Zoo::raise_terrain_circle(float x, float y, float radius, float amount, float fall_off, bool add) {
  const float outer = radius + fall_off;
  const CircleBox b(x, y, cell_of(outer));
  const float outer2 = square_float(outer), inner2 = square_float(radius);
  Bounds bounds;
  bool refused = false;

  counted_items(*this, scratch_items, b.box, false);
  for (Item* item : scratch_items) {
    float w[4];
    item_world(*item, w);
    if (circle_vs_world(x, y, outer2, w) == -1) continue;
    const int inside = circle_vs_world(x, y, inner2, w);
    if (item_kind(*item) == KIND_WATER_LEVEL || inside == 1) {
      bounds.tighten(item_lowest(*item), item_highest(*item));
    } else if (inside == -1) {
      hold(*this, item_corners(*item), b.box);
    } else {
      refused = true;
      break;
    }
  }
  scratch_items.clear();
  if (!refused)
    for_road_blocks(*this, b.box, [&](int bx, int by) {
      float w[4];
      road_block_world(bx, by, w);
      if (refused || circle_vs_world(x, y, outer2, w) == -1) return;
      const int inside = circle_vs_world(x, y, inner2, w);
      if (inside == 1)
        bounds.tighten(ROAD_FLOOR, HIGHEST);
      else if (inside == -1)
        hold(*this, road_block_corners(bx, by), b.box);
      else
        refused = true;
    });
  if (refused) {
    release_holds(*this, b.box);
    return 0.0f;
  }

  float sum = 0.0f;
  const Rect visit = grid_part(*this, {b.box.x1, b.box.y1, b.box.x2 - 1, b.box.y2 - 1});
  for (int j = visit.y1; j <= visit.y2; ++j)
    for (int i = visit.x1; i <= visit.x2; ++i) {
      if (held(*this, i, j) || !corner_editable(i, j)) continue;
      const float z = corner(i, j)->z;
      const float d2 = distance_squared(x, y, i, j);
      // Corners past the fall-off keep their height unless the bounds move them. Without add the
      // fall-off band keeps its height too: only the inner circle is set.
      float target = z;
      if (d2 <= inner2)
        target = add ? z + amount : amount;
      else if (d2 <= outer2 && add && fall_off > 0.0f)
        target = z + falloff_profile(amount, (std::sqrt(d2) - radius) / fall_off);
      // Bounds set by an item or a road block pull every corner of the box in.
      sum += move_corner(*this, i, j, bounds.clamp(target));
    }
  release_holds(*this, b.box);
  return sum;
}

// Digs a basin at LOWEST with a slope up to the surrounding ground. Items and road blocks that
// meet the outer circle do not refuse it; their corners are held and the ground is dug around
// them. painted is added to, not reset.
float Zoo::shape_terrain_circle(std::int16_t& painted, float x, float y, float radius, std::int16_t mix) {
  // The rim reaches 8 cells beyond the basin.
  constexpr float RIM = 256.0f;
  constexpr int RIM_CELLS = 8;
  const CircleBox b(x, y, cell_of(radius) + RIM_CELLS);
  if (!in_map(b.cx, b.cy)) return 0.0f;
  const float outer = radius + RIM;
  const float outer2 = square_float(outer), inner2 = square_float(radius);
  // 0 means no painting: a mix number outside the table still digs. Otherwise the mix's first
  // terrain is used.
  std::int16_t paint = 0;
  if (mix >= 1 && mix <= mix_terrain_res.count()) paint = mix_terrain_res.record(mix).terrains[0];

  counted_items(*this, scratch_items, b.box, false);
  for (Item* item : scratch_items) {
    float w[4];
    item_world(*item, w);
    if (circle_vs_world(x, y, outer2, w) != -1) hold(*this, item_corners(*item), b.box);
  }
  scratch_items.clear();
  for_road_blocks(*this, b.box, [&](int bx, int by) {
    float w[4];
    road_block_world(bx, by, w);
    if (circle_vs_world(x, y, outer2, w) != -1) hold(*this, road_block_corners(bx, by), b.box);
  });

  float sum = 0.0f;
  const Rect visit = grid_part(*this, {b.box.x1, b.box.y1, b.box.x2 - 1, b.box.y2 - 1});
  for (int j = visit.y1; j <= visit.y2; ++j)
    for (int i = visit.x1; i <= visit.x2; ++i) {
      const float d2 = distance_squared(x, y, i, j);
      if (!corner_editable(i, j) || d2 > outer2) continue;
      if (!held(*this, i, j)) {
        float target = LOWEST;
        if (d2 > inner2) {
          const float rim = rim_height(i, j, x, y, outer);
          // At the basin's edge the full difference applies and gives LOWEST, at the outer circle
          // none of it and gives the rim height; halfway it is the mean of the two.
          target = rim + falloff_profile(LOWEST - rim, (std::sqrt(d2) - radius) / RIM);
        }
        sum += move_corner(*this, i, j, Util::clamp_float(target, LOWEST, HIGHEST));
      }
      // Held corners are painted as well: a hold fixes the height only. Corners already of that
      // terrain are not counted.
      ZooCorner& c = *corner(i, j);
      if (paint && c.terrain_type() != paint) {
        c.set_terrain_type(static_cast<std::uint8_t>(paint));
        ++painted;
      }
    }
  release_holds(*this, b.box);
  return sum;
}
