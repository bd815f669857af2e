// Offset files read whole and block by block give the same blocks.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/offset_file.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_root.h"

TEST(OffsetFileReading, BothWaysGiveTheSameBlocksEmptyOnesIncluded) {
  TempRoot root;
  // Blocks at 0 ("abc"), 7 (empty) and 11 ("z"); 16 holds a length past the end.
  const std::string bytes = le32(3) + "abc" + le32(0) + le32(1) + "z" + le32(9) + "x";
  root.write("BLOCKS.DAT", bytes);
  OffsetFile whole, by_block;
  whole.open_memory({bytes.begin(), bytes.end()});
  ASSERT_TRUE(by_block.open("BLOCKS.DAT", false));
  const struct {
    std::uint32_t position;
    const char* block;  // null: no block there
  } cases[] = {{0, "abc"}, {7, ""}, {11, "z"}, {16, nullptr}, {18, nullptr}, {3, nullptr}};
  for (const auto& k : cases) {
    for (OffsetFile* file : {&whole, &by_block}) {
      std::uint32_t length = 99;
      const std::uint8_t* block = file->get(k.position, &length);
      ASSERT_EQ(block != nullptr, k.block != nullptr)
          << k.position << (file == &whole ? " whole" : " by block");
      if (block) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(block), length), k.block);
      }
    }
  }
}
