#include "game/screens/adopt_animal_panel.h"

#include "game/data/model_species_res.h"
#include "game/view/zoo_view.h"

AdoptAnimalPanel adopt_animal_panel;

// Until the screen lists its offer, every species model of the chosen sex
// and age group is offered, in table order.
void AdoptAnimalPanel::step_offer(int step) {
  const int count = model_species_res.count();
  const std::int16_t current = zoo_view.animal_model;
  if (count < 1 || current < 1 || current > count || step == 0) return;
  const ModelSpeciesRecord& now = model_species_res.record(current);
  int n = current;
  for (int tries = 0; tries < count; ++tries) {
    n = (n - 1 + (step > 0 ? 1 : count - 1)) % count + 1;
    const ModelSpeciesRecord& r = model_species_res.record(n);
    if (r.gender == now.gender && r.age_group == now.age_group) break;
  }
  if (n == current) return;
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ANIMAL, false);
  zoo_view.animal_model = static_cast<std::int16_t>(n);
  zoo_view.animal_variant = 0;
}
