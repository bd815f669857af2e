// The saved-record readers from arbitrary bytes: every record is read as far
// as the bytes go, refused or accepted, and what is accepted stays within
// its fields: the game object base, the cage array, the blocks the item
// kinds keep after the item's and a boat ride's track and fleet (units:
// unit_saved_fuzz.cpp). Later record kinds join the list below.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "fuzz/fuzz_files.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/bus_line.h"
#include "game/objects/decor.h"
#include "game/objects/game_object.h"
#include "game/objects/item_animal_food.h"
#include "game/objects/item_education_center.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_fence_door.h"
#include "game/objects/item_shop.h"
#include "game/objects/item_train_station.h"
#include "game/objects/train_system.h"
#include "game/zoo/cage_array.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("SAVE.BIN", data, size);
  File file;
  if (!file.open_read("SAVE.BIN", false)) return 0;
  // Records follow one another as in a saved game, until one is refused.
  for (int i = 0; i < 8; ++i) {
    GameObject base;
    if (!base.read(file)) break;
    if (std::memchr(base.effect_script, 0, GameObject::EFFECT_SCRIPT_SIZE) == nullptr || base.actor ||
        base.owner || base.effect_model)
      __builtin_trap();
  }
  // The zoo's cage array from the same bytes: read whole or not at all.
  if (!file.open_read("SAVE.BIN", false)) return 0;
  CageArray cages;
  if (cages.read(file)) {
    for (std::int32_t i = 1; i <= cages.size(); ++i) {
      const Cage* cage = cages.get(i);
      if (cage && (cage->area_id != i || cage->census_size() > Cage::MAX_SAVED_CENSUS)) __builtin_trap();
    }
  } else if (cages.size() != 0) {
    __builtin_trap();
  }
  // A decoration, a bus and a bus line with its buses, each from the start.
  if (!file.open_read("SAVE.BIN", false)) return 0;
  Decor decor;
  if (decor.read(file) && (decor.action < 0 || decor.model != 0 || decor.kind != 0)) __builtin_trap();
  if (!file.open_read("SAVE.BIN", false)) return 0;
  Bus bus;
  if (bus.read(file) && (bus.node < 0 || bus.node >= BusLine::NODE_COUNT || bus.actor)) __builtin_trap();
  if (!file.open_read("SAVE.BIN", false)) return 0;
  BusLine line;
  const bool read = line.read(file);
  if (line.bus_count < 0 || line.bus_count > BusLine::BUS_COUNT || (line.bus_count > 0 && !line.buses)) __builtin_trap();
  if (read)
    for (int i = 0; i < line.bus_count; ++i)
      if (line.buses[i].node < 0 || line.buses[i].node >= BusLine::NODE_COUNT) __builtin_trap();
  // The item kinds' blocks after the item's, one after another from the same bytes.
  ReadStream stream;
  stream.open_memory(data, static_cast<std::uint32_t>(size));
  ItemShop shop;
  if (shop.read_sales(stream)) {
    for (std::int32_t n = 1; n <= shop.sale_count(); ++n) (void)shop.sale(n);
  } else if (shop.sale_count() != 0) {
    __builtin_trap();
  }
  ItemAnimalFood dispenser;
  if (dispenser.read_slots(stream))
    for (int slot = 0; slot < ItemAnimalFood::SLOTS; ++slot) (void)dispenser.food(slot);
  std::fill(std::begin(dispenser.slots), std::end(dispenser.slots), 0u);  // nothing of item_array is its food
  ItemFenceDoor door;
  if (door.read_sides(stream) && (door.side_areas[0] < 0 || door.side_areas[1] < 0)) __builtin_trap();
  ItemAnimalTheater theater;
  if (theater.read_block(stream)) {
    if (theater.excluded_count < 0 || theater.excluded_count > ItemAnimalTheater::MAX_EXCLUDED) __builtin_trap();
    theater.remove_performer(theater.excluded[0]);
  }
  // A boat ride's block with its route, fleet, track and bridges; a loaded
  // track of any links walks, marks and routes in bounded steps.
  if (!file.open_read("SAVE.BIN", false)) return 0;
  {
    ItemBoatRide ride;
    if (ride.read_block(file)) {
      if (ride.fleet && ride.fleet->ride != &ride) __builtin_trap();
      for (std::int32_t i = 1; i <= ride.piece_count(false); ++i)
        if (const BoatTrackPiece* p = ride.piece(i); p && (p->index != i || p->waypoint_count > 3)) __builtin_trap();
      ride.direction = 0;
      ride.closed = ride.is_closed_loop() ? 1 : 0;
      if (ride.closed) {
        ride.mark_route();
        ride.build_route();
      }
      ride.link_loose_pieces();
      for (std::int32_t n = 1; n <= ride.bridge_count(); ++n) (void)ride.bridge(n);
    }
  }
  if (!file.open_read("SAVE.BIN", false)) return 0;
  {
    BoatFleet fleet;
    if (fleet.read(file))
      for (int n = 1; n <= fleet.boat_count(); ++n) {
        const Boat& boat = fleet.boat(n);
        if (boat.fleet != &fleet || boat.seat_count() > BIG_BOAT_SEATS || (boat.size != 1 && boat.size != 2))
          __builtin_trap();
      }
  }
  // A centre's counters, a station's block, the train system's block and a
  // car's, one after another from the start.
  if (!file.open_read("SAVE.BIN", false)) return 0;
  ItemEducationCenter centre;
  if (centre.read_counters(file)) {
    if (centre.topic_count() < 0 || centre.topic_count() > ItemEducationCenter::MAX_TOPICS) __builtin_trap();
    if (centre.topic_count() > 0 && *centre.topic_counter(centre.topic_count()) < INT32_MAX)
      ++*centre.topic_counter(centre.topic_count());
    if (centre.topic_counter(centre.topic_count() + 1) != nullptr) __builtin_trap();
  }
  ItemTrainStation station;
  if (station.read_block(file) &&
      (station.model_variant > 2 || station.system || !(station.path_length >= 0.0f) || station.segment_count() != 0))
    __builtin_trap();
  TrainSystem system;
  if (system.read_block(file) &&
      (system.running > 1 || system.launch > 1 || system.segment < 0 || !system.cars.empty() || system.station))
    __builtin_trap();
  Train car;
  if (car.read_block(file) &&
      (car.variant > 2 || (car.car_kind != Train::LOCOMOTIVE && car.car_kind != Train::PASSENGER_CAR) ||
       car.seat_count > Train::SEATS || car.system))
    __builtin_trap();
  if (!file.open_read("SAVE.BIN", false)) return 0;
  ItemTrainStation with_path;
  if (with_path.read_path(file)) {
    float sum = 0.0f;
    for (int n = 1; n <= with_path.segment_count(); ++n) {
      const PathSegment* s = with_path.segment(n);
      if ((s->kind != 1 && s->kind != 2) || !(s->length >= 0.0f)) __builtin_trap();
      sum += s->length;
    }
    if (with_path.path_length != sum) __builtin_trap();
    for (int n = 1; n <= with_path.piece_count(); ++n)
      if (with_path.piece(n) < 1) __builtin_trap();
  } else if (with_path.segment_count() != 0) {
    __builtin_trap();
  }
  if (!file.open_read("SAVE.BIN", false)) return 0;
  TrainSystem loaded;
  if (loaded.read(file)) {
    if (static_cast<std::size_t>(loaded.car_count()) != loaded.cars.size()) __builtin_trap();
    for (int i = 0; i < loaded.car_count(); ++i)
      if (loaded.car(i)->system != &loaded || loaded.car(i)->free_seats() > Train::SEATS) __builtin_trap();
  }
  return 0;
}
