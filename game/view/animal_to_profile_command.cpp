/*
 * Puts an animal from the profile list back on the tile it left. The undo finds the entry by
 * serial, checks that the record fits, and adds the unit; the entry is removed only after that, so
 * a failure on the way leaves the list as it was.
 */
#include "game/view/animal_to_profile_command.h"

#include "game/animals/unit_animal.h"
#include "game/flow/animal_profile.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/flow/monthly_series.h"
#include "game/view/zoo_command_support.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

AnimalToProfileCommand::AnimalToProfileCommand(const UnitAnimal& animal)
    : ZooCommand(ZOO_COMMAND_ANIMAL_TO_PROFILE),
      serial(animal.serial),
      zoo_id(animal.zoo_index),
      heading(animal.direction()),
      x(animal.tile_x),
      y(animal.tile_z) {}

void AnimalToProfileCommand::undo() {
  Zoo* zoo = zoo_array.get(zoo_id);
  if (!zoo) return;
  // The record may have left the list since (aged out): then nothing comes back.
  std::int32_t entry = animal_profile.count();
  while (entry >= 1 && animal_profile.get(entry)->serial != serial) --entry;
  // Entries count from 1, so reaching 0 means that no serial matched.
  if (entry < 1) return;
  const AnimalRecord& record = *animal_profile.get(entry);
  if (!record_fits(*zoo, record, x, y)) return;
  Unit* unit = zoo->add_animal(x, y, record, false);
  UnitAnimal* animal = unit ? unit->as_animal() : nullptr;
  if (!animal) return;
  animal->set_direction(heading);
  animal_profile.update(entry, *animal);
  animal_profile.remove(entry);
  // If the player is just placing an animal from the list, that mode ends, because the list has
  // now lost an entry.
  if (zoo_view.mode == ZOOVIEW_MODE_PLACE_ANIMAL && zoo_view.animal_from_profile)
    zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
  if (Firm* firm = zoo->firm()) firm->add_to_balance(ACCOUNT_ASSETS, animal->price());
  if (Group* group = zoo->group()) group->add_to_balance(ACCOUNT_ASSETS, animal->price());
}
