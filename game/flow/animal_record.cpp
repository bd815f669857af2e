/*
 * Turns one animal into a portable record and back. A record is filled by drawing a new animal
 * from a model, by copying a unit, or by reading stored bytes, and it goes back onto a unit with
 * its parent links rebuilt. Parents are matched by serial number because unit ids are handed out
 * by the running game and the record holds none. The zoo map's tail has one writer and three
 * readers built from the same small helpers, while the 108-byte form takes its field order from
 * image_fields in the header. Floats that come from stored data pass a finiteness check before the
 * rest of the game sees them.
 */
#include "game/flow/animal_record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/dates.h"
#include "engine/core/saved_image.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/animal_name_res.h"
#include "game/data/disease_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/screens/animal/animal_panel.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_file_io.h"

namespace {

// The position is the state less one: HEALTH_SICK at index 2 is state 3. These texts are stored in
// zoo maps and compared letter by letter, so a changed spelling or order makes existing maps read
// back wrongly.
constexpr const char* HEALTH_NAMES[] = {"HEALTH_EXCELLENT", "HEALTH_GOOD", "HEALTH_SICK", "HEALTH_VERY_SICK",
                                        "HEALTH_DEATH"};
constexpr int HEALTH_STATES = 5;

// Null for 0, for a negative number and for one past the table, so callers have to test the result
// before using it.
const ModelSpeciesRecord* model_of(std::int16_t model) {
  return model >= 1 && model <= model_species_res.count() ? &model_species_res.record(model) : nullptr;
}

// A NaN passes through std::clamp unchanged, so later range limits would not remove it; it has to
// be replaced where it is read.
float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

// Zoos and animals are both numbered from 1, and empty places in either list are skipped, so the
// callback gets a reference that exists.
template <class Each>
void for_each_animal(Each each) {
  for (std::int32_t z = 1; z <= zoo_array.size(); ++z)
    if (const Zoo* zoo = zoo_array.get(z))
      for (std::int32_t n = 1; n <= zoo->animal_count(); ++n)
        if (UnitAnimal* a = zoo->animal(n)) each(*a);
}

// A value both parents pass on: their mean times a factor of the pair's
// range, kept within the subspecies' range.
float inherit(float a, float b, float factor_min, float factor_max, float min, float max) {
  // Parents of 60 and 80 with a drawn factor of 1.1 give 1.1 * 140 / 2 = 77, then the subspecies'
  // limits apply. std::clamp needs its low bound not above its high one; if a table holds them the
  // other way round, the result is min.
  const float r = util.random_float_range(factor_min, factor_max);
  return std::clamp(r * (a + b) / 2.0f, min, std::max(min, max));
}

// Inheritance needs both parents. With one known parent the values are drawn as for an animal
// without parents. Strength and fierceness are set at grown size here; init scales them down
// afterwards for a young one.
void draw_temperament(AnimalRecord& r, const Subspecies& s, const UnitAnimal* a, const UnitAnimal* b) {
  const AnimalSettings& k = unit_constants.animal;
  if (a && b) {
    r.values[AnimalRecord::STRENGTH] =
        inherit(a->strength, b->strength, k.strrmin, k.strrmax, s.min_strength, s.max_strength);
    r.values[AnimalRecord::FIERCENESS] =
        inherit(a->fierceness, b->fierceness, k.fierrmin, k.fierrmax, s.min_fierceness, s.max_fierceness);
    r.activity = static_cast<std::uint8_t>(
        inherit(a->activeness, b->activeness, k.actrmin, k.actrmax, s.min_activeness, s.max_activeness));
    r.playfulness = static_cast<std::uint8_t>(
        inherit(a->playfulness, b->playfulness, k.playrmin, k.playrmax, s.min_playfulness, s.max_playfulness));
    r.trainability = inherit(a->training_potential, b->training_potential, k.trairmin, k.trairmax,
                             s.min_training_potential, s.max_training_potential);
    return;
  }
  r.values[AnimalRecord::STRENGTH] = util.random_float_range(s.min_strength, s.max_strength);
  r.values[AnimalRecord::FIERCENESS] = util.random_float_range(s.min_fierceness, s.max_fierceness);
  // The std::max keeps the upper bound from falling below the lower one when the table's limits
  // are reversed.
  r.activity = static_cast<std::uint8_t>(util.random_range(s.min_activeness, std::max(s.min_activeness, s.max_activeness)));
  r.playfulness =
      static_cast<std::uint8_t>(util.random_range(s.min_playfulness, std::max(s.min_playfulness, s.max_playfulness)));
  r.trainability = util.random_float_range(s.min_training_potential, s.max_training_potential);
}

// A text field: the text, a terminator and zero bytes to the width.
void put_text(ZooFileOut& out, const char* text, int width) {
  // The buffer has the widest of the three field widths (50, 9 and 33), so a wider text field
  // needs a larger buffer here. Since at most width - 1 characters are copied into zeroed bytes,
  // the last byte stays a terminator; a disease code is cut at 8 characters.
  char field[AnimalRecord::HEALTH_FIELD] = {};
  std::strncpy(field, text, static_cast<std::size_t>(width - 1));
  out.raw(field, static_cast<std::uint32_t>(width));
}

// The order has to match AnimalRecord::write: eleven floats, two bytes and two floats, 54 bytes in
// all, at the head of each of the three layouts.
void read_values(ZooFileIn& in, AnimalRecord& r) {
  for (float& v : r.values) v = finite_or_zero(in.f32());
  r.activity = in.u8();
  r.playfulness = in.u8();
  r.trainability = finite_or_zero(in.f32());
  r.training_level = finite_or_zero(in.f32());
}

// Takes 20 bytes from the stream with the seen reputation and 16 without it. A wrong flag would
// shift the fields after it by four bytes.
void read_reputations(ZooFileIn& in, AnimalRecord& r, bool with_seen) {
  for (float* v : {&r.advertising_reputation, &r.advertising_budget, &r.sales_reputation, &r.performance_reputation})
    *v = finite_or_zero(in.f32());
  r.seen_reputation = with_seen ? finite_or_zero(in.f32()) : 0.0f;
}

// A stored name number: 1 .. the name table's count, 0 none.
std::int16_t clamp_name_id(std::int16_t stored) {
  // A number past the table becomes its last entry, not 0: with 200 names, a stored 250 gives 200.
  if (stored <= 0) return 0;
  return static_cast<std::int16_t>(std::min<int>(stored, animal_name_res.count()));
}

void read_name_numbers(ZooFileIn& in, AnimalRecord& r) {
  r.name_id = clamp_name_id(in.i16());
  r.name_number = std::clamp<std::int16_t>(in.i16(), 0, AnimalRecord::MAX_NAME_NUMBER);
}

// The three text fields that end every tail.
// 1 .. 5, or 0 for a name of no health state.
std::uint8_t health_from_name(const char* name) {
  // The comparison is exact, so an empty or differently written name ends as 0, the unknown state.
  for (int i = 0; i < HEALTH_STATES; ++i)
    if (std::strcmp(name, HEALTH_NAMES[i]) == 0) return static_cast<std::uint8_t>(i + 1);
  return 0;
}

// Without a known subspecies there is no range to apply and the value passes unchanged.
float clamp_trainability(float value, std::int16_t subspecies) {
  const Subspecies* s = subspecies_of(subspecies);
  return s ? std::clamp(value, s->min_training_potential, std::max(s->min_training_potential, s->max_training_potential))
           : value;
}

void read_texts(ZooFileIn& in, AnimalRecord& r) {
  // One byte more than each field leaves room for a terminator even when the stored text fills the
  // field's whole width.
  char health[AnimalRecord::HEALTH_FIELD + 1], disease[AnimalRecord::DISEASE_FIELD + 1],
      name[AnimalRecord::NAME_FIELD + 1];
  in.name(health, AnimalRecord::HEALTH_FIELD);
  in.name(disease, AnimalRecord::DISEASE_FIELD);
  in.name(name, AnimalRecord::NAME_FIELD);
  r.health = health_from_name(health);
  r.disease = disease[0] ? disease_res.find(disease) : 0;
  r.set_name(name);
}

}  // namespace

