// Raw 1-based element arrays and memory fills of Util.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/util.h"

namespace {

// The index is widened before the multiplication, so the byte offset of a large array does not
// overflow 32 bits.
std::uint8_t* element(void* base, std::int32_t size, std::int32_t i) {
  return static_cast<std::uint8_t*>(base) + static_cast<std::ptrdiff_t>(i - 1) * size;
}

const void* element(const void* base, std::int32_t size, std::int32_t i) {
  return static_cast<const std::uint8_t*>(base) + static_cast<std::ptrdiff_t>(i - 1) * size;
}

}  // namespace

// Closes the gap by moving elements i + 1 to n down one place. The caller lowers its own count;
// for i = n that is all it takes, so nothing moves.
void Util::array_remove(void* base, std::int32_t n, std::int32_t size, std::int32_t i) {
  if (i < 1 || i >= n || size <= 0) return;
  std::memmove(element(base, size, i), element(base, size, i + 1), static_cast<std::size_t>(n - i) * size);
}

// The block must have room for n + 1 elements. The tail moves before the item is copied, so the
// item must not lie in that tail. A null item gives a zeroed slot.
void* Util::array_insert(void* base, std::int32_t n, std::int32_t size, std::int32_t i, const void* item) {
  if (i < 1 || i > n + 1 || size <= 0) return nullptr;
  if (i <= n)
    std::memmove(element(base, size, i + 1), element(base, size, i),
                 static_cast<std::size_t>(n - i + 1) * size);
  std::uint8_t* slot = element(base, size, i);
  if (item) {
    std::memcpy(slot, item, static_cast<std::size_t>(size));
  } else {
    std::memset(slot, 0, static_cast<std::size_t>(size));
  }
  return slot;
}

// Needs elements in ascending order of compare. Returns the index of a match or 0, and sets
// insertion in either case.
std::int32_t Util::array_search(const void* key, const void* base, std::int32_t n, std::int32_t size,
                                CompareFunction compare, std::int32_t* insertion) {
  auto cmp = [&](std::int32_t i) { return compare(key, element(base, size, i)); };
  if (n <= 0 || cmp(1) < 0) {
    if (insertion) *insertion = 1;
    return 0;
  }
  if (cmp(n) > 0) {
    if (insertion) *insertion = n + 1;
    return 0;
  }
  if (insertion) {
    // After the last equal element.
    std::int32_t lo = 1, hi = n;
    // The key is never below lo nor above hi. Looking for 20 in 10, 20, 20, 30 ends with lo = 3,
    // so insertion is 4.
    while (hi - lo > 1) {
      std::int32_t mid = lo + (hi - lo) / 2;
      if (cmp(mid) < 0)
        hi = mid;
      else
        lo = mid;
    }
    *insertion = cmp(hi) == 0 ? hi + 1 : lo + 1;
  }
  // The first of several equal elements.
  std::int32_t lo = 1, hi = n;
  // Here equal elements pull hi down instead: the same search ends with lo = 1 and hi = 2 and
  // returns 2.
  while (hi - lo > 1) {
    std::int32_t mid = lo + (hi - lo) / 2;
    if (cmp(mid) > 0)
      lo = mid;
    else
      hi = mid;
  }
  // lo goes first, because element 1 may equal the key as well as hi.
  if (cmp(lo) == 0) return lo;
  if (cmp(hi) == 0) return hi;
  return 0;
}

// Copied bytewise, so dest need not be aligned for 16-bit words.
void Util::fill_words(void* dest, std::uint16_t value, std::int32_t count) {
  auto* out = static_cast<std::uint8_t*>(dest);
  for (std::int32_t i = 0; i < count; ++i) std::memcpy(out + 2 * static_cast<std::ptrdiff_t>(i), &value, 2);
}

void Util::fill_except(void* block, std::uint8_t value, std::int32_t size, std::span<const KeepRange> keep) {
  if (size <= 0) return;
  // Ranges as offsets inside the block; parts outside it are dropped.
  auto* bytes = static_cast<std::uint8_t*>(block);
  // One mark per byte lets the ranges overlap and come in any order.
  std::vector<bool> kept(static_cast<std::size_t>(size), false);
  for (const auto& r : keep) {
    std::ptrdiff_t from = static_cast<const std::uint8_t*>(r.start) - bytes;
    std::ptrdiff_t to = from + std::max(r.length, 0);
    for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(from, 0); i < std::min<std::ptrdiff_t>(to, size); ++i)
      kept[static_cast<std::size_t>(i)] = true;
  }
  for (std::int32_t i = 0; i < size; ++i)
    if (!kept[static_cast<std::size_t>(i)]) bytes[i] = value;
}
