// What the scenario screen carries from a finished scenario into the next:
// the player's animals into the animal profile and the game's photos into
// the kept collection.
#include "engine/render/math_types.h"
#include "game/animals/unit_animal.h"
#include "game/flow/animal_profile.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/flow/monthly_series.h"
#include "game/flow/player_zoos.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/scenario_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

bool ScenarioPanel::carry_animals() {
  // All of them or none: animals the profile refused would stay behind in a
  // zoo the player is leaving, so a profile without room for every one of
  // them sends the player to choose instead.
  std::int32_t animals = 0;
  for_each_player_zoo([&](Zoo& zoo) { animals += zoo.animal_count(); });
  if (animal_profile.count() + animals > AnimalProfile::capacity()) return false;
  for_each_player_zoo([](Zoo& zoo) {
    for (std::int32_t n = zoo.animal_count(); n >= 1; --n) {
      UnitAnimal* animal = zoo.animal(n);
      if (!animal || animal_profile.add(static_cast<std::int16_t>(animal->id)) == 0) continue;
      const float price = animal->price();
      zoo.remove_unit(*animal, true, false);
      // Its value leaves the books of the firm and of the firm's group alike,
      // as when the animal panel takes one into the profile.
      if (Firm* firm = zoo.firm()) firm->add_to_balance(ACCOUNT_ASSETS, -price);
      if (Group* group = zoo.group()) group->add_to_balance(ACCOUNT_ASSETS, -price);
    }
  });
  return true;
}

void ScenarioPanel::release_animals() {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  const Vector none{0.0f, 0.0f, 0.0f};
  for (std::int32_t n = zoo->animal_count(); n >= 1; --n) {
    UnitAnimal* animal = zoo->animal(n);
    if (!animal) continue;
    animal->attach_to_owner(nullptr, 0, none, none);
    if (animal->inside_item == 0 || animal->leave_item(-1, -1)) continue;
    // No free cell beside the item: it leaves the item where it stands.
    if (Item* item = item_array.get(animal->inside_item)) item->remove_unit(animal->id);
    animal->leave_item();
  }
}

void ScenarioPanel::carry_photos() {
  // A full collection refuses every further copy: stop at the first.
  for (std::int32_t i = current_photo_collection.count(); i >= 1; --i)
    if (!current_photo_collection.copy_photo_to(i, photo_collection)) break;
}
