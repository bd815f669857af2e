/*
 * These tests cover DynArray, a list of items of one fixed size that are numbered from 1, with a
 * cursor and a capacity that moves in steps. They check growing and shrinking, insertion, sorting
 * and key search, then the stored form. Loading goes through a File or a ReadStream and must check
 * the stored header before it changes the array, since the numbers in it may be damaged.
 */
#include "engine/core/dyn_array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_root.h"

namespace {

// The items are raw bytes, so each is copied out before it is read as a number.
std::vector<std::int32_t> values(const DynArray& a) {
  std::vector<std::int32_t> out;
  for (std::int32_t i = 1; i <= a.count(); ++i) {
    std::int32_t v;
    std::memcpy(&v, a.item(i), 4);
    out.push_back(v);
  }
  return out;
}

DynArray ints(std::initializer_list<std::int32_t> list, std::int32_t grow = 10) {
  DynArray a(4, grow);
  for (std::int32_t v : list) a.add(&v);
  return a;
}

// A sized header block of the stored DynArray layout.
std::string header(std::int32_t capacity, std::int32_t grow, std::int32_t count, std::int32_t size,
                   std::int32_t key_offset = -1) {
  // The leading 29 counts the bytes that follow it: six numbers of four bytes, one single byte and
  // a last number.
  return le16(29) + le32(capacity) + le32(grow) + le32(1) + le32(count) + le32(size) + le32(key_offset) +
         std::string(1, '\0') + le32(0);
}

}  // namespace

TEST(DynArray, GrowsByItsStepOnTheEleventhAdd) {
  DynArray a(4, 10);
  EXPECT_EQ(a.capacity(), 10);
  for (std::int32_t v = 1; v <= 10; ++v) a.add(&v);
  EXPECT_EQ(a.capacity(), 10);
  std::int32_t v = 11;
  a.add(&v);
  EXPECT_EQ(a.capacity(), 20);
  // The cursor follows the item added last.
  EXPECT_EQ(a.cursor(), 11);
}

// The capacity moves by the step; the block under it must not be copied at
// every step nor given back when an array is emptied and refilled (as the
// particles are, every frame).
TEST(DynArray, BlockGrowsGeometricallyAndIsKeptWhenEmptied) {
  DynArray a(4, 10);
  int moves = 0;
  const void* block = nullptr;
  for (std::int32_t v = 1; v <= 10000; ++v) {
    a.add(&v);
    // The first block counts as a move too, because the comparison starts from null.
    if (a.item(1) != block) ++moves, block = a.item(1);
  }
  EXPECT_EQ(a.capacity(), 10000);
  EXPECT_LE(moves, 15);  // doubling: about log2(10000 / 10) moves, not 1000
  // Clearing takes the capacity back to one step but keeps the block, so refilling must find the
  // first item at the same address.
  a.clear(true);
  EXPECT_EQ(a.capacity(), 10);
  for (std::int32_t v = 1; v <= 10000; ++v) a.add(&v);
  EXPECT_EQ(a.item(1), block);
  EXPECT_EQ(values(a)[9999], 10000);
  for (std::int32_t i = 0; i < 5000; ++i) a.remove_at(a.count());
  EXPECT_EQ(a.item(1), block);
  EXPECT_EQ(a.capacity(), 5020);  // the step shrinks still show in the capacity
  EXPECT_EQ(values(a).back(), 5000);
}

TEST(DynArray, RemovingShrinksAndKeepsTheCursorInside) {
  DynArray a(4, 10, 40);
  for (std::int32_t v = 1; v <= 20; ++v) a.add(&v);
  a.remove_at(20);  // the cursor was on it
  // With 19 of 40 places used, more than two steps of 10 are free, so one step is given back. The
  // cursor moves from the removed item to the new last one.
  EXPECT_EQ(a.capacity(), 30);
  EXPECT_EQ(a.cursor(), 19);

  DynArray one = ints({7});
  one.remove_at(-1);
  EXPECT_EQ(one.count(), 0);
  // An empty array has its cursor at 0, and there is no current item even after first().
  EXPECT_EQ(one.cursor(), 0);
  one.first();
  EXPECT_EQ(one.current(), nullptr);
  one.remove_at(0);
  one.remove_at(5);  // outside: nothing
}

TEST(DynArray, InsertionsAndCursor) {
  DynArray a = ints({1, 2, 3});
  a.seek(2);
  std::int32_t v = 9;
  // The new item goes in front of the cursor's item, and the cursor, still at 2, is now on the new
  // one.
  a.insert_at_cursor(&v);
  EXPECT_EQ(values(a), (std::vector<std::int32_t>{1, 9, 2, 3}));
  EXPECT_EQ(a.cursor(), 2);
  // A null source inserts a zeroed item, and a position past the end appends.
  a.insert_at(1, nullptr);
  a.insert_at(99, &v);
  EXPECT_EQ(values(a), (std::vector<std::int32_t>{0, 1, 9, 2, 3, 9}));
  // The value is already present, so nothing is added and the cursor moves to its first match,
  // item 3.
  EXPECT_EQ(a.add_unique(&v), nullptr);
  EXPECT_EQ(a.cursor(), 3);
  EXPECT_EQ(a.get_word(4), 2u);
  EXPECT_EQ(a.get_word(7), 0u);
}

