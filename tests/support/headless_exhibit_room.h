#pragma once
// An exhibit's inner cells as a grown animal of footprint `size` sees them,
// for the headless player's items: what it sets up inside must leave the
// animal a way between all its standing places (a row of toys once walled a
// panda off from its bamboo), keep clear the places of that size at the
// food and water already standing, and leave no lane that one grown animal
// standing in it closes where the exhibit had none (toys down the middle of
// the pandas' exhibit left lanes two cells wide: with one panda in them the
// other could not reach the bamboo's far side, failed its pick-ups and
// starved).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/data/model_species_res.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

class HeadlessExhibitRoom {
 public:
  // The rectangle's cells as they stand. With `area` (an exhibit that is
  // lived in), cells of other areas and under water are no standing ground,
  // and the animals' own cells are: they move on.
  HeadlessExhibitRoom(Zoo& zoo, int x1, int z1, int x2, int z2, int size, std::int16_t area = 0)
      : x1_(x1), z1_(z1), x2_(x2), z2_(z2), size_(size),
        blocked_(static_cast<std::size_t>((x2 - x1 + 1) * (z2 - z1 + 1))), kept_(blocked_.size()),
        item_cells_(blocked_.size()) {
    for (int z = z1; z <= z2; ++z)
      for (int x = x1; x <= x2; ++x) blocked_[index(x, z)] = blocks(zoo, x, z, area);
    std::vector<Item*> items;
    zoo.items_in_area(items, x1, z1, x2, z2, true);
    zoo.items_in_area(items, x1, z1, x2, z2, false);
    for (Item* item : items) {
      if (item->type_codes().item_class == ITEM_CLASS_ANIMAL_FOOD || item->type_codes().kind == ITEM_KIND_WATER_CONTAINER ||
          item->as_animal_food())
        keep(*item);
      mark_item(item->x1, item->z1, item->x2, item->z2);
    }
    bare_cuts_ = closing_places(blocked_);
  }

  int size() const { return size_; }
  // An animal of the footprint could stand with its first cell at (x, z).
  bool stands_now(int x, int z) const { return stands(blocked_, x, z); }
  bool may_take(int x1, int z1, int x2, int z2) const {
    std::vector<char> trial = blocked_;
    for (int z = z1; z <= z2; ++z)
      for (int x = x1; x <= x2; ++x) {
        if (!inside(x, z) || kept_[index(x, z)] || item_cells_[index(x, z)]) return false;
        trial[index(x, z)] = 1;
      }
    if (!connected(trial)) return false;
    const std::vector<char> cuts = closing_places(trial);
    for (std::size_t i = 0; i < cuts.size(); ++i)
      if (cuts[i] && !bare_cuts_[i]) return false;
    return true;
  }
  // Every place of this footprint that an item of the type set at (x1, z1)
  // would offer, one a group, has ground to stand on once the item stands:
  // no fence, water or other item on it. A dispenser by the fence once
  // offered a grown elephant one place of four, which its herd mates held.
  bool places_stand(const ItemType& type, int x1, int z1) const {
    std::vector<char> trial = blocked_;
    for (int z = z1; z < z1 + type.depth; ++z)
      for (int x = x1; x < x1 + type.width; ++x)
        if (inside(x, z)) trial[index(x, z)] = 1;
    const std::vector<ItemPart> places = places_of(type, x1, z1, 0);
    return !places.empty() &&
           std::all_of(places.begin(), places.end(), [&](const ItemPart& p) { return stands(trial, p.x, p.z); });
  }
  void take(int x1, int z1, int x2, int z2) {
    for (int z = z1; z <= z2; ++z)
      for (int x = x1; x <= x2; ++x)
        if (inside(x, z)) blocked_[index(x, z)] = 1;
    mark_item(x1, z1, x2, z2);
  }
  // Keeps clear the item's places of this footprint that an animal could
  // use now: no item goes on them.
  void keep(const Item& item) {
    for (const ItemPart& p : places_of(item.item_type(), item.x1, item.z1, item.direction)) {
      if (!stands(blocked_, p.x, p.z)) continue;
      for (int z = p.z; z < p.z + size_; ++z)
        for (int x = p.x; x < p.x + size_; ++x) kept_[index(x, z)] = 1;
    }
  }
  // The type's places of this footprint (of the name, when one is given) as
  // they lie with the item's first cell at (x, z).
  std::vector<ItemPart> places_of(const ItemType& type, int x, int z, int direction,
                                  const char* name = nullptr) const {
    std::vector<ItemPart> out;
    for (int g = 1; g <= std::min<int>(type.group_count, ItemType::GROUPS); ++g) {
      const std::vector<ItemPart>& parts = type.groups[static_cast<std::size_t>(g - 1)];
      for (std::size_t k = 0; k < parts.size(); ++k)
        if (parts[k].size == size_ && (!name || std::strcmp(parts[k].name, name) == 0))
          out.push_back(type.placed_part(g, static_cast<int>(k) + 1, x, z, direction));
    }
    return out;
  }

