// The road piece's own operations; the array of pieces is in road_piece_array.cpp.
#include "game/zoo/road_hooks.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

RoadHooks default_hooks;
RoadHooks* current_hooks = &default_hooks;

}  // namespace

RoadHooks& road_hooks() { return *current_hooks; }
void set_road_hooks(RoadHooks* hooks) { current_hooks = hooks ? hooks : &default_hooks; }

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
  road_hooks().invalidate_area(*zoo, x, y, last_x(), last_y(), RoadHooks::CHANGE_SURFACE);
  if (Firm* firm = zoo->firm()) road_hooks().mark_hygiene_dirty(*firm);
}
