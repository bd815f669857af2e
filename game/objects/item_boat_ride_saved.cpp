// The saved form of a boat ride after the item's: the 39-byte ride block,
// the route points, the fleet record when there is a fleet, the track slots
// and the bridge list.
#include <cmath>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/item_boat_ride.h"

using namespace byte_order;

// Saves and loads a boat ride as a strict sequence in which write_block and read_block mirror each
// other: the item's part, a fixed block, then the variable records. Flags in the block tell the
// reader whether route points and a fleet record follow, so a change of offset or order on one
// side needs the same change on the other. Each step stops the rest by returning false when it
// fails.
bool ItemBoatRide::write(File& file) { return Item::write(file) && write_block(file); }

bool ItemBoatRide::read(File& file) { return Item::read(file) && read_block(file); }

bool ItemBoatRide::write_block(File& file) const {
  // 32767 is the most a signed 16-bit count holds; the test comes before any byte of the block is
  // written.
  if (route.size() > 0x7FFF) return false;  // a count the record cannot hold
  std::uint8_t b[BLOCK_SIZE] = {};
  b[0] = ride_flags;
  put_i16(b + 1, small_boats);
  put_i16(b + 3, big_boats);
  b[5] = boat_model;
  put_u32(b + 6, fleet ? 1u : 0u);  // pointers only tell present from absent
  put_f32(b + 10, admission);
  put_i16(b + 14, start_piece);
  put_i16(b + 16, start_x);
  put_i16(b + 18, start_y);
  put_i16(b + 20, end_piece);
  put_i16(b + 22, end_x);
  put_i16(b + 24, end_y);
  b[26] = closed;
  put_i16(b + 27, ride_number);
  put_u32(b + 29, 0);  // a demolition is never saved half-way
  put_u32(b + 33, route.empty() ? 0u : 1u);
  put_i16(b + 37, static_cast<std::int16_t>(route.size()));
  if (!file.write(b, BLOCK_SIZE)) return false;
  if (!route.empty()) {
    // Four bytes a point, x before y: the third point has x at offset 8 and y at 10.
    std::vector<std::uint8_t> points(4 * route.size());
    for (std::size_t i = 0; i < route.size(); ++i) {
      put_i16(points.data() + 4 * i, route[i].x);
      put_i16(points.data() + 4 * i + 2, route[i].y);
    }
    if (!file.write(points.data(), static_cast<std::uint32_t>(points.size()))) return false;
  }
  if (fleet && !fleet->write(file)) return false;
  return track.write(file) && bridges.write(file);
}

bool ItemBoatRide::read_block(File& file) {
  std::uint8_t b[BLOCK_SIZE];
  if (!file.read(b, BLOCK_SIZE) || file.ended_early()) return false;
  const std::int16_t small = get_i16(b + 1), big = get_i16(b + 3);
  const float price = get_f32(b + 10);
  const std::int16_t points = get_i16(b + 37);
  const bool has_route = get_u32(b + 33) != 0;
  // The block is checked before the ride's own fields are assigned, so a negative count or a price
  // that is not finite does not reach them.
  if (small < 0 || big < 0 || !std::isfinite(price) || points < 0) return false;
  // Tested before the buffer is allocated: 1000 points need 4000 bytes still in the source.
  if (has_route && std::uint64_t(points) * 4 > file.source_remaining()) return false;
  ride_flags = b[0];
  small_boats = small;
  big_boats = big;
  boat_model = b[5];
  admission = price;
  start_piece = get_i16(b + 14);
  start_x = get_i16(b + 16);
  start_y = get_i16(b + 18);
  end_piece = get_i16(b + 20);
  end_x = get_i16(b + 22);
  end_y = get_i16(b + 24);
  closed = b[26];
  ride_number = get_i16(b + 27);
  demolition = nullptr;
  route.clear();
  if (has_route) {
    std::vector<std::uint8_t> stored(4u * static_cast<std::size_t>(points));
    if (!file.read(stored.data(), static_cast<std::uint32_t>(stored.size())) || file.ended_early()) return false;
    for (std::int16_t i = 0; i < points; ++i)
      route.push_back({get_i16(stored.data() + 4 * i), get_i16(stored.data() + 4 * i + 2)});
  }
  // The ride owns its fleet, so the old one is freed before the saved one takes its place.
  delete fleet;
  fleet = nullptr;
  if (get_u32(b + 6) != 0) {
    fleet = new BoatFleet;
    fleet->ride = this;
    if (!fleet->read(file)) return false;
    fleet->ride = this;
  }
  return track.read(file) && bridges.read(file);
}