 private:
  static bool blocks(Zoo& zoo, int x, int z, std::int16_t area) {
    const ZooCell& c = *zoo.cell(x, z);
    if (area == 0) return c.occupancy_value() != OCCUPANCY_FREE;
    if (c.area_id() != area || zoo.cell_under_water(x, z)) return true;
    return c.occupancy_value() != OCCUPANCY_FREE && c.occupancy_value() != OCCUPANCY_UNIT;
  }
  bool inside(int x, int z) const { return x >= x1_ && x <= x2_ && z >= z1_ && z <= z2_; }
  // Cells an item covers, walkable or not: no second item goes there (a
  // rock once lay on the bamboo).
  void mark_item(int x1, int z1, int x2, int z2) {
    for (int z = z1; z <= z2; ++z)
      for (int x = x1; x <= x2; ++x)
        if (inside(x, z)) item_cells_[index(x, z)] = 1;
  }
  std::size_t index(int x, int z) const { return static_cast<std::size_t>((z - z1_) * (x2_ - x1_ + 1) + (x - x1_)); }
  bool stands(const std::vector<char>& cells, int x, int z) const {
    for (int cz = z; cz < z + size_; ++cz)
      for (int cx = x; cx < x + size_; ++cx)
        if (!inside(cx, cz) || cells[index(cx, cz)]) return false;
    return true;
  }
  // The standing places of the cells, marked by their first cell.
  std::vector<char> standing(const std::vector<char>& cells) const {
    std::vector<char> places(cells.size());
    for (int z = z1_; z <= z2_; ++z)
      for (int x = x1_; x <= x2_; ++x) places[index(x, z)] = stands(cells, x, z);
    return places;
  }
  // The standing places where a grown animal would part the other standing
  // places of the cells from each other, marked by their first cell.
  std::vector<char> closing_places(const std::vector<char>& cells) const {
    const std::vector<char> places = standing(cells);
    std::vector<char> cuts(cells.size());
    for (int z = z1_; z <= z2_; ++z)
      for (int x = x1_; x <= x2_; ++x)
        if (places[index(x, z)]) cuts[index(x, z)] = !connected_places(places, x, z);
    return cuts;
  }
  bool connected(const std::vector<char>& cells) const { return connected_places(standing(cells), NO_ANIMAL, 0); }
  // Every standing place reaches every other by steps of one cell, leaving
  // out those an animal standing at (ax, az) overlaps.
  static constexpr int NO_ANIMAL = -1000000;
  bool connected_places(const std::vector<char>& places, int ax, int az) const {
    auto open = [&](int x, int z) {
      return places[index(x, z)] && (std::abs(x - ax) >= size_ || std::abs(z - az) >= size_);
    };
    std::vector<char> seen(places.size());
    std::vector<std::pair<int, int>> todo;
    int count = 0, reached = 0;
    for (int z = z1_; z <= z2_; ++z)
      for (int x = x1_; x <= x2_; ++x)
        if (open(x, z)) {
          ++count;
          if (todo.empty() && reached == 0) todo.emplace_back(x, z), seen[index(x, z)] = 1;
        }
    while (!todo.empty()) {
      const auto [x, z] = todo.back();
      todo.pop_back();
      ++reached;
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& d : steps) {
        const int nx = x + d[0], nz = z + d[1];
        if (inside(nx, nz) && !seen[index(nx, nz)] && open(nx, nz)) seen[index(nx, nz)] = 1, todo.emplace_back(nx, nz);
      }
    }
    return reached == count;
  }

  int x1_, z1_, x2_, z2_, size_;
  std::vector<char> blocked_, kept_;
  std::vector<char> bare_cuts_;  // closing places before any item was set up
  std::vector<char> item_cells_;
};

// The footprint of a grown animal of the subspecies (the larger sex's).
inline int headless_adult_footprint(std::int16_t subspecies) {
  int size = 1;
  for (const char sex : {'M', 'F'})
    if (const std::int16_t m = model_species_res.find(subspecies, sex, 'A'); m > 0) {
      const ModelSpeciesRecord& r = model_species_res.record(m);
      size = std::max<int>({size, r.footprint_width, r.footprint_length});
    }
  return size;
}

// The type has a part (a use point) of the name.
inline bool headless_has_part(const ItemType& t, const char* name) {
  for (int g = 1; g <= std::min<int>(t.group_count, ItemType::GROUPS); ++g)
    for (const ItemPart& p : t.groups[static_cast<std::size_t>(g - 1)])
      if (std::strcmp(p.name, name) == 0) return true;
  return false;
}

// The items standing on the exhibit's ground: their first cell in its area.
inline std::vector<Item*> headless_exhibit_items(const Zoo& zoo, const Cage& cage) {
  std::vector<Item*> items, out;
  zoo.items_in_area(items, cage.x1, cage.y1, cage.x2, cage.y2, true);
  zoo.items_in_area(items, cage.x1, cage.y1, cage.x2, cage.y2, false);
  for (Item* item : items)
    if (zoo.cell(item->x1, item->z1)->area_id() == cage.area_id) out.push_back(item);
  return out;
}
