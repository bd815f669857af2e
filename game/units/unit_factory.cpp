// The unit factory: the class of a new unit follows what it is (the
// species of an animal's subspecies, a person's human type), then the unit
// is filed in unit_array and set up where it stands.
#include "game/animals/animal_species.h"
#include "game/data/species_res.h"
#include "game/flow/animal_record.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_array.h"

namespace {

// Highest species number create_unit passes to new_species_unit; a higher one leaves the unit
// null.
constexpr std::int16_t LAST_SPECIES_TYPE = 26;

// Types outside 1 to 11 give null, which create_unit returns without recording it.
UnitHuman* new_person(std::int16_t human_type) {
  switch (human_type) {
    case 1: return new UnitVisitor;
    case 2: return new UnitZooKeeper;
    case 3: return new UnitGroundsKeeper;
    case 4: return new UnitMaintenance;
    case 5: return new UnitFacilityManager;
    case 6: return new UnitCurator;
    case 7: return new UnitVet;
    case 8: return new UnitTourGuide;
    case 9: return new UnitVisitorService;
    case 10: return new UnitEducationDirector;
    case 11: return new UnitPlayerCharacter;
    default: return nullptr;
  }
}

// Subspecies count from 1, so the last valid one equals the count. All others give 0, which
// create_unit turns down because it wants a species of at least 1.
std::int16_t species_of(std::int16_t subspecies) {
  return subspecies >= 1 && subspecies <= species_res.subspecies_count()
             ? species_res.subspecies(subspecies).species
             : 0;
}

}  // namespace

// Only allocates the unit and notes it in made_; filing and init are left to the callers. Human
// type 0 chooses by subspecies, while any other type ignores the subspecies.
Unit* UnitArray::create_unit(std::int16_t human_type, std::int16_t subspecies) {
  Unit* unit = nullptr;
  if (human_type == 0) {
    const std::int16_t species = species_of(subspecies);
    if (species >= 1 && species <= LAST_SPECIES_TYPE) unit = new_species_unit(species);
  } else {
    unit = new_person(human_type);
  }
  if (unit) made_.insert(unit);
  return unit;
}

UnitAnimal* UnitArray::create_animal(std::int16_t zoo, std::int16_t x, std::int16_t y,
                                     const AnimalRecord& record) {
  Unit* unit = create_unit(0, record.subspecies);
  // The unit may be null here, and the lines below dereference it, so they rely on file_new
  // answering false in that case. Filing comes before init, as in the other two create methods.
  if (!file_new(unit, 0, record.subspecies)) return nullptr;
  UnitAnimal* animal = unit->as_animal();
  animal->init(zoo, x, y, record);
  return animal;
}

Unit* UnitArray::create_human(std::int16_t zoo, std::int16_t x, std::int16_t y, std::int16_t human_type,
                              std::uint8_t gender, const HumanLook* look) {
  // Type 0 is an animal, which has no person's set-up.
  Unit* unit = human_type != 0 ? create_unit(human_type, 0) : nullptr;
  if (!file_new(unit, human_type, 0)) return nullptr;
  unit->as_human()->init(zoo, x, y, human_type, gender, look);
  return unit;
}

// Same order as create_human, but the visitor's own init is called so that the leader can be
// handed on.
UnitVisitor* UnitArray::create_visitor(std::int16_t zoo, std::int16_t x, std::int16_t y, std::uint8_t gender,
                                       const HumanLook* look, UnitVisitor* leader) {
  Unit* unit = create_unit(HUMAN_VISITOR, 0);
  if (!file_new(unit, HUMAN_VISITOR, 0)) return nullptr;
  UnitVisitor* visitor = unit->as_visitor();
  visitor->init(zoo, x, y, gender, look, leader);
  return visitor;
}
