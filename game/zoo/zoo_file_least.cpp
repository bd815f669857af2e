#include "game/zoo/zoo_file_least.h"

#include <map>

#include "game/flow/game_resources.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/zoo/zoo.h"

namespace {

// The unit records each zoo read, by zoo id, until units are made from them.
std::map<std::int16_t, ZooFileUnitLists> kept_units;

constexpr std::uint8_t STATION_REOPEN = 0x02;

}  // namespace

void loading_screen_step(const char* text) { loading_steps().step(text); }

ZooFileUnitLists units_for_file(const Zoo& zoo) {
  const auto it = kept_units.find(zoo.id);
  return it == kept_units.end() ? ZooFileUnitLists{} : it->second;
}

void add_animal_from_file(Zoo& zoo, const AnimalEntry& entry) { kept_units[zoo.id].animals.push_back(entry); }

void add_staff_from_file(Zoo& zoo, const StaffEntry& entry) { kept_units[zoo.id].staff.push_back(entry); }

std::int32_t add_visitor_from_file(Zoo& zoo, const VisitorEntry& entry, bool companion) {
  ZooFileUnitLists& lists = kept_units[zoo.id];
  lists.visitors.push_back(entry);
  const auto index = static_cast<std::int32_t>(lists.visitors.size() - 1);
  if (!companion || lists.parties.empty()) lists.parties.emplace_back();
  lists.parties.back().push_back(index);
  return static_cast<std::int32_t>(lists.parties.back().size());
}

void remove_all_units(Zoo& zoo) { kept_units.erase(zoo.id); }

void reopen_train_stations(Zoo& zoo) {
  for (std::int32_t n = 1; n <= zoo.train_station_count(); ++n) {
    ItemTrainStation* s = zoo.train_station(n);
    // Opening builds the train system once the train runs; until then the
    // station only shows as open.
    if (s && (s->flags & STATION_REOPEN) && s->can_open()) s->flags |= ItemTrainStation::FLAG_OPEN;
  }
}

void reopen_boat_rides(Zoo& zoo) {
  for (std::int32_t n = 1; n <= zoo.boat_station_count(); ++n)
    if (ItemBoatRide* r = zoo.boat_ride(n); r && boat_ride_open_flag(*r)) {
      // A ride opens only over a closed loop, which the boat rides test;
      // until they can, a ride stored open stays closed.
      set_boat_ride_open_flag(*r, false);
    }
}

std::vector<BoatTrackSquare> boat_track_squares(const ItemBoatRide& ride) {
  std::vector<BoatTrackSquare> out;
  for (std::int32_t i = 1; i <= ride.piece_count(); ++i) out.push_back({ride.piece(i)->x, ride.piece(i)->y});
  return out;
}

void add_boat_track_square(ItemBoatRide& ride, std::int16_t x, std::int16_t y) {
  ItemBoatRide::TrackPiece piece;
  piece.x = x;
  piece.y = y;
  ride.add_piece(piece);
}

void finish_boat_track(ItemBoatRide& /*ride*/) {}

bool boat_ride_open_flag(const ItemBoatRide& ride) { return ride.running != 0; }

void set_boat_ride_open_flag(ItemBoatRide& ride, bool open) { ride.running = open ? 1 : 0; }
