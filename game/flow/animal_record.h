#pragma once
// The life record of an animal: the portable form of one animal (its kind,
// model, skin, sex and age, its eleven state values, temperament, reputation,
// health, name and parents). New animals are made from one (adoption, births,
// zoo maps, the career's animal profile) and a unit can be captured back into
// one. Three stored forms: the 108-byte record of saved games and the career
// profile, and the zoo map's tail in its three layouts.
#include <cstdint>
#include <string>

class ZooFileIn;
class ZooFileOut;
class UnitAnimal;

struct AnimalRecord {
  static constexpr int RECORD_SIZE = 108;
  // The zoo map's tail: version 24; 18 to 23 lack the seen reputation, 7 to
  // 17 the two name numbers; all three end in the same three text fields.
  static constexpr int FILE_SIZE = 170;
  static constexpr int FILE_SIZE_V18 = 166;
  static constexpr int FILE_SIZE_V7 = 166;
  static constexpr int NAME_LENGTH = 32;
  static constexpr int HEALTH_FIELD = 50, DISEASE_FIELD = 9, NAME_FIELD = 33;
  static constexpr int MAX_NAME_NUMBER = 500;

  // The eleven state values in the unit's order.
  static constexpr int VALUE_COUNT = 11;
  enum Value : int {
    MODEL_VALUE, STRENGTH, FIERCENESS, HUNGER, THIRST, SLEEPINESS, ANGER, INJURY, FEAR, MATING, CONDITION
  };

  std::int16_t subspecies = 0;  // 1-based
  std::int16_t model = 0;       // model_species_res record, 0 none
  std::int16_t skin = 0;        // 0 .. the model's skin count
  char sex = 'M';               // 'M' or 'F'
  std::uint8_t adult = 1;       // 0 a young one
  std::int32_t birth_day = 0;   // calendar day number
  float values[VALUE_COUNT] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100.0f};  // condition 100
  std::uint8_t activity = 0;
  std::uint8_t playfulness = 0;
  std::uint8_t health = 1;   // 1 HEALTH_EXCELLENT .. 5 HEALTH_DEATH, 0 unknown
  std::uint8_t disease = 0;  // disease_res number, 0 none
  float trainability = 0.0f;
  float training_level = 0.0f;  // the value the record keeps at 64
  std::string name;             // the animal's own name, at most 32 characters; empty for none
  std::int16_t name_id = 0;     // animal_name_res entry, 0 none
  std::int16_t name_number = 0;  // the number of the generated name, 0 none
  float advertising_reputation = 0.0f;
  float advertising_budget = 0.0f;  // the unit's second reputation value
  float sales_reputation = 0.0f;
  float performance_reputation = 0.0f;
  float seen_reputation = 0.0f;
  std::int32_t serial = 0;
  std::int32_t first_parent_serial = 0;
  std::int32_t second_parent_serial = 0;

  // Every field zero (the name none).
  void clear() { *this = zeroed(); }
  static AnimalRecord zeroed();
  // A new animal of the model: variant < 0 draws one; with both parents its
  // temperament is inherited, otherwise drawn from the subspecies' ranges.
  void init(std::int16_t model_number, std::int16_t variant, std::int32_t birth, const UnitAnimal* first_parent,
            const UnitAnimal* second_parent);
  void capture(UnitAnimal& animal);
  // Copies the record onto the unit and rebuilds the parent links of it and
  // of every animal of every zoo by serial number.
  void apply_to_unit(UnitAnimal& animal) const;
  void release() { name.clear(); }
  void set_name(const char* text);
  // The own name, the name table's, "%s %d" of the subspecies and the
  // generated number (a shared buffer until the next call), or "".
  const char* display_name() const;
  float age_in_years() const;
  float reputation() const;
  float rating_value() const;

  // The zoo map's tails (the head before them is the map's).
  void read(ZooFileIn& in);         // version 24
  void read_middle(ZooFileIn& in);  // versions 18 to 23
  void read_early(ZooFileIn& in);   // versions 7 to 17
  void write(ZooFileOut& out) const;
  // The fields a tail carries, taken over from a record read from one.
  void take_tail(const AnimalRecord& tail);
  // What maps of versions 1 to 6 store in place of a tail: ten values for
  // values 2 to 11, one for the trainability, and a health state name and
  // disease code, which count only when the code names a disease.
  void take_early_values(const float (&stored)[VALUE_COUNT], const char* health_name, const char* disease_code);

  // The 108 bytes of saved games and the career profile, in this order;
  // `name_field` stands for the own name's pointer. The name always goes
  // after the record, so the field only tells whether there is one.
  template <class Io>
  void image_fields(Io& io, const void*& name_field) {
    io.i16(subspecies).i16(model).i16(skin).bytes(&sex, 1).u8(adult).i32(birth_day);
    io.each(values, [](Io& v, float& x) { v.f32(x); });
    io.u8(activity).u8(playfulness).u8(health).u8(disease).f32(trainability).f32(training_level);
    io.pointer(name_field).i16(name_id).i16(name_number);
    io.f32(advertising_reputation).f32(advertising_budget).f32(sales_reputation).f32(performance_reputation);
    io.f32(seen_reputation).i32(serial).i32(first_parent_serial).i32(second_parent_serial);
  }
  // The career profile stores the name field as 0; a saved game as a
  // presence value (1 when the animal has its own name). read_bytes keeps
  // the name as it was and reads a float that is no number as 0.
  void write_bytes(std::uint8_t* out, bool name_presence = false) const;
  void read_bytes(const std::uint8_t* in);
};

// The generated-name number a new animal of the subspecies gets: the first
// from one above the highest of its kind in every zoo, up to 500, whose name
// is not in use; 0 when none is free.
std::int16_t next_animal_name_number(std::int16_t subspecies);
