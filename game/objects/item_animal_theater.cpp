#include "game/objects/item_animal_theater.h"

#include <algorithm>

#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "engine/core/util.h"
#include "game/animals/UAnimal.h"
#include "game/objects/Itemres.h"
#include "game/objects/item_settings.h"
#include "game/units/unit_array.h"

namespace {
void put16(std::uint8_t* p, std::int16_t v) {
  p[0] = std::uint8_t(v), p[1] = std::uint8_t(std::uint16_t(v) >> 8);
}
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
  if (performer_index(unit_id) >= 0) return true;
  if (excluded_count >= MAX_EXCLUDED) return false;
  excluded[excluded_count++] = unit_id;
  return true;
}

void ItemAnimalTheater::remove_performer(std::int16_t unit_id) {
  const std::int32_t n = performer_index(unit_id);
  if (n < 0) return;
  std::copy(excluded + n + 1, excluded + excluded_count, excluded + n);
  excluded[--excluded_count] = 0;
}

bool ItemAnimalTheater::is_performer(std::int16_t unit_id) const {
  Unit* unit = unit_array.get(unit_id);
  UnitAnimal* animal = unit ? unit->as_animal() : nullptr;
  return animal && animal->training >= TRAINED && performer_index(unit_id) < 0;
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
  float r = util.random_float_range(0.0f, total);
  for (int i = units_inside(); i >= 1; --i) {
    if (!is_performer(unit_inside(i))) continue;
    r -= unit_array.get(unit_inside(i))->as_animal()->rating();
    if (r <= 0.0f) return unit_inside(i);
  }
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
