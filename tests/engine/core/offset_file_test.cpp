/*
 * Reads length-prefixed blocks by their position in a file, first straight through OffsetFile and
 * then through DbfOffsetFile, which takes the positions from a field of a table. Both tests write
 * the same two blocks with write_blocks, so the positions 0 and 7 used in the checks and in the
 * table depend on that layout.
 */
#include "engine/core/offset_file.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/dbf_offset_file.h"
#include "engine/core/work_block.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/dbf_writer.h"

namespace {

// The prefix is the size as four bytes, lowest first. "abc" becomes 3, 0, 0, 0 and the letters, 7
// bytes in all, which is why the next block starts at 7.
std::string block(const std::string& bytes) {
  const auto n = static_cast<std::uint32_t>(bytes.size());
  return std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)} + bytes;
}

// "abc" at position 0, a block longer than the work block at position 7.
const std::string LONG_BLOCK(WORK_BLOCK_SIZE + 10, 'z');

void write_blocks(const TempRoot& root) { root.write("BLOCKS.RES", block("abc") + block(LONG_BLOCK)); }

std::string text(const std::uint8_t* p, std::uint32_t n) { return {reinterpret_cast<const char*>(p), n}; }

}  // namespace

TEST(OffsetFile, BlocksOneAtATimeGoToTheOwnBufferOrTheWorkBlock) {
  TempRoot root;
  write_blocks(root);
  for (bool shared : {false, true}) {
    OffsetFile f;
    ASSERT_TRUE(f.open("BLOCKS.RES", false, shared));
    std::uint32_t n = 0;
    const std::uint8_t* p = f.get(0, &n);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(text(p, n), "abc");
    EXPECT_EQ(p == work_block(), shared);
    // The work block cannot take a block longer than itself.
    p = f.get(7, &n);
    if (shared) {
      EXPECT_EQ(p, nullptr);
    } else {
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(n, LONG_BLOCK.size());
    }
    // Position 8 is one byte into the second length, so the first 'z' (0x7A) becomes its top byte
    // and the length read is over 2,000,000,000.
    EXPECT_EQ(f.get(8, &n), nullptr);  // a length that runs past the end
  }
}

TEST(DbfOffsetFile, PositionsComeFromTheTable) {
  TempRoot root;
  write_blocks(root);
  datakit::DbfWriter w({{"NAME", 'C', 4}, {"POS", 'C', 4}});
  // Positions are raw bytes in a character field. The explicit length 4 keeps the zero bytes, at
  // which a plain C string would end.
  w.add_record({"abc", std::string("\0\0\0\0", 4)});
  w.add_record({"none", "    "});
  w.add_record({"long", std::string("\x07\0\0\0", 4)});
  w.add_record({"bad", std::string("\xff\0\0\0", 4)});
  const auto table = w.build();
  root.write("BLOCKS.DBF", std::string(table.begin(), table.end()));

  DbfOffsetFile f;
  // The table has no SIZE field, so opening fails; the same object can then be opened with "pos",
  // which matches POS without regard to case.
  EXPECT_FALSE(f.open("BLOCKS.RES", "BLOCKS.DBF", "SIZE", true));
  ASSERT_TRUE(f.open("BLOCKS.RES", "BLOCKS.DBF", "pos", true));
  EXPECT_EQ(f.record_count(), 4);
  std::uint32_t n = 0;
  const std::uint8_t* p = f.get_record(1, &n);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(text(p, n), "abc");
  EXPECT_EQ(f.get_record(2), nullptr);  // four spaces: no block
  ASSERT_NE(f.get_record(3, &n), nullptr);
  EXPECT_EQ(n, LONG_BLOCK.size());
  // Records count from 1 to 4: 0 and 5 are out of range, and record 4 holds position 255, where no
  // block starts.
  for (int record : {0, 4, 5}) EXPECT_EQ(f.get_record(record), nullptr) << record;

  DbfOffsetFile memory;
  ASSERT_TRUE(memory.open_memory(table.data(), table.size(), "POS", {'\3', 0, 0, 0, 'x', 'y', 'z'}));
  ASSERT_NE(p = memory.get_record(1, &n), nullptr);
  EXPECT_EQ(text(p, n), "xyz");
  EXPECT_EQ(memory.get_record(3), nullptr);  // position 7 lies past these blocks
}
