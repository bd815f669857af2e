#pragma once
// What a tile search looks for: the footprint to place, where to start and
// the tests each candidate must pass.
#include <cstdint>

class Unit;

struct TileSearch {
  static constexpr std::int16_t DEFAULT_TRIES = 100;

  // The unit's tile and size, its area, random with default tries, no
  // further tests.
  void from_unit(Unit& unit);

  std::int16_t x = -1, z = -1;  // the centre; x < 0: none, search the whole area
  std::int16_t size_x = 1, size_z = 1;
  std::int16_t area = -1;  // -1 any; 0 outside all cages
  std::int16_t tries = 0;  // random attempts (0 or less: 100); rings when radius is 0
  std::uint8_t random = 0;
  std::uint8_t on_road = 0;    // every footprint cell on a road piece
  std::int8_t water = 0;       // > 0 dry land, < 0 water, 0 no test
  std::int16_t radius = 0;     // largest ring or distance; 0 derived
  std::uint8_t exclusive = 0;  // every footprint cell unoccupied, even the unit's own
  std::int8_t inside_zoo = 0;  // > 0 the first cell has the outside flag set, < 0 not, 0 no test
  std::int8_t visitor_spot = -1;  // 0 must not be a visitor spot, 1 must, other no test
};
