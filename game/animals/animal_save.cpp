// The animal's saved block: after the unit's saved form, 175 bytes field by
// field in the record's order (the two list pointers as 4-byte zeros, their
// entries not kept: the lists are made again when their factors recompute).
// Reading checks every value, index and count before the animal changes.
// A species' own fields follow as one block of its own size (none for most).
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/error_reporter.h"
#include "engine/core/file.h"
#include "game/animals/UAnimal.h"
#include "game/data/animal_name_res.h"
#include "game/data/disease_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"

using namespace byte_order;

namespace {

enum : int {
  AT_SUBSPECIES = 0,
  AT_SEX = 2,
  AT_BIRTH_DATE = 3,
  AT_NAME_ID = 7,
  AT_NAME_NUMBER = 9,
  AT_FATHER_ID = 11,
  AT_FATHER_SERIAL = 13,
  AT_MOTHER_ID = 17,
  AT_MOTHER_SERIAL = 19,
  AT_MODEL_VALUE = 23,
  AT_LIFE_VALUES = 27,  // strength .. stamina, ten values
  AT_ACTIVENESS = 67,
  AT_PLAYFULNESS = 68,
  AT_IS_ADULT = 69,
  AT_HEALTH = 70,
  AT_DISEASE = 71,
  AT_MODEL_ID = 72,
  AT_SKIN = 74,
  AT_SHELTER_ID = 76,
  AT_SHELTER_ENTRY_CLOCK = 80,
  AT_FLAGS = 84,
  AT_COMFORT_REFERENCE = 85,
  AT_MISSING_ITEMS = 89,
  AT_MISSING_ITEM_COUNT = 93,
  AT_MISSING_TERRAINS = 95,
  AT_MISSING_TERRAIN_COUNT = 99,
  AT_INCOMPATIBLE = 101,
  AT_TRAINING_POTENTIAL = 105,  // then training level, the five reputation and budget values, the time
  AT_LAST_UPDATE_TIME = 133,
  AT_OFFERED_AT_STALLS = 137,
  AT_COMFORT_STALE = 138,
  AT_COMFORT_CACHE = 139,
  AT_COMFORT_FACTORS = 143,
};
static_assert(AT_COMFORT_FACTORS + 4 * UnitAnimal::COMFORT_FACTORS == UnitAnimal::ANIMAL_IMAGE_SIZE);
static_assert(AT_LIFE_VALUES + 40 == AT_ACTIVENESS);
static_assert(AT_TRAINING_POTENTIAL + 28 == AT_LAST_UPDATE_TIME);

constexpr int LIFE_VALUES = 10, PERCENT_VALUES = 7;

// The ten life values in record order.
void life_pointers(UnitAnimal& a, float* out[LIFE_VALUES]) {
  float* fields[LIFE_VALUES] = {&a.strength,      &a.fierceness,  &a.hungry_level,  &a.thirsty_level,
                                &a.sleepy_level,  &a.angry_level, &a.injured_level, &a.scared_level,
                                &a.mating_desire, &a.stamina};
  for (int i = 0; i < LIFE_VALUES; ++i) out[i] = fields[i];
}

// Training potential and level, then advertising, budget, sales,
// performance and seen, in record order.
void percent_pointers(UnitAnimal& a, float* out[PERCENT_VALUES]) {
  float* fields[PERCENT_VALUES] = {&a.training_potential, &a.training_level,   &a.advertising_reputation,
                                   &a.advertising_budget, &a.sales_reputation, &a.performance_reputation,
                                   &a.seen_reputation};
  for (int i = 0; i < PERCENT_VALUES; ++i) out[i] = fields[i];
}

bool percent(float v) { return std::isfinite(v) && v >= 0.0f && v <= 100.0f; }
bool index_in(std::int32_t v, std::int32_t count) { return v >= 0 && v <= count; }

const char* block_fault(const std::uint8_t* in) {
  const std::int32_t subspecies = species_res.subspecies_count();
  if (!index_in(get_i16(in + AT_SUBSPECIES), subspecies)) return "subspecies";
  if (in[AT_SEX] != 'M' && in[AT_SEX] != 'F') return "sex";
  if (!index_in(get_i16(in + AT_NAME_ID), animal_name_res.count())) return "name record";
  if (get_i16(in + AT_NAME_NUMBER) < 0) return "name number";
  if (get_i16(in + AT_FATHER_ID) < 0 || get_i16(in + AT_MOTHER_ID) < 0) return "parent";
  if (!std::isfinite(get_f32(in + AT_MODEL_VALUE))) return "model value";
  for (int i = 0; i < LIFE_VALUES; ++i)
    if (!percent(get_f32(in + AT_LIFE_VALUES + 4 * i))) return "life value";
  for (int at : {AT_ACTIVENESS, AT_PLAYFULNESS})
    if (!percent(static_cast<std::int8_t>(in[at]))) return "activeness or playfulness";
  if (in[AT_IS_ADULT] > 1) return "adult flag";
  if (!index_in(static_cast<std::int8_t>(in[AT_HEALTH]), UnitAnimal::HEALTH_DEATH)) return "health";
  if (!index_in(static_cast<std::int8_t>(in[AT_DISEASE]), disease_res.count())) return "disease";
  if (!index_in(get_i16(in + AT_MODEL_ID), model_species_res.count())) return "model";
  if (get_i16(in + AT_SKIN) < 0) return "skin";
  if (get_i32(in + AT_SHELTER_ID) < 0) return "shelter";
  if (!std::isfinite(get_f32(in + AT_COMFORT_REFERENCE))) return "comfort reference";
  if (get_i16(in + AT_MISSING_ITEM_COUNT) < 0 || get_i16(in + AT_MISSING_TERRAIN_COUNT) < 0)
    return "missing count";
  for (int i = 0; i < 2; ++i)
    if (!index_in(get_i16(in + AT_INCOMPATIBLE + 2 * i), subspecies)) return "incompatible subspecies";
  for (int i = 0; i < PERCENT_VALUES; ++i) {
    const float v = get_f32(in + AT_TRAINING_POTENTIAL + 4 * i);
    // The advertising budget is money, not a share.
    if (i == 3 ? !(std::isfinite(v) && v >= 0.0f) : !percent(v)) return "training or reputation";
  }
  const float time = get_f32(in + AT_LAST_UPDATE_TIME);
  if (!(std::isfinite(time) && time >= 0.0f && time < 1440.0f)) return "update time";
  if (in[AT_OFFERED_AT_STALLS] > 1) return "stall flag";
  if (!std::isfinite(get_f32(in + AT_COMFORT_CACHE))) return "comfort";
  for (int i = 0; i < UnitAnimal::COMFORT_FACTORS; ++i)
    if (!std::isfinite(get_f32(in + AT_COMFORT_FACTORS + 4 * i))) return "comfort factor";
  return nullptr;
}

}  // namespace

