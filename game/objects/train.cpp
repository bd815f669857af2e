/*
 * Builds one train car, looks after its driver and keeps its seat records in step with the riders
 * attached to it. A seat stores a unit id with a creation stamp, not a pointer, and seat_unit
 * checks both against the live unit each time it is asked. Seat counts and searches go through
 * that check, so merely asking about a seat can clear it and detach its rider. Setup starts with
 * init, which needs the owning system's station to name the model; release undoes the attachments
 * and can be repeated.
 */
#include "game/objects/train.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/util.h"
#include "engine/sound/sound_game_hooks.h"
#include "game/data/model_res.h"
#include "game/objects/item_res.h"
#include "game/objects/item_standard_server.h"
#include "game/objects/item_train_station.h"
#include "game/objects/train_rider.h"
#include "game/objects/train_system.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"

namespace {

constexpr int KIND_DRIVER_A = 120, KIND_DRIVER_B = 121;

// The station type's name with its last "_" part replaced by the car's:
// "Toll" for the locomotive, "CartR" or "CartL" for a passenger car, and
// "-v" for a variant above 0. Empty when the name has no "_".
std::string car_model_name(const char* station_type, std::uint8_t kind, bool reverse, std::uint8_t variant) {
  const std::string name = station_type;
  // Cuts at the last underscore: "A_B_C" for a reversed passenger car of variant 2 becomes
  // "A_B_CartR-2".
  const std::size_t cut = name.rfind('_');
  if (cut == std::string::npos) return {};
  std::string out = name.substr(0, cut + 1) + (kind == Train::LOCOMOTIVE ? "Toll" : reverse ? "CartR" : "CartL");
  if (variant > 0) out += "-" + std::to_string(variant);
  return out;
}

}  // namespace

Train::~Train() { release(); }

Zoo* Train::zoo() { return system && system->station ? system->station->zoo() : nullptr; }

void Train::init(TrainSystem* owner_system, std::uint8_t model_variant, std::uint8_t kind) {
  GameObject::init();
  system = owner_system;
  variant = model_variant;
  car_kind = kind;
  // Any other kind stops here with no model looked up and the seat count untouched.
  if (kind != LOCOMOTIVE && kind != PASSENGER_CAR) return;
  const ItemTrainStation* station = system ? system->station : nullptr;
  const std::string name =
      station ? car_model_name(station->item_type().name, kind, system->is_reverse(), variant) : std::string();
  std::snprintf(model_name, sizeof model_name, "%s", name.c_str());
  model = name.empty() ? 0 : model_res.find(model_name, 0);
  // Second search, in the other model group, only when the first found nothing.
  if (model == 0 && !name.empty()) model = model_res.find(model_name, 1);
  seat_count = kind == LOCOMOTIVE ? 0 : SEATS;
  if (kind != LOCOMOTIVE) return;
  attach_particle_script("TRAINSMOKE", 0, 1, false);
  make_driver();
}

void Train::make_driver() {
  const int kind = util.random(2) != 0 ? KIND_DRIVER_A : KIND_DRIVER_B;
  ItemType* type = item_res.random_of_kind(kind);
  if (!type || item_res.types.empty()) return;
  auto* figure = new ItemStandardServer;
  const std::int16_t zoo_id = system && system->station ? system->station->zoo_id : 0;
  // The type's id is its index in the type table, recovered by pointer subtraction, so the pointer
  // must point into that same table.
  figure->place(zoo_id, static_cast<std::int16_t>(type - item_res.types.data()), 0, 0, 0);
  const float* o = train_track_settings.driver_offset;
  figure->attach_to_owner(this, 0, Vector{o[0], o[1], o[2]}, Vector{0.0f, 0.0f, 0.0f});
  // From here the car owns the figure, and release deletes it.
  driver = figure;
}

