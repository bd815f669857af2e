/*
 * Returns an animal to the theatre it was taken out of. The undo looks up animal, zoo and theatre
 * afresh from the stored ids, and a failed lookup or a refused check ends it before anything
 * changes. Only then is the animal's activity cancelled, the theatre entered, and comfort and
 * panels refreshed.
 */
#include "game/view/animal_show_place_command.h"

#include "game/animals/species/unit_koala.h"
#include "game/animals/unit_animal.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/animal/animal_show_panel.h"
#include "game/view/zoo_command_support.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/zoo.h"

AnimalShowPlaceCommand::AnimalShowPlaceCommand(const Unit& unit, const Item& theatre)
    : ZooCommand(ZOO_COMMAND_ANIMAL_SHOW_PLACE),
      unit_id(unit.id),
      stamp(unit.serial),
      theatre_id(theatre.item_id) {}

void AnimalShowPlaceCommand::undo() {
  UnitAnimal* animal = animal_with_stamp(unit_id, stamp);
  Zoo* zoo = animal ? animal->zoo() : nullptr;
  Item* item = zoo && theatre_id > 0 ? item_array.get(theatre_id) : nullptr;
  ItemAnimalTheater* theatre = item ? item->as_animal_theater() : nullptr;
  if (!theatre || theatre->zoo() != zoo) return;
  if (!theatre->can_accept(animal->id) || !zoo->can_remove_unit(*animal, false)) return;
  // Built before the first change and alive until undo returns, so it spans the whole move.
  AnimalHappinessWatch watch(*zoo);
  animal->cancel_all(0);
  // A koala also gives up its use points and its tree before it goes inside.
  if (UnitKoala* koala = animal->as_koala()) {
    koala->release_use_points();
    koala->forget_tree();
  }
  animal->enter_item(*theatre);
  refresh_comfort(*zoo);
  if (animal_panel.current_animal == animal->id) animal_panel.animal_shown = 0;
  animal_show_panel.rebuild_rows();
}
