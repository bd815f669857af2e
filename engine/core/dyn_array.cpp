/*
 * Keeps fixed-size elements as raw bytes in one vector and copies them in and out with memcpy, so
 * elements must be plain data without constructors. Additions go through grow_to and set_capacity,
 * which may move the block, so pointers handed out earlier can go stale. Key search and sorted
 * insertion find their field by byte offset and a type code. Saving writes a header and then only
 * the used elements; loading checks the header against the data left before it changes the array.
 */
#include "engine/core/dyn_array.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "engine/core/util.h"

namespace {

// Copies the value out because a key offset need not be aligned for T.
template <class T>
T field_value(const std::uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Compares instead of subtracting, since a difference such as INT32_MIN - 1 would overflow.
template <class T>
int three_way(T a, T b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

// Drops the old contents and the key as well, so set_key has to come after init.
void DynArray::init(std::int32_t element_size, std::int32_t grow_step, std::int32_t initial_capacity) {
  element_size_ = std::max(element_size, 0);
  // A step of at least 1 guarantees that add makes room for the new element.
  grow_step_ = std::max(grow_step, 1);
  capacity_ = initial_capacity > 0 ? initial_capacity : grow_step_;
  storage.assign(std::size_t(capacity_) * element_size_, 0);
  count_ = cursor_ = 0;
  key_offset_ = -1;
  key_type_ = 0;
}

// Element size, grow step and key stay, so the array can be filled again without another init.
void DynArray::release() {
  storage.clear();
  storage.shrink_to_fit();
  capacity_ = count_ = cursor_ = 0;
}

// The capacity grows and shrinks by the grow step, but the heap block under
// it grows geometrically and is kept when the capacity falls, so arrays
// refilled every frame (particles) neither copy per step nor shrink per frame.
// Only release gives the block back.
void DynArray::set_capacity(std::int32_t n) {
  // Lowering the capacity below the count cuts off the last elements, and the cursor is pulled
  // back with them.
  n = std::max(n, 0);
  storage.resize(std::size_t(n) * element_size_, 0);
  capacity_ = n;
  count_ = std::min(count_, n);
  cursor_ = std::min(cursor_, count_);
}

void DynArray::clear(bool shrink) {
  count_ = cursor_ = 0;
  // This also raises the capacity to one grow step when the array had been released and stood at
  // 0.
  if (shrink && capacity_ != grow_step_) set_capacity(grow_step_);
}

void DynArray::grow_to(std::int32_t needed, std::int32_t new_capacity) {
  if (needed > capacity_) set_capacity(std::max(needed, new_capacity));
}

// A null element gives a zeroed slot. The source must not lie in this array's own storage, because
// growing may move that storage before the copy.
void* DynArray::add(const void* element) {
  grow_to(count_ + 1, capacity_ + grow_step_);
  ++count_;
  std::uint8_t* slot = at(count_);
  if (element)
    std::memcpy(slot, element, element_size_);
  else
    std::memset(slot, 0, element_size_);
  cursor_ = count_;
  return slot;
}

// Null means the element was already there; the cursor then stands on the existing one, so
// current() gives the match in both cases.
void* DynArray::add_unique(const void* element) {
  const std::int32_t found = find_bytes(element);
  if (found == 0) return add(element);
  cursor_ = found;
  return nullptr;
}

void* DynArray::insert_at_cursor(const void* element) {
  if (count_ == 0) return add(element);
  // A cursor of 0 counts as position 1. The new element takes the cursor's place and the former
  // current element moves up by one.
  const std::int32_t position = std::max(cursor_, 1);
  void* slot = insert_at(position, element);
  cursor_ = position;
  return slot;
}

void* DynArray::insert_at(std::int32_t position, const void* element) {
  if (position < 1) return nullptr;
  // Appending through add moves the cursor to the new element, while an insertion further down
  // leaves the cursor's number alone, so callers that need it on the new element must seek.
  if (position > count_) return add(element);
  grow_to(count_ + 1, capacity_ + grow_step_);
  void* slot = Util::array_insert(storage.data(), count_, element_size_, position, element);
  ++count_;
  return slot;
}

void DynArray::remove_at(std::int32_t position) {
  // A negative position stands for the cursor; 0 removes nothing.
  if (position < 0) position = cursor_;
  if (position < 1 || position > count_) return;
  Util::array_remove(storage.data(), count_, element_size_, position);
  --count_;
  // The cursor keeps its number and so lands on the element that followed, or on the new last one.
  cursor_ = std::min(cursor_, count_);
  // Shrinking waits until more than two steps are free and gives back one, so alternating adds and
  // removes do not resize each time. With step 10 and capacity 40, falling to 19 elements lowers
  // the capacity to 30.
  if (count_ < capacity_ - 2 * grow_step_) set_capacity(capacity_ - grow_step_);
}

void DynArray::set_at(std::int32_t position, const void* element) {
  if (position < 0) position = cursor_;
  if (position < 1 || position > count_) return;
  if (element)
    std::memcpy(at(position), element, element_size_);
  else
    std::memset(at(position), 0, element_size_);
}

std::uint32_t DynArray::get_word(std::int32_t i) const {
  const void* p = item(i);
  if (!p) return 0;
  std::uint32_t word = 0;
  // Elements shorter than 4 bytes fill only part of the word; the rest stays zero.
  std::memcpy(&word, p, std::min<std::int32_t>(4, element_size_));
  return word;
}

void DynArray::sort(Compare compare) {
  // Sorts 1-based indices instead of the elements, whose size is known only at run time, then
  // copies the bytes over in that order. Elements 30, 10, 20 give the order 2, 3, 1.
  std::vector<std::int32_t> order(count_);
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::int32_t a, std::int32_t b) { return compare(at(a), at(b)) < 0; });
  // Sized like the old storage, not like the count, so the block still matches capacity_ after the
  // swap.
  std::vector<std::uint8_t> sorted(storage.size(), 0);
  for (std::int32_t i = 0; i < count_; ++i)
    std::memcpy(sorted.data() + std::size_t(i) * element_size_, at(order[i]), element_size_);
  storage.swap(sorted);
}

void DynArray::header_bytes(std::uint8_t (&b)[DYN_ARRAY_HEADER_SIZE]) const {
  using namespace byte_order;
  put_i32(b + 0, capacity_);
  put_i32(b + 4, grow_step_);
  put_i32(b + 8, cursor_);
  put_i32(b + 12, count_);
  put_i32(b + 16, element_size_);
  put_i32(b + 20, key_offset_);
  b[24] = key_type_;
  put_u32(b + 25, 0);  // the storage pointer of the stored layout
}

bool DynArray::write(File& file) const {
  std::uint8_t header[DYN_ARRAY_HEADER_SIZE];
  header_bytes(header);
  if (!file.write(header, DYN_ARRAY_HEADER_SIZE)) return false;
  const std::uint64_t bytes = std::uint64_t(count_) * element_size_;
  // An empty array has no element block, and read_from likewise reads none when the count is 0.
  return count_ == 0 || (bytes <= UINT32_MAX && file.write(storage.data(), std::uint32_t(bytes)));
}

// Reads into locals and a separate vector and swaps them in only after the last read succeeds,
// which keeps the array unchanged on failure.
template <class Source>
bool DynArray::read_from(Source& source) {
  using namespace byte_order;
  std::uint8_t b[DYN_ARRAY_HEADER_SIZE];
  if (!source.read(b, DYN_ARRAY_HEADER_SIZE)) return false;
  const std::int32_t capacity = get_i32(b + 0), grow = get_i32(b + 4), count = get_i32(b + 12),
                     size = get_i32(b + 16), key_offset = get_i32(b + 20);
  if (size != element_size_ || size <= 0 || count < 0 || capacity < count) return false;
  if (grow < 1 || grow > MAX_GROW_STEP) return false;
  // Checks only that the key starts inside the element; insert_sorted checks that its whole width
  // fits.
  if (key_offset != -1 && (key_offset < 0 || key_offset >= size)) return false;
  const std::uint64_t bytes = std::uint64_t(count) * std::uint64_t(size);
  if (bytes > UINT32_MAX || bytes > source.source_remaining()) return false;

  // The stored capacity comes back as it was, so the array is written again
  // byte for byte, as long as the rest of the file could fill it; one the
  // file cannot hold is memory the data never needs, and stops at the count
  // and one grow step.
  const std::uint64_t room = source.source_remaining() / std::uint64_t(size);
  // With count 10, step 5, 4-byte elements and 200 bytes left, room is 50 and the bound is max(15,
  // 50) = 50, so a stored capacity of 1000 becomes 50.
  const std::int64_t bound = std::max<std::int64_t>(std::int64_t(count) + grow,
                                                    std::int64_t(std::min<std::uint64_t>(room, INT32_MAX)));
  const std::int32_t new_capacity = std::int32_t(std::min<std::int64_t>(capacity, bound));
  std::vector<std::uint8_t> elements(std::size_t(new_capacity) * size, 0);
  if (count > 0 && !source.read(elements.data(), std::uint32_t(bytes))) return false;

  storage.swap(elements);
  capacity_ = new_capacity;
  grow_step_ = grow;
  count_ = count;
  key_offset_ = key_offset;
  key_type_ = b[24];
  // The stored cursor is ignored; a loaded array starts on its first element.
  cursor_ = count > 0 ? 1 : 0;
  return true;
}

bool DynArray::read(File& file) { return read_from(file); }
bool DynArray::read(ReadStream& stream) { return read_from(stream); }

// Compares whole elements, padding included, so elements should be zeroed before their fields are
// set.
std::int32_t DynArray::find_bytes(const void* element) const {
  for (std::int32_t i = 1; i <= count_; ++i)
    if (std::memcmp(item(i), element, element_size_) == 0) return i;
  return 0;
}

bool DynArray::copy_current(void* out) const {
  const void* p = item(cursor_);
  if (p) std::memcpy(out, p, element_size_);
  return p != nullptr;
}

std::int32_t DynArray::find_key(std::int32_t offset, char type, const void* value, bool keep_cursor) {
  // Text in the field needs only its first byte inside the element, as the comparison is cut at
  // the element's end. An unknown type compares one byte.
  const std::int32_t width = type == 'c'   ? 1
                             : type == 'i' ? 4
                             : type == 'd' ? 8
                             : type == 'P' ? std::int32_t(sizeof(void*))
                                           : 1;
  if (offset < 0 || offset + width > element_size_) return 0;
  const std::int32_t saved = cursor_;
  for (std::int32_t i = 1; i <= count_; ++i) {
    const std::uint8_t* field = at(i) + offset;
    bool equal = false;
    if (type == 'C') {
      // The field's own bytes, cut to what remains of the element.
      std::string text(reinterpret_cast<const char*>(field),
                       strnlen(reinterpret_cast<const char*>(field), element_size_ - offset));
      equal = Util::field_equals(text.c_str(), static_cast<const char*>(value));
    } else if (type == 'P') {
      const char* text = nullptr;
      std::memcpy(&text, field, sizeof text);
      // A null text pointer matches nothing, not even an empty value.
      equal = text && Util::field_equals(text, static_cast<const char*>(value));
    } else {
      equal = std::memcmp(field, value, width) == 0;
    }
    if (equal) {
      cursor_ = keep_cursor ? saved : i;
      return i;
    }
  }
  return 0;
}

// Each block must be held by one slot only, or it would be freed twice. Null pointers are harmless
// to std::free, and the array is emptied afterwards so that no freed pointer stays reachable.
void DynArray::free_all(const std::int32_t* offsets, int offset_count) {
  for (std::int32_t i = 1; i <= count_; ++i) {
    for (int k = 0; k < offset_count; ++k) {
      if (offsets[k] < 0 || offsets[k] + std::int32_t(sizeof(void*)) > element_size_) continue;
      void* block = nullptr;
      std::memcpy(&block, at(i) + offsets[k], sizeof block);
      std::free(block);
    }
  }
  clear(true);
}

namespace {

// Requires an array already ascending under the same compare. Returns the new element's position
// with the cursor on it, or 0 for a duplicate, which leaves array and cursor untouched.
template <class Compare>
std::int32_t insert_in_order(DynArray& array, const void* element, Compare compare) {
  const std::int32_t n = array.count();
  if (n == 0) {
    array.add(element);
    return array.cursor();
  }
  int c = compare(element, array.item(1));
  if (c == 0) return 0;
  if (c < 0) {
    array.insert_at(1, element);
    array.seek(1);
    return 1;
  }
  c = compare(element, array.item(n));
  if (c == 0) return 0;
  if (c > 0) {
    array.add(element);
    return array.cursor();
  }
  // The two end checks established item(low) < element < item(high), and the loop keeps that true
  // until the two are neighbours. Inserting 25 into 10, 20, 30, 40 narrows 1..4 to 2..4 and then
  // 2..3, so it goes in at 3.
  std::int32_t low = 1, high = n;
  while (high - low > 1) {
    const std::int32_t mid = (low + high) / 2;
    c = compare(element, array.item(mid));
    if (c == 0) return 0;
    (c < 0 ? high : low) = mid;
  }
  array.insert_at(high, element);
  array.seek(high);
  return high;
}

}  // namespace

std::int32_t DynArray::insert_sorted_by(const void* element, Compare compare) {
  return insert_in_order(*this, element, compare);
}

std::int32_t DynArray::insert_sorted(const void* element) {
  const std::int32_t off = key_offset_;
  // Bytes needed by key types 1 to 5; entry 0 only fills the unused index. An unset or ill-fitting
  // key returns 0, the same answer as a duplicate.
  const std::int32_t widths[] = {0, 4, 2, 1, std::int32_t(sizeof(void*)), 1};
  if (off < 0 || key_type_ < 1 || key_type_ > 5 || off + widths[key_type_] > element_size_) return 0;
  const std::int32_t limit = element_size_ - off;
  const std::uint8_t type = key_type_;
  auto compare = [off, limit, type](const void* a, const void* b) -> int {
    const auto* fa = static_cast<const std::uint8_t*>(a) + off;
    const auto* fb = static_cast<const std::uint8_t*>(b) + off;
    switch (type) {
      case 1:
        return three_way(field_value<std::int32_t>(fa), field_value<std::int32_t>(fb));
      case 2:
        return three_way(field_value<std::int16_t>(fa), field_value<std::int16_t>(fb));
      case 3:
        return three_way(field_value<std::int8_t>(fa), field_value<std::int8_t>(fb));
      case 4: {
        const char *ta = nullptr, *tb = nullptr;
        std::memcpy(&ta, fa, sizeof ta);
        std::memcpy(&tb, fb, sizeof tb);
        // A null text sorts as an empty one.
        return std::strcmp(ta ? ta : "", tb ? tb : "");
      }
      default:
        // The limit stops the comparison at the element's end when the text has no terminator.
        return std::strncmp(reinterpret_cast<const char*>(fa), reinterpret_cast<const char*>(fb), limit);
    }
  };
  return insert_in_order(*this, element, compare);
}
