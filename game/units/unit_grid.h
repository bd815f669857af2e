#pragma once
// Where each zoo's units stand, in blocks of 8 x 8 cells: how
// Unit::push_away_units finds the units on a rectangle without walking the
// zoo's whole unit list, which every waiting walker of a crowd asked for on
// every tick. A zoo files a unit when it registers it and drops it when it
// unregisters it; Unit::set_tile and the carrying of units by moved items
// move it. A zoo whose list holds units filed some other way has a count
// that differs from the grid's, and the search walks the list instead.
#include <cstdint>
#include <unordered_map>
#include <vector>

class Unit;

class UnitGrid {
 public:
  static constexpr int BLOCK_SHIFT = 3;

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
  };
  struct ZooUnits {
    std::unordered_map<std::int32_t, std::vector<Entry>> blocks;
    std::int32_t count = 0;
    std::int16_t largest = 1;  // the widest footprint filed
  };
  static std::int32_t key(int x, int z) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(x >> BLOCK_SHIFT)) << 16) |
                                     static_cast<std::uint16_t>(z >> BLOCK_SHIFT));
  }
  ZooUnits* find(std::int16_t zoo);
  const ZooUnits* find(std::int16_t zoo) const;
  // Takes the id out of the block of (x, z), else out of any block; false
  // when it was in none.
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
