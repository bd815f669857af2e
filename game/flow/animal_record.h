#pragma once
// The life record of an animal: what a new animal unit is made from (the
// adoption screens, births, the zoo map reader and undo all hold one). So far
// it holds what the unit factory reads, and the record's zoo-file form as
// bytes: eleven trait values, two bytes, two values, five values, a name
// index and one more i16, the health state name (50 bytes), the disease code
// (9) and the animal's own name (33), 170 bytes in all. Until the animal
// profiles fill those fields from a unit and apply them to one, the record
// keeps the bytes it read so a map writes them back. The family, traits and
// history join it with the animal profiles.
#include <array>
#include <cstdint>

class ZooFileIn;
class ZooFileOut;

struct AnimalRecord {
  static constexpr int FILE_SIZE = 170;

  std::int16_t subspecies = 0;  // the first field
  std::int16_t model = 0;       // model_species_res record, 0 none
  std::int16_t skin = 0;        // skin variant
  char sex = 'M';               // 'M' or 'F'
  std::uint8_t adult = 1;       // 0 a young one
  std::int32_t birth_day = 0;   // calendar day number

  void clear() { file_form.fill(0); }
  void read(ZooFileIn& in);
  // Versions 18 to 23: four values before the i16 pair, not five.
  void read_middle(ZooFileIn& in);
  // Versions 7 to 17: five values and no i16 pair (read as zero).
  void read_early(ZooFileIn& in);
  void write(ZooFileOut& out) const;

  std::array<std::uint8_t, FILE_SIZE> file_form{};
};
