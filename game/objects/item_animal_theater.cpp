/*
 * Runs a stage that animals and visitors share: who may come in, which animal a visitor gets to
 * watch, what the show is worth and what its animals cost. The inherited list of units inside,
 * numbered from 1, is the state the methods share; where the unit itself is needed, ids missing
 * from unit_array are skipped. is_performer decides who counts in both the draw and the score, and
 * the excluded list takes an animal out of both. process drives ageing and billing, in that order.
 */
#include "game/objects/item_animal_theater.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/flow/booking.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/messages/post_message.h"
#include "game/objects/item_hooks.h"
#include "game/objects/item_res.h"
#include "game/objects/item_settings.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {
void put16(std::uint8_t* p, std::int16_t v) {
  p[0] = std::uint8_t(v), p[1] = std::uint8_t(std::uint16_t(v) >> 8);
}
// Shifting the unsigned value lets negative numbers come out low byte first as well: -2 is stored
// as FE FF FF FF, and get32 puts it back together.
void put32(std::uint8_t* p, std::int32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(std::uint32_t(v) >> (8 * i));
}
std::int16_t get16(const std::uint8_t* p) { return std::int16_t(p[0] | (p[1] << 8)); }
std::int32_t get32(const std::uint8_t* p) {
  return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                      std::uint32_t(p[3]) << 24);
}
}  // namespace

bool ItemAnimalTheater::write(File& file) { return Item::write(file) && write_block(file); }

bool ItemAnimalTheater::read(File& file) {
  if (!Item::read(file)) return false;
  ReadStream stream;
  return stream.attach_file(file) && read_block(stream);
}

bool ItemAnimalTheater::write_block(File& file) const {
  // The offsets are number 0, last_update 2, last_charge 6, the ten excluded ids 10 to 29 and
  // their count 30, together 32 bytes. Unused id places are written too, so the size is fixed;
  // read_block must keep the same offsets.
  std::uint8_t b[BLOCK_SIZE] = {};
  put16(b, number);
  put32(b + 2, last_update);
  put32(b + 6, last_charge);
  for (int i = 0; i < MAX_EXCLUDED; ++i) put16(b + 10 + 2 * i, excluded[i]);
  put16(b + 30, excluded_count);
  return file.write(b, sizeof b);
}

bool ItemAnimalTheater::read_block(ReadStream& stream) {
  std::uint8_t b[BLOCK_SIZE] = {};
  if (!stream.read(b, sizeof b) || stream.ended_early()) return false;
  // The count lies behind the ids but is checked first. Everything is tested in locals before a
  // field changes, so a refused block leaves the theater's own fields as they were.
  const std::int16_t count = get16(b + 30);
  if (count < 0 || count > MAX_EXCLUDED) return false;
  std::int16_t ids[MAX_EXCLUDED] = {};
  for (int i = 0; i < MAX_EXCLUDED; ++i) {
    ids[i] = get16(b + 10 + 2 * i);
    if (i < count && ids[i] <= 0) return false;
  }
  number = get16(b);
  last_update = get32(b + 2);
  last_charge = get32(b + 6);
  std::copy(std::begin(ids), std::end(ids), excluded);
  excluded_count = count;
  return true;
}

std::int32_t ItemAnimalTheater::animal_count() const {
  std::int32_t n = 0;
  for (int i = 1; i <= units_inside(); ++i)
    if (Unit* u = unit_array.get(unit_inside(i)); u && u->as_animal()) ++n;
  return n;
}

std::int32_t ItemAnimalTheater::visitor_count() const {
  std::int32_t n = 0;
  for (int i = 1; i <= units_inside(); ++i)
    if (Unit* u = unit_array.get(unit_inside(i)); u && u->as_visitor()) ++n;
  return n;
}

bool ItemAnimalTheater::can_accept(std::int16_t animal_id) const {
  if (is_full()) return false;
  for (int i = 1; i <= units_inside(); ++i)
    if (unit_inside(i) == animal_id) return false;
  return true;
}