// Starts from the member defaults and resets the ones that are not zero: condition 100, sex 'M',
// adult 1 and health 1. A new member with a non-zero default has to be reset here too, or clear()
// stops clearing it.
AnimalRecord AnimalRecord::zeroed() {
  AnimalRecord r;
  r.values[CONDITION] = 0.0f;
  r.sex = 0;
  r.adult = 0;
  r.health = 0;
  return r;
}

// Numbers below the highest are not reused: with 3 and 7 taken, the search starts at 8. Once an
// animal holds 500 the loop does not run and the result is 0, which display_name takes as no
// generated name.
std::int16_t next_animal_name_number(std::int16_t subspecies) {
  const Subspecies* s = subspecies_of(subspecies);
  if (!s) return 0;
  int highest = 0;
  for_each_animal([&](UnitAnimal& a) {
    if (a.subspecies() == subspecies) highest = std::max<int>(highest, a.name_number);
  });
  char name[80];
  // The scan above looks at numbers of this subspecies alone, so the finished text is also tested
  // against the names in use.
  for (int n = highest + 1; n <= AnimalRecord::MAX_NAME_NUMBER; ++n) {
    std::snprintf(name, sizeof name, "%s %d", s->name, n);
    if (!AnimalPanel::is_name_used(name)) return static_cast<std::int16_t>(n);
  }
  return 0;
}

