// The unit panels a double click opens: each takes the unit's id and its
// place in the zoo's list (0 when it is not listed) and shows one unit.
#include "game/view/zoo_view_unit_panels.h"

#include <cstring>

#include "engine/core/util.h"
#include "engine/sound/sound_man.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/people/unit_staff.h"
#include "game/people/unit_visitor.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

// Points the shared information panels at one unit and shows them. For an animal it also finds the
// unit's place in the zoo's list and can play a call whose name is put together from species, age,
// sex and a random draw.
constexpr std::int16_t SUBSPECIES_WITH_SEXED_CALLS = 22;
constexpr int CALL_VARIANTS = 3;

// Compares addresses, not ids, and counts from 1, so that 0 can mean not listed.
template <class T, class Get>
std::int16_t list_position(Zoo* zoo, std::int32_t count, Get get, const T& unit) {
  if (!zoo) return 0;
  for (std::int32_t n = 1; n <= count; ++n)
    if (get(*zoo, n) == &unit) return static_cast<std::int16_t>(n);
  return 0;
}

}  // namespace

// A species code AB with a draw of 7 gives ABS2 for a young animal, as 7 % 3 is 1. The draw must
// not be negative, or the last character would fall below '1'. An unknown subspecies only leaves
// the code out.
std::string animal_call_name(UnitAnimal& animal, int random_draw) {
  std::string name;
  const std::int16_t sub = animal.subspecies();
  if (sub >= 1 && sub <= species_res.subspecies_count()) {
    const std::int16_t species = species_res.subspecies(sub).species;
    if (species >= 1 && species <= species_res.species_count()) {
      const char* code = species_res.species(species).code;
      // The length is capped at 8, so a code without a terminator in its first 8 bytes is not read
      // further.
      name.assign(code, strnlen(code, 8));
    }
  }
  if (animal.is_adult && sub == SUBSPECIES_WITH_SEXED_CALLS) name += animal.sex() == 'F' ? "_F" : "_M";
  if (!animal.is_adult) name += 'S';
  name += static_cast<char>('1' + random_draw % CALL_VARIANTS);
  return name;
}

void open_animal_panel(UnitAnimal& animal, bool call) {
  Zoo* zoo = zoo_view.current_zoo();
  animal_panel.current_animal = animal.id;
  animal_panel.list_position = list_position(
      zoo, zoo ? zoo->animal_count() : 0, [](Zoo& z, std::int32_t n) { return z.animal(n); }, animal);
  animal_panel.zoo_seen = zoo;
  animal_panel.show(false);
  animal_panel.view = ANIMAL_VIEW;
  animal_panel.refresh_preview();
  if (!call) return;
  sound_man.play(animal_call_name(animal, util.random15()).c_str(), nullptr);
}

void open_staff_panel(UnitStaff& person) { staff_panel.show_person(person); }

void open_visitor_panel(UnitVisitor& visitor) { visitor_panel.show_visitor(visitor); }
