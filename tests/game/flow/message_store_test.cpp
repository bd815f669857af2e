// The message store and a firm's list of messages: numbers, the limit of the
// list, the linked unit's stamp, the saved form and the message screen's flag.
#include "game/flow/message_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "tests/support/message_window_scope.h"
#include "tests/support/temp_root.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Exercises the process-wide message_store directly, through the firm of a freshly made zoo, and
// through a file. The fixture lowers the firm's limit to 3 so that a fourth post already overflows
// it, and empties the store around each test because the numbers given depend on what it still
// holds. The derived fixture passes single messages through MSG.BIN as raw bytes, which a test can
// damage before reading them back. Tests that change app.game_time_ms or calendar reset them
// themselves, since TearDown here restores only the store and the firm constants.
class MessageStoreTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    // The whole struct is copied before the limit changes, so TearDown can put every constant back
    // for later tests.
    saved = firm_constants;
    firm_constants.max_messages = 3;
    make_zoo(16, {});
    firm = zoo->firm();
    // Another test's zoo may have left a message behind in this process.
    message_store.clear();
  }
  void TearDown() override {
    message_store.clear();
    firm_constants = saved;
    ZooEditFixture::TearDown();
  }

  FirmConstants saved;
  MessageWindowScope window;
  Firm* firm = nullptr;
};

TEST_F(MessageStoreTest, ARemovedNumberIsTheNextOneGiven) {
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(message_store.add(7, 0, "text", 1), i);
  message_store.remove(3);
  EXPECT_TRUE(message_store.is_free(3));
  message_store.remove(3);  // already empty: nothing more happens
  // With 1, 2, 4 and 5 still taken, the gap at 3 is filled before 6 is given, which brings the
  // size back to 5. A null text stays null and does not become an empty string.
  const std::int16_t n = message_store.add(8, 0, nullptr, 1);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(message_store.get(3)->number, 3);
  EXPECT_EQ(message_store.get(3)->kind, 8);
  EXPECT_EQ(message_store.get(3)->text(), nullptr);
  EXPECT_EQ(message_store.size(), 5);
  message_store.clear();
  EXPECT_EQ(message_store.size(), 0);
}

TEST_F(MessageStoreTest, AMessageRecordsTheTimeAndItsUnitIfThatStillExists) {
  app.game_time_ms = 1234;
  calendar.date = 700;
  calendar.minutes = 100.75f;
  UnitAnimal* a = add_unit<UnitAnimal>(2, 2, ZOO_LIST_ANIMALS);
  // Set before the add, because the message copies this stamp from the unit when it is created.
  a->created_clock = 99;
  const MessageRecord* about = message_store.get(message_store.add(9, a->id, "hi", 1));
  EXPECT_EQ(about->unit_stamp, 99);
  EXPECT_EQ(about->time_stamp, 1234);
  EXPECT_EQ(about->date, 700);
  // 100.75 loses its fraction; rounding would give 101.
  EXPECT_EQ(about->minutes, 100);
  EXPECT_STREQ(about->text(), "hi");
  // A unit number nobody holds, and none at all.
  EXPECT_EQ(message_store.get(message_store.add(9, 555, "gone", 1))->unit_stamp, 0);
  EXPECT_EQ(message_store.get(message_store.add(9, 0, "none", 1))->unit_stamp, 0);
  app.game_time_ms = 0;
  calendar = Calendar{};
}

TEST_F(MessageStoreTest, TheFirmKeepsItsNewestMessagesUpToTheLimit) {
  std::vector<std::int16_t> numbers;
  // The fourth post goes over the limit of 3. Its message must take a number before the oldest is
  // removed: the other way round it would reuse the freed number, and numbers[0] would not be free
  // below.
  for (int i = 0; i < 4; ++i) numbers.push_back(firm->post_message(5, 0, "news"));
  EXPECT_EQ(firm->message_count(), 3);
  EXPECT_TRUE(message_store.is_free(numbers[0])) << "the oldest left the store";
  EXPECT_EQ(firm->message(1), numbers[1]);
  EXPECT_EQ(firm->message(3), numbers[3]);
  EXPECT_EQ(firm->message(4), 0);
  message_store.get(numbers[2])->read_marker = 1;
  EXPECT_EQ(firm->unread_message_count(), 2);
  // The argument is a position in the firm's list, counted from 1, not a store number. Position 2
  // holds numbers[2]; once it goes, numbers[3] moves up from position 3.
  firm->delete_message(2);
  EXPECT_TRUE(message_store.is_free(numbers[2]));
  EXPECT_EQ(firm->message(2), numbers[3]);
  EXPECT_EQ(message_store.get(numbers[3])->owner, firm->id());
}