bool ItemAnimalTheater::can_enter(std::int16_t unit_id) const {
  Unit* unit = unit_array.get(unit_id);
  // Visitors get the room left beside the ten animal places: with max_live_inside 40, one more may
  // enter while fewer than 30 are inside.
  if (unit && unit->as_visitor()) return visitor_count() < item_type().max_live_inside - MAX_ANIMALS;
  if (unit && unit->as_animal()) return animal_count() < MAX_ANIMALS;
  return true;
}

std::int32_t ItemAnimalTheater::performer_index(std::int16_t unit_id) const {
  for (int i = 0; i < excluded_count; ++i)
    if (excluded[i] == unit_id) return i;
  return -1;
}

bool ItemAnimalTheater::exclude_performer(std::int16_t unit_id) {
  // An animal already listed counts as success and gets no second entry, so retire_old_animals can
  // repeat the call every minute.
  if (performer_index(unit_id) >= 0) return true;
  if (excluded_count >= MAX_EXCLUDED) return false;
  excluded[excluded_count++] = unit_id;
  return true;
}

void ItemAnimalTheater::remove_performer(std::int16_t unit_id) {
  if (!is_watched(unit_id)) drop_excluded(unit_id);
}

void ItemAnimalTheater::drop_excluded(std::int16_t unit_id) {
  const std::int32_t n = performer_index(unit_id);
  if (n < 0) return;
  // Closes the gap and keeps the order: dropping 8 from 5, 8, 9 gives 5, 9 and a cleared third
  // place.
  std::copy(excluded + n + 1, excluded + excluded_count, excluded + n);
  excluded[--excluded_count] = 0;
}

// False for an id without a unit or of a unit that is no animal, which is why callers use the
// animal after a true answer without testing for null.
bool ItemAnimalTheater::is_performer(std::int16_t unit_id) const {
  Unit* unit = unit_array.get(unit_id);
  UnitAnimal* animal = unit ? unit->as_animal() : nullptr;
  return animal && animal->training_level >= TRAINED && performer_index(unit_id) < 0;
}

std::int16_t ItemAnimalTheater::choose_performer() const {
  float total = 0.0f;
  std::int16_t last = 0;
  for (int i = units_inside(); i >= 1; --i)
    if (is_performer(unit_inside(i))) {
      total += unit_array.get(unit_inside(i))->as_animal()->rating();
      last = unit_inside(i);
    }
  if (last == 0) return 0;
  // Each performer owns a stretch of 0 to total as long as its rating. With ratings 20 (unit 1)
  // and 60 (unit 2) the total is 80; a draw of 70 leaves 10 after unit 2, then -10 after unit 1,
  // so unit 1 is chosen.
  float r = util.random_float_range(0.0f, total);
  for (int i = units_inside(); i >= 1; --i) {
    if (!is_performer(unit_inside(i))) continue;
    r -= unit_array.get(unit_inside(i))->as_animal()->rating();
    if (r <= 0.0f) return unit_inside(i);
  }
  // Rounding in the subtractions can leave r just above 0 after the whole walk; the last performer
  // seen then stands in.
  return last;
}

float ItemAnimalTheater::performance_value() const {
  int n = 0;
  float sum = 0.0f;
  for (int i = units_inside(); i >= 1; --i)
    if (is_performer(unit_inside(i))) {
      ++n;
      sum += unit_array.get(unit_inside(i))->as_animal()->rating();
    }
  if (n == 0) return 0.0f;
  return float(n) * item_settings.theater_number_weight + sum / float(n) * item_settings.theater_average_weight;
}

void ItemAnimalTheater::place(std::int16_t zoo_index, std::int16_t new_type, std::uint8_t new_direction,
                              std::int16_t x, std::int16_t z) {
  Item::place(zoo_index, new_type, new_direction, x, z);
  // Ends one above the highest number found, without filling gaps: others numbered 1 and 3 raise
  // this one to 2 and then to 4.
  number = 1;
  Zoo* home = zoo_array.get(zoo_index);
  if (!home) return;
  // A theater stands in one of the two main lists; look through both.
  for (const bool list_a : {true, false})
    for (std::int32_t n = 1; n <= home->item_count(list_a); ++n) {
      Item* other = home->item(n, list_a);
      if (!other || other == this || other->type_codes().kind != KIND) continue;
      if (ItemAnimalTheater* t = other->as_animal_theater(); t && t->number >= number)
        number = static_cast<std::int16_t>(t->number + 1);
    }
}

