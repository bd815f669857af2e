#pragma once
// The track of a boat ride: square pieces of 8 x 8 cells kept in slots, so a
// piece's index stays its id while others come and go. Pieces name their
// neighbours on the channel by index (links A and B).
#include <cstdint>

#include "engine/core/slot_array.h"

class File;

// Side length of a track piece in cells, shared by all track and fleet geometry.
inline constexpr std::int16_t BOAT_TRACK_PIECE_SIZE = 8;

enum BoatTrackShape : std::int16_t {
  TRACK_SHAPE_NEW = 0,
  TRACK_SHAPE_STRAIGHT = 1,
  TRACK_SHAPE_CURVE = 2,
  TRACK_SHAPE_DEAD_END = 3,
  TRACK_SHAPE_ISOLATED = 4,
};

struct BoatTrackPiece {
  static constexpr std::uint32_t SAVED_SIZE = 31;
  static constexpr std::uint8_t UNSHAPED = 255;

  std::int16_t index = 0;  // own slot
  std::int16_t owner = 0;  // item id of the ride
  std::int16_t shape = TRACK_SHAPE_NEW;
  std::int16_t link_a = 0, link_b = 0;
  std::int16_t waypoints[3][2] = {};  // cells; 2 for a straight, 3 for a curve
  std::int16_t waypoint_count = 0;
  std::uint8_t dirty = 0;     // the channel under it must be dug again
  std::uint8_t on_route = 0;  // on the chain from the start piece to the end piece
  std::int16_t x = 0, y = 0;  // first cell
  // Straight: 0 along y, 2 along x; curve: the odd direction between its two
  // link sides; dead end: the side of its link; UNSHAPED until first shaped.
  std::uint8_t direction = UNSHAPED;

  bool holds(int cx, int cy) const {
    return cx >= x && cx < x + BOAT_TRACK_PIECE_SIZE && cy >= y && cy < y + BOAT_TRACK_PIECE_SIZE;
  }
  void write_to(std::uint8_t (&b)[SAVED_SIZE]) const;
  // False for a shape outside 0..4; a waypoint count is kept to 0..3.
  bool read_from(const std::uint8_t (&b)[SAVED_SIZE]);
};

class BoatTrack {
 public:
  BoatTrack() : slots(sizeof(BoatTrackPiece*), 256) {}
  ~BoatTrack() { clear(); }
  BoatTrack(const BoatTrack&) = delete;
  BoatTrack& operator=(const BoatTrack&) = delete;

  // A zeroed piece in the next slot (a freed one first); its index.
  std::int32_t add_piece(std::int16_t owner, std::int16_t x, std::int16_t y);
  void remove_piece(std::int32_t index);
  // Null for a free slot or an index outside 1..count.
  BoatTrackPiece* piece(std::int32_t index) const;
  bool is_free(std::int32_t index) const { return piece(index) == nullptr; }
  // Slots, free ones included.
  std::int32_t count() const { return slots.count(); }
  std::int32_t occupied_count() const;
  // Removes every piece from the last slot to the first, then the slots.
  void clear();
  // Copies every slot, free ones staying free.
  void copy_from(const BoatTrack& other);

  // Saved form: the slot-list framing (i16 slot count, per slot a 1-byte
  // empty flag and a used slot's 31-byte piece, then the free list).
  // Reading refuses a count past the bytes there, a piece whose own index
  // is not its slot, or a bad free list.
  bool write(File& file) const;
  bool read(File& file);

 private:
  SlotArray slots;
};