TEST_F(MessageStoreTest, TheScreenRefreshesOnItsFirmAndTheFlagWaitsWhileItIsClosed) {
  window.open_on(0);  // another firm's list (here: no zoo's)
  // An open window suppresses the flag even when it shows another list, and it is not refreshed
  // for a firm it does not show.
  firm->post_message(5, 0, "elsewhere");
  EXPECT_FALSE(firm->has_new_message());
  EXPECT_FALSE(window.refreshed());
  window.open_on(zoo->id);
  firm->post_message(5, 0, "here");
  EXPECT_TRUE(window.refreshed());
  EXPECT_FALSE(firm->has_new_message());
  window.close();
  firm->post_message(5, 0, "closed");
  EXPECT_TRUE(firm->has_new_message());
}

TEST_F(MessageStoreTest, TheRecordIs35BytesFieldByField) {
  MessageRecord r;
  // The values differ from field to field and two are negative, so swapped fields or a lost sign
  // would show in the image.
  r.number = 3, r.read_marker = -2, r.state = -1, r.kind = 37, r.owner = 2, r.time_stamp = 0x01020304;
  r.date = 730, r.minutes = 1439, r.reserved[0] = 0xAA, r.reserved[1] = 0xBB, r.unit_id = 41, r.unit_stamp = 77;
  // One byte longer than the record: the last byte is a guard that write must leave alone.
  std::uint8_t image[MessageRecord::SIZE + 1] = {};
  image[MessageRecord::SIZE] = 0x5A;
  r.write(image);
  EXPECT_EQ(image[MessageRecord::SIZE], 0x5A) << "35 bytes, no more";
  EXPECT_EQ(byte_order::get_i16(image + 7), 37);
  EXPECT_EQ(byte_order::get_u32(image + 23), 0u) << "no text";
  EXPECT_EQ(byte_order::get_i32(image + 31), 77);
  MessageRecord back;
  // The result of read says whether the record had a text, not whether reading worked: false here,
  // true at the end once set_text has been called.
  EXPECT_FALSE(back.read(image));
  std::uint8_t again[MessageRecord::SIZE] = {};
  back.write(again);
  // Comparing whole images also proves that the reserved bytes survive the round trip.
  EXPECT_EQ(std::memcmp(image, again, MessageRecord::SIZE), 0);
  r.set_text("x");
  r.write(image);
  EXPECT_TRUE(back.read(image));
}

class MessageSavedForm : public MessageStoreTest {
 protected:
  // Writes the bytes to a file and reads one message into `slot` from it.
  bool read_bytes(const std::vector<std::uint8_t>& bytes, std::int32_t slot) {
    {
      File out;
      EXPECT_TRUE(out.create("MSG.BIN"));
      // An empty vector still leaves a file of no bytes, which the shortest cut in the malformed
      // test relies on.
      if (!bytes.empty()) {
        EXPECT_TRUE(out.write(bytes.data(), std::uint32_t(bytes.size())));
      }
      EXPECT_TRUE(out.close());
    }
    File in;
    EXPECT_TRUE(in.open_read("MSG.BIN", false, true));
    return message_store.read_message(in, slot);
  }
  // Writes message `n` to MSG.BIN and returns the file's bytes, ready to be altered and given to
  // read_bytes.
  std::vector<std::uint8_t> saved_form(std::int32_t n) {
    {
      File out;
      EXPECT_TRUE(out.create("MSG.BIN", true, true));
      EXPECT_TRUE(message_store.write_message(out, n));
      EXPECT_TRUE(out.close());
    }
    File in;
    EXPECT_TRUE(in.open_read("MSG.BIN", false));
    std::vector<std::uint8_t> bytes(in.size());
    if (!bytes.empty()) in.read(bytes.data(), std::uint32_t(bytes.size()));
    return bytes;
  }
  TempRoot root;
};