// Everything that does not depend on the model is set first. An unknown model therefore returns
// early with a healthy grown male without subspecies, temperament or name number, but with its
// parents' serials.
void AnimalRecord::init(std::int16_t model_number, std::int16_t variant, std::int32_t birth,
                        const UnitAnimal* first_parent, const UnitAnimal* second_parent) {
  clear();
  model = model_number;
  skin = std::max<std::int16_t>(variant, 0);
  sex = 'M';
  adult = 1;
  birth_day = birth;
  health = UnitAnimal::HEALTH_EXCELLENT;
  values[CONDITION] = 100.0f;
  // Each parent's serial is kept on its own, so a single known parent is still recorded though the
  // temperament needs two.
  if (first_parent) first_parent_serial = first_parent->serial;
  if (second_parent) second_parent_serial = second_parent->serial;
  const ModelSpeciesRecord* m = model_of(model_number);
  if (!m) return;
  // This draw needs the model's skin count, so a negative variant of an unknown model stays at the
  // 0 set above.
  if (variant < 0) skin = static_cast<std::int16_t>(util.random_range(0, m->skin_count()));
  subspecies = m->subspecies;
  sex = m->gender == 'F' ? 'F' : 'M';
  adult = m->age_group == 'B' ? 0 : 1;
  values[MODEL_VALUE] = m->value;
  // The number is counted per subspecies, so this has to follow the assignment of subspecies.
  name_number = next_animal_name_number(subspecies);
  if (const Subspecies* s = subspecies_of(subspecies)) draw_temperament(*this, *s, first_parent, second_parent);
  // A young one starts with a fraction of the grown values: strength 80 with a strconst of 2
  // becomes 40. A constant of 0 or less leaves the value undivided.
  if (!adult) {
    const AnimalSettings& k = unit_constants.animal;
    if (k.strconst > 0.0f) values[STRENGTH] /= k.strconst;
    if (k.fieconst > 0.0f) values[FIERCENESS] /= k.fieconst;
  }
}

// Overwrites each field of the record, so one that held another animal can be captured into again.
void AnimalRecord::capture(UnitAnimal& a) {
  subspecies = a.subspecies();
  model = a.model_id;
  skin = a.skin;
  sex = a.sex_letter == 'F' ? 'F' : 'M';
  adult = a.is_adult ? 1 : 0;
  birth_day = static_cast<std::int32_t>(a.birth_date);
  // The order has to be that of the Value enum and of the list in apply_to_unit. An initializer
  // too short would compile and fill the remaining values with 0.
  const float unit_values[VALUE_COUNT] = {a.model_value,   a.strength,      a.fierceness,    a.hungry_level,
                                          a.thirsty_level, a.sleepy_level,  a.angry_level,   a.injured_level,
                                          a.scared_level,  a.mating_desire, a.stamina};
  std::copy(std::begin(unit_values), std::end(unit_values), values);
  activity = static_cast<std::uint8_t>(a.activeness);
  playfulness = static_cast<std::uint8_t>(a.playfulness);
  health = static_cast<std::uint8_t>(a.health);
  disease = static_cast<std::uint8_t>(a.disease);
  trainability = a.training_potential;
  training_level = a.training_level;
  // Cleared first, as a unit without a custom name would otherwise leave the previous animal's
  // name in the record.
  name.clear();
  if (a.custom_name) set_name(a.custom_name);
  name_id = a.name_id;
  name_number = a.name_number;
  advertising_reputation = a.advertising_reputation;
  advertising_budget = a.advertising_budget;
  sales_reputation = a.sales_reputation;
  performance_reputation = a.performance_reputation;
  seen_reputation = a.seen_reputation;
  serial = a.serial;
  first_parent_serial = a.father_serial;
  second_parent_serial = a.mother_serial;
}

