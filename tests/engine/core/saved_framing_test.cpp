// The shared pieces of saved games: field-list images, names and the
// slot-list framing with its free list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/core/saved_name.h"
#include "engine/core/saved_slots.h"
#include "tests/support/temp_root.h"

namespace {

// Has one field for each kind of value the list below can name. The pointer's target is not part
// of the image.
struct Sample {
  std::int32_t id = 0;
  std::int16_t kind = 0;
  char name[5] = {};
  float height = 0;
  const char* text = nullptr;
  std::uint8_t flags = 0;

  // The same list serves for writing, reading and sizing, depending on the Io passed in. Its order
  // is the order of the bytes in the file, so moving a line changes the stored format.
  template <class Io>
  void image_fields(Io& io) {
    io.i32(id).i16(kind).text(name).f32(height).pointer(text).u8(flags);
  }
};

// The image has no padding and comes to 20 bytes; the pointer takes 4 of them whatever its size in
// memory.
constexpr std::size_t SAMPLE_SIZE = 4 + 2 + 5 + 4 + 4 + 1;

std::vector<std::uint8_t> file_bytes(const TempRoot& root, const char* name) {
  const std::string s = root.read(name);
  return {s.begin(), s.end()};
}

}  // namespace

TEST(SavedImage, OneFieldListWritesReadsAndSizesTheImage) {
  TempRoot root;
  // All five characters of the name are set, leaving no ending zero, to show that the image gets
  // one in place of the 'e'.
  Sample a{7, -2, {'a', 'b', 'c', 'd', 'e'}, 1.5f, "x", 9};
  EXPECT_EQ(image_size(a), SAMPLE_SIZE);
  {
    File f;
    ASSERT_TRUE(f.create("S.BIN", false, true));
    EXPECT_TRUE(write_image(f, a, SAMPLE_SIZE));
    EXPECT_FALSE(write_image(f, a, SAMPLE_SIZE + 1));  // a list that does not fill the image
  }
  const auto bytes = file_bytes(root, "S.BIN");
  // Only a lower bound, as the test does not settle what the refused second write leaves behind.
  ASSERT_GE(bytes.size(), 2 + SAMPLE_SIZE);
  EXPECT_EQ(bytes[0], SAMPLE_SIZE);       // the block's length
  // The 2 skips the block's length. The name starts at 4 + 2 = 6, so its last byte is at 6 + 4,
  // and the pointer follows the height at 6 + 5 + 4 = 15.
  EXPECT_EQ(bytes[2 + 6 + 4], 0);         // the text's last byte is always 0
  EXPECT_EQ(bytes[2 + 15], 1);            // a set pointer is stored as 1
  File f;
  ASSERT_TRUE(f.open_read("S.BIN", false, true));
  Sample b;
  StoredImage image;
  ASSERT_TRUE(image.read(f, b, SAMPLE_SIZE));
  EXPECT_EQ(b.id, 7);
  EXPECT_EQ(b.kind, -2);
  EXPECT_STREQ(b.name, "abcd");
  EXPECT_EQ(b.height, 1.5f);
  EXPECT_EQ(b.text, nullptr);  // left for the class's reader
  // The image remembers, under the member's address, that a pointer was set, so the reader knows
  // whether more data has to be loaded for it.
  EXPECT_TRUE(image.had(&b.text));
  EXPECT_EQ(b.flags, 9);
}

// An image holding a float no running game holds (an infinity or not a
// number) is refused.
TEST(SavedImage, AnImageWithAFloatThatIsNotFiniteIsRefused) {
  TempRoot root;
  // 1e30f is large but finite and has to load, which shows that the check is not a limit on size.
  // Writing accepts all four values; only reading refuses.
  for (const float height : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN(), 1e30f}) {
    Sample a{7, -2, {}, height, nullptr, 9};
    {
      File f;
      ASSERT_TRUE(f.create("S.BIN", false, true));
      ASSERT_TRUE(write_image(f, a, SAMPLE_SIZE));
    }
    File f;
    ASSERT_TRUE(f.open_read("S.BIN", false, true));
    Sample b;
    StoredImage image;
    EXPECT_EQ(image.read(f, b, SAMPLE_SIZE), std::isfinite(height)) << height;
  }
}

