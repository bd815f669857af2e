#pragma once
// The life record of an animal: what a new animal unit is made from (the
// adoption screens, births, the zoo map reader and undo all hold one). So far
// it holds what the unit factory reads; the family, traits and history join
// it with the animal profiles.
#include <cstdint>

struct AnimalRecord {
  std::int16_t subspecies = 0;  // the first field
  std::int16_t model = 0;       // model_species_res record, 0 none
  std::int16_t skin = 0;        // skin variant
  char sex = 'M';               // 'M' or 'F'
  std::uint8_t adult = 1;       // 0 a young one
  std::int32_t birth_day = 0;   // calendar day number
};
