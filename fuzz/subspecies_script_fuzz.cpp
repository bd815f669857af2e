// Subspecies and person scripts from arbitrary text: every list stays within
// its places and nothing reads past the text.
#include <cstddef>
#include <cstdint>

#include "game/data/human_res.h"
#include "game/data/species_res.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  Subspecies s{};
  std::vector<std::string> warnings;
  SpeciesRes::read_script(s, text, size, SpeciesSettings{}, &warnings);
  if (s.food_count > Subspecies::FOOD_SLOTS || s.like_item_count > Subspecies::LIKE_ITEM_SLOTS ||
      s.like_terrain_count > Subspecies::LIKE_TERRAIN_SLOTS || s.shelter_count > Subspecies::SHELTER_SLOTS)
    __builtin_trap();
  PersonType p{};
  HumanRes::read_script(p, text, size);
  return 0;
}