TEST(DynArray, SortIsStable) {
  // The order member records the sequence of adding, so items with equal keys can be told apart
  // after the sort.
  struct Pair {
    std::int32_t key, order;
  };
  DynArray a(sizeof(Pair), 4);
  for (Pair p : {Pair{2, 1}, Pair{1, 2}, Pair{2, 3}, Pair{1, 4}, Pair{2, 5}}) a.add(&p);
  a.sort([](const void* x, const void* y) {
    return static_cast<const Pair*>(x)->key - static_cast<const Pair*>(y)->key;
  });
  std::vector<std::int32_t> order;
  for (std::int32_t i = 1; i <= 5; ++i) order.push_back(static_cast<const Pair*>(a.item(i))->order);
  EXPECT_EQ(order, (std::vector<std::int32_t>{2, 4, 1, 3, 5}));
}

TEST(DynArray, InsertSortedRefusesDuplicates) {
  DynArray a(4, 4);
  auto cmp = [](const void* x, const void* y) {
    return *static_cast<const std::int32_t*>(x) - *static_cast<const std::int32_t*>(y);
  };
  // The second 5 meets an equal item and is not inserted.
  for (std::int32_t v : {5, 1, 9, 3, 7, 5}) a.insert_sorted_by(&v, cmp);
  EXPECT_EQ(values(a), (std::vector<std::int32_t>{1, 3, 5, 7, 9}));
  // Once a key is set, insert_sorted needs no comparison function: 4 goes between 3 and 5, and
  // find_key finds it at the same place.
  a.set_key(0, 1);
  std::int32_t v = 4;
  EXPECT_EQ(a.insert_sorted(&v), 3);
  EXPECT_EQ(a.find_key(0, 'i', &v), 3);
}

TEST(DynArray, WriteAndReadKeepTheLayout) {
  TempRoot root;
  DynArray a = ints({10, 20, 30}, 5);
  File f;
  ASSERT_TRUE(f.create("A.DAT", true, true));
  ASSERT_TRUE(a.write(f));
  f.close();
  const std::string bytes = root.read("A.DAT");
  // Bytes 10 to 13 hold the cursor, which is 3 after three adds. The data follows behind its own
  // two-byte length, 3 * 4 = 12.
  EXPECT_EQ(bytes, header(5, 5, 3, 4).replace(10, 4, le32(3)) + le16(12) + le32(10) + le32(20) + le32(30));

  DynArray b(4, 1);
  ASSERT_TRUE(f.open_read("A.DAT", true, true));
  ASSERT_TRUE(b.read(f));
  EXPECT_EQ(values(b), (std::vector<std::int32_t>{10, 20, 30}));
  // The stored cursor was 3, but a loaded array starts at its first item. The grow step does come
  // from the file.
  EXPECT_EQ(b.cursor(), 1);
  EXPECT_EQ(b.grow_step(), 5);
}

TEST(DynArray, CorruptHeadersFailTheLoad) {
  const std::string cases[] = {
      header(5, 5, 3, 8) + le16(24) + std::string(24, 'x'),     // another element size
      header(2, 5, 3, 4) + le16(12) + std::string(12, 'x'),     // count above capacity
      header(5, 0, 3, 4) + le16(12) + std::string(12, 'x'),     // no grow step
      header(5, 5, -1, 4),                                      // negative count
      header(0x7FFFFFFF, 5, 0x7FFFFFFF, 4) + le16(0) + "xxxx",  // far more than the data
      header(5, 5, 3, 4, 4) + le16(12) + std::string(12, 'x'),  // key outside the element
      header(5, 5, 3, 4).substr(0, 20),                         // cut short
  };
  // The array holds two items beforehand, so a load that cleared or resized it before refusing
  // would show.
  for (const std::string& bytes : cases) {
    ReadStream s;
    s.open_memory(bytes.data(), std::uint32_t(bytes.size()), false, true);
    DynArray a = ints({1, 2});
    EXPECT_FALSE(a.read(s));
    EXPECT_EQ(values(a), (std::vector<std::int32_t>{1, 2}));  // untouched
  }
}

TEST(DynArray, AStoredCapacityTheFileCouldFillComesBackAsStored) {
  // Within a saved game the rest of the body follows the array.
  const std::string bytes = header(40, 5, 2, 4) + le16(8) + le32(1) + le32(2) + std::string(200, 'x');
  ReadStream s;
  s.open_memory(bytes.data(), std::uint32_t(bytes.size()), false, true);
  DynArray a(4, 1);
  // 40 items need 160 bytes and more than that follows the header, so the stored capacity is
  // believed.
  ASSERT_TRUE(a.read(s));
  EXPECT_EQ(a.capacity(), 40);
  std::uint8_t again[DYN_ARRAY_HEADER_SIZE];
  a.header_bytes(again);
  // The comparison covers the capacity and the grow step, skipping the two-byte length that
  // header() puts first.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(again), 8), bytes.substr(2, 8));
}

TEST(DynArray, HugeStoredCapacityIsNotAllocated) {
  const std::string bytes = header(0x7FFFFFFF, 5, 1, 4) + le16(4) + le32(42);
  ReadStream s;
  s.open_memory(bytes.data(), std::uint32_t(bytes.size()), false, true);
  DynArray a(4, 1);
  ASSERT_TRUE(a.read(s));
  // One item and one step of 5 make 6; the huge stored number must not decide the size of the
  // block.
  EXPECT_LE(a.capacity(), 6);
  EXPECT_EQ(a.get_word(1), 42u);
}
