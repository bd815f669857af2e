/*
 * Keeps the counts and id lists of one enclosure. Animals, roads and items are held as ids, not
 * pointers, and view_road and near_road look a piece up in the zoo on each call, so the cage owns
 * none of them. List positions start at 1. count_terrain relies on area_id and the bounds x1 to
 * y2, which must be set before it runs, and init must have sized the census.
 */
#include "game/zoo/cage.h"

#include <algorithm>

#include "game/data/terrain_res.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"

Cage::Cage() = default;

void Cage::init(std::int16_t zoo) {
  zoo_id = zoo;
  census_.assign(CENSUS_SIZE, 0);
}

void Cage::free_census() { census_.clear(); }

// Heights below 0 count as 0: from -2 to 5 the gap is 5, and from -4 to -1 it is 0.
float Cage::value_gap() const { return std::max(max_z, 0.0f) - std::max(min_z, 0.0f); }

float Cage::water_percent() const {
  return cell_count > 0 ? 100.0f * float(water_cell_count) / float(cell_count) : 0.0f;
}

std::int32_t Cage::census_count(int terrain_class) const {
  return terrain_class >= 1 && terrain_class <= census_size() ? census_[std::size_t(terrain_class - 1)] : 0;
}

void Cage::count_terrain(const Zoo& zoo) {
  std::fill(census_.begin(), census_.end(), 0);
  const int last_x = std::min<int>(x2, zoo.width - 1), last_y = std::min<int>(y2, zoo.height - 1);
  for (int y = std::max<int>(y1, 0); y <= last_y; ++y) {
    for (int x = std::max<int>(x1, 0); x <= last_x; ++x) {
      // The bounds are only a rectangle and may take in cells of other areas, so each cell's own
      // area id decides.
      if (zoo.cell(x, y)->area_id() != area_id) continue;
      const int type = zoo.corner(x, y)->terrain_type();
      if (type < 1 || type > terrain_res.count()) continue;
      // A class outside the census is counted at its nearest end.
      const int terrain_class = std::clamp<int>(terrain_res[std::int16_t(type)].terrain_class, 1, CENSUS_SIZE);
      // The census can be shorter than CENSUS_SIZE, and is empty after free_census, so the index
      // is checked against its real size.
      if (terrain_class <= census_size()) ++census_[std::size_t(terrain_class - 1)];
    }
  }
}

void Cage::add_animal(std::int16_t unit_id) { add_id(animals_, unit_id); }
void Cage::remove_animal(std::int16_t unit_id) { remove_last_id(animals_, unit_id); }
std::int16_t Cage::animal_id(std::int32_t n) const { return std::int16_t(id_at(animals_, n)); }

void Cage::add_view_road(std::int16_t road_piece_id) { add_id(view_roads_, road_piece_id); }
void Cage::add_near_road(std::int16_t road_piece_id) { add_id(near_roads_, road_piece_id); }

namespace {
// Compares the low 15 bits, so an entry stored with the top bit set is found too: 0x8005 matches
// id 5. The search runs from the end and removes one entry at most.
void remove_road(DynArray& list, std::int16_t road_piece_id) {
  const std::int32_t id = road_piece_id & 0x7FFF;
  for (std::int32_t n = list.count(); n >= 1; --n) {
    if ((id_at(list, n) & 0x7FFF) == id) {
      list.remove_at(n);
      return;
    }
  }
}
}  // namespace

void Cage::remove_view_road(std::int16_t road_piece_id) { remove_road(view_roads_, road_piece_id); }
void Cage::remove_near_road(std::int16_t road_piece_id) { remove_road(near_roads_, road_piece_id); }
std::int16_t Cage::view_road_id(std::int32_t n) const { return std::int16_t(id_at(view_roads_, n)); }
std::int16_t Cage::near_road_id(std::int32_t n) const { return std::int16_t(id_at(near_roads_, n)); }

RoadPiece* Cage::view_road(const Zoo& zoo, std::int32_t n) const {
  const std::int16_t id = view_road_id(n);
  // An entry with its top bit set reads as a negative id here and gives null.
  return id > 0 ? zoo.road_piece_array.get(id) : nullptr;
}

RoadPiece* Cage::near_road(const Zoo& zoo, std::int32_t n) const {
  const std::int16_t id = near_road_id(n);
  return id > 0 ? zoo.road_piece_array.get(id) : nullptr;
}

void Cage::clear_roads() {
  view_roads_.clear();
  near_roads_.clear();
}

void Cage::add_item(std::int32_t item_id) { add_id(items_, item_id); }
std::int32_t Cage::item_id(std::int32_t n) const { return id_at(items_, n); }
std::int32_t Cage::find_item(std::int32_t item_id) const { return find_last_id(items_, item_id); }

void Cage::remove_item(std::int32_t item_id) {
  // Position 0 means not listed and skips the removal; of duplicate entries only the newest goes.
  if (const std::int32_t n = find_item(item_id)) items_.remove_at(n);
}
