#pragma once
// What the train reads of its riders, as the unit core keeps it: the steps
// of the train-ride task and the units' stamps. A visitor's party is its own
// (UnitVisitor::party_members).
#include <cstdint>

class Unit;

// Item id of the station at which the unit waits (step 1284); 0 for none.
std::int32_t waiting_station(Unit& unit);
// Item id of the station whose train the unit sits on (step 1285); 0 for none.
std::int32_t seated_station(Unit& unit);
// The game clock when the unit was made (tells it from a later unit with
// its id), and when it took its seat (the touring task's ride stamp).
std::int32_t creation_stamp(const Unit& unit);
std::int32_t seat_time(const Unit& unit);