const char* ItemAnimalTheater::display_name() {
  if (custom_name) return custom_name;
  // The text lies in the theater's own buffer, so the next call overwrites it, and a longer name
  // is cut to fit.
  std::snprintf(display_name_, sizeof display_name_, "%s %d", item_type().display_name, int(number));
  return display_name_;
}

bool ItemAnimalTheater::is_inside(std::int16_t unit_id) const {
  for (int i = 1; i <= units_inside(); ++i)
    if (unit_inside(i) == unit_id) return true;
  return false;
}

bool ItemAnimalTheater::is_watched(std::int16_t animal_id) const {
  for (int i = 1; i <= units_inside(); ++i) {
    Unit* u = unit_array.get(unit_inside(i));
    if (u && u->as_visitor() && item_hooks().watched_animal(unit_inside(i)) == animal_id) return true;
  }
  return false;
}

bool ItemAnimalTheater::can_admit(std::int16_t animal_id) const {
  return animal_id > 0 && is_inside(animal_id) && !is_watched(animal_id);
}

float ItemAnimalTheater::living_cost() const {
  float cost = 0.0f;
  for (int i = 1; i <= units_inside(); ++i) {
    Unit* u = unit_array.get(unit_inside(i));
    // The type indexes the subspecies table from 1, so a type outside it is passed over and costs
    // nothing.
    if (!u || !u->as_animal() || u->type < 1 || u->type > species_res.subspecies_count()) continue;
    // A setting of 50 and an upkeep value of 200 add 100 for the hour.
    cost += item_settings.living_cost / 100.0f * species_res.subspecies(u->type).upkeep_value();
  }
  return cost;
}

void ItemAnimalTheater::retire_old_animals() {
  // Walks from the last unit down because end_life takes units out of the list being walked.
  for (int i = units_inside(); i >= 1; --i) {
    Unit* u = unit_array.get(unit_inside(i));
    UnitAnimal* animal = u ? u->as_animal() : nullptr;
    if (!animal || u->type < 1 || u->type > species_res.subspecies_count()) continue;
    const Subspecies& kind = species_res.subspecies(u->type);
    // An animal exactly at max_age still lives and is only kept out of the show; it dies once its
    // age exceeds that.
    if (animal->age_in_years() > kind.max_age)
      end_life(*animal);
    else if (animal->age_in_years() >= kind.old_age())
      exclude_performer(unit_inside(i));
  }
}

void ItemAnimalTheater::end_life(UnitAnimal& animal) {
  const std::int16_t id = animal.id;
  remove_unit(id);
  drop_excluded(id);
  Zoo* home = zoo();
  if (!home) return;
  // Posted before the zoo removes the unit, while its name can still be looked up by id.
  post_message_to(MESSAGE_DIED_IN_THEATER, id, home->firm_id, {display_name(), item_hooks().unit_name(id)});
  home->remove_unit(animal, true, false);
}

void ItemAnimalTheater::process() {
  Item::process();
  const float now = item_hooks().calendar_time();
  const auto minute = static_cast<std::int32_t>(now);
  // Compares whole minutes, so further calls within the same minute stop here.
  if (minute == last_update) return;
  retire_old_animals();
  if (item_hooks().minutes_since(float(last_charge)) >= 60.0f) {
    const float cost = living_cost();
    Firm* firm = zoo() ? zoo()->firm() : nullptr;
    if (cost > 0.0f && firm) {
      book_in_firm_and_group(firm, firm->group(),
                             [cost](auto& books) { books.add_expense(EXPENSE_LIVING_COST, cost); });
    }
    // Moves on even when nothing was booked, so an hour without animals or without a firm is not
    // charged later.
    last_charge = minute;
  }
  last_update = minute;
}
