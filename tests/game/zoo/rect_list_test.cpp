// The rectangle list: its exact cut order, the cell split, the two-pass
// merge, set tests and the file form.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/file.h"
#include "game/zoo/rect_list.h"
#include "tests/support/temp_root.h"

namespace {

// Builds small rectangle lists from literal corners or single cells, runs an operation on them and
// reads the list back as a vector, so that contents and order compare in one step. Corners are
// inclusive, so r(0, 0, 2, 2) holds nine cells, and list positions count from 1. Some tests pin
// the exact order of the pieces, others only the area and the absence of overlap. The last test
// sends a list through a file in a temporary root, then gives the reader counts that do not match
// a normal list.
CellRect r(int x1, int y1, int x2, int y2) {
  CellRect c;
  c.set(x1, y1, x2, y2);
  return c;
}

std::vector<CellRect> rects(const RectList& list) {
  std::vector<CellRect> out;
  for (int i = 1; i <= list.count(); ++i) out.push_back(list.rect(i));
  return out;
}

RectList cells(std::initializer_list<std::pair<int, int>> points) {
  RectList list;
  for (auto [x, y] : points) {
    CellRect c;
    c.set_point(x, y);
    list.add(c);
  }
  return list;
}

TEST(RectList, AddingACellInsideARectangleCutsItInTheFixedOrderAndMergeJoinsItBack) {
  RectList list(r(0, 0, 2, 2));
  CellRect centre;
  centre.set_point(1, 1);
  list.add(centre);
  // The pieces hold 1 + 3 + 3 + 1 cells around the centre. The side columns keep their full
  // height, so only single cells remain at y = 2 and y = 0, and the new cell comes last.
  EXPECT_EQ(rects(list), (std::vector<CellRect>{r(1, 2, 1, 2), r(0, 0, 0, 2), r(2, 0, 2, 2), r(1, 0, 1, 0),
                                                r(1, 1, 1, 1)}));
  list.merge();
  EXPECT_EQ(rects(list), (std::vector<CellRect>{r(0, 0, 2, 2)}));
}

TEST(RectList, EveryCutCaseLeavesTheCellsOfTheListOutsideTheNewRectangle) {
  // N = (2, 2)-(4, 4) against rectangles whose edges fall inside and outside it.
  const CellRect n = r(2, 2, 4, 4);
  // On either axis the start lies before N, on its edge or inside it, and the end lies inside, on
  // the far edge or beyond. For (0, 0)-(3, 3) the union is 16 + 9 - 4 = 21 cells.
  for (int ex1 : {0, 2, 3})
    for (int ex2 : {3, 4, 6})
      for (int ey1 : {0, 2, 3})
        for (int ey2 : {3, 4, 6}) {
          if (ex1 > ex2 || ey1 > ey2) continue;
          RectList list(r(ex1, ey1, ex2, ey2));
          list.add(n);
          SCOPED_TRACE(testing::Message() << ex1 << "," << ey1 << "-" << ex2 << "," << ey2);
          // Every cell of the union once, and no two rectangles share a cell.
          const RectList both = RectList::unite(RectList(r(ex1, ey1, ex2, ey2)), RectList(n));
          int expected = 0;
          for (int x = 0; x <= 6; ++x)
            for (int y = 0; y <= 6; ++y) {
              const bool in_e = x >= ex1 && x <= ex2 && y >= ey1 && y <= ey2, in_n = x >= 2 && x <= 4 && y >= 2 && y <= 4;
              expected += in_e || in_n;
            }
          // A cell held twice could hide a lost one in the total, so the pairwise overlap check
          // below is needed as well.
          EXPECT_EQ(list.area(), expected);
          EXPECT_EQ(both.area(), expected);
          for (int i = 1; i <= list.count(); ++i)
            for (int j = i + 1; j <= list.count(); ++j) EXPECT_FALSE(list.rect(i).overlaps(list.rect(j)));
        }
}

TEST(RectList, MergeJoinsARowIntoOneAndAnLIntoTwo) {
  RectList row = cells({{0, 0}, {1, 0}, {2, 0}});
  row.merge();
  EXPECT_EQ(rects(row), (std::vector<CellRect>{r(0, 0, 2, 0)}));
  RectList l = cells({{0, 0}, {1, 0}, {0, 1}});
  l.merge();
  // An L of three cells fills no single rectangle. Which two cells are joined is left open.
  EXPECT_EQ(l.count(), 2);
  EXPECT_EQ(l.area(), 3);
}

TEST(RectList, SplitWritesCellsInItsOwnOrder) {
  RectList square(r(0, 0, 1, 1));
  square.split_into_cells();
  // The far corner comes first, then the other cells with x as the outer and y as the inner step.
  EXPECT_EQ(rects(square), (std::vector<CellRect>{r(1, 1, 1, 1), r(0, 0, 0, 0), r(0, 1, 0, 1), r(1, 0, 1, 0)}));
  RectList single = cells({{3, 3}, {5, 5}});
  const auto before = rects(single);
  single.split_into_cells();
  EXPECT_EQ(rects(single), before);
}

TEST(RectList, RemovalAppendingAndSetTests) {
  RectList list;
  list.append(0, 0, 0, 0);
  list.append(2, 2, 1, 2);  // empty: ignored
  list.append(1, 0, 1, 0);
  list.append(2, 0, 2, 0);
  ASSERT_EQ(list.count(), 3);
  list.remove(1);
  // The last rectangle moves into the freed place, so a removal changes the order and a position
  // kept from before may name another rectangle.
  EXPECT_EQ(rects(list), (std::vector<CellRect>{r(2, 0, 2, 0), r(1, 0, 1, 0)}));
  RectList one(r(0, 0, 0, 0));
  one.remove(1);
  EXPECT_EQ(one.count(), 0);
  // An empty list has no cell that could lie outside, so it is inside any rectangle.
  EXPECT_TRUE(one.inside(r(5, 5, 5, 5)));

  RectList block(r(0, 0, 3, 3));
  EXPECT_TRUE(block.covers(r(1, 1, 2, 2)));
  // Only (3, 3) of these four cells belongs to the block; sharing a cell is not enough.
  EXPECT_FALSE(block.covers(r(3, 3, 4, 4)));
  EXPECT_TRUE(block.inside(r(0, 0, 3, 3)));
  EXPECT_FALSE(block.inside(r(0, 0, 2, 3)));
  // Same cells in the same split order; minus takes cells away.
  RectList halves;
  halves.add(r(0, 0, 1, 3));
  halves.add(r(2, 0, 3, 3));
  EXPECT_TRUE(RectList::same_cells(block, RectList::unite(RectList(), block)));
  EXPECT_TRUE(RectList::different_cells(block, RectList::minus(block, RectList(r(0, 0, 0, 0)))));
  EXPECT_EQ(RectList::minus(block, halves).count(), 0);
  // Copies and assignment keep the rectangles.
  RectList copy;
  copy = halves;
  EXPECT_EQ(rects(copy), rects(halves));
}

TEST(RectList, FileFormRoundTripsAndBadCountsAreHandled) {
  TempRoot root;
  RectList list = cells({{1, 2}, {-3, 4}});
  {
    File out;
    ASSERT_TRUE(out.create("LIST.BIN"));
    ASSERT_TRUE(list.write(out));
  }
  const std::string bytes = root.read("LIST.BIN");
  // The form is a 4-byte count, then four 16-bit values per rectangle, low byte first.
  ASSERT_EQ(bytes.size(), 4u + 2 * 8);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\0\0\0", 4));
  EXPECT_EQ(bytes.substr(4, 8), std::string("\x01\0\x02\0\x01\0\x02\0", 8));
  RectList back;
  File in;
  ASSERT_TRUE(in.open_read("LIST.BIN"));
  ASSERT_TRUE(back.read(in));
  EXPECT_EQ(rects(back), rects(list));

  // A count of 0 or less is an empty list; a count beyond the bytes is refused.
  for (const std::string& stored : {std::string("\0\0\0\0", 4), std::string("\xFF\xFF\xFF\xFF", 4),
                                    std::string("\x03\0\0\0\x01\0\x02\0\x01\0\x02\0", 12)}) {
    root.write("BAD.BIN", stored);
    File f;
    ASSERT_TRUE(f.open_read("BAD.BIN"));
    // Starting from a filled list shows that reading empties it even when the data is refused.
    RectList read_back = list;
    // The two inputs of 4 bytes hold just a count and succeed. The third promises three
    // rectangles, 24 bytes, but carries 8.
    EXPECT_EQ(read_back.read(f), stored.size() == 4);
    EXPECT_EQ(read_back.count(), 0);
  }
}

}  // namespace
