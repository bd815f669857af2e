/*
 * Keeps removed slots on a stack and hands them out again before the array grows. free_slots gives
 * the order of reuse and listed_free answers whether a slot is on it, so the two must change
 * together. Positions are 1-based. Files carry the elements first and the free list after them,
 * because checking the list needs the loaded count and contents.
 */
#include "engine/core/slot_array.h"

#include <algorithm>
#include <cstring>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/read_stream.h"

namespace {

bool is_empty_slot(const void* p, std::int32_t size) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  return std::all_of(b, b + size, [](std::uint8_t x) { return x == 0; });
}

}  // namespace

void SlotArray::init(std::int32_t element_size, std::int32_t grow_step, std::int32_t user_value,
                     std::int32_t initial_capacity) {
  DynArray::init(element_size, grow_step, initial_capacity);
  free_slots.clear();
  listed_free.clear();
  free_capacity_ = 0;
  user_value_ = user_value;
  reserved = 0;
}

void SlotArray::release() {
  free_slots.clear();
  free_slots.shrink_to_fit();
  listed_free.clear();
  listed_free.shrink_to_fit();
  free_capacity_ = 0;
  DynArray::release();
}

void* SlotArray::add(const void* element) {
  // With no free slot the element is appended; otherwise the last entry of free_slots is taken and
  // becomes the current element.
  if (free_slots.empty()) return DynArray::add(element);
  const std::int32_t slot = free_slots.back();
  free_slots.pop_back();
  listed_free[std::size_t(slot)] = false;
  cursor_ = slot;
  DynArray::set_at(slot, element);
  return at(slot);
}

void SlotArray::push_free(std::int32_t slot) {
  // A counted capacity that rises by the grow step; the vector manages its own memory apart from
  // it.
  if (std::int32_t(free_slots.size()) >= free_capacity_) free_capacity_ += grow_step_;
  free_slots.push_back(slot);
  // One flag more than there are slots, since positions start at 1 and flag 0 stays unused.
  if (std::size_t(slot) >= listed_free.size()) listed_free.resize(std::size_t(count_) + 1, false);
  listed_free[std::size_t(slot)] = true;
}

void SlotArray::remove(std::int32_t position) {
  // A negative position means the current element. The range check below also covers the cursor.
  if (position < 0) position = cursor_;
  if (position < 1 || position > count_) return;
  // listed_free grows when a slot is freed, so a position past its end has no flag yet and counts
  // as in use.
  if (std::size_t(position) < listed_free.size() && listed_free[std::size_t(position)]) return;
  push_free(position);
  DynArray::set_at(position, nullptr);
}

// Appends n zeroed slots and makes the first of them current. They are not put on the free list,
// so add() will not hand them out.
void SlotArray::add_empty(std::int32_t n) {
  if (n <= 0) return;
  const std::int32_t first_new = count_ + 1;
  grow_to(count_ + n, count_ + n + grow_step_);
  // The address is taken after grow_to, which may move the storage.
  std::memset(at(first_new), 0, std::size_t(n) * element_size_);
  count_ += n;
  cursor_ = first_new;
}

void SlotArray::clear() {
  DynArray::clear(true);
  free_slots.clear();
  listed_free.clear();
}

std::uint64_t SlotArray::current_used() const {
  const void* p = item(cursor_);
  if (!p) return 0;
  std::uint64_t word = 0;
  // Elements smaller than the word fill part of it and the rest stays zero.
  std::memcpy(&word, p, std::min<std::int32_t>(sizeof word, element_size_));
  return word;
}

// The position an element would have if the free slots were squeezed out: with slots 2 and 5 free,
// element 6 becomes 4.
std::int32_t SlotArray::packed_index(std::int32_t i) const {
  return i - std::int32_t(
                 std::count_if(free_slots.begin(), free_slots.end(), [i](std::int32_t s) { return s < i; }));
}

// Writes the number of entries and then the entries in stack order, so a loaded array reuses slots
// in the same sequence. The unused bytes of an entry are zero.
bool SlotArray::write_free_list(File& file) const {
  if (!file.write_u32(std::uint32_t(free_slots.size()))) return false;
  if (free_slots.empty()) return true;
  std::vector<std::uint8_t> bytes(free_slots.size() * FREE_SLOT_ENTRY_SIZE, 0);
  for (std::size_t i = 0; i < free_slots.size(); ++i)
    byte_order::put_i32(bytes.data() + i * FREE_SLOT_ENTRY_SIZE, free_slots[i]);
  return file.write(bytes.data(), std::uint32_t(bytes.size()));
}