// The plain fields are copied first and the family links rebuilt last, because the search compares
// the unit's new serials.
void AnimalRecord::apply_to_unit(UnitAnimal& a) const {
  a.type = subspecies;
  a.model_id = model;
  a.skin = skin;
  a.sex_letter = sex == 'F' ? 'F' : 'M';
  a.is_adult = adult ? 1 : 0;
  a.birth_date = static_cast<std::uint32_t>(birth_day);
  float* const unit_values[VALUE_COUNT] = {&a.model_value,   &a.strength,      &a.fierceness,    &a.hungry_level,
                                           &a.thirsty_level, &a.sleepy_level,  &a.angry_level,   &a.injured_level,
                                           &a.scared_level,  &a.mating_desire, &a.stamina};
  for (int i = 0; i < VALUE_COUNT; ++i) *unit_values[i] = values[i];
  a.activeness = static_cast<std::int8_t>(activity);
  a.playfulness = static_cast<std::int8_t>(playfulness);
  a.health = static_cast<std::int8_t>(health);
  a.disease = static_cast<std::int8_t>(disease);
  a.training_potential = trainability;
  a.training_level = training_level;
  // With no own name in the record the call is left out, and the unit keeps the custom name it
  // has.
  if (!name.empty()) a.set_name(name.c_str());
  a.name_id = name_id;
  a.name_number = name_number;
  a.advertising_reputation = advertising_reputation;
  a.advertising_budget = advertising_budget;
  a.sales_reputation = sales_reputation;
  a.performance_reputation = performance_reputation;
  a.seen_reputation = seen_reputation;
  // A record that was never captured has serial 0; the unit then keeps its own number.
  if (serial != 0) a.serial = serial;
  a.father_serial = first_parent_serial;
  a.mother_serial = second_parent_serial;
  // Ids from before are dropped. A parent found in no zoo leaves 0, while its serial stays for a
  // later match.
  a.father_id = 0;
  a.mother_id = 0;
  // Links are set both ways, to the unit's parents and from its children. When a family is
  // restored animal by animal, a child placed before its father is linked once the father is
  // applied.
  for_each_animal([&](UnitAnimal& other) {
    if (&other == &a || other.serial == 0) return;
    // Serial 0 stands for none; without the tests against 0, animals without a known parent would
    // match a unit without a serial.
    if (a.serial != 0 && other.father_serial == a.serial) other.father_id = a.id;
    if (a.serial != 0 && other.mother_serial == a.serial) other.mother_id = a.id;
    if (a.father_serial != 0 && other.serial == a.father_serial) a.father_id = other.id;
    if (a.mother_serial != 0 && other.serial == a.mother_serial) a.mother_id = other.id;
  });
}

// The limit of 32 counts bytes, which fits the map's 33-byte name field with its terminator. Null
// gives an empty name.
void AnimalRecord::set_name(const char* text) {
  name.assign(text ? text : "");
  if (name.size() > NAME_LENGTH) name.resize(NAME_LENGTH);
}

const char* AnimalRecord::display_name() const {
  if (!name.empty()) return name.c_str();
  // A name_id outside the table is passed over and the generated name is tried next.
  if (name_id >= 1 && name_id <= animal_name_res.count()) return animal_name_res.record(name_id).name;
  const Subspecies* s = subspecies_of(subspecies);
  if (name_number == 0 || !s) return "";
  static char shared[64];
  std::snprintf(shared, sizeof shared, "%s %d", s->name, name_number);
  return shared;
}

// Adds the differences of years, months and days, any of which may be negative. Born 20 June 2003,
// on 15 March 2005: 2 - 3/12 - 5/365, about 1.74 years.
float AnimalRecord::age_in_years() const {
  const std::int32_t today = unit_hooks().calendar_date();
  auto part = [](std::int32_t day, char which) { return static_cast<float>(dates.day_number_to_date(day, which)); };
  return (part(today, 'Y') - part(birth_day, 'Y')) + (part(today, 'M') - part(birth_day, 'M')) / 12.0f +
         (part(today, 'D') - part(birth_day, 'D')) / 365.0f;
}

float AnimalRecord::reputation() const {
  const AnimalSettings& k = unit_constants.animal;
  // A subspecies that can be trained weighs the trained animals' way.
  const Subspecies* s = subspecies_of(subspecies);
  // Picks the column of the weight tables: 1 for a subspecies with a training potential, 0 for the
  // others and for an unknown one. The weight of the seen reputation is common to both, and
  // advertising_budget does not enter the sum.
  const int set = s && s->max_training_potential != 0.0f ? 1 : 0;
  return std::clamp(advertising_reputation * k.rep_adv[set] + sales_reputation * k.rep_sal[set] +
                        performance_reputation * k.rep_per[set] + k.repseeaw * seen_reputation,
                    0.0f, 100.0f);
}

// The reputation is limited to 0 to 100 before it is weighted; the sum itself has no limit. An
// unknown subspecies counts with rarity 0.
float AnimalRecord::rating_value() const {
  const Subspecies* s = subspecies_of(subspecies);
  const float rarity = s ? s->rarity : 0.0f;
  return reputation() * unit_constants.animal.ratirepu + rarity * unit_constants.animal.ratirari;
}

