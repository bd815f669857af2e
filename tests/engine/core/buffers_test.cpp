/*
 * These tests pin down the byte containers, the cell grids, the folder listing and the file
 * request through small cases with known numbers. The buffer and grid tests work in memory alone.
 * The listing and request tests make a TempRoot first, write files into it and then use relative
 * names, so the root must exist before any lookup.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/byte_buffer.h"
#include "engine/core/file_list.h"
#include "engine/core/file_request.h"
#include "engine/core/grid.h"
#include "engine/core/grow_buffer.h"
#include "tests/support/temp_root.h"

TEST(GrowBuffer, GrowsToTheNextStepAboveTheRequest) {
  // A request that fits leaves the block alone. Otherwise the capacity becomes the next multiple
  // of 4096 strictly above the request, so asking an empty buffer for 4096 gives 8192.
  const struct {
    std::int32_t start, ask, capacity;
  } cases[] = {{4096, 4096, 4096}, {4096, 4097, 8192}, {0, 4096, 8192}, {0, 1, 4096}};
  for (const auto& c : cases) {
    GrowBuffer b;
    b.allocate(c.start);
    b.reserve(c.ask);
    EXPECT_EQ(b.capacity(), c.capacity) << c.start << " " << c.ask;
  }
}

TEST(GrowBuffer, CursorFollowsTheBlockAndConsumeMovesItBack) {
  GrowBuffer b;
  b.reset();
  std::memcpy(b.append_space(6), "abcdef", 6);
  b.set_cursor(4);
  // Growing may move the block, so the cursor has to survive as a position and not as an old
  // address.
  b.reserve(10000);
  EXPECT_EQ(*b.cursor(), 'e');
  // Dropping "ab" moves the cursor from 4 to 2, which keeps it on the same 'e'.
  EXPECT_EQ(b.consume_front(2), 2);
  EXPECT_EQ(*b.cursor(), 'e');
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b.data()), b.used()), "cdef");
  // Only four bytes are left, so a request for 100 takes those and reports 4.
  EXPECT_EQ(b.consume_front(100), 4);
  GrowBuffer c;
  std::memcpy(c.append_space(2), "xy", 2);
  // Source and target are the same buffer: the bytes must still be readable if the append moves
  // the block.
  c.append_buffer(c);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(c.data()), c.used()), "xyxy");
}

TEST(ByteBufferAndGrids, SizesAndCells) {
  ByteBuffer b;
  b.allocate(3);
  b.data()[2] = 7;
  b.resize(5);
  EXPECT_EQ(b.size(), 5);
  EXPECT_EQ(b.data()[2], 7);

  // Nine bits round up to 2 bytes, and 4 bytes stand before the cells.
  EXPECT_EQ(BitGrid::size(3, 3), 2 + 4);
  EXPECT_EQ(Grid24::size(2, 5), 34);
  auto block = Grid16::create(3, 2);
  Grid16 g(block.get());
  EXPECT_EQ(g.row_length(), 6);
  // Row 1 of a three-wide grid, column 2, is cell 5: at two bytes each that is 10 bytes past the 4
  // in front.
  EXPECT_EQ(g.cell(2, 1) - block.get(), 4 + 10);
  EXPECT_EQ(g.cell(3, 0), nullptr);
  EXPECT_EQ(g.cell(0, -1), nullptr);
}

TEST(ByteBufferAndGrids, ByteGridSamplesItsCellsAsPaletteCodes) {
  // 4 x 2 cells: 7, a transparent run of 2 (code 254), 9, then 5 and a run of 3 (253).
  auto block = ByteGrid::create(4, 2);
  ByteGrid g(block.get());
  // A run of n is stored as 256 - n, so a cell's place depends on the codes before it: column 3 of
  // row 0 is the third code, not the fourth.
  const std::uint8_t codes[] = {7, 254, 9, 5, 253, 0, 0, 0};
  std::memcpy(g.cell(0, 0), codes, sizeof codes);
  EXPECT_EQ(g.palette_sample(0, 0), 7);
  EXPECT_EQ(g.palette_sample(1, 0), PICTURE_KEY);
  EXPECT_EQ(g.palette_sample(3, 0), 9);
  EXPECT_EQ(g.palette_sample(0, 1), 5);
  EXPECT_EQ(g.palette_sample(3, 1), PICTURE_KEY);
  EXPECT_EQ(g.palette_sample(4, 0), PICTURE_KEY);
  // Codes that do not cover the grid are never walked past its block.
  const std::uint8_t empty_runs[] = {248, 0, 248, 0, 248, 0, 248, 0};
  std::memcpy(g.cell(0, 0), empty_runs, sizeof empty_runs);
  EXPECT_EQ(g.palette_sample(3, 1), PICTURE_KEY);
}

TEST(FileList, ScansAndSortsWithoutCase) {
  TempRoot root;
  EXPECT_EQ(FileList().scan("SAVE\\*.TXT"), 0);
  root.write("save/c.txt", "ccc");
  root.write("save/B.TXT", "bb");
  root.write("save/a.txt", "a");
  root.write("save/x.dat", "x");
  FileList list;
  // Entries count from 1, and x.dat is left out by the pattern.
  ASSERT_EQ(list.scan("SAVE\\*.TXT", true), 3);
  EXPECT_STREQ(list.entry(1)->name, "a.txt");
  EXPECT_STREQ(list.entry(2)->name, "B.TXT");
  EXPECT_STREQ(list.entry(3)->name, "c.txt");
  EXPECT_EQ(std::uint32_t{list.entry(3)->size}, 3u);  // packed field: copy before binding
  EXPECT_NE(std::uint32_t{list.entry(1)->time_high}, 0u);
  EXPECT_EQ(list.entry(4), nullptr);
}

TEST(FileRequest, ReadsWholeFilesAndNeverPastTheBuffer) {
  TempRoot root;
  root.write("R.DAT", "hello");
  FileRequest r;
  ASSERT_TRUE(r.set_path("R.DAT"));
  // With no buffer passed, the bytes are found in the request's own buffer field afterwards.
  r.read(nullptr, true, -1, nullptr, 0);
  EXPECT_TRUE(r.done);
  EXPECT_EQ(r.status, FileRequest::READ);
  EXPECT_EQ(r.bytes_read, 5);
  EXPECT_EQ(std::memcmp(r.buffer, "hello", 5), 0);

  char small[3];
  // Five bytes do not fit in three: the read fails as a whole instead of handing back a part.
  r.read(small, false, -1, nullptr, 0, sizeof small);
  EXPECT_EQ(r.status, FileRequest::FAILED);

  FileRequest fresh;  // cleared to zero: nothing is skipped
  EXPECT_EQ(fresh.skip, 0);
  EXPECT_EQ(fresh.path[0], 0);

  root.write("E.DAT", "");
  FileRequest e;
  ASSERT_TRUE(e.set_path("E.DAT"));
  // A file without any bytes counts as a failed read too.
  e.read(nullptr, true, -1, nullptr, 0);
  EXPECT_EQ(e.status, FileRequest::FAILED);
}
