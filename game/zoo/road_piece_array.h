#pragma once
// The road blocks of one zoo, one piece per 4 x 4 cells, each at a stable
// slot that the block's cells carry as their road-piece id. The road network
// fills in the rest of the piece and its graph.
#include <cstdint>

#include "engine/core/pointer_slots.h"

struct RoadPiece {
  static constexpr std::uint16_t TYPE_MASK = 0x3FF;

  std::int16_t id = 0;
  std::uint16_t type = 0;  // bits 0-9 road type, bit 10 dirty
  std::int16_t zoo_id = 0;
  std::int16_t x = 0, y = 0;  // top-left cell of the block

  std::uint16_t road_type() const { return type & TYPE_MASK; }
};

class RoadPieceArray {
 public:
  RoadPieceArray() : slots(256) {}
  ~RoadPieceArray() { clear_all(); }

  // A new piece in a free slot; its id.
  std::int16_t add_piece(std::int16_t zoo_id, std::int16_t x, std::int16_t y, std::uint16_t type);
  void remove_piece(std::int16_t id);
  RoadPiece* get(std::int32_t id) const { return slots.get(id); }
  bool is_free(std::int32_t id) const { return slots.is_free(id); }
  // Removes every piece, highest id first.
  void clear_all();
  // Called when a map is set up; the pieces are cleared on release.
  void reset() {}

 private:
  PointerSlots<RoadPiece> slots;
};
