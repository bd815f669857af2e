/*
 * Checks an array of fixed-size items, numbered from 1, whose freed slots are filled again before
 * the array grows. Which slot comes next depends on the order of the free list, so the tests save
 * and reload that list in each file form: the whole array, the free list alone, and slots that
 * hold pointers. The last tests feed in damaged data, which has to be refused or loaded without
 * harm.
 */
#include "engine/core/slot_array.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/container_load.h"
#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_root.h"

namespace {

// The items are 4 bytes and each value equals its slot number, so a check can tell which slot it
// is looking at.
SlotArray five_slots() {
  SlotArray a(4, 10);
  for (std::int32_t v = 1; v <= 5; ++v) a.add(&v);
  return a;
}

// item gives the raw bytes of a slot, so the number is copied out instead of read through a cast
// pointer.
std::int32_t value(const SlotArray& a, std::int32_t i) {
  std::int32_t v;
  std::memcpy(&v, a.item(i), 4);
  return v;
}

}  // namespace

TEST(SlotArray, RefillsTheMostRecentlyFreedFirst) {
  SlotArray a = five_slots();
  a.remove(2);
  a.remove(4);
  a.remove(4);  // already free: no second entry
  EXPECT_EQ(a.count(), 5);
  EXPECT_EQ(a.free_count(), 2);
  EXPECT_EQ(value(a, 2), 0);
  // The packed index leaves out the free slots: 5 less the two freed before it is 3.
  EXPECT_EQ(a.packed_index(5), 3);
  std::int32_t v = 40;
  a.add(&v);
  // The cursor is at the slot just filled. Slot 4 was freed last and so is used first.
  EXPECT_EQ(a.cursor(), 4);
  v = 20;
  a.add(&v);
  EXPECT_EQ(a.cursor(), 2);
  EXPECT_EQ(a.count(), 5);
  // Both free slots are taken by now, so this adds a sixth one.
  a.add(nullptr);
  EXPECT_EQ(a.cursor(), 6);
  // A refilled slot can be freed again; a cleared array forgets its free slots.
  a.remove(4);
  EXPECT_EQ(a.free_count(), 1);
  // Slot 4 was still free here. If clear kept it on the list, the count at the end would be 2.
  a.clear();
  a.add_empty(3);
  a.remove(2);
  EXPECT_EQ(a.free_count(), 1);
}

TEST(SlotArray, FreeListOrderSurvivesWriteAndRead) {
  TempRoot root;
  SlotArray a = five_slots();
  a.remove(2);
  a.remove(4);
  File f;
  ASSERT_TRUE(f.create("S.DAT", true, true));
  ASSERT_TRUE(a.write(f));
  f.close();
  // Entries are the index and 4 unused bytes.
  EXPECT_NE(root.read("S.DAT").find(le32(2) + le16(16) + le32(2) + le32(0) + le32(4) + le32(0)),
            std::string::npos);

  SlotArray b(4, 10);
  ASSERT_TRUE(f.open_read("S.DAT", true, true));
  ASSERT_TRUE(b.read(f));
  std::int32_t v = 1;
  b.add(&v);
  EXPECT_EQ(b.cursor(), 4);
  b.add(&v);
  EXPECT_EQ(b.cursor(), 2);
  // The loaded list knows its slots as free: freeing one again adds nothing.
  SlotArray c(4, 10);
  ASSERT_TRUE(f.open_read("S.DAT", true, true));
  ASSERT_TRUE(c.read(f));
  c.remove(2);
  EXPECT_EQ(c.free_count(), 2);
}

TEST(SlotArray, SavedGameFormRebuildsSlotsThenTheFreeList) {
  TempRoot root;
  SlotArray a = five_slots();
  a.remove(3);
  a.remove(1);
  File f;
  ASSERT_TRUE(f.create("G.DAT", true, true));
  ASSERT_TRUE(a.write_free_list(f));
  f.close();

  SlotArray b(4, 10);
  for (std::int32_t i = 1; i <= 5; ++i) {
    std::int32_t v = i;
    // The saved list holds only slot numbers, so the slots must be rebuilt first, with the freed
    // ones empty: a list naming a slot that holds data is refused.
    if (i == 1 || i == 3)
      b.add_empty(1);
    else
      b.add(&v);
  }
  ASSERT_TRUE(f.open_read("G.DAT", true, true));
  ASSERT_TRUE(b.read_free_list(f));
  b.add(nullptr);
  // Slot 1 was freed after slot 3 and so comes back first.
  EXPECT_EQ(b.cursor(), 1);
  b.add(nullptr);
  EXPECT_EQ(b.cursor(), 3);
}

