// The lists a cage keeps of what lives in it and what stands around it:
// its animals, the roads visitors view it from and the variety items that
// count for it.
#include <algorithm>
#include <vector>

#include "game/animals/unit_animal.h"
#include "game/data/game_play_res.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/task_settings.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo.h"

CageViewSettings cage_view_settings;

namespace {
constexpr const char* SECTION = "UVISITOR";
constexpr std::uint8_t KIND_VARIETY = 0x2;  // kind flag of items that add to a cage's variety
}  // namespace

void CageViewSettings::load_once() {
  if (loaded) return;
  distance = game_play_res.get_int(SECTION, "SEANMDIS");
  view_up = game_play_res.get_float(SECTION, "VUPROADH");
  view_down = game_play_res.get_float(SECTION, "VLOROADH");
  near_up = game_play_res.get_float(SECTION, "UPROADH");
  near_down = game_play_res.get_float(SECTION, "LOROADH");
  loaded = true;
}

UnitAnimal* Cage::animal(std::int32_t n) const {
  Unit* u = unit_array.get(animal_id(n));
  return u ? u->as_animal() : nullptr;
}

void Cage::collect_animals(const Zoo& zoo) {
  animals_.clear();
  for (std::int32_t n = zoo.animal_count(); n >= 1; --n) {
    const UnitAnimal* a = zoo.animal(n);
    if (a && zoo.in_map(a->tile_x, a->tile_z) && zoo.cell(a->tile_x, a->tile_z)->area_id() == area_id) add_animal(a->id);
  }
}

bool Cage::has_hungry_animal() const {
  for (std::int32_t n = animal_count(); n >= 1; --n) {
    const UnitAnimal* a = animal(n);
    if (a && a->hungry_level >= task_start_eat_level3) return true;
  }
  return false;
}

namespace {

// Whether a cell of the rectangle (clamped to the map) carries the area id.
bool touches_area(const Zoo& zoo, int x1, int y1, int x2, int y2, std::int16_t area, int step) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, zoo.width - 1);
  y2 = std::min(y2, zoo.height - 1);
  for (int x = x1; x <= x2; x += step)
    for (int y = y1; y <= y2; y += step)
      if (zoo.cell(x, y)->area_id() == area) return true;
  return false;
}

}  // namespace

void Cage::recal_view_roads(const Zoo& zoo) {
  clear_roads();
  cage_view_settings.load_once();
  const CageViewSettings& s = cage_view_settings;
  const int d = s.distance;
  int x1 = this->x1 - d, y1 = this->y1 - d, x2 = this->x2 + d, y2 = this->y2 + d;
  if (!zoo.clamp_to_map(x1, y1, x2, y2)) return;
  constexpr int BLOCK = RoadPiece::SIZE;
  for (int bx = x1 / BLOCK * BLOCK; bx <= x2; bx += BLOCK)
    for (int by = y1 / BLOCK * BLOCK; by <= y2; by += BLOCK) {
      const RoadPiece* road = zoo.road_piece_array.get(zoo.cell(bx, by)->road_piece_id());
      // A block touching the public land never counts.
      if (!road || road->outside != 0) continue;
      if (!touches_area(zoo, bx - d, by - d, bx + BLOCK - 1 + d, by + BLOCK - 1 + d, area_id, 1)) continue;
      const float h = zoo.corner(bx, by)->z;
      if (h - s.view_up < max_z && h + s.view_down > min_z) add_view_road(road->id);
      if (h - s.near_up < max_z && h + s.near_down > min_z) add_near_road(road->id);
    }
}

bool Cage::lists_item(const Item& item) { return (item.kind_info().flags & KIND_VARIETY) != 0; }

Item* Cage::item(std::int32_t n) const { return item_array.get(item_id(n)); }

void Cage::recal_items(const Zoo& zoo) {
  items_.clear();
  const int d = game_play_res.get_int(SECTION, "SEANMDIS");
  int x1 = this->x1 - d, y1 = this->y1 - d, x2 = this->x2 + d, y2 = this->y2 + d;
  if (!zoo.clamp_to_map(x1, y1, x2, y2)) return;
  // Only the variety items are gathered: a zoo's fences are most of the items
  // near a cage, and every item added refreshes every cage's list.
  std::vector<Item*> near;
  zoo.items_in_area(near, x1, y1, x2, y2, true, KIND_VARIETY);
  zoo.items_in_area(near, x1, y1, x2, y2, false, KIND_VARIETY);
  for (auto it = near.rbegin(); it != near.rend(); ++it) {
    Item* item = *it;
    // Every second cell of the widened footprint is probed.
    if (touches_area(zoo, item->x1 - d, item->z1 - d, item->x2 + d, item->z2 + d, area_id, 2)) add_item(item->item_id);
  }
}
