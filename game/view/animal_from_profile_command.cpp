/*
 * Takes a placed animal off the map and into the profile list, then lowers both asset balances by
 * its price.
 */
#include "game/view/animal_from_profile_command.h"

#include "game/animals/unit_animal.h"
#include "game/flow/animal_profile.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/flow/monthly_series.h"
#include "game/view/zoo_command_support.h"
#include "game/zoo/zoo.h"

AnimalFromProfileCommand::AnimalFromProfileCommand(const Unit& unit)
    : ZooCommand(ZOO_COMMAND_ANIMAL_FROM_PROFILE), unit_id(unit.id), stamp(unit.serial) {}

void AnimalFromProfileCommand::undo() {
  UnitAnimal* animal = animal_with_stamp(unit_id, stamp);
  Zoo* zoo = animal ? animal->zoo() : nullptr;
  // Adding to the list comes before the removal, so a result of 0 leaves map and books untouched.
  if (!zoo || animal_profile.add(animal->id) == 0) return;
  // Read before remove_unit, after which the animal is not touched again.
  const float price = animal->price();
  zoo->remove_unit(*animal, true, false);
  // Both books took the price when the animal was put down; both give it back.
  if (Firm* firm = zoo->firm()) firm->add_to_balance(ACCOUNT_ASSETS, -price);
  if (Group* group = zoo->group()) group->add_to_balance(ACCOUNT_ASSETS, -price);
}
