#pragma once
// A boat ride (item kind 91): a station and the water channel its boats run
// in, laid out by the player in square track pieces from the start square on
// one side of the station to the end square on the other. While the pieces
// run unbroken from start to end the ride is a closed loop and can open; an
// open ride owns a fleet of boats. It also keeps the bridges over its channel.
//
// item_boat_ride.cpp: placing, the track edits, opening and the update;
// item_boat_ride_links.cpp: linking and shaping pieces, the loop and the
// route; item_boat_ride_channel.cpp: digging the channel;
// item_boat_ride_saved.cpp: the saved form.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_array.h"
#include "game/objects/boat_track.h"
#include "game/objects/item.h"

class BoatFleet;
class File;
class ItemEditCommand;
class ShapedItemCommand;

inline constexpr std::int16_t ITEM_KIND_BOAT_RIDE = 91;
inline constexpr std::int16_t ITEM_KIND_BRIDGE = 92;
// The message a ride without a bridge posts when it opens.
inline constexpr int MESSAGE_RIDE_WITHOUT_BRIDGE = 42;

struct BoatRoutePoint {
  std::int16_t x = 0, y = 0;  // cells
  bool operator==(const BoatRoutePoint&) const = default;
};

class ItemBoatRide : public Item {
 public:
  static constexpr std::uint32_t BLOCK_SIZE = 39;
  static constexpr std::uint8_t FLAG_OPEN = 1, FLAG_BACKWARDS = 2;
  // Steps of the units' boat-ride task: waiting at the station, riding.
  static constexpr std::int16_t STEP_WAITING = 1292, STEP_RIDING = 1293;

  ItemBoatRide() = default;
  ~ItemBoatRide() override;

  ItemBoatRide* as_boat_ride() override { return this; }
  bool write(File& file) override;
  bool read(File& file) override;
  void place(std::int16_t zoo, std::int16_t type, std::uint8_t direction, std::int16_t x, std::int16_t z) override;
  void release() override;
  void process() override;
  void update_footprint() override;
  // The custom name, else the type's display name and the ride number; the
  // text is the ride's own and lasts until the next call.
  const char* display_name() override;

  // --- the station ---
  // The start and end squares from the station's cells and facing.
  void station_ends();
  bool is_open() const { return (ride_flags & FLAG_OPEN) != 0; }
  bool runs_backwards() const { return (ride_flags & FLAG_BACKWARDS) != 0; }
  // Closed loop, not open, no fleet.
  bool can_open() const { return closed && !is_open() && !fleet; }
  // Running for visitors: track on the route, open, not being demolished.
  bool is_operating() const { return piece_count(true) > 0 && is_open() && !demolition; }
  void open();
  void close();
  bool is_empty() const { return units_inside() == 0; }

  // --- track pieces ---
  std::int32_t add_track_piece(std::int16_t x, std::int16_t y);
  BoatTrackPiece* piece(std::int32_t index) const { return track.piece(index); }
  // All slots (free ones included), or the occupied pieces on the route.
  std::int32_t piece_count(bool on_route_only) const;
  // The newest piece whose square holds the cell.
  BoatTrackPiece* piece_at(int x, int y) const;
  std::int32_t add_track_along(int x1, int y1, int x2, int y2, int corner_choice);
  bool remove_track_along(int x1, int y1, int x2, int y2, int corner_choice, ShapedItemCommand* command);
  void remove_track_piece(std::int32_t index, ShapedItemCommand* command, bool refund);
  void remove_all_track(bool no_undo);
  const BoatTrack& pieces() const { return track; }
  BoatTrack& pieces() { return track; }

  // --- linking and the route (item_boat_ride_links.cpp) ---
  void link_loose_pieces();
  void link_piece(BoatTrackPiece& p, std::int32_t removed);
  void join_piece(BoatTrackPiece& p, std::int32_t partner, int side);
  bool is_closed_loop();
  void mark_route();
  void clear_piece_marks();
  void build_route();
  void free_route() { route.clear(); }
  std::int32_t route_count() const { return static_cast<std::int32_t>(route.size()); }
  // Route point n from 0; the caller keeps to 0..count-1.
  const BoatRoutePoint& route_point(std::int32_t n) const { return route[static_cast<std::size_t>(n)]; }
  static void compute_waypoints(BoatTrackPiece& p);

  // --- the channel (item_boat_ride_channel.cpp) ---
  void mark_track_cells(bool editable);
  void dig_channels();
  void dig_rect(int x1, int y1, int x2, int y2, float low, float high);
  void smooth_z_in_area(int cx, int cy, int radius, float factor);

  // --- bridges over the channel ---
  void add_bridge(std::int32_t item_id);
  // Drops the last entry naming the item; nothing when none does.
  void remove_bridge(std::int32_t item_id);
  std::int32_t bridge_count() const { return bridges.count(); }
  // The item id of entry n from 1; 0 outside the list.
  std::int32_t bridge(std::int32_t n) const;
  Item* bridge_item(std::int32_t n) const;

  // --- saved form (after the item's): the 39-byte block, the route points,
  // the fleet when there is one, the track slots, the bridge list ---
  bool write_block(File& file) const;
  bool read_block(File& file);

  // The ride block.
  std::uint8_t ride_flags = 0;
  std::int16_t small_boats = 0, big_boats = 0;
  std::uint8_t boat_model = 0;
  BoatFleet* fleet = nullptr;  // owned; none until open, none again once closed and empty
  float admission = 0.0f;
  std::int16_t start_piece = 0, start_x = 0, start_y = 0;
  std::int16_t end_piece = 0, end_x = 0, end_y = 0;
  std::uint8_t closed = 0;  // the track runs unbroken from start to end
  std::int16_t ride_number = 0;
  ItemEditCommand* demolition = nullptr;  // set while the ride itself is being demolished

 private:
  // Walks the loop from the start piece; calls visit on every piece after
  // it up to the end piece. False when the chain breaks or runs too long.
  template <class Visit>
  bool walk_route(Visit visit);
  std::int32_t start_side() const;
  std::int32_t end_side() const;
  // Bridges over the square go, recorded and summed into price and value.
  void demolish_bridges_over(const BoatTrackPiece& p, ShapedItemCommand* record, float& price, float& value);
  ShapedItemCommand* demolition_record() const;
  void book_removal(ShapedItemCommand* command, float price, float value);
  void after_track_change(bool removed);
  void delete_fleet();
  void board_waiting_units();

  BoatTrack track;
  DynArray bridges{4, 10};
  std::vector<BoatRoutePoint> route;
  std::string name_text;
};
