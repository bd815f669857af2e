/*
 * Keeps a list of animal records, captured from living animals or made up as new adults, and
 * applies them to units again. Records are addressed by numbers from 1, and removing one moves all
 * later numbers down. The list is stored in two forms, one for the career profile and one for
 * saved games. Both readers build a separate list, pass each record through check_stored and
 * replace the current list only at the end, so a failed read leaves it as it was.
 */
#include "game/flow/animal_profile.h"

#include <algorithm>
#include <string>

#include "engine/core/byte_order.h"
#include "engine/core/dates.h"
#include "engine/core/file.h"
#include "engine/core/saved_name.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/animal_name_res.h"
#include "game/data/disease_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/firm_constants.h"
#include "game/flow/money_limits.h"
#include "game/flow/profile_bytes.h"
#include "game/flow/scenario_res.h"
#include "game/messages/post_message.h"
#include "game/units/unit_array.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

AnimalProfile animal_profile;

namespace {

constexpr int MESSAGE_ANIMAL_LEFT_PROFILE = 2;
constexpr int DAYS_PER_YEAR = 365;

std::int32_t start_day_of(std::int16_t scenario) {
  const Scenario* s = scenario_res.find_number(scenario);
  return s ? dates.date_to_day_number(s->start_year, s->start_month, s->start_day) : 0;
}

// Which sexes of the subspecies are there: bit 0 a male, bit 1 a female.
int sexes_in(const std::vector<std::unique_ptr<AnimalRecord>>& records, std::int16_t subspecies) {
  int found = 0;
  // Any letter other than 'F' counts as male. The result is 3 when both sexes are there.
  for (const auto& r : records)
    if (r->subspecies == subspecies) found |= r->sex == 'F' ? 2 : 1;
  return found;
}

// Adds to the bits the caller has already found and stops searching as soon as both sexes are
// known.
int sexes_in_zoos(std::int16_t subspecies, int found) {
  for (std::int32_t z = 1; z <= zoo_array.size() && found != 3; ++z)
    if (const Zoo* zoo = zoo_array.get(z))
      for (std::int32_t n = 1; n <= zoo->animal_count() && found != 3; ++n)
        if (const UnitAnimal* a = zoo->animal(n); a && a->subspecies() == subspecies)
          found |= a->sex_letter == 'F' ? 2 : 1;
  return found;
}

// A stored record the tables can place; the variant is brought within its model.
const char* check_stored(AnimalRecord& r) {
  // Subspecies and model have no harmless substitute, so a bad one refuses the record; the values
  // below are corrected instead. The model has to be checked before the skin, whose limit is read
  // from the model's own record.
  if (r.subspecies < 1 || r.subspecies > species_res.subspecies_count()) return "an animal of an unknown subspecies";
  if (r.model < 1 || r.model > model_species_res.count()) return "an animal of an unknown model";
  r.skin = std::clamp<std::int16_t>(r.skin, 0, model_species_res.record(r.model).skin_count());
  r.sex = r.sex == 'F' ? 'F' : 'M';
  r.adult = r.adult ? 1 : 0;
  r.health = std::min<std::uint8_t>(r.health, UnitAnimal::HEALTH_DEATH);
  // An unknown disease or name number becomes 0 rather than the nearest valid one, which would
  // give the animal some other entry of the table.
  if (r.disease > disease_res.count()) r.disease = 0;
  if (r.name_id < 0 || r.name_id > animal_name_res.count()) r.name_id = 0;
  r.name_number = std::clamp<std::int16_t>(r.name_number, 0, AnimalRecord::MAX_NAME_NUMBER);
  // The animal made from it holds its values in its own ranges, so that no
  // save of it is refused (its floats are numbers already).
  r.birth_day = std::clamp(r.birth_day, 0, Dates::LAST_DAY_NUMBER);
  r.values[AnimalRecord::MODEL_VALUE] = std::clamp(r.values[AnimalRecord::MODEL_VALUE], 0.0f, ACCOUNT_LIMIT);
  // The values from STRENGTH on share the range 0 to 100, while the model value above is an amount
  // bounded by the account limit.
  for (int i = AnimalRecord::STRENGTH; i < AnimalRecord::VALUE_COUNT; ++i)
    r.values[i] = std::clamp(r.values[i], 0.0f, 100.0f);
  r.activity = std::min<std::uint8_t>(r.activity, 100);
  r.playfulness = std::min<std::uint8_t>(r.playfulness, 100);
  for (float* share : {&r.trainability, &r.training_level, &r.advertising_reputation, &r.sales_reputation,
                       &r.performance_reputation, &r.seen_reputation})
    *share = std::clamp(*share, 0.0f, 100.0f);
  r.advertising_budget = std::clamp(r.advertising_budget, 0.0f, ACCOUNT_LIMIT);
  // Null means the record is accepted; otherwise the text returned is the reason for refusal.
  return nullptr;
}

// Lets a reader give its reason and return false in one statement; callers that want no reason
// pass null.
bool fail(const char** error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

// A negative setting counts as 0, so that nothing can be added.
std::int32_t AnimalProfile::capacity() { return std::max<std::int32_t>(firm_constants.profile_capacity, 0); }

// Returns the new record's number, which is the new count because records are appended. 0 means
// the profile is full or the id is not that of an animal.
std::int32_t AnimalProfile::add(std::int16_t unit_id) {
  if (count() >= capacity()) return 0;
  Unit* unit = unit_array.get(unit_id);
  UnitAnimal* animal = unit ? unit->as_animal() : nullptr;
  if (!animal) return 0;
  auto record = std::make_unique<AnimalRecord>();
  record->capture(*animal);
  records_.push_back(std::move(record));
  return count();
}

std::int32_t AnimalProfile::add_adult(std::int16_t subspecies, char sex) {
  if (count() >= capacity()) return 0;
  const Subspecies* s = subspecies_of(subspecies);
  // An unknown subspecies gives model 0 here, so the return below also keeps s from being used
  // while null.
  const std::int16_t model = s ? model_species_res.find(subspecies, sex, 'A') : 0;
  if (model == 0) return 0;
  // The birth day is put back by the adult age, so the animal has just grown up today: an adult
  // age of 3 gives 1095 days. A fraction of a day is dropped.
  const auto age_days = static_cast<std::int32_t>(s->adult_age * DAYS_PER_YEAR);
  auto record = std::make_unique<AnimalRecord>();
  record->init(model, -1, unit_hooks().calendar_date() - age_days, nullptr, nullptr);
  records_.push_back(std::move(record));
  return count();
}

// Null for a number outside 1 to count. The pointer stays good while other records are added or
// removed, since each record is allocated on its own, but the number may change.
AnimalRecord* AnimalProfile::get(std::int32_t i) const {
  return i >= 1 && i <= count() ? records_[static_cast<std::size_t>(i - 1)].get() : nullptr;
}

// Overwrites the stored record with the animal's present state; an unknown number is ignored.
void AnimalProfile::update(std::int32_t i, UnitAnimal& animal) {
  if (AnimalRecord* r = get(i)) r->capture(animal);
}

void AnimalProfile::remove(std::int32_t i) {
  if (i >= 1 && i <= count()) records_.erase(records_.begin() + (i - 1));
}

void AnimalProfile::clear() {
  while (!records_.empty()) records_.pop_back();
}

void AnimalProfile::apply(std::int32_t i, UnitAnimal& animal) const {
  if (const AnimalRecord* r = get(i)) r->apply_to_unit(animal);
}

// Removes one animal per call at most, so several that are too old leave over several calls, the
// highest number first.
void AnimalProfile::remove_aged() {
  for (std::int32_t i = count(); i >= 1; --i) {
    const AnimalRecord& r = *get(i);
    const Subspecies* s = subspecies_of(r.subspecies);
    // An animal leaves only when older than the maximum age, not on reaching it. One of an unknown
    // subspecies has no maximum and stays.
    if (!s || r.age_in_years() <= s->max_age) continue;
    // The name is taken and the message posted before the removal, because r refers to the record
    // that remove destroys.
    const std::string name = r.display_name();
    post_message(MESSAGE_ANIMAL_LEFT_PROFILE, 0, {name.c_str()});
    remove(i);
    return;
  }
}

// Moves birth days by the distance between the two scenarios' starts, so that ages carry over.
// With starts on days 1000 and 1400, a birth day of 900 becomes 1300, and the animal is 100 days
// old at either start.
void AnimalProfile::shift_dates(std::int16_t scenario_a, std::int16_t scenario_b) {
  if (scenario_a <= 0 || scenario_b <= 0 || scenario_a == scenario_b) return;
  const std::int32_t days = start_day_of(scenario_b) - start_day_of(scenario_a);
  for (auto& r : records_) r->birth_day += days;
}

// Favours the sex that is missing, so that a pair can come about: only males known gives 'F', only
// females 'M'. With both or neither the choice is random. The zoos are searched only when the
// profile itself lacks a sex.
char AnimalProfile::choose_sex(std::int16_t subspecies) const {
  int found = sexes_in(records_, subspecies);
  if (found != 3) found = sexes_in_zoos(subspecies, found);
  if (found == 1) return 'F';
  if (found == 2) return 'M';
  return util.random_range(0, 1) == 0 ? 'M' : 'F';
}

bool AnimalProfile::has_breeding_pair(std::int16_t subspecies) const { return sexes_in(records_, subspecies) == 3; }

namespace {

// The career profile's form: a u16 count, then per record its 108 bytes (the
// name field 0), a u16 name length and the name's bytes.
bool write_records(const std::vector<std::unique_ptr<AnimalRecord>>& records, ProfileWriter& out) {
  out.u16(static_cast<std::uint16_t>(std::min<std::size_t>(records.size(), 0xFFFF)));
  for (const auto& r : records) {
    std::uint8_t bytes[AnimalRecord::RECORD_SIZE];
    r->write_bytes(bytes);
    // Longer names are cut here because read_records refuses a length above NAME_LENGTH, and with
    // it the whole profile.
    const auto length = static_cast<std::uint16_t>(std::min<std::size_t>(r->name.size(), AnimalRecord::NAME_LENGTH));
    out.bytes(bytes, sizeof bytes);
    out.u16(length);
    out.bytes(r->name.data(), length);
  }
  return true;
}

bool read_records(std::vector<std::unique_ptr<AnimalRecord>>& records, ProfileReader& in, const char** error) {
  const std::uint16_t n = in.u16();
  if (!in.ok()) return fail(error, "the animal profile is cut short");
  // The count is checked before any record is read, so a damaged one cannot start a long run of
  // allocations.
  if (n > AnimalProfile::capacity()) return fail(error, "the animal profile holds more animals than it may");
  std::vector<std::unique_ptr<AnimalRecord>> read_records;
  for (std::uint16_t i = 0; i < n; ++i) {
    std::uint8_t bytes[AnimalRecord::RECORD_SIZE];
    in.bytes(bytes, sizeof bytes);
    const std::uint16_t length = in.u16();
    if (!in.ok()) return fail(error, "the animal profile is cut short");
    // The length has to be checked before the name is read, as the buffer holds NAME_LENGTH
    // characters and a closing zero. The buffer starts out zeroed, so a shorter name is ended as
    // well.
    if (length > AnimalRecord::NAME_LENGTH) return fail(error, "an animal's name is too long");
    char name[AnimalRecord::NAME_LENGTH + 1] = {};
    if (length > 0) in.bytes(name, length);
    if (!in.ok()) return fail(error, "the animal profile is cut short");
    auto record = std::make_unique<AnimalRecord>();
    record->read_bytes(bytes);
    // The name is set after read_bytes, since the record's bytes carry only a placeholder in the
    // name field.
    record->set_name(name);
    if (const char* why = check_stored(*record)) return fail(error, why);
    read_records.push_back(std::move(record));
  }
  records = std::move(read_records);
  return true;
}

}  // namespace

bool AnimalProfile::write(ProfileWriter& out) const { return write_records(records_, out); }
bool AnimalProfile::read(ProfileReader& in, const char** error) { return read_records(records_, in, error); }

// The saved game's form (sized blocks): block(2) the i16 count, then per
// record block(108) with the name field a presence value, and the name.
bool AnimalProfile::write(File& file) const {
  // The count is stored in 16 signed bits, so a longer list is refused before anything is written.
  if (records_.size() > static_cast<std::size_t>(INT16_MAX)) return false;
  std::uint8_t b[2];
  byte_order::put_i16(b, static_cast<std::int16_t>(records_.size()));
  if (!file.write(b, 2)) return false;
  for (const auto& r : records_) {
    std::uint8_t bytes[AnimalRecord::RECORD_SIZE];
    r->write_bytes(bytes, true);
    if (!file.write(bytes, sizeof bytes) || !write_saved_name(file, r->name.c_str())) return false;
  }
  return true;
}

bool AnimalProfile::read(File& file, const char** error) {
  std::uint8_t b[2];
  // A block counts as read only when the file has not ended early either; the same test guards
  // each record below.
  if (!file.read(b, 2) || file.ended_early()) return fail(error, "the animal profile is cut short");
  const std::int16_t n = byte_order::get_i16(b);
  // The count is signed in this form, so a negative one has to be refused as well.
  if (n < 0 || n > capacity()) return fail(error, "the animal profile holds more animals than it may");
  std::vector<std::unique_ptr<AnimalRecord>> read_records;
  for (std::int16_t i = 0; i < n; ++i) {
    std::uint8_t bytes[AnimalRecord::RECORD_SIZE];
    char name[SAVED_NAME_CHARS + 1];
    if (!file.read(bytes, sizeof bytes) || file.ended_early() || !read_saved_name(file, name))
      return fail(error, "the animal profile is cut short");
    auto record = std::make_unique<AnimalRecord>();
    record->read_bytes(bytes);
    record->set_name(name);
    // Returning here drops the records read so far, and records_ is still untouched.
    if (const char* why = check_stored(*record)) return fail(error, why);
    read_records.push_back(std::move(record));
  }
  records_ = std::move(read_records);
  return true;
}
