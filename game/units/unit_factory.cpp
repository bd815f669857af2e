// The unit factory: the class of a new unit follows what it is, then the
// unit is filed in unit_array and set up where it stands.
#include "game/animals/UAnimal.h"
#include "game/data/job_applicant.h"
#include "game/flow/animal_record.h"
#include "game/people/unit_staff.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_array.h"

namespace {

// Its world position is the centre of its footprint, on the ground.
void stand_at(Unit& unit, std::int16_t x, std::int16_t y) {
  unit.set_position(x, y);
  unit.world_x = static_cast<float>(x) * 32.0f + static_cast<float>(unit.size) * 16.0f;
  unit.world_z = static_cast<float>(y) * 32.0f + static_cast<float>(unit.size) * 16.0f;
  unit.recalc_z();
}

UnitHuman* new_person(std::int16_t human_type) {
  if (human_type == HUMAN_VISITOR) return new UnitVisitor;
  if (human_type == HUMAN_PLAYER_CHARACTER) return new UnitPlayerCharacter;
  if (JobApplicant::is_manager(human_type)) return new UnitManager;
  return new UnitStaff;
}

}  // namespace

UnitAnimal* UnitArray::create_animal(std::int16_t zoo, std::int16_t x, std::int16_t y, const AnimalRecord& record) {
  auto* animal = new UnitAnimal;
  file_owned(animal);
  animal->zoo_index = zoo;
  animal->type = record.subspecies;
  animal->sex = record.sex == 'F' ? 'F' : 'M';
  animal->adult = record.adult ? 1 : 0;
  stand_at(*animal, x, y);
  return animal;
}

Unit* UnitArray::create_human(std::int16_t zoo, std::int16_t x, std::int16_t y, std::int16_t human_type,
                              std::uint8_t gender, const HumanLook* look) {
  UnitHuman* person = new_person(human_type);
  file_owned(person);
  person->init_human(zoo, x, y, human_type, gender, look);
  stand_at(*person, x, y);
  return person;
}

UnitVisitor* UnitArray::create_visitor(std::int16_t zoo, std::int16_t x, std::int16_t y, std::uint8_t gender,
                                       const HumanLook* look, const UnitVisitor* leader) {
  auto* visitor = new UnitVisitor;
  file_owned(visitor);
  visitor->init_human(zoo, x, y, HUMAN_VISITOR, gender, look);
  visitor->party_leader = leader ? leader->id : visitor->id;
  stand_at(*visitor, x, y);
  return visitor;
}