TEST_F(MessageSavedForm, AMessageComesBackUnreadWithItsTimesAndAFreshStamp) {
  UnitAnimal* a = add_unit<UnitAnimal>(2, 2, ZOO_LIST_ANIMALS);
  a->created_clock = 5;
  app.game_time_ms = 4000;
  calendar.date = 800;
  calendar.minutes = 60.0f;
  const std::int16_t n = message_store.add(12, a->id, "Leo is not very happy.", 1);
  // Marked as read, so that the 0 found after loading can only come from the load resetting it.
  message_store.get(n)->read_marker = 1;
  const std::vector<std::uint8_t> with_text = saved_form(n);
  // The 35-byte record follows 2 bytes; then come 2 more, a 4-byte length, a 2-byte text header
  // and the text, 22 characters and its NUL: 68 in all.
  EXPECT_EQ(with_text.size(), 2u + 35 + 2 + 4 + 2 + 23);
  const std::int16_t bare = message_store.add(13, 0, nullptr, 1);
  const std::vector<std::uint8_t> without_text = saved_form(bare);
  EXPECT_EQ(without_text.size(), 2u + 35) << "no length and no text";
  message_store.clear();

  // Clock and calendar move on before the load, so the old times can only have come from the file.
  // The unit's stamp is the exception: it is taken afresh from the unit, giving 6 and not 5.
  app.game_time_ms = 9000;
  calendar = Calendar{};
  a->created_clock = 6;  // another unit holds the number now
  ASSERT_TRUE(read_bytes(with_text, 1));
  const MessageRecord* m = message_store.get(1);
  EXPECT_EQ(m->read_marker, 0);
  EXPECT_EQ(m->kind, 12);
  EXPECT_STREQ(m->text(), "Leo is not very happy.");
  EXPECT_EQ(m->time_stamp, 4000);
  EXPECT_EQ(m->date, 800);
  EXPECT_EQ(m->minutes, 60);
  EXPECT_EQ(m->unit_stamp, 6);
  ASSERT_TRUE(read_bytes(without_text, 2));
  EXPECT_EQ(message_store.get(2)->text(), nullptr);
  // Slots 1 and 2 are filled, so the next number is 3. A message that cannot get the slot asked
  // for is refused and must not stay behind under 3.
  EXPECT_FALSE(read_bytes(without_text, 7)) << "the store would give it number 3";
  EXPECT_TRUE(message_store.is_free(3));
  app.game_time_ms = 0;
}

TEST_F(MessageSavedForm, MalformedBlocksAreRefused) {
  message_store.add(12, 0, "abc", 1);
  const std::vector<std::uint8_t> good = saved_form(1);
  message_store.clear();
  // These come to 39 and 43. The text "abc" then starts at 45, which puts its NUL at 48, the last
  // byte of the block.
  const std::size_t length_at = 2 + 35 + 2, text_header_at = length_at + 4;
  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t value;
  } cases[] = {{"length 0", length_at, 0},
               {"length past the file", length_at, 9},
               {"length past any text", length_at + 3, 0xFF},
               {"no NUL", text_header_at + 2 + 3, 'd'}};
  for (const Case& c : cases) {
    // Each case changes one byte of a fresh copy, so a refusal can only be due to that byte.
    std::vector<std::uint8_t> bytes = good;
    bytes[c.at] = c.value;
    EXPECT_FALSE(read_bytes(bytes, 1)) << c.what;
    EXPECT_EQ(message_store.size(), 0) << c.what;
  }
  // The cuts leave an empty file, one that ends inside the record, and one that lacks only the
  // final NUL.
  for (std::size_t cut : {std::size_t{0}, std::size_t{20}, good.size() - 1}) {
    EXPECT_FALSE(read_bytes(std::vector<std::uint8_t>(good.begin(), good.begin() + long(cut)), 1)) << cut;
    EXPECT_EQ(message_store.size(), 0);
  }
  // The untouched bytes still load into slot 1, so the refusals above left the slot free.
  EXPECT_TRUE(read_bytes(good, 1));
}

}  // namespace
