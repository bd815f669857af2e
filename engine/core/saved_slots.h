#pragma once
// The slot-list framing of saved games, shared by every list of objects kept
// at stable ids: the slot count (i16), then per slot an empty flag (u8, 1
// empty) followed, for a used slot, by its record; then the free list. Read
// back, every slot keeps its index, so every id is the same as at saving.
#include <cstdint>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/pointer_slots.h"

// `write_record(T&)` writes one used slot's record.
template <class T, class WriteRecord>
bool write_slot_list(File& file, const PointerSlots<T>& slots, WriteRecord write_record) {
  const std::int32_t n = slots.size();
  if (n > 0x7FFF) return false;  // a count the format cannot hold
  std::uint8_t b[2];
  byte_order::put_i16(b, static_cast<std::int16_t>(n));
  if (!file.write(b, 2)) return false;
  for (std::int32_t i = 1; i <= n; ++i) {
    T* object = slots.get(i);
    const std::uint8_t empty = object ? 0 : 1;
    if (!file.write(&empty, 1)) return false;
    if (object && !write_record(*object)) return false;
  }
  return slots.write_free_list(file);
}

// For each used slot (1-based): `make(slot)` gives a new object (null fails
// the load), the framing files it in that slot, `read_record(T&)` reads its
// record, and `id_of(T&)` must then give back the slot. The list must be
// empty on entry; objects filed before a failure stay with the list's owner.
template <class T, class Make, class ReadRecord, class IdOf>
bool read_slot_list(File& file, PointerSlots<T>& slots, Make make, ReadRecord read_record, IdOf id_of) {
  if (slots.size() != 0) return false;
  std::uint8_t b[2];
  if (!file.read(b, 2) || file.ended_early()) return false;
  const std::int16_t n = byte_order::get_i16(b);
  if (n < 0) return false;
  for (std::int32_t slot = 1; slot <= n; ++slot) {
    std::uint8_t empty = 0;
    if (!file.read(&empty, 1) || file.ended_early()) return false;
    if (empty) {
      slots.add_empty(1);
      continue;
    }
    T* object = make(slot);
    if (!object) return false;
    if (slots.add(object) != slot) return false;
    if (!read_record(*object) || id_of(*object) != slot) return false;
  }
  return slots.read_free_list(file);
}
