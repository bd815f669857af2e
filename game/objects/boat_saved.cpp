// The saved forms of a boat (after the game object's: its 63 bytes, its
// seats and its model's name) and of a fleet (27 bytes, then each boat).
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_rules.h"
#include "game/data/model_res.h"
#include "game/objects/boat_fleet.h"
#include "game/zoo/world_reach.h"
#include "game/zoo/zoo.h"

using namespace byte_order;

namespace {

// Takes twelve bytes, so a vector stored at offset 10 fills 10 to 21 and the next field starts at
// 22.
void put_vector(std::uint8_t* at, const Vector& v) {
  put_f32(at, v.x);
  put_f32(at + 4, v.y);
  put_f32(at + 8, v.z);
}

Vector get_vector(const std::uint8_t* at) { return {get_f32(at), get_f32(at + 4), get_f32(at + 8)}; }

bool near_map(const Vector& v) { return near_a_map(v.x, v.y, v.z); }

// What a stored boat holds beyond its size and seat count (read first), and
// why (NaNs and infinities fail every range).
const SavedRule<Boat> BOAT_RULES[] = {
    {"place", [](const Boat& b) { return near_map(b.position) && near_map(b.target); },
     "the boat's actor stands there, in the map's sector under it, and steers to the target"},
    {"angles",
     [](const Boat& b) {
       return saved_range::angle(b.heading) && saved_range::angle(b.second_angle) &&
              saved_range::angle(b.turn_rate) && saved_range::angle(b.turn_change) &&
              saved_range::angle(b.bob_phase);
     },
     "the boat turns and bobs by them each tick"},
};

// What a stored fleet holds, and why.
const SavedRule<BoatFleet> FLEET_RULES[] = {
    {"home", [](const BoatFleet& f) { return near_map(f.home); }, "boats are placed there"},
    {"last departure",
     [](const BoatFleet& f) { return saved_range::within(f.last_departure, 0.0f, 1440.0f); },
     "the next boat leaves a gap after it on the month's clock"},
};

}  // namespace

// Writes the base object's part, the fixed record, six bytes for each seat and last the model
// name; read() takes them back in that order. The model index and the pointers go in as 0 or 1
// only, and the flags at 2 and 57 tell read() which trailing blocks to expect.
bool Boat::write(File& file) {
  if (!GameObject::write(file)) return false;
  std::uint8_t b[SAVED_SIZE] = {};
  b[0] = size;
  b[1] = model_number;
  put_u32(b + 2, model ? 1u : 0u);
  put_u32(b + 6, fleet ? 1u : 0u);
  put_vector(b + 10, position);
  put_vector(b + 22, target);
  put_f32(b + 34, heading);
  put_f32(b + 38, second_angle);
  put_f32(b + 42, turn_change);
  put_f32(b + 46, turn_rate);
  put_f32(b + 50, bob_phase);
  put_i16(b + 54, route_index);
  b[56] = on_trip;
  put_u32(b + 57, seats.empty() ? 0u : 1u);
  put_i16(b + 61, static_cast<std::int16_t>(seats.size()));
  if (!file.write(b, SAVED_SIZE)) return false;
  if (!seats.empty()) {
    // A seat packs to 2 bytes of unit and 4 of stamp, so a full big boat adds 24 bytes.
    std::vector<std::uint8_t> stored(SEAT_SIZE * seats.size());
    for (std::size_t i = 0; i < seats.size(); ++i) {
      put_i16(stored.data() + SEAT_SIZE * i, seats[i].unit);
      put_i32(stored.data() + SEAT_SIZE * i + 2, seats[i].stamp);
    }
    if (!file.write(stored.data(), static_cast<std::uint32_t>(stored.size()))) return false;
  }
  if (!model) return true;
  // Zeroed first and filled with at most 32 characters, so the last byte stays 0 and a short name
  // carries no stray bytes into the file.
  char name[MODEL_NAME_SIZE] = {};
  std::strncpy(name, model_res[model].name, MODEL_NAME_SIZE - 1);
  return file.write(name, MODEL_NAME_SIZE);
}

