// PLAYER.DAT: species codes and names read and written, counts checked
// against the bytes there are, and the unlocked item share drawn alike at
// every start.
#include "game/flow/player_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/core/byte_order.h"
#include "game/objects/item_res.h"
#include "tests/support/temp_root.h"

namespace {

using namespace byte_order;

std::vector<std::uint8_t> header(float percentage, std::int16_t species, std::uint32_t names_word,
                                 std::int16_t names) {
  std::vector<std::uint8_t> b(PlayerData::HEADER_SIZE, 0);
  put_f32(b.data(), percentage);
  put_i16(b.data() + 14, species);
  put_u32(b.data() + 16, names_word);
  put_i16(b.data() + 20, names);
  return b;
}

void add_name(std::vector<std::uint8_t>& b, const char* name, bool terminated = true) {
  std::uint8_t field[PlayerData::NAME_SIZE];
  std::memset(field, terminated ? 0 : 'x', sizeof field);
  std::memcpy(field, name, std::min(std::strlen(name), sizeof field));
  b.insert(b.end(), field, field + sizeof field);
}

TEST(PlayerData, SevenRestrictedTypesAtHalfUnlockTheSameThreeEveryStart) {
  const std::vector<std::int16_t> restricted = {3, 5, 8, 13, 21, 34, 55};
  PlayerData a, b;
  a.build_item_list_from(restricted, 50.0f);
  b.build_item_list_from(restricted, 50.0f);
  ASSERT_EQ(a.items().size(), 3u);
  EXPECT_EQ(a.items(), b.items());
  for (const float p : {0.0f, -5.0f}) {
    a.build_item_list_from(restricted, p);
    EXPECT_TRUE(a.items().empty()) << p;
  }
  a.build_item_list_from(restricted, 100.0f);
  EXPECT_EQ(a.items().size(), 7u);
}

// The restricted types are those the research unlocks: research speeds
// 0, 5, 5, 0, 5, 0, 2.5, 1, 5, 0.5 restrict 2, 3, 5, 7, 8, 9 and 10; their
// shuffle with the generator seeded 1 is 7, 3, 9, 10, 2, 8, 5, so 50 % unlocks
// 7, 3 and 9.
TEST(PlayerData, TheResearchedItemTypesAreRestrictedAndHalfAreUnlocked) {
  const float speeds[] = {0.0f, 5.0f, 5.0f, 0.0f, 5.0f, 0.0f, 2.5f, 1.0f, 5.0f, 0.5f};
  item_res.types.clear();
  item_res.types.resize(std::size(speeds) + 1);
  for (std::size_t i = 0; i < std::size(speeds); ++i) item_res.types[i + 1].research_speed = speeds[i];
  PlayerData data;
  data.build_item_list(50.0f);
  EXPECT_EQ(data.items(), (std::vector<std::int16_t>{7, 3, 9}));
  EXPECT_FALSE(PlayerData::is_restricted_item(1));
  EXPECT_TRUE(PlayerData::is_restricted_item(10));
  EXPECT_FALSE(PlayerData::is_restricted_item(11)) << "beyond the table";
  EXPECT_TRUE(data.is_item_unlocked(4)) << "not restricted";
  EXPECT_TRUE(data.is_item_unlocked(9));
  EXPECT_FALSE(data.is_item_unlocked(10));
  data.build_item_list(100.0f);
  EXPECT_EQ(data.items().size(), 7u);
  item_res.types.clear();
}

TEST(PlayerData, ANameIsKeptOnceWhateverItsCase) {
  PlayerData data;
  data.unlock_name("Mabel");
  data.unlock_name("MABEL");
  data.unlock_name("Otto");
  EXPECT_EQ(data.names().size(), 2u);
  EXPECT_TRUE(data.has_name("otto"));
}

TEST(PlayerData, ReadChecksCountsAgainstTheBytes) {
  PlayerData data;
  // A short file unlocks nothing.
  EXPECT_FALSE(data.read_bytes(std::vector<std::uint8_t>(10, 0)));
  // Counts beyond the bytes, or negative, are refused.
  EXPECT_FALSE(data.read_bytes(header(50.0f, 3, 0, 0)));
  EXPECT_FALSE(data.read_bytes(header(50.0f, -1, 0, 0)));
  EXPECT_FALSE(data.read_bytes(header(50.0f, 0, 1, 2)));
  // An unknown code is dropped (no species table: every code is unknown).
  std::vector<std::uint8_t> b = header(250.0f, 1, 1, 1);
  const char code[PlayerData::CODE_SIZE] = "NOSUCHSP";
  b.insert(b.end(), code, code + sizeof code);
  add_name(b, "Unterminated name that goes on and", false);
  ASSERT_TRUE(data.read_bytes(b));
  EXPECT_TRUE(data.species().empty());
  ASSERT_EQ(data.names().size(), 1u);
  EXPECT_EQ(data.names()[0].size(), 32u) << "names are terminated within their field";
  EXPECT_FLOAT_EQ(data.item_percentage(), 100.0f) << "clamped";
  // A names word of 0 leaves the names count 0 whatever follows.
  ASSERT_TRUE(data.read_bytes(header(10.0f, 0, 0, 5)));
  EXPECT_TRUE(data.names().empty());
}

TEST(PlayerData, WrittenAndReadBack) {
  TempRoot root;
  PlayerData data;
  data.unlock_name("Kiki");
  data.unlock_name("Bruno");
  data.build_item_list_from({}, 40.0f);
  ASSERT_TRUE(data.write());
  PlayerData back;
  back.init();
  EXPECT_EQ(back.names(), data.names());
  EXPECT_FLOAT_EQ(back.item_percentage(), 40.0f);
  // A file that cannot be read leaves no unlocks.
  root.write("PLAYER.DAT", "short");
  back.init();
  EXPECT_TRUE(back.names().empty());
  EXPECT_FLOAT_EQ(back.item_percentage(), 0.0f);
}

}  // namespace
