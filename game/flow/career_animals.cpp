#include "game/flow/career_animals.h"

#include "game/flow/profile_bytes.h"

namespace {

constexpr int ANIMAL_RECORD_SIZE = 108;

}  // namespace

// stand-in until the animal profile lands: the profile holds no animal.
int career_animal_count() { return 0; }

// stand-in until the animal profile lands.
float career_animal_rating(int /*i*/) { return 0.0f; }

// stand-in until the animal profile lands.
std::int16_t career_animal_subspecies(int /*i*/) { return 0; }

// stand-in until the animal profile lands.
bool career_has_breeding_pair(std::int16_t /*subspecies*/) { return false; }

// stand-in until the animal profile lands: every animal is refused.
std::int32_t career_add_adult(std::int16_t /*subspecies*/, char /*sex*/) { return 0; }

// stand-in until the animal profile lands.
char career_choose_sex(std::int16_t /*subspecies*/) { return 'M'; }

// stand-in until the animal profile lands.
void career_clear_animals() {}

// stand-in until the animal profile lands: an empty profile.
bool career_write_animals(ProfileWriter& out) {
  out.u16(0);
  return true;
}

// stand-in until the animal profile lands: the records are read past by
// their format and dropped.
bool career_read_animals(ProfileReader& in) {
  const std::uint16_t count = in.u16();
  for (std::uint16_t i = 0; i < count && in.ok(); ++i) {
    std::uint8_t record[ANIMAL_RECORD_SIZE];
    in.bytes(record, sizeof record);
    const std::uint16_t name_length = in.u16();
    if (name_length > in.remaining()) return false;
    for (std::uint16_t k = 0; k < name_length; ++k) in.u8();
  }
  return in.ok();
}
