#pragma once
// What zoo map files ask of the units, rides and stations, in one place. What
// a unit does not hold (a visitor's stop flag) is a least piece: each unit
// made from a file keeps the record it was made from, and the writer takes
// everything the unit does hold from the unit, a visitor's activity choices
// from its diary.
#include <cstdint>
#include <vector>

#include "game/zoo/zoo_file_units.h"

class Item;
class ItemBoatRide;
class Zoo;

// The loading screen advances one step.
void loading_screen_step(const char* text);

// The zoo's units in their file form: every list in the zoo's order; a
// visitor's party is the index of its party in `parties`, whose members are
// visitor indexes with the leader first.
struct ZooFileUnitLists {
  std::vector<AnimalEntry> animals;
  std::vector<StaffEntry> staff;
  std::vector<VisitorEntry> visitors;
  std::vector<std::vector<std::int32_t>> parties;
};
ZooFileUnitLists units_for_file(const Zoo& zoo);
void add_animal_from_file(Zoo& zoo, const AnimalEntry& entry);
// The human type is known, above 0 and not the player character's.
void add_staff_from_file(Zoo& zoo, const StaffEntry& entry, std::int16_t human_type);
// Joins the party of the companion (a visitor's unit id, 0 none); answers
// the new visitor's unit id and its party's size.
struct AddedVisitor {
  std::int16_t unit_id = 0;
  std::int32_t party_size = 0;
};
AddedVisitor add_visitor_from_file(Zoo& zoo, const VisitorEntry& entry, std::int16_t companion);
// Every unit of the zoo goes, the last first.
void remove_all_units(Zoo& zoo);

// Loading's steps 7 and 8: stations and rides stored open open again.
void reopen_train_stations(Zoo& zoo);
void reopen_boat_rides(Zoo& zoo);

// The boat ride's track as the file stores it: the 8 x 8 squares in the
// order of their track slots, and the ride's open flag.
struct BoatTrackSquare {
  std::int16_t x = 0, y = 0;
};
std::vector<BoatTrackSquare> boat_track_squares(const ItemBoatRide& ride);
void add_boat_track_square(ItemBoatRide& ride, std::int16_t x, std::int16_t y);
// After the squares are in: loose pieces linked, the loop tested and marked.
void finish_boat_track(ItemBoatRide& ride);
bool boat_ride_open_flag(const ItemBoatRide& ride);
void set_boat_ride_open_flag(ItemBoatRide& ride, bool open);

// The first item of the flagged list, searched from its last entry, whose
// tile origin is (x, y); null when none.
Item* zoo_file_item_at(const Zoo& zoo, std::int16_t x, std::int16_t y);
