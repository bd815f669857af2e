/*
 * Answers the hot-area analyser's questions about a road block. The item list and the task test go
 * straight to UnitVisitor, while item_score values a single item and animals_viewing searches the
 * cages for those with a view road on the block. A score pairs a code, the item's kind or the
 * animal's species, with a value built on a unit constant.
 */
#include "game/zoo/zoo_hot_area_hooks.h"

#include <algorithm>

#include "engine/app/app.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "game/objects/item_education_center.h"
#include "game/objects/item_res.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_sector.h"

ZooHotAreaHooks zoo_hot_area_hooks;

void ZooHotAreaHooks::items_at_block(Zoo& zoo, int x, int y, std::vector<Item*>& items) {
  UnitVisitor::items_at_block(zoo, x, y, items);
}

bool ZooHotAreaHooks::task_for_item(Item& item) { return UnitVisitor::task_for_item(item, nullptr) != 0; }

bool ZooHotAreaHooks::item_score(Zoo& zoo, Item& item, HotAreaScore& score) {
  // An item whose first cell lies in a cage gets no score. in_map comes first so that no cell is
  // asked for off the map.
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
    // Stops at the first matching road piece; a cage's animals are added once however many pieces
    // match.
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
      // A rating of 5 adds 20 to the base. An animal whose type is outside the table still counts,
      // under species 0.
      animals.push_back({species, animal->rating() * 4.0f + unit_constants.visitor.hotbshla});
    }
  }
}

std::uint32_t ZooHotAreaHooks::clock_ms() { return app.game_time_ms; }