TEST(SlotArray, BadFreeListsFailTheLoad) {
  // Each case starts with the number of entries and their size in bytes. 0x40000000 entries of 8
  // bytes make 2^33, which would wrap to 0 in 32-bit arithmetic and pass for an empty list.
  const std::string cases[] = {
      le32(1) + le16(8) + le32(0) + le32(0),                       // index 0
      le32(1) + le16(8) + le32(6) + le32(0),                       // past the count
      le32(1) + le16(8) + le32(0xFFFFFFFF) + le32(0),              // negative
      le32(2) + le16(16) + le32(2) + le32(0) + le32(2) + le32(0),  // listed twice
      le32(1) + le16(8) + le32(3) + le32(0),                       // slot 3 holds data
      le32(0x40000000) + le16(8) + le32(2) + le32(0),              // more entries than bytes
      le32(9) + le16(0),                                           // more entries than slots
  };
  for (const std::string& bytes : cases) {
    SlotArray a = five_slots();
    // Gives the array a free list of its own, so the checks below can show that a failed load
    // leaves it as it was.
    a.remove(2);
    ReadStream s;
    s.open_memory(bytes.data(), std::uint32_t(bytes.size()), false, true);
    EXPECT_FALSE(a.read_free_list(s));
    EXPECT_EQ(a.free_count(), 1);
    EXPECT_EQ(a.free_slot(0), 2);
  }
}

TEST(SlotArray, PointerSlotsRoundTrip) {
  TempRoot root;
  struct Rec {
    std::int32_t a, b;
  };
  static Rec recs[2] = {{1, 2}, {3, 4}};
  SlotArray a(sizeof(void*), 4);
  for (Rec& r : recs) {
    Rec* p = &r;
    // The item is the pointer itself, so its address is passed. The records it points to are what
    // write_pointers puts in the file.
    a.add(&p);
  }
  a.add(nullptr);
  a.remove(3);
  File f;
  ASSERT_TRUE(f.create("P.DAT", true, true));
  ASSERT_TRUE(a.write_pointers(f, sizeof(Rec)));
  f.close();

  SlotArray b(sizeof(void*), 4);
  ASSERT_TRUE(f.open_read("P.DAT", true, true));
  // Sized in advance, because the array keeps addresses into it and growing the vector would move
  // the records.
  std::vector<Rec> store(3);
  int used = 0;
  struct Pool {
    std::vector<Rec>* store;
    int* used;
  } pool{&store, &used};
  // The reader asks this function for memory for each record. It captures nothing; the store and
  // the number used so far reach it through the last argument.
  ASSERT_TRUE(b.read_pointers(
      f, sizeof(Rec),
      [](std::uint32_t, void* u) -> void* {
        auto* p = static_cast<Pool*>(u);
        return &(*p->store)[(*p->used)++];
      },
      &pool));
  EXPECT_EQ(b.count(), 3);
  EXPECT_EQ(b.free_count(), 1);
  Rec* second = nullptr;
  std::memcpy(&second, b.item(2), sizeof second);
  EXPECT_EQ(second->b, 4);
}

TEST(ContainerLoad, ArbitraryBytesNeverReachOutside) {
  // A fixed sweep of damaged images of a real file; each must load or fail cleanly.
  TempRoot root;
  SlotArray a = five_slots();
  a.remove(2);
  File f;
  ASSERT_TRUE(f.create("S.DAT", true, true));
  a.write(f);
  f.close();
  const std::string good = root.read("S.DAT");
  EXPECT_TRUE(load_containers_from_bytes(reinterpret_cast<const std::uint8_t*>(good.data()), good.size()));
  for (std::size_t i = 0; i < good.size(); ++i) {
    // The masks change the lowest bit, the highest bit and all bits of a byte. The result is
    // ignored, since some damaged images still load; what counts is that each call returns.
    for (int flip : {0x01, 0x80, 0xFF}) {
      std::string bad = good;
      bad[i] = char(bad[i] ^ flip);
      load_containers_from_bytes(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size());
    }
    // Also tries the first i bytes alone, so the image is cut at each length short of the whole.
    load_containers_from_bytes(reinterpret_cast<const std::uint8_t*>(good.data()), i);
  }
}
