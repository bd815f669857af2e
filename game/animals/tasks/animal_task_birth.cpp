// A baby is born: its model, its place beside the parent, its life record,
// and the books, the counts and the message that follow.
#include "game/animals/tasks/animal_task_birth.h"

#include <string>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_record.h"
#include "game/flow/booking.h"
#include "game/flow/game.h"
#include "game/flow/player_data.h"
#include "game/messages/post_message.h"
#include "game/people/staff_kinds.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/zoo.h"

namespace {

// A search that finds nothing and a tile that overlaps the parent each use up one of these tries.
constexpr int PLACE_TRIES = 5;
constexpr std::int16_t PLACE_RANGE = 8;
constexpr int MESSAGE_BIRTH = 8;

// The longer side counts, so a 1 by 3 model takes a 3 by 3 square; the 1 keeps the size positive
// for a record with empty sides.
std::int16_t footprint_of(const ModelSpeciesRecord& m) {
  return std::max<std::int16_t>({1, m.footprint_width, m.footprint_length});
}

// A tile beside the animal where the baby's footprint does not overlap it.
bool baby_place(UnitAnimal& a, std::int16_t baby_size, std::int16_t& x, std::int16_t& z) {
  // The search asks for room for the larger of the two animals, not just the baby: a size 1 baby
  // of a size 3 parent looks for a 3 by 3 block. x and z are good only when the result is true.
  TileSearch s;
  s.from_unit(a);
  s.size_x = s.size_z = std::max(baby_size, a.size);
  s.radius = PLACE_RANGE;
  for (int i = 0; i < PLACE_TRIES; ++i) {
    if (!a.find_free_tile(x, z, &s)) continue;
    // The corners are inclusive, hence the - 1: a size 2 baby at x 10 covers 10 and 11.
    if (!Util::rects_overlap(x, z, x + baby_size - 1, z + baby_size - 1, a.tile_x, a.tile_z, a.tile_x2(),
                             a.tile_z2()))
      return true;
  }
  return false;
}

void book_birth(Zoo& zoo, UnitAnimal& baby) {
  const std::int16_t sub = baby.subspecies();
  const float price = baby.price();
  Group* group = zoo.group();
  book_in_firm_and_group(zoo.firm(), group, [&](auto& books) {
    books.add_to_balance(ACCOUNT_ASSETS, price);
    books.counts.count_birth(sub);
  });
  staff_see_animal_born(zoo, baby);
  // Only a scenario game with a group keeps this list, and only for rare species the player has
  // not unlocked yet.
  if (game.scenario_number != 0 && group && PlayerData::is_rare_species(sub) && !player_data.is_species_unlocked(sub))
    group->add_rare_born(sub);
}

}  // namespace

UnitAnimal* add_baby(UnitAnimal& father, UnitAnimal& mother, std::int16_t model, std::int16_t x, std::int16_t z) {
  Zoo* zoo = mother.zoo();
  // Model numbers start at 1, so 0 is refused along with numbers past the table's end.
  if (!zoo || model < 1 || model > model_species_res.count()) return nullptr;
  AnimalRecord record;
  record.init(model, -1, unit_hooks().calendar_date(), &father, &mother);
  Unit* made = zoo->add_animal(x, z, record, false);
  UnitAnimal* baby = made ? made->as_animal() : nullptr;
  if (!baby) return nullptr;
  baby->father_id = father.id;
  baby->father_serial = father.serial;
  baby->mother_id = mother.id;
  baby->mother_serial = mother.serial;
  return baby;
}

// The message goes out even when the baby has no zoo; only the booking is skipped then. The names
// sit in local strings so that the pointers handed over stay valid during the call.
void announce_birth(UnitAnimal& baby, UnitAnimal& father, UnitAnimal& mother) {
  if (Zoo* zoo = baby.zoo()) book_birth(*zoo, baby);
  const std::string father_name = father.display_name(), mother_name = mother.display_name();
  const Subspecies* kind = baby.subspecies_record();
  post_message_to(MESSAGE_BIRTH, baby.id, animal_task::firm_id(mother),
                  {father_name.c_str(), mother_name.c_str(), kind ? kind->name : ""});
}

bool give_birth(UnitAnimal& a) {
  Unit* other = a.partner_id ? unit_array.get(a.partner_id) : nullptr;
  UnitAnimal* partner = other ? other->as_animal() : nullptr;
  // The link must hold from both sides: a partner that has since paired with another animal ends
  // the birth here.
  if (!partner || partner->partner_id != a.id || !a.can_mate_with(*partner)) return false;
  // With ids 12 and 30, animal 12 returns here and animal 30 goes on. True therefore does not tell
  // animal 12 that a baby was made, as the other's search for a place may still fail.
  if (a.id < a.partner_id) return true;  // the partner makes the baby
  std::vector<std::int16_t> babies;
  for (int i = 1; i <= model_species_res.count(); ++i) {
    const ModelSpeciesRecord& m = model_species_res.record(i);
    if (m.subspecies == a.subspecies() && m.age_group == 'B') babies.push_back(static_cast<std::int16_t>(i));
  }
  Zoo* zoo = a.zoo();
  if (babies.empty() || !zoo) return false;
  // The upper bound is the last index, so the list must not be empty; the check above sees to
  // that.
  const std::int16_t model = babies[static_cast<std::size_t>(util.random_range(0, static_cast<std::int32_t>(babies.size()) - 1))];
  const ModelSpeciesRecord& m = model_species_res.record(model);
  std::int16_t x = 0, z = 0;
  // The place is settled before anything is added or booked, so a failure up to here leaves the
  // zoo as it was.
  if (!baby_place(a, footprint_of(m), x, z)) return false;

  UnitAnimal& father = a.sex() == 'M' ? a : *partner;
  UnitAnimal& mother = a.sex() == 'M' ? *partner : a;
  UnitAnimal* baby = add_baby(father, mother, model, x, z);
  if (!baby) return false;
  baby->start_task(UNIT_TASK_ANIMAL_NEW_BORN, 0);
  announce_birth(*baby, father, mother);
  return true;
}