template <class Source>
bool SlotArray::read_free_from(Source& source) {
  if (source.source_remaining() < 4) return false;
  const std::uint32_t n = source.read_u32();
  if (n == 0) {
    free_slots.clear();
    free_slots.shrink_to_fit();
    listed_free.clear();
    free_capacity_ = 0;
    return true;
  }
  // There cannot be more free slots than slots, nor more entries than bytes.
  const std::uint64_t bytes = std::uint64_t(n) * FREE_SLOT_ENTRY_SIZE;
  // Checked before the allocations below, so a bad count cannot ask for more memory than the data
  // justifies. The byte total is 64-bit because n * 8 can overflow 32 bits.
  if (n > std::uint32_t(count_) || bytes > source.source_remaining()) return false;
  std::vector<std::uint8_t> raw(bytes);
  if (!source.read(raw.data(), std::uint32_t(bytes))) return false;

  std::vector<std::int32_t> slots(n);
  std::vector<bool> seen(std::size_t(count_) + 1, false);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::int32_t slot = byte_order::get_i32(raw.data() + std::size_t(i) * FREE_SLOT_ENTRY_SIZE);
    // The range tests come first because seen and item() are indexed with the slot.
    if (slot < 1 || slot > count_ || seen[slot] || !is_empty_slot(item(slot), element_size_)) return false;
    seen[slot] = true;
    slots[i] = slot;
  }
  // Both members are replaced after the last entry has passed, which keeps the old list intact on
  // failure. seen already has the layout of listed_free.
  free_slots.swap(slots);
  listed_free.swap(seen);
  free_capacity_ = std::int32_t(n);
  return true;
}

bool SlotArray::read_free_list(File& file) { return read_free_from(file); }
bool SlotArray::read_free_list(ReadStream& stream) { return read_free_from(stream); }

bool SlotArray::write(File& file) const { return DynArray::write(file) && write_free_list(file); }

template <class Source>
bool SlotArray::read_from(Source& source) {
  // The elements and the free list load together or not at all.
  SlotArray loaded(element_size_, grow_step_, user_value_);
  if (!loaded.DynArray::read(source) || !loaded.read_free_from(source)) return false;
  *this = std::move(loaded);
  return true;
}

bool SlotArray::read(File& file) { return read_from(file); }
bool SlotArray::read(ReadStream& stream) { return read_from(stream); }

// Writes the slot count, then for each slot a 16-bit flag, followed by the record's bytes when the
// pointer is not null, and last the free list.
bool SlotArray::write_pointers(File& file, std::uint32_t record_size) const {
  if (!file.write_u32(std::uint32_t(count_))) return false;
  for (std::int32_t i = 1; i <= count_; ++i) {
    void* record = nullptr;
    std::memcpy(&record, item(i), std::min<std::size_t>(sizeof record, element_size_));
    if (!file.write_u16(record ? 1 : 0)) return false;
    if (record && !file.write(record, record_size)) return false;
  }
  return write_free_list(file);
}

bool SlotArray::read_pointers(File& file, std::uint32_t record_size, Allocate allocate, void* user) {
  // An element must have room for the pointer that is copied into it.
  if (element_size_ < std::int32_t(sizeof(void*))) return false;
  if (file.source_remaining() < 4) return false;
  const std::uint32_t n = file.read_u32();
  // Every slot takes at least its 2-byte flag.
  if (std::uint64_t(n) * 2 > file.source_remaining()) return false;
  clear();
  for (std::uint32_t i = 0; i < n; ++i) {
    if (file.source_remaining() < 2) return false;
    const std::uint16_t used = file.read_u16();
    if (!used) {
      // An unused slot still takes its place, so later records keep the index they were saved
      // with.
      add_empty(1);
      continue;
    }
    void* record = allocate(record_size, user);
    if (!record || !file.read(record, record_size)) return false;
    std::uint8_t element[sizeof(void*)];
    std::memcpy(element, &record, sizeof record);
    DynArray::add(nullptr);
    std::memcpy(current(), element, sizeof element);
  }
  // Read last, as its checks need the final count and the zeroed slots.
  return read_free_list(file);
}
