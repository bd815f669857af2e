/*
 * Sets an animal up from its life record, tears it down again, and answers small questions about
 * it, such as its name, its age and whether it is up a tree. The answers are worked out on each
 * call from the animal's own fields and from the subspecies, model and name tables. Those tables
 * count from 1, so a number is checked against its range before a record is read. Placing an
 * animal marks its whole comfort cache stale and starts its clock. Releasing it first ends its
 * stall offer and frees its lists, then hands over to the unit's own release.
 */
#include "game/animals/unit_animal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/dates.h"
#include "engine/model/plane.h"
#include "engine/render/texture_manager.h"
#include "game/animals/species/unit_koala.h"
#include "game/data/animal_name_res.h"
#include "game/flow/group_array.h"
#include "game/data/model_species_res.h"
#include "game/data/order_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_record.h"
#include "game/objects/crown_marker.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "game/objects/item_shop.h"
#include "game/screens/facility/goods_panel.h"
#include "game/units/task_settings.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

// The animation action of a data-driven order's climbing sub-orders.
constexpr std::int16_t ACTION_ON_TREE = 27;

// One size serves both directions: a model 2 wide and 3 long gives 3. An unknown model, or one
// whose sizes are 0, still takes 1.
std::int16_t footprint_of(std::int16_t model_id) {
  if (model_id < 1 || model_id > model_species_res.count()) return 1;
  const ModelSpeciesRecord& m = model_species_res.record(model_id);
  return static_cast<std::int16_t>(std::max<std::int16_t>({1, m.footprint_width, m.footprint_length}));
}

}  // namespace

const Subspecies* subspecies_of(std::int16_t number) {
  return number >= 1 && number <= species_res.subspecies_count() ? &species_res.subspecies(number) : nullptr;
}

const Subspecies* UnitAnimal::subspecies_record() const { return subspecies_of(type); }

// The call is qualified because virtual dispatch in a destructor no longer reaches a species'
// override. This class's own part may run twice, as it clears the flag and the pointers it acts
// on.
UnitAnimal::~UnitAnimal() { UnitAnimal::release(); }

void UnitAnimal::init(std::int16_t zoo, std::int16_t tile_x, std::int16_t tile_z,
                      const AnimalRecord& record) {
  Unit::init(zoo, tile_x, tile_z, footprint_of(record.model));
  // Applied after the base init, so the record's values stand over the ones set there.
  record.apply_to_unit(*this);
  // Sets all eight stale bits, so the first comfort request works every factor out instead of
  // reading the zeroed cache.
  comfort_stale = ALL_COMFORT_FACTORS;
  offered_at_stalls = 0;
  // The first group's company may offer every new animal's stuffed toy.
  const Group* group = group_array.get(1);
  if (group && group->auto_toys) {
    AnimalToyPanel::add_toy_sales(*this);
    goods_panel.rebuild_list();
  }
  // Without this the first update would count the game minutes from time 0 rather than from the
  // placing.
  last_update_time = unit_hooks().calendar_time();
}

void UnitAnimal::release() {
  if (offered_at_stalls) {
    offered_at_stalls = 0;
    // Needs the animal's zoo and id, so it comes before the base release.
    if (Zoo* z = zoo()) ItemShop::switch_stuffed_toy(*z, id, false);
  }
  free_missing_lists();
  Unit::release();
}

// The lists go back through std::free, so whoever fills them must allocate with malloc or its kin.
// The zeroed counts keep loops over the lists from touching the null pointers.
void UnitAnimal::free_missing_lists() {
  std::free(missing_items);
  missing_items = nullptr;
  missing_item_count = 0;
  std::free(missing_terrains);
  missing_terrains = nullptr;
  missing_terrain_count = 0;
}

const char* UnitAnimal::display_name() {
  if (custom_name) return custom_name;
  if (name_id >= 1 && name_id <= animal_name_res.count()) return animal_name_res.record(name_id).name;
  const Subspecies* s = subspecies_record();
  if (name_number == 0 || !s) return "";
  // The next animal named this way overwrites the buffer, so a caller that needs two names at once
  // must copy the first. Longer names are cut to 63 characters.
  static char shared[64];
  std::snprintf(shared, sizeof shared, "%s %d", s->name, name_number);
  return shared;
}

