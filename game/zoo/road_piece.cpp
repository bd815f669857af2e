// The road piece's own operations; the array of pieces is in road_piece_array.cpp.
#include "game/flow/firm.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

// The change bit of the area report for the ground's surface.
constexpr std::uint8_t SURFACE_CHANGED = 2;

}  // namespace

void RoadPiece::set(std::int16_t zoo, std::int16_t block_x, std::int16_t block_y, std::uint16_t road_type) {
  zoo_id = zoo;
  x = block_x;
  y = block_y;
  type = static_cast<std::uint16_t>((type & ~TYPE_MASK) | (road_type & TYPE_MASK));
  recal_outside();
}

void RoadPiece::recal_outside() {
  if (const Zoo* zoo = zoo_array.get(zoo_id)) recal_outside(*zoo);
}

void RoadPiece::recal_outside(const Zoo& zoo) {
  bool with = false, without = false;
  for (int cx = x; cx <= last_x(); ++cx)
    for (int cy = y; cy <= last_y(); ++cy) {
      if (!zoo.in_map(cx, cy)) continue;
      (zoo.cell(cx, cy)->has(CELL_OUTSIDE) ? with : without) = true;
      if (with && without) {
        outside = -1;
        return;
      }
    }
  outside = with ? 1 : 0;
}

void RoadPiece::set_dirty(bool on) {
  if (on == dirty()) return;
  type = static_cast<std::uint16_t>(on ? (type | DIRTY) : (type & ~DIRTY));
  Zoo* zoo = zoo_array.get(zoo_id);
  if (!zoo) return;
  // The block's ground is drawn again and the firm rates its hygiene again.
  zoo->invalidate_area(x, y, last_x(), last_y(), SURFACE_CHANGED);
  if (Firm* firm = zoo->firm()) firm->mark_hygiene_dirty();
}