void UnitAnimal::write_animal_image(std::uint8_t* out) const {
  std::memset(out, 0, ANIMAL_IMAGE_SIZE);
  UnitAnimal& self = const_cast<UnitAnimal&>(*this);
  put_i16(out + AT_SUBSPECIES, type);
  out[AT_SEX] = static_cast<std::uint8_t>(sex_letter);
  put_u32(out + AT_BIRTH_DATE, birth_date);
  put_i16(out + AT_NAME_ID, name_id);
  put_i16(out + AT_NAME_NUMBER, name_number);
  put_i16(out + AT_FATHER_ID, father_id);
  put_i32(out + AT_FATHER_SERIAL, father_serial);
  put_i16(out + AT_MOTHER_ID, mother_id);
  put_i32(out + AT_MOTHER_SERIAL, mother_serial);
  put_f32(out + AT_MODEL_VALUE, model_value);
  float* life[LIFE_VALUES];
  life_pointers(self, life);
  for (int i = 0; i < LIFE_VALUES; ++i) put_f32(out + AT_LIFE_VALUES + 4 * i, *life[i]);
  out[AT_ACTIVENESS] = static_cast<std::uint8_t>(activeness);
  out[AT_PLAYFULNESS] = static_cast<std::uint8_t>(playfulness);
  out[AT_IS_ADULT] = is_adult;
  out[AT_HEALTH] = static_cast<std::uint8_t>(health);
  out[AT_DISEASE] = static_cast<std::uint8_t>(disease);
  put_i16(out + AT_MODEL_ID, model_id);
  put_i16(out + AT_SKIN, skin);
  put_i32(out + AT_SHELTER_ID, shelter_id);
  put_u32(out + AT_SHELTER_ENTRY_CLOCK, shelter_entry_clock);
  out[AT_FLAGS] = animal_flags;
  put_f32(out + AT_COMFORT_REFERENCE, comfort_reference);
  put_i16(out + AT_MISSING_ITEM_COUNT, missing_item_count);
  put_i16(out + AT_MISSING_TERRAIN_COUNT, missing_terrain_count);
  put_i16(out + AT_INCOMPATIBLE, incompatible_subspecies[0]);
  put_i16(out + AT_INCOMPATIBLE + 2, incompatible_subspecies[1]);
  float* parts[PERCENT_VALUES];
  percent_pointers(self, parts);
  for (int i = 0; i < PERCENT_VALUES; ++i) put_f32(out + AT_TRAINING_POTENTIAL + 4 * i, *parts[i]);
  put_f32(out + AT_LAST_UPDATE_TIME, last_update_time);
  out[AT_OFFERED_AT_STALLS] = offered_at_stalls;
  out[AT_COMFORT_STALE] = comfort_stale;
  put_f32(out + AT_COMFORT_CACHE, comfort_cache);
  for (int i = 0; i < COMFORT_FACTORS; ++i) put_f32(out + AT_COMFORT_FACTORS + 4 * i, comfort_factor[i]);
}