void UnitAnimal::post_process_derived() { update_animal_crown(*this); }

bool UnitAnimal::can_enter_cell(const ZooCell& cell) {
  return ZooCell::passable_for_animal(cell, type, is_adult ? 'A' : 'B');
}

float UnitAnimal::age_in_years() const {
  const std::int32_t today = unit_hooks().calendar_date();
  const auto born = static_cast<std::int32_t>(birth_date);
  auto part = [](std::int32_t day, char which) {
    return static_cast<float>(dates.day_number_to_date(day, which));
  };
  // Later parts may be negative and correct the earlier ones. Born 20 November 2000, on 10
  // February 2003: 3 - 9/12 - 10/365, about 2.22 years.
  return (part(today, 'Y') - part(born, 'Y')) + (part(today, 'M') - part(born, 'M')) / 12.0f +
         (part(today, 'D') - part(born, 'D')) / 365.0f;
}

bool UnitAnimal::is_dying() const { return task.code >= 12 && task.code <= 16; }

bool UnitAnimal::is_on_tree() {
  if (order_count > 0 && orders[0].kind == OrderRecord::TABLE) {
    // The order's run is read only after the head order has proved to be of the TABLE kind.
    const SubOrder* sub = orders[0].run.current_sub_order();
    if (sub && sub->action == ACTION_ON_TREE) return true;
  }
  if (action.code >= 9 && action.code <= 11) return true;
  const UnitKoala* koala = as_koala();
  return koala && koala->sits_on_tree();
}

TileSearch UnitAnimal::rest_tile_search(int mode) {
  TileSearch search;
  search.from_unit(*this);
  if (mode == 0) {
    // A penguin below the drinking level rests on dry ground like the land animals.
    const bool swimmer =
        as_hippo() || as_crocodile() || (as_penguin() && thirsty_level >= task_start_drink_level);
    search.water = swimmer ? -1 : 1;
  } else if (mode == 1) {
    search.x = search.z = -1;
    search.water = -1;
  }
  return search;
}

ItemAnimalTheater* UnitAnimal::animal_theater() {
  // A number whose slot has since been freed counts as being inside nothing.
  if (inside_item == 0 || item_array.is_free(inside_item)) return nullptr;
  Item* item = item_array.get(inside_item);
  return item ? item->as_animal_theater() : nullptr;
}

std::int8_t UnitAnimal::training_status() const {
  // Tested before health, so an ill animal without potential gives -1, not -2.
  if (training_potential <= 0.0f) return -1;
  return health == HEALTH_EXCELLENT || health == HEALTH_GOOD ? 1 : -2;
}

bool UnitAnimal::in_mating_season(int month) const {
  const Subspecies* s = subspecies_record();
  return s && s->in_mating_season(month);
}

void UnitAnimal::apply_skin(Plane& plane) const { apply_species_skin(plane, model_id, skin); }

void apply_species_skin(Plane& plane, std::int16_t model_id, std::int16_t skin) {
  if (skin < 1 || model_id < 1 || model_id > model_species_res.count()) return;
  const ModelSpeciesRecord& record = model_species_res.record(model_id);
  if (skin > record.skin_count()) return;
  const char* name = record.skins[static_cast<std::size_t>(skin - 1)].name;
  for (std::int32_t level = 0; level <= Plane::LOD_LEVELS; ++level) {
    // A copy is passed, so the loop counter stays right whatever get_lod does with its argument.
    std::int32_t asked = level;
    Plane* p = level == 0 ? &plane : plane.get_lod(asked, false);
    if (!p) continue;
    for (std::int32_t m = 0; m < p->material_count; ++m) {
      Material& material = p->materials[static_cast<std::size_t>(m)];
      // A material with no first texture stays untextured.
      if (!material.textures[0]) continue;
      Texture* texture = texture_manager.load(name, TextureManager::LOAD_2D);
      if (!texture) continue;
      material.set_texture(0, texture);
      // Pairs with the load in this same pass; a failed load has already skipped it.
      texture_manager.release(texture);
    }
    p->mark_changed(Plane::CHANGED_MATERIALS);
  }
}
