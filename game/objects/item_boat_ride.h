#pragma once
// A boat ride: its station with the channel its boats run in. So far it holds
// the list of bridges over its channel, the track pieces as the placement
// tests read them and its running flag; laying the track, the fleet and the
// ride itself come with the boat rides.
#include <cstdint>
#include <vector>

#include "engine/core/dyn_array.h"
#include "game/objects/item.h"

class ItemBoatRide : public Item {
 public:
  ItemBoatRide* as_boat_ride() override { return this; }

  // Appends a bridge's item id; called when a bridge is placed over the
  // channel and when a zoo map file is read.
  void add_bridge(std::int32_t item_id);
  // Drops the bridge's entry; nothing when it is not listed.
  void remove_bridge(std::int32_t item_id);
  std::int32_t bridge_count() const { return bridges.count(); }
  std::int32_t bridge(std::int32_t n) const { return static_cast<std::int32_t>(bridges.get_word(n)); }

  // One 8 x 8 block of its track: the block's top-left cell, its shape (1
  // straight) and its direction (0 along x, 2 along y).
  struct TrackPiece {
    std::int16_t x = 0, y = 0;
    std::uint8_t shape = 0, direction = 0;
  };
  void add_piece(const TrackPiece& piece) { pieces.push_back(piece); }
  std::int32_t piece_count() const { return static_cast<std::int32_t>(pieces.size()); }
  // Piece n from 1; null outside the list.
  const TrackPiece* piece(std::int32_t n) const {
    return n >= 1 && n <= piece_count() ? &pieces[static_cast<std::size_t>(n - 1)] : nullptr;
  }

  std::uint8_t running = 0;  // boats are out on the track

 private:
  DynArray bridges{4, 4};
  std::vector<TrackPiece> pieces;
};
