/*
 * Brings an animal out of the theatre it is in now, which is found through the animal's own
 * inside_item and not through the record. Leaving must succeed before cages, comfort and the
 * performer list are brought up to date.
 */
#include "game/view/animal_show_send_command.h"

#include "game/animals/unit_animal.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "game/screens/animal/animal_show_panel.h"
#include "game/view/zoo_command_support.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

AnimalShowSendCommand::AnimalShowSendCommand(const Unit& unit)
    : ZooCommand(ZOO_COMMAND_ANIMAL_SHOW_SEND), unit_id(unit.id), stamp(unit.serial) {}

void AnimalShowSendCommand::undo() {
  UnitAnimal* animal = animal_with_stamp(unit_id, stamp);
  Zoo* zoo = animal ? animal->zoo() : nullptr;
  Item* item = zoo && animal->inside_item ? item_array.get(animal->inside_item) : nullptr;
  ItemAnimalTheater* theatre = item ? item->as_animal_theater() : nullptr;
  if (!theatre || !theatre->can_admit(animal->id)) return;
  if (!animal->leave_item(animal->tile_x, animal->tile_z)) return;
  // Turns the animal half round among the eight directions: 6 becomes (6 + 4) % 8 = 2.
  animal->set_direction(static_cast<std::uint8_t>((animal->direction() + 4) % 8));
  // Cage numbers start at 1 and empty slots are skipped; each cage collects its animals again now
  // that one has come out.
  for (std::int32_t c = zoo->cage_array.size(); c >= 1; --c)
    if (Cage* cage = zoo->cage_array.get(c)) cage->collect_animals(*zoo);
  refresh_comfort(*zoo);
  theatre->remove_performer(animal->id);
  animal_show_panel.rebuild_rows();
}
