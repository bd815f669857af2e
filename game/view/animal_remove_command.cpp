/*
 * Captures an animal at its sale and rebuilds it from that capture. The constructor has to run
 * while the animal still stands in its zoo, because position, price and life record are read from
 * it. The undo adds a new unit from the record and turns the bookings round only once that has
 * worked.
 */
#include "game/view/animal_remove_command.h"

#include "game/animals/unit_animal.h"
#include "game/flow/booking.h"
#include "game/flow/monthly_series.h"
#include "game/units/unit.h"
#include "game/view/zoo_command_support.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

AnimalRemoveCommand::AnimalRemoveCommand(UnitAnimal& animal)
    : ZooCommand(ZOO_COMMAND_ANIMAL_REMOVE),
      zoo_id(animal.zoo_index),
      heading(animal.direction()),
      x(animal.tile_x),
      y(animal.tile_z),
      life(std::make_unique<AnimalRecord>()) {
  life->clear();
  life->capture(animal);
  // The accounts are given as the refund needs them: assets rise and cash falls by the price.
  cost.set_transfer(ACCOUNT_ASSETS, ACCOUNT_CASH, animal.price(), ACTION_COST_RED);
  write_off.set_expense(MONEY_WRITE_OFF, animal.resale_value(), ACTION_COST_RED);
}

AnimalRemoveCommand::~AnimalRemoveCommand() {
  if (life) life->release();
}

void AnimalRemoveCommand::undo() {
  Zoo* zoo = zoo_array.get(zoo_id);
  if (!life || !zoo || !record_fits(*zoo, *life, x, y)) return;
  Unit* unit = zoo->add_animal(x, y, *life, false);
  UnitAnimal* animal = unit ? unit->as_animal() : nullptr;
  if (!animal) return;
  animal->set_direction(heading);
  life->apply_to_unit(*animal);
  const int x2 = animal->tile_x2(), y2 = animal->tile_z2();
  // Both refunds book without a read-out so that one net figure appears: a price of 500 and a
  // resale value of 200 show 300.
  cost.refund(zoo, x, y, x2, y2, false, false);
  write_off.refund(zoo, x, y, x2, y2, false, false);
  show_net_refund(cost, write_off.amount, x, y, x2, y2);
  const float net = cost.amount - write_off.amount;
  const bool young = life->adult == 0;
  book_in_firm_and_group(zoo->firm(), zoo->group(), [&](auto& books) {
    books.counts.uncount_animal_sale(life->subspecies, young, net);
  });
}
