#pragma once
// The boats of an open boat ride: small and big boats that wait in the
// station, take on the units waiting there, leave at least "SBoatSep" game
// minutes apart, follow the ride's route point by point, bobbing and turning
// on the water, and let their passengers off back home. Tuning comes from
// the [BOAT] settings, read once at start-up.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/math_types.h"
#include "game/objects/game_object.h"

class BoatFleet;
class File;
class ItemBoatRide;
class Unit;

// Seat positions there are in a small and in a big boat.
inline constexpr int SMALL_BOAT_SEATS = 2, BIG_BOAT_SEATS = 4;

struct BoatConstants {
  float default_admission = 0.0f;  // "DefAdmi$"
  float max_admission = 0.0f;      // "MaxAdmi$", read only
  float min_admission = 0.0f;      // "MinAdmi$"
  float admission_step = 0.0f;     // "StpAdmi$"
  float speed = 0.0f;              // "Speed", world units per game ms
  float departure_gap = 0.0f;      // "SBoatSep", game minutes
  std::int32_t small_seats = 0;    // "SmalBoat", kept to the seat positions
  std::int32_t big_seats = 0;      // "BigBoat"
  float visitor_max_wait = 0.0f;   // "VisMxWBT", game ms
  float visitor_max_other = 0.0f;  // "VisMxOBT", read only
  float bob_height = 0.0f;         // "MaxZ", cells
  float bob_step = 0.0f;           // "ZStep" per game ms
  float max_turn = 0.0f;           // "MaxHStep", radians per game ms
  float min_turn = 0.0f;           // "MinHStep"
  float max_turn_change = 0.0f;    // "MaxHInc"
  float min_turn_change = 0.0f;    // "MinHInc"
  float max_boats = 0.0f;          // "MaxBoat"
  Vector small_offset[SMALL_BOAT_SEATS], small_angles[SMALL_BOAT_SEATS];
  Vector big_offset[BIG_BOAT_SEATS], big_angles[BIG_BOAT_SEATS];
  float animal_forward = 0.0f;  // "SeatAEXO"
  float animal_rise = 0.0f;     // "SeatAEZO"
};
extern BoatConstants boat_constants;
void boat_constants_load();

class Boat : public GameObject {
 public:
  static constexpr std::uint32_t SAVED_SIZE = 63;
  static constexpr std::uint32_t SEAT_SIZE = 6;
  static constexpr std::uint32_t MODEL_NAME_SIZE = 33;
  static constexpr std::uint8_t SMALL = 1, BIG = 2;

  struct Seat {
    std::int16_t unit = 0;   // 0 empty
    std::int32_t stamp = 0;  // the unit's creation stamp
  };

  bool write(File& file) override;
  bool read(File& file) override;
  Zoo* zoo() override;
  Boat* as_boat() override { return this; }

  void init(BoatFleet& owner_fleet, std::uint8_t boat_size, std::uint8_t model_number);
  void release();

  // The valid unit in seat n (from 1); an invalid seat is emptied on the way.
  Unit* passenger(int n);
  int free_seats();
  int occupied_seats() { return seat_count() - free_seats(); }
  int seat_count() const { return static_cast<int>(seats.size()); }
  // Seat n, or the first free seat when n is 0; nothing when none is free.
  void seat(Unit& unit, int n);
  void unload();
  void process();
  void depart();
  // One update's step along the route; true when the boat is back home.
  bool move();

  std::uint8_t size = 0;
  std::uint8_t model_number = 0;
  std::int16_t model = 0;  // model_res entry, 0 none
  BoatFleet* fleet = nullptr;
  Vector position, target;
  float heading = 0.0f;
  float second_angle = 0.0f;
  float turn_change = 0.0f;
  float turn_rate = 0.0f;
  float bob_phase = 0.0f;
  std::int16_t route_index = 0;  // the route point approached, from 0
  std::uint8_t on_trip = 0;
  std::vector<Seat> seats;
};

class BoatFleet {
 public:
  static constexpr std::uint32_t SAVED_SIZE = 27;

  BoatFleet() = default;
  ~BoatFleet() { release(); }
  BoatFleet(const BoatFleet&) = delete;
  BoatFleet& operator=(const BoatFleet&) = delete;

  void init(ItemBoatRide& owner, bool backwards_copy, int small, int big, std::uint8_t model_number);
  void release();
  void process();
  void board(Unit& unit);
  Boat* boat_of_passenger(Unit& unit);
  int rider_count();
  int boat_count() const { return static_cast<int>(boats.size()); }
  Boat& boat(int n) { return *boats[static_cast<std::size_t>(n - 1)]; }  // from 1

  // The 27-byte record, then each boat. Reading refuses more than
  // MAX_BOATS boats and boats refused on their own.
  static constexpr int MAX_BOATS = 2 * 256;
  bool write(File& file) const;
  bool read(File& file);

  ItemBoatRide* ride = nullptr;
  std::uint8_t backwards = 0;
  Vector home;
  float last_departure = 0.0f;  // time of day, game minutes
  std::vector<std::unique_ptr<Boat>> boats;

 private:
  void seat_party(Unit& leader);
};
