// The elephant itself: its herd leader, its spot in saved games, the task
// rules' "is_leader" and its reaction to lightning and snow.
#include "game/animals/species/unit_elephant.h"

#include "engine/core/byte_order.h"
#include "game/objects/game_object.h"
#include "game/zoo/cage.h"

namespace {
// "is_leader"'s code among the task rules' variables.
constexpr std::uint16_t TASK_VAR_IS_LEADER = 62;
}  // namespace

// Four bytes, x at 0 and z at 2. read_own_block uses the same offsets, so the two must change
// together or saved spots are misread.
void UnitElephant::write_own_block(std::uint8_t* out) const {
  byte_order::put_i16(out, spot_x);
  byte_order::put_i16(out + 2, spot_z);
}

bool UnitElephant::read_own_block(const std::uint8_t* in) {
  spot_x = byte_order::get_i16(in);
  spot_z = byte_order::get_i16(in + 2);
  return true;
}

// Lightning and snow never reach the base class: the result is 1 if the reaction started and 0 if
// the elephant could not start it now.
std::int32_t UnitElephant::handle_event(std::int32_t code, std::va_list args) {
  if (code != GO_EVENT_LIGHTNING && code != GO_EVENT_START_SNOW) return UnitAnimal::handle_event(code, args);
  if (!can_start_task(UNIT_TASK_ELEPHANT_FLAP_EAR_N_RAISE_TRUNK)) return 0;
  start_task(UNIT_TASK_ELEPHANT_FLAP_EAR_N_RAISE_TRUNK, 0);
  return 1;
}

float UnitElephant::species_value(std::uint16_t code) {
  if (code == TASK_VAR_IS_LEADER) return is_leader() ? 1.0f : 0.0f;
  return UnitAnimal::species_value(code);
}

// The smallest birth date leads. The strict comparison while counting down gives ties to the
// higher number: with dates 5, 3, 3 the third animal leads. Outside a cage an elephant leads
// itself; a cage listing no elephant gives null.
UnitElephant* UnitElephant::herd_leader() {
  Cage* home = cage();
  if (!home) return this;
  UnitElephant* leader = nullptr;
  for (std::int32_t n = home->animal_count(); n >= 1; --n) {
    UnitAnimal* other = home->animal(n);
    UnitElephant* elephant = other ? other->as_elephant() : nullptr;
    if (elephant && (!leader || elephant->birth_date < leader->birth_date)) leader = elephant;
  }
  return leader;
}

void register_elephant_tasks() {
  register_elephant_herd_tasks();
  register_elephant_pair_tasks();
  register_elephant_item_tasks();
}
