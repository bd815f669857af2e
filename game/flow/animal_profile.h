#pragma once
// The career's animals: the life records the player keeps from scenario to
// scenario. It ages them each month, moves their birth dates when a career
// game moves to another scenario, and is stored in saved games and the
// career profile file: a count, then per record its 108 bytes and its name.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/flow/animal_record.h"

class File;
class ProfileReader;
class ProfileWriter;
class UnitAnimal;

class AnimalProfile {
 public:
  AnimalProfile() = default;
  ~AnimalProfile() { clear(); }
  AnimalProfile(const AnimalProfile&) = delete;
  AnimalProfile& operator=(const AnimalProfile&) = delete;

  // The start-up step: the list is already empty.
  void init() {}

  // The records the list may hold (ANIMALPR "MAXNUM").
  static std::int32_t capacity();
  std::int32_t count() const { return static_cast<std::int32_t>(records_.size()); }
  // A record captured from the animal unit; 0 at the capacity or for no animal.
  std::int32_t add(std::int16_t unit_id);
  // A new grown animal of the subspecies and sex; 0 at the capacity or when
  // the subspecies has no grown model of that sex.
  std::int32_t add_adult(std::int16_t subspecies, char sex);
  // Record i (1-based); null outside the list.
  AnimalRecord* get(std::int32_t i) const;
  // Record i captured again from the unit; nothing outside the list.
  void update(std::int32_t i, UnitAnimal& animal);
  void remove(std::int32_t i);
  void clear();
  void apply(std::int32_t i, UnitAnimal& animal) const;

  // At each month change: the last record past its subspecies' lifespan
  // leaves, reported by message type 2 (at most one a month).
  void remove_aged();
  // Every birth date moves by the days between the two scenarios' starts.
  void shift_dates(std::int16_t scenario_a, std::int16_t scenario_b);
  // The sex a new animal of the subspecies should have: the one missing
  // among the profile's and the zoos' animals, or either at random.
  char choose_sex(std::int16_t subspecies) const;
  // The profile holds a male and a female of the subspecies.
  bool has_breeding_pair(std::int16_t subspecies) const;

  // The saved game's section (a file in sized-blocks mode): block(2) the
  // count, then per record block(108) and its name (cut to 32 characters).
  // A read that fails (error set) leaves the list as it was.
  bool write(File& file) const;
  bool read(File& file, const char** error = nullptr);
  // The career profile's bytes (SAVE\CURRENT.PRF): a u16 count, then per
  // record its 108 bytes, a u16 name length (at most 32) and the name.
  bool write(ProfileWriter& out) const;
  bool read(ProfileReader& in, const char** error = nullptr);

 private:
  std::vector<std::unique_ptr<AnimalRecord>> records_;
};

extern AnimalProfile animal_profile;
