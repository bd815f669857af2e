/*
 * Pins down the on-disk format and the failure rules of File and ReadStream against real files in
 * a temporary root. Blocks may carry a size header, arrays a count and a record size, and a read
 * fits what is stored to the caller's buffer, cutting or zero-filling as needed. Other tests cover
 * commit, retry boxes, player files that only warn where game files are fatal, and how a stream
 * and its file share a position.
 */
#include "engine/core/file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/read_stream.h"
#include "platform/files/safe_write.h"
#include "tests/support/box_recorder.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_root.h"

namespace {

class FileTest : public ::testing::Test {
 protected:
  TempRoot root;
  BoxRecorder boxes;

  // Returns the bytes that fill() puts in a fresh file. The file is closed before it is read back,
  // so that buffered bytes have reached it. EXPECT is used because ASSERT needs a function
  // returning void.
  std::string written(void (*fill)(File&)) {
    File f;
    EXPECT_TRUE(f.create("OUT.DAT", true, true));
    fill(f);
    f.close();
    return root.read("OUT.DAT");
  }
};

// 8 stored records of 16 bytes: record r holds bytes 16r+1 .. 16r+16.
std::string eight_records_of_16() { return le16(8) + le16(16) + counting(128); }

// Expects the 8 stored records of 16 bytes in a buffer of 10 records of 12. Each record loses its
// last 4 bytes, so record 1 starts at buf[12] with 17, and the two records without stored data
// (bytes 96 to 119) are zero.
void expect_cut_records(const std::vector<std::uint8_t>& buf) {
  for (int r = 0; r < 8; ++r)
    for (int b = 0; b < 12; ++b) ASSERT_EQ(buf[r * 12 + b], 16 * r + b + 1) << r << "," << b;
  for (int i = 8 * 12; i < 120; ++i) ASSERT_EQ(buf[i], 0) << i;
}

}  // namespace

TEST_F(FileTest, SizedBlockHeaders) {
  EXPECT_EQ(written([](File& f) { f.write("abc", 3); }), le16(3) + "abc");
  EXPECT_EQ(written([](File& f) { f.write("", 0); }), le16(0));
  // The 16-bit header holds only the low half of the length, so 65536 is stored as 0. This case
  // cannot use written(), whose plain function pointer does not accept a lambda that captures big.
  std::string big(65536, 'x');
  File f;
  ASSERT_TRUE(f.create("BIG.DAT", true, true));
  f.write(big.data(), 65536);
  f.close();
  EXPECT_EQ(root.read("BIG.DAT").substr(0, 3), le16(0) + "x");
  // A zero count and size in the 16-bit pair are followed by both values again in 32 bits, which
  // makes 12 bytes even for an empty array.
  EXPECT_EQ(written([](File& f) { f.write_array(nullptr, 0, 0); }), le32(0) + le32(0) + le32(0));
  EXPECT_EQ(written([](File& f) { f.write_array("abcdef", 3, 2); }), le16(3) + le16(2) + "abcdef");
  // Single integers go out little-endian and without a size header, even in a file with sized
  // blocks.
  EXPECT_EQ(written([](File& f) { f.write_u16(0x1234), f.write_u32(0xA1B2C3D4); }),
            "\x34\x12\xD4\xC3\xB2\xA1");
}

