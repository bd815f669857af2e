#include "game/zoo/zoo_hot_area_hooks.h"

#include <algorithm>

#include "engine/app/app.h"
#include "game/animals/UAnimal.h"
#include "game/data/species_res.h"
#include "game/objects/Itemres.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "game/objects/item_education_center.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_sector.h"

ZooHotAreaHooks zoo_hot_area_hooks;

namespace {

constexpr float BROKEN = 100.0f;

// Whether one of the item's interaction squares, not free for overlap, meets
// the rectangle.
bool has_square_in(const Item& item, int x1, int y1, int x2, int y2) {
  const ItemType& type = item.item_type();
  for (int g = 1; g <= type.group_count; ++g)
    for (int i = 1; i <= int(type.groups[g - 1].size()); ++i) {
      const ItemPart p = type.placed_part(g, i, item.x1, item.z1, item.direction);
      if (p.size == 0 || p.free_for_overlap) continue;
      if (p.x <= x2 && p.last_x() >= x1 && p.z <= y2 && p.last_y() >= y1) return true;
    }
  return false;
}

}  // namespace

void visitor_items_near_block(Zoo& zoo, int x, int y, std::vector<Item*>& items) {
  const int x1 = x - 1, y1 = y - 1, x2 = x + RoadPiece::SIZE, y2 = y + RoadPiece::SIZE;
  const int last_x = x + RoadPiece::SIZE - 1, last_y = y + RoadPiece::SIZE - 1;
  constexpr int SIDE = 1 << ZooSector::SHIFT;
  // The sectors the grown block touches; sector(x, y) clamps to the map.
  for (int sy = std::max(y1, 0) & ~(SIDE - 1); sy <= y2 && sy < zoo.height; sy += SIDE)
    for (int sx = std::max(x1, 0) & ~(SIDE - 1); sx <= x2 && sx < zoo.width; sx += SIDE) {
      const ZooSector& sector = zoo.sector(sx, sy);
      for (const bool solid : {true, false})
        for (std::int32_t n = 1; n <= sector.item_count(solid); ++n) {
          Item* item = sector.item(n, solid);
          if (!item || std::find(items.begin(), items.end(), item) != items.end()) continue;
          if (has_square_in(*item, x, y, last_x, last_y)) items.push_back(item);
        }
    }
}

namespace {

// Kinds a visitor finds something to do at, whoever the visitor: machines to
// break, the cash machine, shops, bins, the touring train, shows, the boats,
// things to steal, the information centre, lost and found, the telephone,
// the zoo map, the animal houses, the camera post, the photo booth and the
// education centre.
constexpr std::int16_t KINDS_IN_USE[] = {57,  58,  59,  64,  67,  88,  90,  91,  98,  101,
                                         102, 109, 111, 114, 115, 116, 117, 118, 119, 122};
constexpr std::int16_t KIND_EXHIBIT_SIGN = 123;

bool listed_by_a_cage(const Zoo& zoo, const Item& item) {
  for (std::int32_t c = 1; c <= zoo.cage_array.size(); ++c)
    if (const Cage* cage = zoo.cage_array.get(c); cage && cage->find_item(item.item_id) != 0) return true;
  return false;
}

}  // namespace

bool visitor_item_available(Item& item) {
  if (item.damage >= BROKEN) return false;
  const std::int16_t kind = item.type_codes().kind;
  const Zoo* zoo = item.zoo();
  if (kind == ZooHotAreaHooks::KIND_ANIMAL_ONLY) return zoo && zoo->animal_count() > 0;
  if (kind == KIND_EXHIBIT_SIGN) return zoo && listed_by_a_cage(*zoo, item);
  return std::find(std::begin(KINDS_IN_USE), std::end(KINDS_IN_USE), kind) != std::end(KINDS_IN_USE);
}

void ZooHotAreaHooks::items_at_block(Zoo& zoo, int x, int y, std::vector<Item*>& items) {
  visitor_items_near_block(zoo, x, y, items);
}

bool ZooHotAreaHooks::task_for_item(Item& item) { return visitor_item_available(item); }

bool ZooHotAreaHooks::item_score(Zoo& zoo, Item& item, HotAreaScore& score) {
  if (zoo.in_map(item.x1, item.z1) && zoo.cage_array.get(zoo.cell(item.x1, item.z1)->area_id())) return false;
  const ItemTypeCodes codes = item.type_codes();
  if (codes.kind == KIND_ANIMAL_ONLY && zoo.animal_count() == 0) return false;
  float value = unit_constants.visitor.hotbshli + item.item_type().exp;
  if (ItemAnimalTheater* theater = item.as_animal_theater()) value += theater->performance_value();
  else if (ItemEducationCenter* centre = item.as_education_center()) value += centre->education_score();
  score = {codes.kind, value};
  return true;
}

void ZooHotAreaHooks::animals_viewing(Zoo& zoo, int x, int y, std::vector<HotAreaScore>& animals) {
  for (std::int32_t c = zoo.cage_array.size(); c >= 1; --c) {
    Cage* cage = zoo.cage_array.get(c);
    if (!cage) continue;
    bool views = false;
    for (std::int32_t n = 1; n <= cage->view_road_count() && !views; ++n) {
      const RoadPiece* road = cage->view_road(zoo, n);
      views = road && road->x == x && road->y == y;
    }
    if (!views) continue;
    for (std::int32_t n = cage->animal_count(); n >= 1; --n) {
      UnitAnimal* animal = cage->animal(n);
      if (!animal) continue;
      Item* inside = animal->inside_item ? item_array.get(animal->inside_item) : nullptr;
      if (inside && inside->type_codes().kind == ItemAnimalTheater::KIND) continue;
      const std::int16_t species = animal->type >= 1 && animal->type <= species_res.subspecies_count()
                                       ? species_res.subspecies(animal->type).species
                                       : 0;
      animals.push_back({species, animal->rating() * 4.0f + unit_constants.visitor.hotbshla});
    }
  }
}

std::uint32_t ZooHotAreaHooks::clock_ms() { return app.game_time_ms; }