TEST(SavedName, StoresLengthThenCharactersAndCutsLongNamesOnReading) {
  TempRoot root;
  const std::string long_name(40, 'n');
  {
    File f;
    ASSERT_TRUE(f.create("N.BIN", false, true));
    for (const char* name : {static_cast<const char*>(nullptr), "", "Rex", long_name.c_str()})
      ASSERT_TRUE(write_saved_name(f, name));
  }
  const auto bytes = file_bytes(root, "N.BIN");
  // none and empty: block(2) 0 each; "Rex": block(2) 3 then block(3).
  const std::vector<std::uint8_t> start = {2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 3, 0, 3, 0, 'R', 'e', 'x'};
  // The first three names take 4 + 4 + 9 = 17 bytes. Null and the empty string look the same in
  // the file, so both come back as "".
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 17), start);
  File f;
  ASSERT_TRUE(f.open_read("N.BIN", false, true));
  // Room for the longest name kept and its ending zero.
  char name[SAVED_NAME_CHARS + 1];
  for (const std::string& expected : std::vector<std::string>{"", "", "Rex", std::string(32, 'n')}) {
    ASSERT_TRUE(read_saved_name(f, name));
    EXPECT_EQ(name, expected);
  }
  // This also shows that the 40-character name was read to its end, although only 32 characters
  // were kept.
  EXPECT_FALSE(read_saved_name(f, name));  // nothing left
}

TEST(SavedSlots, IdsAndFreeSlotsSurviveAndAWrongIdFails) {
  TempRoot root;
  // The slots hold bare pointers, so this vector has to keep the numbers alive, including the one
  // taken out of slot 2.
  std::vector<std::unique_ptr<std::int32_t>> owned;
  PointerSlots<std::int32_t> slots(10);
  for (int i = 1; i <= 4; ++i) slots.add(owned.emplace_back(std::make_unique<std::int32_t>(i)).get());
  slots.remove(2);
  // Binds the file and returns the function that writes one item. Only the low byte of the value
  // is stored, which is enough for 1 to 4.
  auto write_value = [](File& f) {
    return [&f](std::int32_t& v) {
      std::uint8_t b[4] = {static_cast<std::uint8_t>(v)};
      return f.write(b, 4);
    };
  };
  {
    File f;
    ASSERT_TRUE(f.create("L.BIN", false, true));
    ASSERT_TRUE(write_slot_list(f, slots, write_value(f)));
    PointerSlots<std::int32_t> empty(10);
    ASSERT_TRUE(write_slot_list(f, empty, write_value(f)));
  }
  const auto bytes = file_bytes(root, "L.BIN");
  // The empty list: block(2) 0, then the plain u32 0.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 8, bytes.end()),
            (std::vector<std::uint8_t>{2, 0, 0, 0, 0, 0, 0, 0}));

  // Loads the first list in the file. With honest false the id reported for each item is one too
  // high, so it no longer matches the stored id and the load must fail.
  auto read_back = [&](bool honest) {
    File f;
    EXPECT_TRUE(f.open_read("L.BIN", false, true));
    PointerSlots<std::int32_t> loaded(10);
    std::vector<std::unique_ptr<std::int32_t>> made;
    // The three functions make an item, fill it from the file and report its id. The id is taken
    // from the filled item, so it can only be right once the value has been read.
    const bool ok = read_slot_list(
        f, loaded, [&](std::int32_t) { return made.emplace_back(std::make_unique<std::int32_t>()).get(); },
        [&](std::int32_t& v) {
          std::uint8_t b[4];
          if (!f.read(b, 4)) return false;
          v = b[0];
          return true;
        },
        [&](std::int32_t& v) { return honest ? v : v + 1; });
    if (ok) {
      // The free slot still counts towards the size, so the items behind it keep their numbers.
      EXPECT_EQ(loaded.size(), 4);
      EXPECT_TRUE(loaded.is_free(2));
      EXPECT_EQ(*loaded.get(4), 4);
      EXPECT_EQ(loaded.add(owned[0].get()), 2);  // the freed slot is reused first
    }
    return ok;
  };
  EXPECT_TRUE(read_back(true));
  EXPECT_FALSE(read_back(false));
}
