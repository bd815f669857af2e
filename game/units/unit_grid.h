#pragma once
// Where each zoo's units stand, in blocks of 4 x 4 cells: how
// Unit::push_away_units finds the units on a rectangle without walking the
// zoo's whole unit list, which every waiting walker of a crowd asked for on
// every tick. A zoo files a unit when it registers it and drops it when it
// unregisters it; Unit::set_tile and the carrying of units by moved items
// move it. A zoo whose list holds units filed some other way has a count
// that differs from the grid's, and the search walks the list instead.
// A unit is filed in every block its footprint covers, so a search reads
// only the blocks of its rectangle, however wide the widest animal is.
#include <cstdint>
#include <unordered_map>
#include <vector>

class Unit;

class UnitGrid {
 public:
  static constexpr int BLOCK_SHIFT = 2;

  // Forgets everything filed under the zoo (a new or freed zoo slot).
  void reset(std::int16_t zoo);
  void add(std::int16_t zoo, const Unit& unit);
  void remove(std::int16_t zoo, const Unit& unit);
  // The unit's first cell was (old_x, old_z); nothing when it is not filed.
  // Every move of the footprint comes here, within a block too.
  void moved(const Unit& unit, int old_x, int old_z);
  std::int32_t count(std::int16_t zoo) const;
  // The filed units whose footprint, as last filed, overlaps the cell
  // rectangle (inclusive).
  void candidates(std::int16_t zoo, int x1, int z1, int x2, int z2, std::vector<std::int16_t>& out) const;

 private:
  // A filed unit with its footprint, so a search reads no unit.
  struct Entry {
    std::int16_t id, x, z, size;
    bool overlaps(int x1, int z1, int x2, int z2) const {
      return x <= x2 && x + size - 1 >= x1 && z <= z2 && z + size - 1 >= z1;
    }
    // The footprint's blocks, inclusive; one block for a unit of no size.
    int last_x() const { return x + (size > 1 ? size - 1 : 0); }
    int last_z() const { return z + (size > 1 ? size - 1 : 0); }
  };
  using Block = std::vector<Entry>;
  // Blocks of the first DENSE_SIDE x DENSE_SIDE block places (every cell of
  // the largest map) sit in a flat array, so a search on a crowded road reads
  // them without hashing; a unit off that range is filed in `far`.
  static constexpr int DENSE_SIDE = 64;
  struct ZooUnits {
    std::vector<Block> dense = std::vector<Block>(DENSE_SIDE * DENSE_SIDE);
    std::unordered_map<std::int32_t, Block> far;
    std::int32_t count = 0;
  };
  static std::int32_t key(int x, int z) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(x >> BLOCK_SHIFT)) << 16) |
                                     static_cast<std::uint16_t>(z >> BLOCK_SHIFT));
  }
  // The block of block place (bx, bz); null when it was never made.
  static const Block* block_at(const ZooUnits& units, int bx, int bz);
  // The block of the cell (x, z), made when missing.
  static Block& block_of(ZooUnits& units, int x, int z);
  static void file(ZooUnits& units, const Entry& entry);
  static bool drop_id(Block& ids, std::int16_t id);
  // Drops the id from the blocks of the filed footprint.
  static void unfile(ZooUnits& units, const Entry& entry);
  // The unit's entry as filed, looked for in the block of (x, z); null when absent.
  static const Entry* filed(ZooUnits& units, std::int16_t id, int x, int z);
  ZooUnits* find(std::int16_t zoo);
  const ZooUnits* find(std::int16_t zoo) const;
  // Takes the id out of the blocks of its entry in the block of (x, z), else
  // out of every block; false when it was in none.
  static bool take(ZooUnits& units, std::int16_t id, int x, int z);

  // By zoo id. Made on first use and never freed: the zoo array's own
  // destructor resets its zoos here during the program's exit, and an
  // object with no destructor of its own is still there then.
  std::vector<ZooUnits>& zoos() {
    if (!zoos_) zoos_ = new std::vector<ZooUnits>;
    return *zoos_;
  }
  std::vector<ZooUnits>* zoos_ = nullptr;
};

extern UnitGrid unit_grid;
