#pragma once
// What the unit commands share: finding a unit again by id and creation
// stamp, the footprint a life record will have, and the comfort refresh that
// makes every animal of a zoo judge its surroundings again.
#include <cstdint>

class Unit;
class UnitAnimal;
class Zoo;
struct AnimalRecord;

// The unit in the slot when it still carries the stamp; null otherwise.
Unit* unit_with_stamp(std::int16_t id, std::int32_t stamp);
// The same, and only when the unit is an animal.
UnitAnimal* animal_with_stamp(std::int16_t id, std::int32_t stamp);
// The larger extent of the record's model, at least one cell.
std::int16_t record_footprint(const AnimalRecord& record);
// The map accepts an animal of the record at (x, y), refusals giving their hint.
bool record_fits(const Zoo& zoo, const AnimalRecord& record, int x, int y);
// Every animal of the zoo marks all eight comfort factors for recomputation.
void refresh_comfort(Zoo& zoo);
