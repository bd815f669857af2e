// The channel under a boat ride's track: banks and a bed dug by corner
// heights, curves smoothed, and the ground under the track locked against
// other terrain changes outside track editing.
#include <algorithm>
#include <vector>

#include "engine/core/error_reporter.h"
#include "engine/core/util.h"
#include "game/objects/item_boat_ride.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

// Turns the shape and direction of changed track pieces into corner heights. dig_channels goes
// through the pieces marked dirty, takes the digs for each from digs_for and carries them out with
// dig_rect and smooth_z_in_area, then recalculates the terrain once for the area of them all. Both
// height writers skip corners that are not reshapable, so ground closed by mark_track_cells(false)
// must be reopened with true before a dig can change it.
constexpr int PIECE = BOAT_TRACK_PIECE_SIZE;
constexpr float BANK_LOW = -16.0f, BANK_HIGH = 0.0f;
constexpr float BED_LOW = -64.0f, BED_HIGH = -56.0f;
constexpr int SMOOTH_BUFFER = 5184;

struct Dig {
  char what;  // 'k' bank, 'd' bed, 's' smooth
  int x1, y1, x2, y2;  // for smoothing: the centre in x1, y1 and the repeats in x2
};

// The digging of a piece by shape and direction, relative to its first cell.
std::vector<Dig> digs_for(const BoatTrackPiece& p) {
  // Beds come after banks because the rectangles overlap and the last dig wins. Here the banks
  // cover corners 1 to 3 and 5 to 7 across the track, the bed then takes 2 to 6, and only corners
  // 1 and 7 keep bank heights.
  if (p.shape == TRACK_SHAPE_STRAIGHT && p.direction == 0)
    return {{'k', 1, 0, 2, 7}, {'k', 5, 0, 6, 7}, {'d', 2, 0, 5, 7}};
  if (p.shape == TRACK_SHAPE_STRAIGHT && p.direction == 2)
    return {{'k', 0, 1, 7, 2}, {'k', 0, 5, 7, 6}, {'d', 0, 2, 7, 5}};
  // Curves have no bank rectangles. For direction 1 the beds cover corners 2 to 6 by 4 to 8 and 4
  // to 8 by 2 to 6, an L open to +y and +x, and the smoothing centred on (3, 3) rounds off its
  // outer bend.
  if (p.shape == TRACK_SHAPE_CURVE) switch (p.direction) {
      case 1: return {{'d', 2, 4, 5, 7}, {'d', 4, 2, 7, 5}, {'s', 3, 3, 10, 0}};
      case 3: return {{'d', 2, 0, 5, 3}, {'d', 4, 2, 7, 5}, {'s', 3, 5, 15, 0}};
      case 5: return {{'d', 2, 0, 5, 3}, {'d', 0, 2, 3, 5}, {'s', 5, 5, 10, 0}};
      case 7: return {{'d', 2, 4, 5, 7}, {'d', 0, 2, 3, 5}, {'s', 5, 3, 10, 0}};
      default: return {};
    }
  // A dead end's direction is the side it is open to, so banks close the other three: direction 0
  // runs its bed out to the +y edge.
  if (p.shape == TRACK_SHAPE_DEAD_END) switch (p.direction) {
      case 0: return {{'k', 1, 1, 2, 7}, {'k', 1, 1, 6, 2}, {'k', 5, 1, 6, 7}, {'d', 2, 2, 5, 7}};
      case 2: return {{'k', 1, 1, 7, 2}, {'k', 1, 1, 2, 6}, {'k', 1, 5, 7, 6}, {'d', 2, 2, 7, 5}};
      case 4: return {{'k', 1, 0, 2, 6}, {'k', 1, 5, 6, 6}, {'k', 5, 0, 6, 6}, {'d', 2, 0, 5, 5}};
      case 6: return {{'k', 0, 1, 6, 2}, {'k', 5, 1, 6, 6}, {'k', 0, 5, 6, 6}, {'d', 0, 2, 5, 5}};
      default: return {};
    }
  if (p.shape == TRACK_SHAPE_ISOLATED)
    return {{'k', 1, 1, 2, 6}, {'k', 5, 1, 6, 6}, {'k', 1, 1, 6, 2}, {'k', 1, 5, 6, 6}, {'d', 2, 2, 5, 5}};
  return {};
}

bool reshapable(const ZooCorner& c) { return c.has(CORNER_BUILDABLE) && !c.has(CORNER_HELD); }

}  // namespace

