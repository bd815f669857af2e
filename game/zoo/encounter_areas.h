#pragma once
// The area of every unit's first cell, by zoo and unit id, kept for the
// encounter scan: a looker compares its own cage with each candidate's, and
// reading the kept areas spares it the candidate unit and the cells of both,
// cache misses all on a big zoo.
// A unit's area is set when its zoo files it and whenever its first cell
// changes (Unit::set_tile, a unit carried by a moved item). Every writer of
// cell areas (the cage fill, a map made, read or let go) calls
// cell_areas_changed(), after which each zoo takes every filed unit's area
// anew before its next scan.
#include <cstdint>
#include <vector>

class Unit;
class Zoo;

// The area id of the unit's first cell on the zoo's map; 0 off it.
std::uint16_t area_under(const Zoo& zoo, const Unit& unit);

class EncounterAreas {
 public:
  // Forgets the zoo's areas (a zoo made or let go).
  void reset(std::int16_t zoo);
  // The unit's area as it stands now (filed, moved).
  void note(const Zoo& zoo, const Unit& unit);
  // Some cell's area changed somewhere: every kept area is to be taken anew.
  void cell_areas_changed() {
    ++epoch_;
    ++changes_;
  }
  // Moves on whenever some cell's area changed.
  std::uint32_t cell_epoch() const { return epoch_; }
  // Moves on whenever a kept area may have changed (or is to be taken anew).
  std::uint64_t changes() const { return changes_; }
  // The kept area of the unit of zoo `zoo`, fresh as long as the zoo took
  // every unit's area since the cells last changed (ensure_fresh).
  std::uint16_t area(std::int16_t zoo, std::int16_t unit) const {
    const PerZoo* z = find(zoo);
    return z && unit >= 0 && static_cast<std::size_t>(unit) < z->area.size() ? z->area[static_cast<std::size_t>(unit)]
                                                                             : 0;
  }
  // Takes the area of every unit the zoo lists anew when the cells changed
  // since the zoo last did.
  void ensure_fresh(const Zoo& zoo);

 private:
  struct PerZoo {
    std::vector<std::uint16_t> area;  // by unit id
    std::uint32_t epoch = 0;          // the epoch the areas were taken at
  };
  const PerZoo* find(std::int16_t zoo) const {
    return zoos_ && zoo >= 1 && static_cast<std::size_t>(zoo) < zoos_->size() ? &(*zoos_)[static_cast<std::size_t>(zoo)]
                                                                               : nullptr;
  }
  PerZoo& at(std::int16_t zoo);

  // By zoo id. Made on first use and never freed, as the unit grid's: zoos
  // are let go by the zoo array's destructor during the program's exit.
  std::vector<PerZoo>* zoos_ = nullptr;
  std::uint32_t epoch_ = 1;
  std::uint64_t changes_ = 0;
};

extern EncounterAreas encounter_areas;

inline void cell_areas_changed() { encounter_areas.cell_areas_changed(); }
