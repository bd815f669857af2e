#pragma once
// One map cell and one height corner of a zoo. The saved game stores both
// grids as byte images of these records, so their sizes are fixed: a cell is
// four 16-bit words, a corner a 32-bit height and one terrain byte.
#include <cstdint>

// Occupancy values (low 3 bits of the occupancy word).
enum : std::uint16_t {
  OCCUPANCY_FREE = 0,
  OCCUPANCY_ITEM = 1,       // blocked by an item
  OCCUPANCY_UNIT = 2,       // a large unit stands here
  OCCUPANCY_GATE = 3,       // an item footprint walkers may cross
  OCCUPANCY_GATE_UNIT = 4,  // a gate with a large unit on it
};

// Flags word of a cell.
enum : std::uint16_t {
  CELL_ANIMAL = 0x1,   // passable for land animals
  CELL_SWIMMER = 0x2,  // passable for swimming animals
  CELL_OUTSIDE = 0x4,  // public land beyond the zoo walls
  CELL_ROAD_EDGE = 0x8,
  CELL_FENCE = 0x10,    // under an item of class 5
  CELL_BARRIER = 0x20,  // under an item with the barrier type flag
  CELL_WALL = 0x40,     // under an item of class 37
  CELL_DECOR = 0x80,    // a decor object of decor class 1 stands here
  CELL_ITEM_FLAG_2 = 0x100,
  CELL_ITEM_FLAG_4 = 0x200,
  CELL_RESERVED = 0x400,
  CELL_PENDING = 0x800,  // scratch mark of the flood fills
};

struct ZooCell {
  static constexpr std::uint16_t ID_MASK = 0x7FFF;
  static constexpr std::uint16_t HUMAN_PASSABLE = 0x8000;
  static constexpr std::uint16_t OCCUPANCY_MASK = 0x7;

  std::uint16_t road = 0;  // low 15 bits road-piece id; bit 15 belongs to the road code
  std::uint16_t occupancy = 0;
  std::uint16_t area = HUMAN_PASSABLE;  // low 15 bits cage id; bit 15 human passable
  std::uint16_t flags = CELL_ANIMAL | CELL_SWIMMER;

  std::uint16_t road_piece_id() const { return road & ID_MASK; }
  void set_road_piece_id(std::uint16_t id) { road = static_cast<std::uint16_t>((road & ~ID_MASK) | (id & ID_MASK)); }
  std::uint16_t occupancy_value() const { return occupancy & OCCUPANCY_MASK; }
  void set_occupancy_value(std::uint16_t value) {
    occupancy = static_cast<std::uint16_t>((occupancy & ~OCCUPANCY_MASK) | (value & OCCUPANCY_MASK));
  }
  std::uint16_t area_id() const { return area & ID_MASK; }
  void set_area_id(std::uint16_t id) { area = static_cast<std::uint16_t>((area & ~ID_MASK) | (id & ID_MASK)); }
  bool human_passable() const { return (area & HUMAN_PASSABLE) != 0; }
  void set_human_passable(bool on) { area = on ? (area | HUMAN_PASSABLE) : (area & ID_MASK); }
  bool has(std::uint16_t flag) const { return (flags & flag) != 0; }
  void set_flag(std::uint16_t flag, bool on) {
    flags = static_cast<std::uint16_t>(on ? (flags | flag) : (flags & ~flag));
  }

  // The swimmer flag when the male model of the subspecies and age group
  // ('A' adult, 'B' young) swims, else the land flag.
  static bool passable_for_animal(const ZooCell& cell, std::int16_t subspecies, char age_group);
};
static_assert(sizeof(ZooCell) == 8);

// Terrain byte of a corner.
enum : std::uint8_t {
  CORNER_TERRAIN_MASK = 0x3F,
  CORNER_BUILDABLE = 0x40,  // an item footprint may touch it; also what the tools may edit
  CORNER_HELD = 0x80,       // held at its height during one brush stroke
};

#pragma pack(push, 1)
struct ZooCorner {
  float z = 0.0f;  // world units
  std::uint8_t terrain = 1 | CORNER_BUILDABLE;

  std::uint8_t terrain_type() const { return terrain & CORNER_TERRAIN_MASK; }
  void set_terrain_type(std::uint8_t type) {
    terrain = static_cast<std::uint8_t>((terrain & ~CORNER_TERRAIN_MASK) | (type & CORNER_TERRAIN_MASK));
  }
  bool has(std::uint8_t bit) const { return (terrain & bit) != 0; }
  void set_bit(std::uint8_t bit, bool on) {
    terrain = static_cast<std::uint8_t>(on ? (terrain | bit) : (terrain & ~bit));
  }
};
#pragma pack(pop)
static_assert(sizeof(ZooCorner) == 5);

// The water level: a corner is under water below it; a cell whose corners'
// mean height is not above it counts as under water.
constexpr float WATER_LEVEL = -16.0f;
