// The animal's part of its saved record, after the unit's:
//   image(175)       the fields below, the two list pointers stored as
//                    present or not
//   block(2 x k1)    the missing items, when that list was there
//   block(2 x k2)    the missing terrains, likewise
//   block(n)         the species' own fields (n its own size, 0 too)
// Reading checks every value, index and count before the animal uses it,
// and keeps the model variant within its model record's.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/dates.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/core/saved_rules.h"
#include "game/animals/unit_animal.h"
#include "game/data/animal_name_res.h"
#include "game/data/disease_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/money_limits.h"

namespace {

constexpr int LIFE_VALUES = 10, PERCENT_VALUES = 7;

// The ten life values in record order.
void life_pointers(UnitAnimal& a, float* out[LIFE_VALUES]) {
  // This order is the file's order: swapping two entries would load existing saves with those
  // values exchanged.
  float* fields[LIFE_VALUES] = {&a.strength,      &a.fierceness,  &a.hungry_level,  &a.thirsty_level,
                                &a.sleepy_level,  &a.angry_level, &a.injured_level, &a.scared_level,
                                &a.mating_desire, &a.stamina};
  for (int i = 0; i < LIFE_VALUES; ++i) out[i] = fields[i];
}

// Training potential and level, then advertising, budget, sales,
// performance and seen, in record order.
void percent_pointers(UnitAnimal& a, float* out[PERCENT_VALUES]) {
  // advertising_budget travels with the shares only because of its place in the record; it may
  // exceed 100 and has its own check in reputations_sound.
  float* fields[PERCENT_VALUES] = {&a.training_potential, &a.training_level,   &a.advertising_reputation,
                                   &a.advertising_budget, &a.sales_reputation, &a.performance_reputation,
                                   &a.seen_reputation};
  for (int i = 0; i < PERCENT_VALUES; ++i) out[i] = fields[i];
}

// Zero and 100 both pass; NaN and the infinities do not.
bool percent(float v) { return std::isfinite(v) && v >= 0.0f && v <= 100.0f; }
// Takes count itself, since the tables count from 1 and 0 means none: with 5 records, 0 to 5 pass.
bool index_in(std::int32_t v, std::int32_t count) { return v >= 0 && v <= count; }

bool write_list(File& file, const std::int16_t* list, std::int16_t count) {
  // A negative count writes an empty block instead of turning into a huge size.
  std::vector<std::uint8_t> b(2 * static_cast<std::size_t>(count > 0 ? count : 0));
  for (std::size_t i = 0; i < b.size() / 2; ++i) byte_order::put_i16(&b[2 * i], list[i]);
  return file.write(b.data(), static_cast<std::uint32_t>(b.size()));
}

bool read_list(File& file, std::int16_t count, std::vector<std::int16_t>& out) {
  // The count must not be negative, as the cast would make it enormous; ANIMAL_RULES has refused
  // such counts before read gets here. The caller's vector is left untouched when the file ends
  // short.
  std::vector<std::uint8_t> b(2 * static_cast<std::size_t>(count));
  if (!file.read(b.data(), static_cast<std::uint32_t>(b.size())) || file.ended_early()) return false;
  out.resize(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = byte_order::get_i16(&b[2 * i]);
  return true;
}

// The animal's image as a field list of its own (the unit's is the unit's).
struct AnimalImage {
  // A reference, not a copy, so reading fills the live animal directly, before any rule has looked
  // at the values.
  UnitAnimal& animal;
  template <class Io>
  void image_fields(Io& io) {
    animal.animal_image_fields(io);
  }
};

}  // namespace

// One list serves writing, reading and measuring, so the three cannot drift apart. Order and
// widths are the file format: the ten life values alone take 40 bytes, and the whole must come to
// ANIMAL_IMAGE_SIZE.
template <class Io>
void UnitAnimal::animal_image_fields(Io& io) {
  // The letter goes through an unsigned byte, the type the list takes; copying it back is what
  // stores it on reading.
  auto sex = static_cast<std::uint8_t>(sex_letter);
  io.i16(type).u8(sex);
  sex_letter = static_cast<char>(sex);
  io.u32(birth_date).i16(name_id).i16(name_number).i16(father_id).i32(father_serial).i16(mother_id);
  io.i32(mother_serial).f32(model_value);
  float* life[LIFE_VALUES];
  life_pointers(*this, life);
  for (float* v : life) io.f32(*v);
  io.i8(activeness).i8(playfulness).u8(is_adult).i8(health).i8(disease).i16(model_id).i16(skin);
  io.i32(shelter_id).u32(shelter_entry_clock).u8(animal_flags).f32(comfort_reference);
  // Each pointer only leaves a mark that its list existed; read asks that mark whether a block
  // follows the image.
  io.pointer(missing_items).i16(missing_item_count).pointer(missing_terrains).i16(missing_terrain_count);
  io.each(incompatible_subspecies, [](Io& o, std::int16_t& s) { o.i16(s); });
  float* parts[PERCENT_VALUES];
  percent_pointers(*this, parts);
  for (float* v : parts) io.f32(*v);
  io.f32(last_update_time).u8(offered_at_stalls).u8(comfort_stale).f32(comfort_cache);
  io.each(comfort_factor, [](Io& o, float& f) { o.f32(f); });
}

// The template's body is in this source file, so each Io that other sources use needs its
// instantiation here or linking fails.
template void UnitAnimal::animal_image_fields<ImageWriter>(ImageWriter&);
template void UnitAnimal::animal_image_fields<ImageReader>(ImageReader&);
template void UnitAnimal::animal_image_fields<ImageSize>(ImageSize&);

namespace {

bool life_values_sound(const UnitAnimal& a) {
  for (float v : {a.strength, a.fierceness, a.hungry_level, a.thirsty_level, a.sleepy_level, a.angry_level,
                  a.injured_level, a.scared_level, a.mating_desire, a.stamina})
    if (!percent(v)) return false;
  return percent(a.activeness) && percent(a.playfulness);
}

// The advertising budget is money, not a share.
bool reputations_sound(const UnitAnimal& a) {
  for (float v : {a.training_potential, a.training_level, a.advertising_reputation, a.sales_reputation,
                  a.performance_reputation, a.seen_reputation})
    if (!percent(v)) return false;
  return saved_range::within(a.advertising_budget, 0.0f, ACCOUNT_LIMIT);
}

bool incompatible_known(const UnitAnimal& a) {
  for (std::int16_t s : a.incompatible_subspecies)
    if (!index_in(s, species_res.subspecies_count())) return false;
  return true;
}

bool comfort_sound(const UnitAnimal& a) {
  // Only infinities and NaN are refused, since one of them would spoil a sum made with it; no
  // range is set.
  if (!std::isfinite(a.comfort_reference) || !std::isfinite(a.comfort_cache)) return false;
  for (float f : a.comfort_factor)
    if (!std::isfinite(f)) return false;
  return true;
}

// What a stored animal must hold before it lives again, and why.
const SavedRule<UnitAnimal> ANIMAL_RULES[] = {
    {"subspecies", [](const UnitAnimal& a) { return index_in(a.type, species_res.subspecies_count()); },
     "the species tables are indexed by it"},
    {"sex", [](const UnitAnimal& a) { return a.sex_letter == 'M' || a.sex_letter == 'F'; },
     "models, names and mating are chosen by it"},
    {"name",
     [](const UnitAnimal& a) { return index_in(a.name_id, animal_name_res.count()) && a.name_number >= 0; },
     "the name table is indexed by it"},
    {"parents", [](const UnitAnimal& a) { return a.father_id >= 0 && a.mother_id >= 0; },
     "they are unit ids"},
    // A day number (0 for none known): today's less it cannot overflow.
    {"birth date",
     [](const UnitAnimal& a) { return a.birth_date <= static_cast<std::uint32_t>(Dates::LAST_DAY_NUMBER); },
     "ages are today's day number less it"},
    {"value", [](const UnitAnimal& a) { return saved_range::within(a.model_value, 0.0f, ACCOUNT_LIMIT); },
     "the asset value moves by it when the animal is sold or dies"},
    {"life value", life_values_sound, "needs and moods are shares of 100 the tasks choose by"},
    {"adult flag", [](const UnitAnimal& a) { return a.is_adult <= 1; }, "models are chosen by it"},
    {"health", [](const UnitAnimal& a) { return index_in(a.health, UnitAnimal::HEALTH_DEATH); },
     "the health texts and cures are indexed by it"},
    {"disease", [](const UnitAnimal& a) { return index_in(a.disease, disease_res.count()); },
     "the disease table is indexed by it"},
    {"model", [](const UnitAnimal& a) { return index_in(a.model_id, model_species_res.count()); },
     "the species model table is indexed by it"},
    {"shelter", [](const UnitAnimal& a) { return a.shelter_id >= 0; }, "it is an item id"},
    {"missing count",
     [](const UnitAnimal& a) { return a.missing_item_count >= 0 && a.missing_terrain_count >= 0; },
     "the lists after the image are read by them"},
    {"incompatible subspecies", incompatible_known, "the species tables are indexed by them"},
    {"training or reputation", reputations_sound, "shares of 100, and the budget is booked as a cost"},
    {"update time",
     [](const UnitAnimal& a) {
       // The strict comparison shuts out 1440 itself, so 1439.5 passes and 1440 is refused.
       return saved_range::within(a.last_update_time, 0.0f, 1440.0f) && a.last_update_time < 1440.0f;
     },
     "the minutes since it are counted on the month's clock"},
    {"stall flag", [](const UnitAnimal& a) { return a.offered_at_stalls <= 1; }, "a flag"},
    {"comfort", comfort_sound, "the comfort rating sums them"},
};

}  // namespace

// Null when every rule holds; read treats anything else as a reason to refuse the record.
const char* UnitAnimal::saved_animal_fault() { return broken_rule(*this, ANIMAL_RULES); }

// Blocks go out in the order read takes them in. A list is written exactly when its pointer is
// set, the same fact the image recorded, so the two sides agree even on an empty list. Any failure
// stops at once and leaves the record incomplete.
bool UnitAnimal::write(File& file) {
  AnimalImage view{*this};
  if (!Unit::write(file) || !::write_image(file, view, ANIMAL_IMAGE_SIZE)) return false;
  if (missing_items && !write_list(file, missing_items, missing_item_count)) return false;
  if (missing_terrains && !write_list(file, missing_terrains, missing_terrain_count)) return false;
  std::vector<std::uint8_t> own(static_cast<std::size_t>(own_block_size()));
  write_own_block(own.data());
  return file.write(own.data(), static_cast<std::uint32_t>(own.size()));
}

// Loads straight into this animal and checks as it goes. After a false return the earlier values
// are not restored, so the animal must not be used as if nothing had happened.
bool UnitAnimal::read(File& file) {
  if (!Unit::read(file)) return false;
  free_missing_lists();
  AnimalImage view{*this};
  StoredImage image;
  if (!image.read(file, view, ANIMAL_IMAGE_SIZE)) return refuse_animal_record();
  // This must come before the lists and the model lookup below, which use the counts and model_id
  // just read.
  if (saved_animal_fault()) return refuse_animal_record();
  std::vector<std::int16_t> items, terrains;
  // Both lists are read into locals first, so when the second fails the animal has not yet been
  // handed the first.
  if (image.had(&missing_items) && !read_list(file, missing_item_count, items)) return refuse_animal_record();
  if (image.had(&missing_terrains) && !read_list(file, missing_terrain_count, terrains))
    return refuse_animal_record();
  // A list that was absent is passed as an empty one, whatever count the image held.
  set_missing_items(items.data(), static_cast<int>(items.size()));
  set_missing_terrains(terrains.data(), static_cast<int>(terrains.size()));
  // A variant its model record no longer has falls back to the last one.
  const std::int16_t variants = model_id >= 1 ? model_species_res.record(model_id).skin_count() : 0;
  // With 3 variants a stored 5 becomes 3 and -1 becomes 0; without a model the result is 0.
  skin = std::clamp<std::int16_t>(skin, 0, variants);
  std::vector<std::uint8_t> own(static_cast<std::size_t>(own_block_size()));
  // The species' reader runs only on a complete block and may still refuse it, as the riding
  // species do for negative ids.
  if (!file.read(own.data(), static_cast<std::uint32_t>(own.size())) || file.ended_early() ||
      !read_own_block(own.data()))
    return refuse_animal_record();
  return true;
}

// The counts are cleared before the lists are freed. It always returns false, so read can clean up
// and fail in one statement.
bool UnitAnimal::refuse_animal_record() {
  // The counts read may not match any list.
  missing_item_count = missing_terrain_count = 0;
  free_missing_lists();
  return false;
}
