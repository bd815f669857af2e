/*
 * Rebuilds the show screen's performer list from the units now inside the chosen theatre; without
 * a valid theatre the list ends up empty.
 */
#include "game/screens/animal_show_panel.h"

#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"

AnimalShowPanel animal_show_panel;

void AnimalShowPanel::refresh_performers() {
  performers.clear();
  Item* theatre = theatre_id > 0 ? item_array.get(theatre_id) : nullptr;
  if (!theatre || !theatre->as_animal_theater()) return;
  // Places inside count from 1; units that are not animals do not use up the limit.
  for (int n = 1; n <= theatre->units_inside() && performers.size() < MAX_PERFORMERS; ++n) {
    Unit* unit = unit_array.get(theatre->unit_inside(n));
    if (unit && unit->as_animal()) performers.push_back(unit->id);
  }
}