bool UnitAnimal::read_animal_image(const std::uint8_t* in, const char** error) {
  if (const char* fault = block_fault(in)) {
    if (error) *error = fault;
    return false;
  }
  type = get_i16(in + AT_SUBSPECIES);
  sex_letter = static_cast<char>(in[AT_SEX]);
  birth_date = get_u32(in + AT_BIRTH_DATE);
  name_id = get_i16(in + AT_NAME_ID);
  name_number = get_i16(in + AT_NAME_NUMBER);
  father_id = get_i16(in + AT_FATHER_ID);
  father_serial = get_i32(in + AT_FATHER_SERIAL);
  mother_id = get_i16(in + AT_MOTHER_ID);
  mother_serial = get_i32(in + AT_MOTHER_SERIAL);
  model_value = get_f32(in + AT_MODEL_VALUE);
  float* life[LIFE_VALUES];
  life_pointers(*this, life);
  for (int i = 0; i < LIFE_VALUES; ++i) *life[i] = get_f32(in + AT_LIFE_VALUES + 4 * i);
  activeness = static_cast<std::int8_t>(in[AT_ACTIVENESS]);
  playfulness = static_cast<std::int8_t>(in[AT_PLAYFULNESS]);
  is_adult = in[AT_IS_ADULT];
  health = static_cast<std::int8_t>(in[AT_HEALTH]);
  disease = static_cast<std::int8_t>(in[AT_DISEASE]);
  model_id = get_i16(in + AT_MODEL_ID);
  skin = get_i16(in + AT_SKIN);
  shelter_id = get_i32(in + AT_SHELTER_ID);
  shelter_entry_clock = get_u32(in + AT_SHELTER_ENTRY_CLOCK);
  animal_flags = in[AT_FLAGS];
  comfort_reference = get_f32(in + AT_COMFORT_REFERENCE);
  free_missing_lists();
  incompatible_subspecies[0] = get_i16(in + AT_INCOMPATIBLE);
  incompatible_subspecies[1] = get_i16(in + AT_INCOMPATIBLE + 2);
  float* parts[PERCENT_VALUES];
  percent_pointers(*this, parts);
  for (int i = 0; i < PERCENT_VALUES; ++i) *parts[i] = get_f32(in + AT_TRAINING_POTENTIAL + 4 * i);
  last_update_time = get_f32(in + AT_LAST_UPDATE_TIME);
  offered_at_stalls = in[AT_OFFERED_AT_STALLS];
  comfort_cache = get_f32(in + AT_COMFORT_CACHE);
  for (int i = 0; i < COMFORT_FACTORS; ++i) comfort_factor[i] = get_f32(in + AT_COMFORT_FACTORS + 4 * i);
  // The lists were not kept: their factors make them again.
  comfort_stale = static_cast<std::uint8_t>(in[AT_COMFORT_STALE] | (1u << FACTOR_A) | (1u << FACTOR_B));
  return true;
}

bool UnitAnimal::write(File& file) {
  if (!Unit::write(file)) return false;
  std::uint8_t block[ANIMAL_IMAGE_SIZE];
  write_animal_image(block);
  if (!file.write(block, ANIMAL_IMAGE_SIZE)) return false;
  const int own = own_block_size();
  if (own <= 0) return true;
  std::vector<std::uint8_t> own_block(static_cast<std::size_t>(own));
  write_own_block(own_block.data());
  return file.write(own_block.data(), static_cast<std::uint32_t>(own));
}

bool UnitAnimal::read(File& file) {
  if (!Unit::read(file)) return false;
  std::uint8_t block[ANIMAL_IMAGE_SIZE];
  if (!file.read(block, ANIMAL_IMAGE_SIZE) || file.ended_early()) return false;
  const char* fault = nullptr;
  if (!read_animal_image(block, &fault)) {
    error_reporter.warning("A saved animal was refused: its %s is out of range.", fault);
    return false;
  }
  const int own = own_block_size();
  if (own <= 0) return true;
  std::vector<std::uint8_t> own_block(static_cast<std::size_t>(own));
  if (!file.read(own_block.data(), static_cast<std::uint32_t>(own)) || file.ended_early()) return false;
  if (!read_own_block(own_block.data())) {
    error_reporter.warning("A saved animal was refused: its species' own fields are out of range.");
    return false;
  }
  return true;
}
