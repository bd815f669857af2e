// The developer commands that fill the current zoo with one of every item
// type, person look or animal model, row by row, and report what fitted.
#include <algorithm>
#include <cstdio>

#include "game/data/human_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_record.h"
#include "game/flow/calendar.h"
#include "game/objects/item_res.h"
#include "game/people/unit_human.h"
#include "game/units/unit.h"
#include "game/people/unit_staff.h"
#include "game/view/zoo_edit_menu.h"
#include "game/view/zoo_edit_prompts.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace prompts = zoo_edit_prompts;

namespace {

// Reports one line when nothing was skipped. Otherwise it gives both counts and then a second line
// about the zoo's size, whatever the reason for a skip was.
void report_fill(const char* what, std::int32_t added, std::int32_t skipped) {
  char text[128];
  if (skipped == 0) {
    std::snprintf(text, sizeof text, "All %d %s added", added, what);
    prompts::report(text);
    return;
  }
  std::snprintf(text, sizeof text, "%d %s added, %d %s skipped.", added, what, skipped, what);
  prompts::report(text);
  prompts::report("You need a larger zoo.");
}

// Every cell free again before the filling.
Zoo* fill_zoo() {
  Zoo* zoo = zoo_view.current_zoo();
  // The size test keeps width - 1 and height - 1 from going negative. A zoo without cells is still
  // returned, so callers test only for null.
  if (zoo && zoo->width > 0 && zoo->height > 0) zoo->set_occupancy(0, 0, zoo->width - 1, zoo->height - 1, 0);
  return zoo;
}

}  // namespace

// Lays the types out like text: left to right from cell (1, 1), starting a new row when the next
// footprint would pass the right limit. Footprints are measured for direction 0, the direction
// add_item() is given.
void ZooEditMenu::add_all_items(PopupMenu&) {
  Zoo* zoo = fill_zoo();
  if (!zoo) return;
  const int right = zoo->width - 2, bottom = zoo->height - 2;
  int x = 1, y = 1, row_end = 1;
  std::int32_t added = 0, skipped = 0;
  const int count = item_res.count();
  for (int type = 1; type <= count; ++type) {
    const ItemType& t = item_res[type];
    const int w = t.width_for(0), d = t.depth_for(0);
    // With a width of 20, right is 18: an item 3 wide still fits at x = 15 (cells 15 to 17), while
    // at x = 16 it moves to the next row.
    if (x + w > right) {
      x = 1;
      y = row_end;
    }
    if (y + d > bottom) {
      skipped = count - type + 1;  // this type and every later one
      break;
    }
    // A footprint that could not lie on the map at all is counted, not placed.
    if (w < 1 || d < 1 || !zoo->add_item(static_cast<std::int16_t>(type), 0, x, y, false, false)) {
      ++skipped;
      continue;
    }
    ++added;
    // One free cell stays between neighbours: 3 wide at x = 1 covers 1 to 3, and the next item
    // starts at 5.
    x += w - 1 + 2;
    // The deepest item placed so far decides where the next row starts, with one free line below
    // it: y = 1 and depth 3 give 5.
    row_end = std::max(row_end, y + d - 1 + 2);
  }
  report_fill("items", added, skipped);
}

// Gives each model its own row and places one person for each pairing of head and body, two cells
// apart.
void ZooEditMenu::add_all_humans(PopupMenu&) {
  Zoo* zoo = fill_zoo();
  if (!zoo) return;
  std::int32_t added = 0, skipped = 0;
  for (int j = 1; j <= model_human_res.count(); ++j) {
    const HumanModelRecord& r = model_human_res.record(j);
    const int kind = r.person_type;
    // A person type outside this range ends the whole loop, so later records are neither tried nor
    // counted.
    if (kind < PERSON_VISITOR || kind > PERSON_EDUCATION_DIRECTOR) break;
    const int size = std::max<int>(1, human_res.record(kind).footprint_size);
    const int y = 2 * j - 2;
    int x = 0;
    // Variants count from 1, but a model with no heads or no bodies uses 0 there, so the loop
    // still runs once. Three heads and two bodies give six people at x = 0 to 10; no heads and two
    // bodies give two.
    for (int h = r.head_count() > 0 ? 1 : 0; h <= r.head_count(); ++h)
      for (int b = r.body_count() > 0 ? 1 : 0; b <= r.body_count(); ++b, x += 2) {
        // Both opposite corners of the footprint must lie on the map. The continue still runs the
        // loop's x += 2, so a skipped look keeps its place in the row.
        if (!zoo->in_map(x, y) || !zoo->in_map(x + size - 1, y + size - 1)) {
          ++skipped;
          continue;
        }
        HumanLook look;
        look.model = r.number;
        look.variant1 = static_cast<std::int16_t>(h);
        look.variant2 = static_cast<std::int16_t>(b);
        Unit* unit = kind == PERSON_VISITOR
                         ? zoo->add_visitor(x, y, static_cast<std::uint8_t>(r.gender), &look, nullptr)
                         : zoo->add_staff(x, y, static_cast<std::uint8_t>(r.gender), static_cast<std::int16_t>(kind), &look);
        // A staff member's two bytes (its flags, the player-ordered mark) are set.
        if (UnitStaff* staff = unit ? unit->as_staff() : nullptr) staff->staff_flags = staff->player_ordered = 1;
        unit ? ++added : ++skipped;
      }
  }
  report_fill("humans", added, skipped);
}

void ZooEditMenu::add_all_animals(PopupMenu&) {
  Zoo* zoo = fill_zoo();
  if (!zoo) return;
  std::int32_t added = 0, skipped = 0;
  int y = 0;
  // Each subspecies owns a row six cells high, even if no model is found for it: number 4 stands
  // at y = 18. The age and sex pairs share that row, as x is reset only per subspecies.
  for (int j = 1; j <= species_res.subspecies_count(); ++j, y += 6) {
    int x = 0;
    for (char age : {'A', 'B'})
      for (char sex : {'M', 'F'}) {
        const std::int16_t model = model_species_res.find(static_cast<std::int16_t>(j), sex, age);
        // A pair without a model takes no space and does not count as skipped.
        if (model == 0) continue;
        const ModelSpeciesRecord& m = model_species_res.record(model);
        // The longer side is used both ways, so the map test covers the footprint whichever way it
        // lies.
        const int size = std::max<int>(1, std::max(m.footprint_width, m.footprint_length));
        // Skin 0 is included, so a skin count of 2 places three animals, six cells apart.
        for (int k = 0; k <= m.skin_count(); ++k, x += 6) {
          if (x < 0 || y < 0 || !zoo->in_map(x + size - 1, y + size - 1)) {
            ++skipped;
            continue;
          }
          AnimalRecord record;
          record.init(model, static_cast<std::int16_t>(k), calendar.date, nullptr, nullptr);
          zoo->add_animal(x, y, record, false) ? ++added : ++skipped;
        }
      }
  }
  report_fill("animals", added, skipped);
}
