// The zebra itself: its herd's eldest, its herd target in saved games, the
// task rules' "is_leader" and its reactions to lightning and rain.
#include "engine/core/byte_order.h"
#include "game/animals/species/species_steps.h"
#include "game/animals/species/unit_zebra.h"
#include "game/objects/game_object.h"
#include "game/zoo/cage.h"

namespace {
// "is_leader"'s code among the task rules' variables.
constexpr std::uint16_t TASK_VAR_IS_LEADER = 62;
}  // namespace

void UnitZebra::write_own_block(std::uint8_t* out) const {
  byte_order::put_i16(out, herd_target_x);
  byte_order::put_i16(out + 2, herd_target_z);
}

bool UnitZebra::read_own_block(const std::uint8_t* in) {
  herd_target_x = byte_order::get_i16(in);
  herd_target_z = byte_order::get_i16(in + 2);
  return true;
}

// A refused start is not taken, and the base is not asked either.
std::int32_t UnitZebra::handle_event(std::int32_t code, std::va_list args) {
  if (code == GO_EVENT_LIGHTNING)
    return species_step::start_if_allowed(*this, UNIT_TASK_ZEBRA_POINT_EAR_IN_OTHER_DIR, 0);
  if (code == GO_EVENT_START_RAIN) return species_step::start_if_allowed(*this, UNIT_TASK_ZEBRA_SHAKE_BODY_N_HEAD, 0);
  return UnitAnimal::handle_event(code, args);
}

float UnitZebra::species_value(std::uint16_t code) {
  if (code == TASK_VAR_IS_LEADER) return herd_eldest() == this ? 1.0f : 0.0f;
  return UnitAnimal::species_value(code);
}

UnitZebra* UnitZebra::herd_eldest() {
  Cage* home = cage();
  if (!home) return this;
  UnitZebra* eldest = nullptr;
  for (std::int32_t n = home->animal_count(); n >= 1; --n) {
    UnitAnimal* other = home->animal(n);
    UnitZebra* zebra = other ? other->as_zebra() : nullptr;
    if (zebra && (!eldest || zebra->birth_date < eldest->birth_date)) eldest = zebra;
  }
  return eldest;
}
