#pragma once
// What the map's building tools and unit checks ask of later subsystems: the
// group's money and its books with the floating cost read-out, the running
// tutorial, the zoo editor, the cell under the mouse, the firm's animal
// happiness and the track of boat rides and train stations. Those register
// their answers at start-up; until then the defaults below answer (money is
// unlimited, no tutorial runs, no editor is open, no track exists).
#include <cstdint>
#include <limits>

#include "engine/render/color.h"

class Item;
class ItemBoatRide;
class Zoo;
class ZooCommand;

// One 8 x 8 piece of a boat ride's track: its top-left cell, its shape
// (1 straight) and its direction value (0 along x, 2 along y).
struct BoatTrackPiece {
  std::int16_t x = 0, y = 0;
  std::int16_t shape = 0;
  std::int16_t direction = 0;
};

class ZooHooks {
 public:
  virtual ~ZooHooks() = default;

  // Money of the zoo's owning group, and its books: a transfer between two
  // accounts (0 cash, 1 asset value) and an expense of a finance category,
  // both in the zoo's firm and its group; the read-out over a cell rectangle.
  virtual double group_cash(const Zoo& /*zoo*/) { return std::numeric_limits<double>::max(); }
  virtual void move_balance(Zoo& /*zoo*/, int /*credit*/, int /*debit*/, float /*amount*/) {}
  virtual void add_expense(Zoo& /*zoo*/, int /*category*/, float /*amount*/) {}
  virtual void show_cost(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, float /*amount*/, Color /*colour*/,
                         bool /*centred*/) {}
  // The firm's animal happiness is to be worked out again.
  virtual void mark_happiness_dirty(Zoo& /*zoo*/) {}

  // Tutorial: the running tutorial (0 none), its step and the enclosure it
  // designates for an animal.
  virtual std::int16_t running_tutorial() { return 0; }
  virtual std::int16_t tutorial_step() { return 0; }
  virtual std::int16_t tutorial_enclosure() { return 0; }
  // The zoo editor's menu is open; its edit mode is on.
  virtual bool zoo_editor_open() { return false; }
  virtual bool edit_mode() { return false; }
  // The map cell under the mouse pointer; false when it is over none.
  virtual bool mouse_to_cell(int& /*x*/, int& /*y*/) { return false; }

  // Boat rides: the piece of the ride's track holding a cell (false when
  // none); its pieces from 1; the editable flag of every corner under its track; the bridges
  // over its channel; a snapshot of its track as a command, and that
  // snapshot put back on a ride re-created in its place.
  virtual bool boat_track_piece_at(ItemBoatRide& /*ride*/, int /*x*/, int /*y*/, BoatTrackPiece* /*out*/) {
    return false;
  }
  virtual int boat_track_piece_count(ItemBoatRide& /*ride*/) { return 0; }
  virtual BoatTrackPiece boat_track_piece(ItemBoatRide& /*ride*/, int /*n*/) { return {}; }
  virtual void mark_track_cells(ItemBoatRide& /*ride*/, bool /*on*/) {}
  virtual void link_bridge(ItemBoatRide& /*ride*/, Item& /*bridge*/) {}
  virtual void unlink_bridge(ItemBoatRide& /*ride*/, Item& /*bridge*/) {}
  virtual ZooCommand* snapshot_boat_ride(ItemBoatRide& /*ride*/) { return nullptr; }
  virtual void restore_boat_ride(ZooCommand& /*snapshot*/, ItemBoatRide& /*ride*/) {}

  // Train stations: the station of an item (itself or the station of a track
  // piece), its track pieces first to last, the piece before one in its
  // list (null for the first), and the drawn track to be built again with
  // the station's path.
  virtual Item* station_of(Item& /*item*/) { return nullptr; }
  virtual int station_piece_count(Item& /*station*/) { return 0; }
  virtual Item* station_piece(Item& /*station*/, int /*n*/) { return nullptr; }
  virtual Item* piece_before(Item& /*piece*/) { return nullptr; }
  virtual void link_station(Item& /*station*/, Item& /*piece*/, Item* /*after*/) {}
  virtual void rebuild_track(Zoo& /*zoo*/, Item* /*station*/) {}
};

// nullptr puts the defaults back.
void set_zoo_hooks(ZooHooks* hooks);
ZooHooks& zoo_hooks();
