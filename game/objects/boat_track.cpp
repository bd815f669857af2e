/*
 * Keeps the pieces of a boat track as heap objects whose pointers sit in a slot list, and saves,
 * loads and copies them. piece() turns an index into a pointer, and its null is how the other
 * methods recognise a free slot. Pieces refer to each other by index, so copying and loading must
 * put each one back in the slot it had. The list stores bare pointers, so a piece has to be
 * deleted whenever its slot is given up.
 */
#include "game/objects/boat_track.h"

#include <algorithm>
#include <cstring>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"

using namespace byte_order;

void BoatTrackPiece::write_to(std::uint8_t (&b)[SAVED_SIZE]) const {
  std::memset(b, 0, SAVED_SIZE);
  put_i16(b + 0, index);
  put_i16(b + 2, owner);
  put_i16(b + 4, shape);
  put_i16(b + 6, link_a);
  put_i16(b + 8, link_b);
  for (int i = 0; i < 3; ++i) {
    // All three pairs are stored whatever the count, at 10, 14 and 18, so the fields from 22 on
    // have fixed places.
    put_i16(b + 10 + 4 * i, waypoints[i][0]);
    put_i16(b + 12 + 4 * i, waypoints[i][1]);
  }
  put_i16(b + 22, waypoint_count);
  b[24] = dirty;
  b[25] = on_route;
  put_i16(b + 26, x);
  put_i16(b + 28, y);
  b[30] = direction;
}

bool BoatTrackPiece::read_from(const std::uint8_t (&b)[SAVED_SIZE]) {
  const std::int16_t stored_shape = get_i16(b + 4);
  if (stored_shape < TRACK_SHAPE_NEW || stored_shape > TRACK_SHAPE_ISOLATED) return false;
  index = get_i16(b + 0);
  owner = get_i16(b + 2);
  shape = stored_shape;
  link_a = get_i16(b + 6);
  link_b = get_i16(b + 8);
  for (int i = 0; i < 3; ++i) {
    waypoints[i][0] = get_i16(b + 10 + 4 * i);
    waypoints[i][1] = get_i16(b + 12 + 4 * i);
  }
  // Keeps the count inside the array: a stored 7 becomes 3 and a stored -1 becomes 0.
  waypoint_count = std::clamp<std::int16_t>(get_i16(b + 22), 0, 3);
  dirty = b[24];
  on_route = b[25];
  x = get_i16(b + 26);
  y = get_i16(b + 28);
  direction = b[30];
  return true;
}

BoatTrackPiece* BoatTrack::piece(std::int32_t index) const {
  const void* at = slots.item(index);
  if (!at) return nullptr;
  BoatTrackPiece* p;
  std::memcpy(&p, at, sizeof p);
  return p;
}

std::int32_t BoatTrack::add_piece(std::int16_t owner, std::int16_t x, std::int16_t y) {
  auto* p = new BoatTrackPiece;
  slots.add(&p);
  // Known only after the add, which may have reused a freed slot.
  const std::int32_t index = slots.cursor();
  p->index = static_cast<std::int16_t>(index);
  p->owner = owner;
  p->x = x;
  p->y = y;
  return index;
}

void BoatTrack::remove_piece(std::int32_t index) {
  BoatTrackPiece* p = piece(index);
  if (!p) return;
  // The pointer was fetched first, since giving up the slot loses it.
  slots.remove(index);
  delete p;
}

std::int32_t BoatTrack::occupied_count() const {
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= count(); ++i) n += piece(i) ? 1 : 0;
  return n;
}

void BoatTrack::clear() {
  for (std::int32_t i = count(); i >= 1; --i) remove_piece(i);
  slots.clear();
}

void BoatTrack::copy_from(const BoatTrack& other) {
  clear();
  for (std::int32_t i = 1; i <= other.count(); ++i) {
    BoatTrackPiece* p = other.piece(i) ? new BoatTrackPiece(*other.piece(i)) : nullptr;
    slots.add(&p);
  }
  // Free slots went in as null pointers to hold their numbers and are freed only now; freed during
  // the loop, the next add would fill one and shift a later piece to the wrong index.
  for (std::int32_t i = 0; i < other.slots.free_count(); ++i) slots.remove(other.slots.free_slot(i));
}

// The slot-list framing of saved games: the i16 slot count, per slot its
// empty flag (1 empty) and a used slot's 31 bytes, then the free list.
bool BoatTrack::write(File& file) const {
  if (count() > 0x7FFF) return false;
  std::uint8_t n[2];
  put_i16(n, static_cast<std::int16_t>(count()));
  if (!file.write(n, 2)) return false;
  for (std::int32_t i = 1; i <= count(); ++i) {
    const BoatTrackPiece* p = piece(i);
    const std::uint8_t empty = p ? 0 : 1;
    if (!file.write(&empty, 1)) return false;
    if (!p) continue;
    std::uint8_t b[BoatTrackPiece::SAVED_SIZE];
    p->write_to(b);
    if (!file.write(b, sizeof b)) return false;
  }
  return slots.write_free_list(file);
}

bool BoatTrack::read(File& file) {
  clear();
  std::uint8_t n[2];
  if (!file.read(n, 2) || file.ended_early()) return false;
  const std::int16_t slot_count = get_i16(n);
  // Every slot takes at least its flag's block.
  if (slot_count < 0 || std::uint64_t(slot_count) * 3 > file.source_remaining()) return false;
  for (std::int32_t i = 1; i <= slot_count; ++i) {
    std::uint8_t empty = 0;
    if (!file.read(&empty, 1) || file.ended_early()) return false;
    if (empty) {
      slots.add_empty(1);
      continue;
    }
    std::uint8_t b[BoatTrackPiece::SAVED_SIZE];
    if (!file.read(b, sizeof b) || file.ended_early()) return false;
    auto* p = new BoatTrackPiece;
    if (!p->read_from(b) || p->index != static_cast<std::int16_t>(i)) {
      // Not yet in a slot, so clear() would never reach it.
      delete p;
      return false;
    }
    slots.add(&p);
  }
  return slots.read_free_list(file);
}
