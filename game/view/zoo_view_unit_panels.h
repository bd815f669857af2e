#pragma once
// Opening the information panels of one animal, staff member or visitor, as
// a double click in the zoo view does, and the call an animal gives then.
#include <string>

class UnitAnimal;
class UnitStaff;
class UnitVisitor;

// The animal panel's animal view on the animal; with `call` its call plays.
void open_animal_panel(UnitAnimal& animal, bool call);
void open_staff_panel(UnitStaff& person);
void open_visitor_panel(UnitVisitor& visitor);
// The sound name of the animal's call: its species code, "_M" or "_F" for an
// adult of the subspecies with sexed calls, "S" for a young one, then the
// variant digit 1 to 3 from the random draw.
std::string animal_call_name(UnitAnimal& animal, int random_draw);
