// The saved game's sections of opinions, messages, the message period flags,
// goods sales and the player profile: their exact blocks, ids and free slots
// that survive, and stored counts and lengths that are refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "game/data/goods_sale.h"
#include "game/flow/animal_record.h"
#include "game/flow/message_store.h"
#include "game/flow/player_profile.h"
#include "game/flow/save_sections.h"
#include "game/messages/message_timer.h"
#include "game/people/visitor_opinion.h"
#include "tests/support/temp_root.h"

namespace {

// Writes single sections of a saved game to a scratch file, checks their bytes against strings
// built by hand, and reads them back. The fixture's saved() turns a section writer into a byte
// string and load() feeds a byte string to a section reader, so a test can damage the bytes
// between the two. The lists and records are global, so a round trip saves, empties them, loads,
// checks the figures and saves again; without the emptying, leftover data could pass for loaded
// data. The refusal tests change a byte or cut the end and expect the load to fail.
class SavedRecords : public ::testing::Test {
 protected:
  // The lists are global: each test starts and ends with them empty.
  void SetUp() override { TearDown(); }
  void TearDown() override {
    opinion_array.release();
    message_store.clear();
    sale_array.release();
    message_timer = MessageTimer{};
    player_profile.release();
  }
  // The bytes a section writer puts in a file of sized blocks.
  std::string saved(const std::function<bool(File&)>& write) {
    {
      // The inner scope ends the life of out before the file is read back below.
      File out;
      EXPECT_TRUE(out.create("SECTION.BIN", true, true));
      EXPECT_TRUE(write(out));
    }
    return root.read("SECTION.BIN");
  }
  // A section reader over the bytes; the whole file must be taken.
  bool load(const std::string& bytes, const std::function<bool(File&)>& read) {
    root.write("LOAD.BIN", bytes);
    File in;
    EXPECT_TRUE(in.open_read("LOAD.BIN", false, true));
    // A reader that succeeds but leaves bytes behind also gives false, so an expected failure does
    // not by itself tell which of the two conditions failed.
    return read(in) && in.source_remaining() == 0;
  }
  // Low byte first: 23 gives the bytes 17 00 in hex.
  static std::string u16(std::uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }

