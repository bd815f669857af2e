/*
 * Owns the road pieces through the slot list: each is created with new, filed, given its slot
 * number as id, and deleted before its slot is freed.
 */
#include "game/zoo/road_piece_array.h"

std::int16_t RoadPieceArray::add_piece(std::int16_t zoo_id, std::int16_t x, std::int16_t y, std::uint16_t type) {
  auto* piece = new RoadPiece;
  const auto id = static_cast<std::int16_t>(slots.add(piece));
  piece->id = id;
  piece->set(zoo_id, x, y, type);
  return id;
}

void RoadPieceArray::remove_piece(std::int16_t id) {
  delete slots.get(id);
  slots.remove(id);
}

void RoadPieceArray::clear_all() {
  for (std::int32_t id = slots.size(); id >= 1; --id) delete slots.get(id);
  slots.clear();
}
