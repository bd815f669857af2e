#pragma once
// Lays a boat-ride track piece of a given shape straight into the ride's
// track, without the placement test, linking or digging.
#include "game/objects/item_boat_ride.h"

inline BoatTrackPiece& lay_track_piece(ItemBoatRide& ride, int x, int y, std::int16_t shape, std::uint8_t direction) {
  BoatTrackPiece& p = *ride.piece(ride.add_track_piece(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)));
  p.shape = shape;
  p.direction = direction;
  return p;
}
