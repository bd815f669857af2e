// The young riding on an adult: the link queries every animal answers and
// the operations of the four species that carry young (animal_riding.h).
#include "game/animals/animal_riding.h"

#include "engine/core/byte_order.h"
#include "game/animals/species/unit_koala.h"
#include "game/data/animation_names.h"
#include "game/units/unit_array.h"

using namespace byte_order;

namespace {

// Which carrying species the unit is, by its type query.
UnitAnimal::BabyRider rider_kind(Unit& unit) {
  if (unit.as_anteater()) return UnitAnimal::RIDER_ANTEATER;
  if (unit.as_gorilla()) return UnitAnimal::RIDER_GORILLA;
  if (unit.as_hippo()) return UnitAnimal::RIDER_HIPPO;
  if (unit.as_koala()) return UnitAnimal::RIDER_KOALA;
  return UnitAnimal::RIDER_NONE;
}

// The other end of a link: a live animal of the asker's carrying species,
// adult or young as asked, linked back to the asker.
UnitAnimal* linked_partner(UnitAnimal& asker, std::int16_t id, bool partner_adult) {
  const UnitAnimal::BabyRider kind = rider_kind(asker);
  if (kind == UnitAnimal::RIDER_NONE || asker.is_baby() == !partner_adult) return nullptr;
  Unit* unit = unit_array.get(id);
  UnitAnimal* other = unit && unit != &asker ? unit->as_animal() : nullptr;
  if (!other || rider_kind(*other) != kind || other->is_baby() == partner_adult) return nullptr;
  const std::int16_t back = partner_adult ? other->riding_baby_id : other->riding_adult_id;
  return back == asker.id ? other : nullptr;
}

struct RidingConditions {
  int anteater = condition_code("COND_ANTEATER_RIDING_ADULT");
  int gorilla = condition_code("COND_GORILLA_RIDING_ADULT");
  int hippo = condition_code("COND_HIPPO_RIDING_ADULT");
  int koala = condition_code("COND_KOALA_RIDING_ADULT");
  int koala_sick = condition_code("COND_KOALA_RIDING_ADULT_SICK");
};

const RidingConditions& riding_conditions() {
  static const RidingConditions c;
  return c;
}

}  // namespace

UnitAnimal* UnitAnimal::riding_adult() {
  if (riding_adult_id == 0) return nullptr;
  UnitAnimal* adult = linked_partner(*this, riding_adult_id, true);
  if (!adult) riding_adult_id = 0;
  return adult;
}

UnitAnimal* UnitAnimal::riding_baby() {
  if (riding_baby_id == 0) return nullptr;
  UnitAnimal* baby = linked_partner(*this, riding_baby_id, false);
  if (!baby) riding_baby_id = 0;
  return baby;
}

void UnitRidingAnimal::select_task() {
  if ((task_choice_frozen & 1) || task.code != 0 || riding_adult()) return;
  choose_task();
}

bool UnitRidingAnimal::is_outside_item() { return !riding_adult() && Unit::is_outside_item(); }

std::int16_t UnitRidingAnimal::animation_condition() {
  if (!riding_adult()) return UnitAnimal::animation_condition();
  const RidingConditions& c = riding_conditions();
  int code = c.anteater;
  switch (baby_rider) {
    case RIDER_GORILLA:
      code = c.gorilla;
      break;
    case RIDER_HIPPO:
      code = c.hippo;
      break;
    case RIDER_KOALA: {
      const UnitKoala* koala = as_koala();
      code = koala && koala->is_sick() ? c.koala_sick : c.koala;
      break;
    }
    default:
      break;
  }
  return static_cast<std::int16_t>(code);
}

void UnitRidingAnimal::set_tile(std::int16_t x, std::int16_t z) {
  if (UnitAnimal* baby = riding_baby()) baby->set_tile(x, z);
  UnitAnimal::set_tile(x, z);
}

void UnitRidingAnimal::remove_from_scene(bool fade) {
  if (UnitAnimal* baby = riding_baby()) baby->remove_from_scene(fade);
  UnitAnimal::remove_from_scene(fade);
}

void UnitRidingAnimal::write_riding_block(std::uint8_t* out) const {
  put_u32(out, carry_start_clock);
  put_i16(out + 4, riding_adult_id);
  put_i16(out + 6, riding_baby_id);
}

void UnitRidingAnimal::read_riding_block(const std::uint8_t* in) {
  carry_start_clock = get_u32(in);
  riding_adult_id = get_i16(in + 4);
  riding_baby_id = get_i16(in + 6);
}

bool UnitRidingAnimal::read_own_block(const std::uint8_t* in) {
  // A link that names no unit slot is a damaged file; a stale one clears itself.
  if (get_i16(in + 4) < 0 || get_i16(in + 6) < 0) return false;
  read_riding_block(in);
  return true;
}
