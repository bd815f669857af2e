#pragma once
// What a player does to a zoo with the building, adoption and hiring
// screens, done through the zoo view's own placing operations (each leaves
// its zoo command and pays as the screens do): a fence drawn as the line
// tool draws it, an item placed, a grown animal adopted, an applicant hired.
#include <cstdint>

#include "game/data/human_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/firm.h"
#include "game/objects/item_res.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace zoo_player {

// A fence of the type from (x1, y1) to (x2, y2), one straight side.
inline void fence_line(Zoo& zoo, const char* type, int x1, int y1, int x2, int y2) {
  zoo_view.place_type = static_cast<std::int16_t>(item_res.find(type));
  zoo_view.place_texture = 0;
  zoo_view.line_start_x = static_cast<std::int16_t>(x1);
  zoo_view.line_start_y = static_cast<std::int16_t>(y1);
  zoo_view.line_end_x = static_cast<std::int16_t>(x2);
  zoo_view.line_end_y = static_cast<std::int16_t>(y2);
  zoo_view.finish_line_drag(zoo);
}

// An item of the type named at (x, y) with the facing; false when refused.
inline bool place_item(Zoo& zoo, const char* name, int x, int y, int facing = 0) {
  zoo_view.place_type = static_cast<std::int16_t>(item_res.find(name));
  zoo_view.place_texture = 0;
  zoo_view.place_facing = facing;
  zoo_view.place_x = static_cast<std::int16_t>(x);
  zoo_view.place_y = static_cast<std::int16_t>(y);
  return zoo_view.place_item_now(zoo) != 0;
}

// A grown animal of the subspecies code adopted onto the first cell of the
// rectangle that takes it, row by row.
inline bool adopt(Zoo& zoo, const char* code, char sex, int x1, int y1, int x2, int y2) {
  const std::int16_t subspecies = species_res.find_subspecies(code);
  zoo_view.animal_model = model_species_res.find(subspecies, sex, 'A');
  zoo_view.animal_variant = 0;
  zoo_view.animal_from_profile = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      zoo_view.animal_x = static_cast<std::int16_t>(x);
      zoo_view.animal_y = static_cast<std::int16_t>(y);
      if (zoo_view.place_animal_now(zoo)) return true;
    }
  return false;
}

// The first applicant of the person type code, placed at (x, y).
inline bool hire(Zoo& zoo, const char* code, int x, int y) {
  Firm* firm = zoo.firm();
  if (!firm) return false;
  firm->refresh_applicants();
  zoo_view.staff_type = static_cast<std::int16_t>(human_res.find(code));
  zoo_view.staff_applicant = 1;
  zoo_view.staff_firm = firm->id();
  zoo_view.staff_x = static_cast<std::int16_t>(x);
  zoo_view.staff_y = static_cast<std::int16_t>(y);
  return zoo_view.place_staff_now() != nullptr;
}

}  // namespace zoo_player