void ItemBoatRide::mark_track_cells(bool editable) {
  Zoo* home = zoo_array.get(zoo_id);
  if (!home) return;
  for (std::int32_t i = 1; i <= track.count(); ++i) {
    const BoatTrackPiece* p = track.piece(i);
    if (!p) continue;
    // The far edge is included because PIECE cells have PIECE + 1 corners along a side.
    for (int y = std::max<int>(p->y, 0); y <= std::min<int>(p->y + PIECE, home->height); ++y)
      for (int x = std::max<int>(p->x, 0); x <= std::min<int>(p->x + PIECE, home->width); ++x)
        home->corner(x, y)->set_bit(CORNER_BUILDABLE, editable);
  }
}

void ItemBoatRide::dig_rect(int x1, int y1, int x2, int y2, float low, float high) {
  Zoo* home = zoo_array.get(zoo_id);
  if (!home) return;
  // Corners x1 .. x2 + 1 clipped to the grid 0 .. width by 0 .. height.
  const int cx1 = std::max(x1, 0), cy1 = std::max(y1, 0);
  const int cx2 = std::min<int>(x2 + 1, home->width), cy2 = std::min<int>(y2 + 1, home->height);
  for (int x = cx1; x <= cx2; ++x)
    for (int y = cy1; y <= cy2; ++y) {
      ZooCorner& c = *home->corner(x, y);
      if (reshapable(c)) c.z = util.random_float_range(low, high);
    }
}

void ItemBoatRide::smooth_z_in_area(int cx, int cy, int radius, float factor) {
  Zoo* home = zoo_array.get(zoo_id);
  if (!home) return;
  const int reach = radius + 2;
  const int x1 = std::max(cx - reach, 0), y1 = std::max(cy - reach, 0);
  const int x2 = std::min<int>(cx + reach, home->width), y2 = std::min<int>(cy + reach, home->height);
  std::vector<float> means;
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      // Every mean is taken from the old heights before any corner is written; writing at once
      // would feed smoothed heights into the neighbours' means. The corner itself is among the
      // samples, so n is at least 1.
      float sum = 0.0f;
      int n = 0;
      for (int nx = std::max(x - 1, 0); nx <= std::min<int>(x + 1, home->width); ++nx)
        for (int ny = std::max(y - 1, 0); ny <= std::min<int>(y + 1, home->height); ++ny) sum += home->corner(nx, ny)->z, ++n;
      if (means.size() >= SMOOTH_BUFFER) error_reporter.fatal("Zoo::smooth_z_in_area - cornerZId too large");
      means.push_back(sum / static_cast<float>(n));
    }
  // The second pass must visit the corners in the same order as the first, since this index alone
  // ties a corner to its mean.
  std::size_t at = 0;
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y, ++at) {
      ZooCorner& c = *home->corner(x, y);
      const int dx = x - cx, dy = y - cy;
      // With factor 0.5, a corner at -60 whose mean is -30 moves to -45.
      if (reshapable(c) && dx * dx + dy * dy <= radius * radius) c.z = factor * means[at] + (1.0f - factor) * c.z;
    }
}

void ItemBoatRide::dig_channels() {
  Zoo* home = zoo_array.get(zoo_id);
  if (!home) return;
  // The box starts inverted: rx2 stays at -1 when no piece was dirty, which skips the
  // recalculation at the end.
  int rx1 = 1000, ry1 = 1000, rx2 = -1, ry2 = -1;
  for (std::int32_t i = 1; i <= track.count(); ++i) {
    BoatTrackPiece* p = track.piece(i);
    if (!p || !p->dirty) continue;
    const int x = p->x, y = p->y;
    home->raise_terrain_rect(x, y, x + PIECE - 1, y + PIECE - 1, 0.0f, 0, true);
    for (const Dig& d : digs_for(*p)) {
      if (d.what == 's') {
        for (int k = 0; k < d.x2; ++k) smooth_z_in_area(x + d.x1, y + d.y1, 2, 0.5f);
      } else {
        const bool bank = d.what == 'k';
        dig_rect(x + d.x1, y + d.y1, x + d.x2, y + d.y2, bank ? BANK_LOW : BED_LOW, bank ? BANK_HIGH : BED_HIGH);
      }
    }
    // One cell more on each side, because corners on the piece's edge also belong to the cells
    // next to it.
    home->invalidate_area(x - 1, y - 1, x + PIECE, y + PIECE, 3);
    p->dirty = 0;
    rx1 = std::min(rx1, x), ry1 = std::min(ry1, y);
    rx2 = std::max(rx2, x + PIECE - 1), ry2 = std::max(ry2, y + PIECE - 1);
  }
  if (rx2 >= 0 && home->clamp_to_map(rx1, ry1, rx2, ry2)) home->recal_everything_after_adjust_z(rx1, ry1, rx2, ry2, true);
}