  TempRoot root;
};

// The opinion is allocated here and handed to opinion_array. A null own_text leaves the optional
// unset, while "" sets it to an empty text; the round trip below must keep these two states apart.
VisitorOpinion* held_opinion(std::int16_t code, const char* own_text) {
  auto* o = new VisitorOpinion;
  o->code = code, o->level = 2, o->visitor = 7, o->firm = 1, o->count = 3, o->date = 800, o->time = 60.5f;
  if (own_text) o->own_text = own_text;
  return opinion_array.add(o);
}

// The size a field list that takes its pointer fields' stand-in adds up to.
template <class T>
std::size_t size_with_pointer(T& record) {
  const void* pointer = nullptr;
  ImageSize size;
  record.image_fields(size, pointer);
  return size.used();
}

// The sizes pinned here are the block lengths that the tests below expect in the bytes, such as 23
// before an opinion and 35 before a message. Adding or widening a field in a list changes the
// saved layout and fails here first.
TEST(SavedRecordSizes, EachFieldListFillsItsStoredSize) {
  VisitorOpinion opinion;
  MessageRecord message;
  AnimalRecord animal;
  GoodsSale sale;
  PlayerProfileImage profile;
  ScenarioResult result;
  ProfileReward reward;
  EXPECT_EQ(size_with_pointer(opinion), 23u);
  EXPECT_EQ(size_with_pointer(message), 35u);
  EXPECT_EQ(size_with_pointer(animal), 108u);
  EXPECT_EQ(image_size(sale), 23u);
  EXPECT_EQ(image_size(profile), 72u);
  EXPECT_EQ(image_size(result), 3u);
  EXPECT_EQ(image_size(reward), 12u);
}

TEST_F(SavedRecords, OpinionsKeepTheirIdsFreeSlotsAndTexts) {
  held_opinion(4, "Too few benches.");
  held_opinion(5, nullptr);
  held_opinion(6, "");
  opinion_array.free_slot(2);
  const std::string bytes = saved(write_opinions_section);
  // Slot count 3, slot 1 used: its block(23), then u16 16 and the 16 characters.
  const std::string first = u16(2) + u16(3) + u16(1) + '\0' + u16(23);
  // These 9 bytes are the slot count's block (length 2, value 3), the first slot's block (length
  // 1, value 0 for a used slot) and the length 23 of the record that follows.
  ASSERT_EQ(bytes.substr(0, first.size()), first);
  EXPECT_EQ(bytes[first.size() + 11], 1) << "the text pointer is a presence value";
  // 22 bytes: a block of 2 holding the text length 16, then a block of 16 with the characters.
  // Unlike a message text, no closing NUL is stored.
  EXPECT_EQ(bytes.substr(first.size() + 23, 22), u16(2) + u16(16) + u16(16) + "Too few benches.");

  opinion_array.release();
  ASSERT_TRUE(load(bytes, read_opinions_section));
  EXPECT_TRUE(opinion_array.is_free(2));
  const VisitorOpinion& a = *opinion_array.get(1);
  EXPECT_EQ(a.id, 1);
  EXPECT_EQ(a.code, 4);
  EXPECT_EQ(a.visitor, 7);
  EXPECT_EQ(a.time, 60.5f);
  EXPECT_EQ(a.own_text, std::optional<std::string>("Too few benches."));
  EXPECT_EQ(opinion_array.get(3)->own_text, std::optional<std::string>(""));
  // This comparison has to come before the add below, which fills slot 2 and would change the
  // section.
  EXPECT_EQ(saved(write_opinions_section), bytes);
  EXPECT_EQ(opinion_array.add(new VisitorOpinion)->id, 2) << "the free slot is reused first";
}

TEST_F(SavedRecords, AnOpinionInAnotherSlotOrCutShortIsRefused) {
  held_opinion(4, "Dirty.");
  const std::string bytes = saved(write_opinions_section);
  std::string moved = bytes;
  // Offset 9: 4 bytes of slot count block, 3 of slot block and 2 of record length come first. The
  // id becomes 2 while the record still stands in slot 1.
  moved[2 + 2 + 3 + 2] = 2;  // the record's own id
  opinion_array.release();
  EXPECT_FALSE(load(moved, read_opinions_section));
  EXPECT_EQ(opinion_array.size(), 0) << "a list read in part is dropped";
  EXPECT_FALSE(load(bytes.substr(0, bytes.size() - 6), read_opinions_section));
  EXPECT_EQ(opinion_array.size(), 0);
}

TEST_F(SavedRecords, MessagesComeBackUnderTheirNumbersWithEmptySlotsBetween) {
  for (const char* text : {"abc", static_cast<const char*>(nullptr), "Leo is hungry.", "x"})
    message_store.add(12, 0, text, 1);
  message_store.get(3)->date = 777;
  message_store.remove(2);
  // Message 4 is freed after message 2 on purpose: the last check of this test expects number 4
  // next, which a plain search for the lowest free slot would not give.
  message_store.remove(4);
  const std::string bytes = saved(write_messages_section);
  // A text of n characters is the u32 n + 1, then the text with its NUL.
  const std::string first = u16(2) + u16(4) + u16(1) + '\0' + u16(35);
  ASSERT_EQ(bytes.substr(0, first.size()), first);
  // 12 bytes: a block of 4 holding the length 3 + 1 = 4, then a block of 4 with "abc" and its NUL.
  EXPECT_EQ(bytes.substr(first.size() + 35, 12), u16(4) + std::string("\x04\0\0\0", 4) + u16(4) + std::string("abc\0", 4));

  message_store.clear();
  ASSERT_TRUE(load(bytes, read_messages_section));
  EXPECT_TRUE(message_store.is_free(2));
  EXPECT_TRUE(message_store.is_free(4));
  EXPECT_STREQ(message_store.get(1)->text(), "abc");
  EXPECT_EQ(message_store.get(3)->number, 3);
  EXPECT_EQ(message_store.get(3)->date, 777);
  EXPECT_EQ(saved(write_messages_section), bytes);
  EXPECT_EQ(message_store.add(13, 0, nullptr, 1), 4) << "the free list as it was saved: the last freed first";
}

TEST_F(SavedRecords, BadMessageTextLengthsAreRefused) {
  message_store.add(12, 0, "abc", 1);
  const std::string bytes = saved(write_messages_section);
  message_store.clear();
  // Offset 46 is the first byte of the 32-bit text length, past the slot count (2 + 2), the slot
  // block (3), the record (2 + 35) and the length block's own size (2).
  const std::size_t length_at = 2 + 2 + 3 + 2 + 35 + 2;
  // 0, past what is left of the file, past any text.
  for (const std::uint32_t length : {0u, 60000u, 70000u, 0xFFFFFFFFu}) {
    std::string bad = bytes;
    // Replaces the four bytes low byte first: 60000 is 0xEA60 and goes in as 60 EA 00 00.
    for (int i = 0; i < 4; ++i) bad[length_at + std::size_t(i)] = char(length >> (8 * i));
    EXPECT_FALSE(load(bad, read_messages_section)) << length;
    message_store.clear();
  }
  std::string count = bytes;
  // Byte 3 is the high byte of the 16-bit slot count, so the count 1 becomes 0x8001, which is
  // -32767 when signed.
  count[3] = '\x80';
  EXPECT_FALSE(load(count, read_messages_section)) << "a negative slot count";
}

TEST_F(SavedRecords, TheMessagePeriodFlagsAreTenBytes) {
  message_timer.start();
  message_timer.mark_due(1);
  message_timer.mark_due(9);
  const std::string bytes = saved(write_message_triggers_section);
  // Byte 0 is the running flag and byte n the flag of period n, so periods 1 and 9 set the second
  // and the last byte. The explicit length 10 is needed because the text holds NULs.
  EXPECT_EQ(bytes, u16(10) + std::string("\1\1\0\0\0\0\0\0\0\1", 10));
  message_timer = MessageTimer{};
  ASSERT_TRUE(load(bytes, read_message_triggers_section));
  EXPECT_TRUE(message_timer.running());
  EXPECT_TRUE(message_timer.due(9));
  EXPECT_FALSE(message_timer.due(2));
  EXPECT_FALSE(load(u16(10) + "\1\1", read_message_triggers_section)) << "cut short";
}

TEST_F(SavedRecords, GoodsSalesKeepTheirSlotsAndFigures) {
  sale_array.add(7, 1, 0)->sales = 12;
  sale_array.add(8, 0, 3);
  sale_array.add(9, 2, 0)->revenue = 4.5f;
  sale_array.remove(2);
  const std::string bytes = saved(write_sales_section);
  // 77 bytes in all: three slots cost 3 bytes each, but the free slot 2 has no record, so there
  // are two records of 2 + 23. The last 14 bytes follow the slots.
  EXPECT_EQ(bytes.size(), 4 + 3 * 3 + 2 * (2 + 23) + 4 + 2 + 8);
  sale_array.release();
  ASSERT_TRUE(load(bytes, read_sales_section));
  EXPECT_TRUE(sale_array.is_free(2));
  EXPECT_EQ(sale_array.get(1)->sales, 12);
  EXPECT_EQ(sale_array.get(3)->item, 9);
  EXPECT_EQ(sale_array.get(3)->revenue, 4.5f);
  EXPECT_EQ(saved(write_sales_section), bytes);
  EXPECT_EQ(sale_array.add(10, 1, 0)->slot, 2);

  std::string moved = bytes;
  moved[2 + 2 + 3 + 2] = 5;  // slot 1's entry names slot 5
  sale_array.release();
  EXPECT_FALSE(load(moved, read_sales_section));
}

TEST_F(SavedRecords, ThePlayerProfileIsItsImageThenEachListPresent) {
  player_profile.set_name("Ada");
  player_profile.gender = 'F';
  player_profile.money = 1500.0f;
  player_profile.results = {{6, RESULT_WON}, {7, RESULT_TIME_RAN_OUT}};
  player_profile.finished_count = 1;
  const std::string bytes = saved(write_player_profile_section);
  // No rewards: no block for them.
  ASSERT_EQ(bytes.size(), 2u + 72 + 2 + 6);
  EXPECT_EQ(bytes.substr(0, 2), u16(72));
  EXPECT_EQ(bytes[2 + 58], 1) << "results present";
  EXPECT_EQ(bytes[2 + 62], 2) << "two results";
  EXPECT_EQ(bytes[2 + 66], 0) << "rewards absent";
  // The results' block starts at 2 + 72 = 74: length 6, then two results of 3 bytes, each a 16-bit
  // scenario number and one byte of outcome.
  EXPECT_EQ(bytes.substr(74, 8), u16(6) + u16(6) + '\2' + u16(7) + '\0');

  player_profile.release();
  // A reward is put in before loading a profile that has none, so the count of 0 below shows that
  // reading drops old lists instead of leaving them.
  player_profile.rewards = {{1, 1, 0, 1.0f, 0, 0}};
  ASSERT_TRUE(load(bytes, read_player_profile_section));
  EXPECT_EQ(player_profile.name, "Ada");
  EXPECT_EQ(player_profile.gender, 'F');
  EXPECT_EQ(player_profile.result_count(), 2);
  EXPECT_EQ(player_profile.reward_count(), 0) << "the lists are released first";
  EXPECT_EQ(saved(write_player_profile_section), bytes);

  for (const std::size_t at : {std::size_t{2 + 63}, std::size_t{2 + 65}}) {  // result count, finished count
    std::string bad = bytes;
    // Both offsets are high bytes of 16-bit counts, so 0x80 makes them negative: two results
    // become 0x8002, one finished scenario 0x8001.
    bad[at] = '\x80';
    EXPECT_FALSE(load(bad, read_player_profile_section)) << at;
  }
  std::string many = bytes;
  // The count becomes 0x7F02, or 32514 results of 3 bytes, in a section of 82 bytes. It is
  // positive, so a check of the sign alone would let it through.
  many[2 + 63] = '\x7F';  // more results than the file holds
  EXPECT_FALSE(load(many, read_player_profile_section));
  EXPECT_EQ(player_profile.result_count(), 0);
}

}  // namespace