// --- the zoo map's tails ---

void AnimalRecord::read(ZooFileIn& in) {
  // 54 bytes of values, 20 of reputations, 4 of name numbers and 92 of texts make the 170 of
  // FILE_SIZE.
  read_values(in, *this);
  read_reputations(in, *this, true);
  read_name_numbers(in, *this);
  read_texts(in, *this);
}

// This layout and the early one are both 166 bytes long, so the length cannot tell them apart; the
// caller has to choose by the map's version.
void AnimalRecord::read_middle(ZooFileIn& in) {
  read_values(in, *this);
  read_reputations(in, *this, false);
  read_name_numbers(in, *this);
  read_texts(in, *this);
}

void AnimalRecord::read_early(ZooFileIn& in) {
  read_values(in, *this);
  read_reputations(in, *this, true);
  // The layout has no name numbers. They are zeroed so that a reused record does not keep old
  // ones.
  name_id = 0;
  name_number = 0;
  read_texts(in, *this);
}

// Writes the version 24 layout, field for field what read() takes. A change to the order here has
// to be made in the read helpers as well.
void AnimalRecord::write(ZooFileOut& out) const {
  for (float v : values) out.f32(v);
  out.u8(activity);
  out.u8(playfulness);
  out.f32(trainability);
  out.f32(training_level);
  for (float v : {advertising_reputation, advertising_budget, sales_reputation, performance_reputation, seen_reputation})
    out.f32(v);
  out.i16(name_id);
  out.i16(name_number);
  // A state or disease outside its table is written as an empty text, which reads back as 0.
  put_text(out, health >= 1 && health <= HEALTH_STATES ? HEALTH_NAMES[health - 1] : "", HEALTH_FIELD);
  put_text(out, disease >= 1 && disease <= disease_res.count() ? disease_res.record(disease).code : "",
           DISEASE_FIELD);
  put_text(out, name.c_str(), NAME_FIELD);
}

// Kind, model, skin, sex, age and serials stay as they are, since a tail does not carry them.
void AnimalRecord::take_tail(const AnimalRecord& tail) {
  std::copy(std::begin(tail.values), std::end(tail.values), values);
  activity = tail.activity;
  playfulness = tail.playfulness;
  training_level = tail.training_level;
  advertising_reputation = tail.advertising_reputation;
  advertising_budget = tail.advertising_budget;
  sales_reputation = tail.sales_reputation;
  performance_reputation = tail.performance_reputation;
  seen_reputation = tail.seen_reputation;
  name_id = tail.name_id;
  name_number = tail.name_number;
  health = tail.health;
  disease = tail.disease;
  name = tail.name;
  // Limited by this record's own subspecies, which has to be set before the call; the tail's is
  // not looked at.
  trainability = clamp_trainability(tail.trainability, subspecies);
}

void AnimalRecord::take_early_values(const float (&stored)[VALUE_COUNT], const char* health_name,
                                     const char* disease_code) {
  // The first value stays the one the record was made with.
  std::copy(stored, stored + VALUE_COUNT - 1, values + 1);
  // The first ten stored values went to places 1 to 10, and the eleventh is the trainability.
  trainability = clamp_trainability(stored[VALUE_COUNT - 1], subspecies);
  const std::int16_t found = disease_code[0] ? disease_res.find(disease_code) : 0;
  // Without a known disease both fields keep what the record had, so a stored health name alone
  // changes nothing.
  if (found <= 0) return;
  disease = static_cast<std::uint8_t>(found);
  health = health_from_name(health_name);
}

// --- the 108-byte record ---

void AnimalRecord::write_bytes(std::uint8_t* out, bool name_presence) const {
  // The address itself has no meaning in a file; it just marks whether a name follows the record.
  const void* name_field = name_presence && !name.empty() ? name.c_str() : nullptr;
  ImageWriter w(out, RECORD_SIZE);
  // image_fields serves reading and writing with one field list and so takes the record as
  // non-const.
  const_cast<AnimalRecord&>(*this).image_fields(w, name_field);
}

// The presence value is read to keep the later fields in place and then dropped. The name comes
// separately and has to be set by the caller.
void AnimalRecord::read_bytes(const std::uint8_t* in) {
  const void* name_field = nullptr;
  ImageReader r(in, RECORD_SIZE);
  image_fields(r, name_field);
  for (float& v : values) v = finite_or_zero(v);
  for (float* v : {&trainability, &training_level, &advertising_reputation, &advertising_budget, &sales_reputation,
                   &performance_reputation, &seen_reputation})
    *v = finite_or_zero(*v);
}
