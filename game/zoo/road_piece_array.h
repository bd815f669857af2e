#pragma once
// The road blocks of one zoo, one piece per 4 x 4 cells, each at a stable
// slot that the block's cells carry as their road-piece id. The road network
// fills in the rest of the piece and its graph.
#include <cstdint>

#include "engine/core/pointer_slots.h"

class File;
class Zoo;

struct RoadPiece {
  static constexpr int SAVED_SIZE = 13;  // the whole piece, as saved games keep it
  static constexpr std::uint16_t TYPE_MASK = 0x3FF;
  static constexpr std::uint16_t DIRTY = 0x400;
  static constexpr int SIZE = 4;  // cells on a side of a road block

  std::int16_t id = 0;
  std::uint16_t type = 0;  // bits 0-9 road type, bit 10 dirty
  std::int16_t zoo_id = 0;
  std::int16_t x = 0, y = 0;  // top-left cell of the block
  std::int16_t node = 0;      // the road run covering the block, 0 none
  std::int8_t outside = 0;    // 1 all cells outside the walls, 0 none, -1 mixed

  std::uint16_t road_type() const { return type & TYPE_MASK; }
  // Stores the place and type and works out the outside state.
  void set(std::int16_t zoo, std::int16_t block_x, std::int16_t block_y, std::uint16_t road_type);
  std::int16_t last_x() const { return static_cast<std::int16_t>(x + SIZE - 1); }
  std::int16_t last_y() const { return static_cast<std::int16_t>(y + SIZE - 1); }
  // From the outside-area flags of the block's cells in the piece's zoo
  // (left alone when that zoo is not in zoo_array).
  void recal_outside();
  void recal_outside(const Zoo& zoo);
  bool dirty() const { return (type & DIRTY) != 0; }
  // A change redraws the block and has the firm's hygiene worked out again.
  void set_dirty(bool on);

  template <class Io>
  void image_fields(Io& io) {
    io.i16(id).u16(type).i16(zoo_id).i16(x).i16(y).i16(node).i8(outside);
  }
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
  // Slots in use and free; ids run 1 to size().
  std::int32_t size() const { return slots.size(); }
  // Removes every piece, highest id first.
  void clear_all();
  // Called when a map is set up; the pieces are cleared on release.
  void reset() {}

  // Saved games: the slot list of whole pieces (road_piece_saved.cpp).
  bool write(File& file) const;
  // A piece whose id (low 15 bits) is not its slot, or a damaged list,
  // fails the read and leaves the array empty.
  bool read(File& file);

 private:
  PointerSlots<RoadPiece> slots;
};