TEST_F(FileTest, ReplacingWriteTakesEffectOnlyOnCommit) {
  root.write("R.DAT", "old");
  {
    File f;
    ASSERT_TRUE(f.create_replacing("R.DAT"));
    f.write("new", 3);
  }  // closed without commit
  EXPECT_EQ(root.read("R.DAT"), "old");
  EXPECT_FALSE(root.exists("R.DAT.TMP"));
  File f;
  ASSERT_TRUE(f.create_replacing("R.DAT"));
  f.write("new", 3);
  EXPECT_TRUE(f.commit());
  EXPECT_EQ(root.read("R.DAT"), "new");
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(FileTest, ACloseThatLosesBufferedBytesIsAFailedWrite) {
  File f;
  ASSERT_TRUE(f.create("P.DAT", true, false, FileUse::player));
  f.write("abc", 3);
  // The 3 bytes are still buffered after write(), so the loss first shows in close(), which must
  // report it.
  platform::fail_next_write_step(platform::WriteStep::close);
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(f.write_failed());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Error writing file P.DAT");
  // A file that was only read has nothing to lose.
  ASSERT_TRUE(f.open_read("P.DAT"));
  platform::fail_next_write_step(platform::WriteStep::close);
  EXPECT_TRUE(f.close());
  // Disarms the failure, which the read-only close need not have used up, so that it cannot hit a
  // later write.
  platform::fail_next_write_step(platform::WriteStep::none);
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(FileTest, ShortSizedBlockReadsWithZeroTail) {
  // The block is 2 header bytes and 12 data bytes; the Z at offset 14 belongs to whatever follows
  // it.
  root.write("B.DAT", le16(12) + counting(12) + "Z");
  File f;
  ASSERT_TRUE(f.open_read("B.DAT", true, true));
  std::vector<std::uint8_t> buf(20, 0xEE);
  EXPECT_TRUE(f.read(buf.data(), 20));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(buf[i], i + 1);
  for (int i = 12; i < 20; ++i) EXPECT_EQ(buf[i], 0);

  f.seek(0, 0);
  // A buffer smaller than the block gets the first 8 bytes, and the other 4 are skipped so that
  // the next read starts at a block boundary.
  EXPECT_TRUE(f.read(buf.data(), 8));
  EXPECT_EQ(f.tell(), 14);  // after the whole block
}

TEST_F(FileTest, ReadArrayCutsAndZeroFills) {
  root.write("A.DAT", eight_records_of_16());
  File f;
  ASSERT_TRUE(f.open_read("A.DAT", true, true));
  std::vector<std::uint8_t> buf(120, 0xEE);
  ASSERT_TRUE(f.read_array(buf.data(), 10, 12));
  expect_cut_records(buf);
  EXPECT_EQ(f.tell(), f.size());
}

TEST_F(FileTest, ReadArraySkipsStoredRecordsBeyondTheBuffer) {
  // 12 records of 4 bytes go into room for 10 of 6. Each gets two zeros at its end, and the last
  // two stored records (8 bytes) must be skipped for the next read to reach the Z.
  root.write("A.DAT", le16(12) + le16(4) + counting(48) + "Z");
  File f;
  ASSERT_TRUE(f.open_read("A.DAT", true, true));
  std::vector<std::uint8_t> buf(10 * 6, 0xEE);
  ASSERT_TRUE(f.read_array(buf.data(), 10, 6));
  EXPECT_EQ(buf[6], 5);  // record 2 starts with stored byte 5
  EXPECT_EQ(buf[4], 0);  // widened records end in zeros
  // Only one byte is left, so just the low half of the value is compared.
  EXPECT_EQ(f.read_u16() & 0xFF, 'Z');
}

TEST_F(FileTest, CorruptArrayHeadersFailWithoutTouchingMemory) {
  // In 32 bits, 0xFFFFFFFF x 0xFFFFFFFF wraps to 1 and 0x10000 x 0x10001 to 0x10000, so a wrapped
  // product would look like a small array.
  const std::string cases[] = {
      le16(0) + le16(0) + le32(0xFFFFFFFF) + le32(0xFFFFFFFF),  // count x size overflows 32 bits
      le16(0) + le16(0) + le32(0x10000) + le32(0x10001),
      le16(500) + le16(16) + counting(16),  // more records promised than stored
      le16(3),                              // header cut short
  };
  for (const std::string& bytes : cases) {
    root.write("C.DAT", bytes);
    File f;
    ASSERT_TRUE(f.open_read("C.DAT", true, true));
    std::vector<std::uint8_t> buf(40, 0xEE);
    EXPECT_FALSE(f.read_array(buf.data(), 4, 10));
    // Even on failure the whole buffer is cleared; none of the 0xEE filling is left.
    EXPECT_EQ(buf, std::vector<std::uint8_t>(40, 0));
  }
  EXPECT_TRUE(boxes.boxes.empty());  // a short file is no reason to ask for a retry
}

TEST_F(FileTest, ReadPastTheEndFailsWithZeros) {
  root.write("S.DAT", "abcd");
  File f;
  ASSERT_TRUE(f.open_read("S.DAT"));
  char buf[8];
  std::fill(buf, buf + 8, 'x');
  EXPECT_FALSE(f.read(buf, 8));
  EXPECT_TRUE(f.ended_early());
  EXPECT_EQ(std::string(buf, 8), std::string("abcd") + std::string(4, '\0'));
  EXPECT_EQ(f.read_u32(), 0u);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(FileTest, FailedReadOffersRetryUntilNo) {
  File f;
  ASSERT_TRUE(f.create("W.DAT"));  // write-only: every read fails
  // The first answer causes one more attempt, whose failure opens the second box; no ends the
  // loop.
  boxes.answers = {platform::BoxAnswer::yes, platform::BoxAnswer::no};
  char buf[4];
  EXPECT_FALSE(f.read(buf, 4));
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, "Error reading file W.DAT, Retry ?");

  f.report_errors = false;
  EXPECT_FALSE(f.read(buf, 4));
  EXPECT_EQ(boxes.boxes.size(), 2u);
}

TEST_F(FileTest, PlayerWritesFailWithAWarning) {
  root.write("A.TXT", "x");  // a file where a folder should be
  File f;
  // With FileUse::player a failed create shows a warning and returns false instead of ending the
  // process.
  EXPECT_FALSE(f.create("A.TXT\\SAVE.DAT", true, false, FileUse::player));
  const std::string long_path(300, 'n');
  EXPECT_FALSE(f.create(long_path, true, false, FileUse::player));
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, "Error creating file A.TXT\\SAVE.DAT");
  EXPECT_EQ(boxes.boxes[1].text, "File : file name is too long.");
}

using FileDeathTest = FileTest;

TEST_F(FileDeathTest, GameFilesThatCannotBeOpenedAreFatal) {
  EXPECT_EXIT(File().open_read("MISSING.DAT", false), ::testing::ExitedWithCode(254),
              "Error opening file MISSING.DAT.");
  EXPECT_EXIT(File().open_read(std::string(261, 'n')), ::testing::ExitedWithCode(254),
              "File : file name is too long.");
}

// A stream opened without reports leaves a missing file to its caller (the
// sky mesh and a player's designs are optional), where a plain game file
// read is fatal.
TEST_F(FileTest, AnUnreportedStreamOpenOfAMissingFileJustFails) {
  ReadStream stream;
  EXPECT_FALSE(stream.open_file("MODEL\\MISSING.SMO", false));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(FileTest, AppendCreatesAndGoesToTheEnd) {
  File f;
  ASSERT_TRUE(f.open_append("LOG.DAT"));
  f.write("ab", 2);
  // Opening again on the same File must first finish the earlier one, or "ab" would be missing
  // from the result.
  ASSERT_TRUE(f.open_append("LOG.DAT"));
  f.write("cd", 2);
  f.close();
  EXPECT_EQ(root.read("LOG.DAT"), "abcd");
  // The name is matched without regard to case.
  EXPECT_TRUE(delete_file("log.dat"));
  EXPECT_FALSE(root.exists("LOG.DAT"));
}

TEST_F(FileTest, StreamCopyMovesItsFileByWhatWasRead) {
  // Bytes count up from 0, so each byte's value is its own offset: the first byte read after
  // seek(10) is 10.
  root.write("M.DAT", counting(200, 0));
  File f;
  ASSERT_TRUE(f.open_read("M.DAT"));
  f.seek(10, 0);
  {
    ReadStream s;
    // Takes the bytes from the file's position to its end, 200 - 10 = 190.
    ASSERT_TRUE(s.load_from_file(f));
    EXPECT_EQ(s.size(), 190);
    std::vector<std::uint8_t> buf(100);
    EXPECT_TRUE(s.read(buf.data(), 100));
    EXPECT_EQ(buf[0], 10);
    EXPECT_EQ(f.tell(), 10);  // untouched until the stream closes
  }
  // Closing the stream moves the file by the 100 bytes consumed, not by the 190 loaded: 10 + 100.
  EXPECT_EQ(f.tell(), 110);
}

TEST(ReadStream, MemoryBlockRulesMatchTheFile) {
  const std::string bytes = eight_records_of_16();
  ReadStream s;
  s.open_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false, true);
  std::vector<std::uint8_t> buf(120, 0xEE);
  ASSERT_TRUE(s.read_array(buf.data(), 10, 12));
  expect_cut_records(buf);

  char c = 'x';
  // The array read has used up all 132 bytes (4 of header, 128 of data), including the cut ends of
  // the records. read_raw leaves c alone here, while read fails and clears it.
  EXPECT_EQ(s.read_raw(&c, 1), 0u);  // at the end: nothing copied
  EXPECT_FALSE(s.read(&c, 1));
  EXPECT_EQ(c, 0);

  // Seeks are clamped to the block: -5 from the start gives 0, and 1000 past the current position
  // gives 132. Origin 2 counts from the end.
  EXPECT_EQ(s.seek(-5, 0), 0);
  EXPECT_EQ(s.seek(1000, 1), static_cast<std::int64_t>(bytes.size()));
  EXPECT_EQ(s.seek(-4, 2), static_cast<std::int64_t>(bytes.size() - 4));
}

TEST(ReadStream, AttachedFileReadsInPlace) {
  TempRoot root;
  root.write("T.DAT", le16(2) + "hi" + le32(7));
  File f;
  ASSERT_TRUE(f.open_read("T.DAT", true, true));
  ReadStream s;
  // Unlike load_from_file, the attached stream moves the file as it reads: 2 header bytes, "hi"
  // and a 4-byte integer leave it at 8.
  s.attach_file(f);
  EXPECT_EQ(s.size(), 8);
  char buf[2];
  EXPECT_TRUE(s.read(buf, 2));
  EXPECT_EQ(s.read_u32(), 7u);
  EXPECT_EQ(f.tell(), 8);
}