// Size and seat count are checked before any of the boat's own fields change, the rules only once
// the fields are in place, because they look at the boat itself. A false return can therefore
// leave the boat half filled.
bool Boat::read(File& file) {
  if (!GameObject::read(file)) return false;
  std::uint8_t b[SAVED_SIZE];
  if (!file.read(b, SAVED_SIZE) || file.ended_early()) return false;
  const std::int16_t count = get_i16(b + 61);
  const bool has_seats = get_u32(b + 57) != 0;
  if ((b[0] != SMALL && b[0] != BIG) || count < 0 || count > BIG_BOAT_SEATS) return false;
  size = b[0];
  model_number = b[1];
  position = get_vector(b + 10);
  target = get_vector(b + 22);
  heading = get_f32(b + 34);
  second_angle = get_f32(b + 38);
  turn_change = get_f32(b + 42);
  turn_rate = get_f32(b + 46);
  bob_phase = get_f32(b + 50);
  route_index = get_i16(b + 54);
  on_trip = b[56];
  if (broken_rule(*this, BOAT_RULES)) return false;
  // A cleared flag overrides the count: no seats are made and no seat bytes are read, as write()
  // stores none for an empty list.
  seats.assign(has_seats ? static_cast<std::size_t>(count) : 0u, Seat{});
  if (!seats.empty()) {
    std::vector<std::uint8_t> stored(SEAT_SIZE * seats.size());
    if (!file.read(stored.data(), static_cast<std::uint32_t>(stored.size())) || file.ended_early()) return false;
    for (std::size_t i = 0; i < seats.size(); ++i)
      seats[i] = Seat{get_i16(stored.data() + SEAT_SIZE * i), get_i32(stored.data() + SEAT_SIZE * i + 2)};
  }
  model = 0;
  if (get_u32(b + 2) != 0) {
    char name[MODEL_NAME_SIZE];
    if (!file.read(name, MODEL_NAME_SIZE) || file.ended_early()) return false;
    // Terminates a name that fills all 33 bytes, or the search would run past the buffer.
    name[MODEL_NAME_SIZE - 1] = '\0';
    // The index is looked up by name because the record holds no index. A name neither search
    // finds leaves 0, a boat without a model, and the read still succeeds.
    model = model_res.find(name, 0);
    if (model == 0) model = model_res.find(name, 1);
  }
  return true;
}

bool BoatFleet::write(File& file) const {
  std::uint8_t b[SAVED_SIZE] = {};
  put_u32(b, ride ? 1u : 0u);
  b[4] = backwards;
  put_vector(b + 5, home);
  put_f32(b + 17, last_departure);
  put_u32(b + 21, boats.empty() ? 0u : 1u);
  put_i16(b + 25, static_cast<std::int16_t>(boats.size()));
  if (!file.write(b, SAVED_SIZE)) return false;
  for (const auto& boat : boats)
    if (!boat->write(file)) return false;
  return true;
}

bool BoatFleet::read(File& file) {
  release();
  std::uint8_t b[SAVED_SIZE];
  if (!file.read(b, SAVED_SIZE) || file.ended_early()) return false;
  const std::int16_t count = get_i16(b + 25);
  const bool has_boats = get_u32(b + 21) != 0;
  if (count < 0 || count > MAX_BOATS) return false;
  backwards = b[4];
  home = get_vector(b + 5);
  last_departure = get_f32(b + 17);
  if (broken_rule(*this, FLEET_RULES)) return false;
  for (int i = 0; has_boats && i < count; ++i) {
    auto boat = std::make_unique<Boat>();
    // Set here because the boat's record keeps only a flag for its fleet.
    boat->fleet = this;
    const bool ok = boat->read(file);
    // Added before its result is checked, so after a failure the list may end in a half-read boat;
    // the fleet is not to be used then.
    boats.push_back(std::move(boat));
    if (!ok) return false;
  }
  return true;
}