void Train::release() {
  for (int n = 1; n <= seat_count && n <= SEATS; ++n) {
    Seat& s = seats[n - 1];
    Unit* u = s.unit ? unit_array.get(s.unit) : nullptr;
    // The owner check spares a unit that now belongs elsewhere, or a later one that was given the
    // same id.
    if (u && u->owner == this) let_go(*u);
    s = Seat{};
  }
  if (driver) {
    driver->release();
    delete driver;
    // Cleared so that the destructor's release, after an explicit one, does not delete the figure
    // twice.
    driver = nullptr;
  }
  release_visuals();
}

void Train::remove_from_scene(bool fade) {
  // The figure is only taken out of the scene here; it stays allocated and owned until release.
  if (driver) driver->remove_from_scene(fade);
  detach_actor(fade);
}

ModelEntry* Train::model_entry() const {
  // Entries count from 1, so the count itself is a valid index and 0 means no model.
  return model >= 1 && model <= model_res.count() ? &model_res[model] : nullptr;
}

// ---- seats ----

void Train::let_go(Unit& unit) {
  // The seat record is left alone here; each caller clears it.
  unit.remove_from_scene(false);
  unit.attach_to_owner(nullptr, 0, Vector{}, Vector{});
}

Unit* Train::seat_unit(int seat) {
  if (seat < 1 || seat > seat_count || seat > SEATS) return nullptr;
  Seat& s = seats[seat - 1];
  if (s.unit == 0) return nullptr;
  Unit* u = unit_array.get(s.unit);
  // With no station this is -1, not 0, because seated_station answers 0 for a unit aboard nothing
  // and the two would match.
  const std::int32_t station = system && system->station ? system->station->item_id : -1;
  if (u && creation_stamp(*u) == s.stamp && seated_station(*u) == station) return u;
  // A rider whose step ended elsewhere still hangs on the car: let it go.
  if (u && creation_stamp(*u) == s.stamp && u->owner == this) let_go(*u);
  // Reached for a missing unit, a reused id or a rider no longer seated at this station; the seat
  // is free from now on.
  s = Seat{};
  return nullptr;
}

int Train::free_seats() {
  int n = 0;
  for (int seat = 1; seat <= seat_count && seat <= SEATS; ++seat)
    if (!seat_unit(seat)) ++n;
  return n;
}

void Train::sit(Unit& unit, int seat) {
  // The search stops as soon as seat is set; if the car is full it stays 0 and the range check
  // below returns.
  if (seat == 0)
    for (int n = 1; n <= seat_count && n <= SEATS && seat == 0; ++n)
      if (!seat_unit(n)) seat = n;
  if (seat < 1 || seat > seat_count || seat > SEATS) return;
  // The record holds only while the unit's ride step names this station; otherwise the next
  // seat_unit call drops it.
  seats[seat - 1] = Seat{unit.id, creation_stamp(unit)};
  const TrainTrackSettings& s = train_track_settings;
  // Two seats a row: 1-2 are row 0, 3-4 row 1, 5-6 row 2, shifted by +1, 0 and -1 row separations.
  // Seat 4 thus gets x = seat_row_offset and y = +half the side separation.
  const int row = (seat - 1) / 2;
  Vector offset{static_cast<float>(1 - row) * s.seat_row_separation + s.seat_row_offset,
                (seat % 2 == 1 ? -0.5f : 0.5f) * s.seat_side_separation, s.seat_z};
  if (unit.as_animal()) {
    offset.x += s.seat_animal_x;
    offset.z += s.seat_animal_z;
  }
  unit.attach_to_owner(this, 0, offset, Vector{0.0f, 0.0f, 0.0f});
}

// With a seat number given, the record is not compared with the unit, so the caller must pass that
// seat's own rider.
void Train::unseat(Unit& unit, int seat) {
  if (seat == 0) {
    for (int n = 1; n <= seat_count && n <= SEATS; ++n)
      if (seat_unit(n) == &unit) return unseat(unit, n);
    return;
  }
  if (seat < 1 || seat > seat_count || seat > SEATS) return;
  seats[seat - 1] = Seat{};
  let_go(unit);
}

void train_sound_facts(const Train& car, ActorSoundFacts& out) {
  out.owner = ActorSoundFacts::Owner::train;
  // A car without a system counts as stopped.
  out.train_stopped = !car.system || car.system->is_stopped();
}
