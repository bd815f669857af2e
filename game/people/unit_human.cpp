// A person's identity, look and place (unit_human.h).
#include "game/people/unit_human.h"

#include <cstdio>

#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "game/data/human_res.h"
#include "game/data/model_human_res.h"
#include "game/units/unit_name_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

// Sets up a person's type, gender, footprint and look, composes the shown name and notes where it
// leaves a road piece. init comes before pick_look, which chooses a model by the type and gender
// that init stored. pick_look fills only the parts of the look still at 0 or below, and apply_skin
// then shows the result. Model numbers count from 1, and one outside the table gives null here,
// which callers take as no record.
const HumanModelRecord* model_record(std::int16_t model) {
  return model >= 1 && model <= model_human_res.count() ? &model_human_res.record(model) : nullptr;
}

float drawn_scale(const HumanModelRecord& r) { return util.random_float_range(r.size_min, r.size_max); }

// The road piece under a cell; 0 off the map or off the road.
std::uint16_t road_piece_at(const Zoo& zoo, int x, int z) {
  return zoo.in_map(x, z) ? zoo.cell(x, z)->road_piece_id() : 0;
}

}  // namespace

const char* UnitHuman::display_name() {
  if (custom_name) return custom_name;
  static char text[NAME_TEXT_SIZE];
  std::snprintf(text, sizeof text, "%s %s", unit_name_res.name_text(first_name),
                unit_name_res.name_text(last_name));
  return text;
}

bool UnitHuman::can_enter_cell(const ZooCell& cell) { return cell.human_passable(); }

void UnitHuman::set_tile(std::int16_t new_x, std::int16_t new_z) {
  const Zoo* map = zoo();
  if (map && map->in_map(tile_x, tile_z) && map->in_map(tile_x2(), tile_z2()) &&
      map->area_all_road(tile_x, tile_z, tile_x2(), tile_z2())) {
    const bool stays_on_road = map->in_map(new_x, new_z) && map->in_map(new_x + size - 1, new_z + size - 1) &&
                               map->area_all_road(new_x, new_z, new_x + size - 1, new_z + size - 1);
    // The old tile is noted when any part of the footprint would leave the road or the map, or
    // when the road piece under the corner tile changes; a step along the same piece notes
    // nothing.
    if (!stays_on_road || road_piece_at(*map, new_x, new_z) != road_piece_at(*map, tile_x, tile_z)) {
      last_road_x = tile_x;
      last_road_z = tile_z;
    }
  }
  // The move comes last, because the test above needs tile_x and tile_z to be still the old
  // position.
  Unit::set_tile(new_x, new_z);
}

void UnitHuman::init(std::int16_t zoo, std::int16_t tx, std::int16_t tz, std::int16_t type_of_person,
                     std::uint8_t gender_letter, const HumanLook* human_look) {
  type = type_of_person;
  // A person table without the type leaves the footprint at one cell.
  std::int16_t footprint = 1;
  if (type_of_person >= 1 && type_of_person <= human_res.count() &&
      human_res.record(type_of_person).footprint_size > 0)
    footprint = human_res.record(type_of_person).footprint_size;
  gender = gender_letter == 'M' || gender_letter == 'F' ? static_cast<char>(gender_letter)
                                                        : (util.random(2) ? 'F' : 'M');
  Unit::init(zoo, tx, tz, footprint);
  scale = 1.0f;
  if (human_look) {
    look = *human_look;
    // An unknown model, or no look at all, keeps the scale of 1 set above.
    if (const HumanModelRecord* r = model_record(look.model)) scale = drawn_scale(*r);
  }
  last_road_x = last_road_z = -1;
}

void UnitHuman::pick_look(char age_group) {
  if (look.model <= 0) {
    const HumanModelRecord* picked = model_human_res.pick(type, gender, age_group, true, 1, 1);
    look.model = picked ? picked->number : 0;
  }
  const HumanModelRecord* r = model_record(look.model);
  if (!r) return;
  // A variant already chosen is kept, and an empty list leaves it as it was. With 3 heads the draw
  // runs from 1 to 3, as 0 means not chosen.
  if (look.variant1 <= 0 && r->head_count() > 0) look.variant1 = static_cast<std::int16_t>(util.random_range(1, r->head_count()));
  if (look.variant2 <= 0 && r->body_count() > 0) look.variant2 = static_cast<std::int16_t>(util.random_range(1, r->body_count()));
  // The scale is drawn anew on each call that finds a model record, even when the look was already
  // complete.
  scale = drawn_scale(*r);
}

void UnitHuman::apply_skin(Actor& instance) const { apply_human_skin(&instance, look.model, look.variant1, look.variant2); }
