// The road pieces of a zoo in saved games: a slot list of whole pieces.
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/core/saved_slots.h"
#include "game/zoo/road_piece_array.h"

bool RoadPieceArray::write(File& file) const {
  return write_slot_list(file, slots, [&file](RoadPiece& piece) {
    return write_image(file, piece, RoadPiece::SAVED_SIZE);
  });
}

bool RoadPieceArray::read(File& file) {
  clear_all();
  const bool ok = read_slot_list(
      file, slots, [](std::int32_t) { return new RoadPiece; },
      [&file](RoadPiece& piece) {
        StoredImage stored;
        return stored.read(file, piece, RoadPiece::SAVED_SIZE);
      },
      [](const RoadPiece& piece) { return std::int32_t{piece.id & 0x7FFF}; });
  if (!ok) clear_all();
  return ok;
}
