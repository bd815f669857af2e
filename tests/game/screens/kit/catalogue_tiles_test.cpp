// The screen kit's catalogue pieces: the order of catalogue rows and the grid
// that lays a page of tiles out.
#include "game/screens/kit/catalogue_tiles.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/zoo_edit_fixture.h"

namespace {

// Feeds small hand-made tables to the comparison that orders catalogue rows and to the function
// that places tiles. Both work on bare buttons, so no panel is opened; the item table is shared
// and released after use.
TEST(CatalogueRows, OrderedByKindThenPrice) {
  fill_item_rows({{"A", 9, 60, 0, 0, 1, 1, 50.0f},
                  {"B", 9, 61, 0, 0, 1, 1, 10.0f},
                  {"C", 9, 60, 0, 0, 1, 1, 20.0f},
                  {"D", 9, 60, 0, 0, 1, 1, 50.0f}});
  struct Case {
    int a, b, order;
  };
  // Ids count table rows from 1. A (kind 60, price 50) precedes the cheaper B (kind 61, price 10),
  // so kind outranks price; C at 20 precedes A; A and D tie.
  for (const Case c : {Case{1, 2, -1}, Case{2, 1, 1}, Case{3, 1, -1}, Case{1, 3, 1}, Case{1, 4, 0}}) {
    Button a, b;
    a.set_id(c.a);
    b.set_id(c.b);
    EXPECT_EQ(compare_catalogue_rows(a, b), c.order) << c.a << " against " << c.b;
  }
  item_res.release();
}

TEST(CatalogueGrid, APageFillsRowsOfColumnsAndLeavesTheOthers) {
  std::array<CatalogueRow, 5> rows;
  for (CatalogueRow& r : rows) r.create_custom(0, 0, 69, 69, draw_catalogue_tile, 0, 0, 0, 1, 1);
  const auto row = [&rows](std::int32_t n) -> Button* { return &rows[static_cast<std::size_t>(n - 1)]; };
  layout_button_grid(row, 0, 5, 31, 367, 3, 70, 70, 1);
  EXPECT_EQ(rows[0].x1, 0) << "first 0 lays out nothing";
  layout_button_grid(row, 2, 5, 31, 367, 3, 70, 70, 1);
  EXPECT_EQ(rows[0].x1, 0) << "before the page: left where it was";
  struct Where {
    int x1, y1;
  };
  // Tiles 2 to 5 step by 70 + 1: x is 31, 102, 173, then the fifth wraps to y 367 + 71 = 438.
  const Where want[] = {{31, 367}, {102, 367}, {173, 367}, {31, 438}};
  for (int i = 0; i < 4; ++i) {
    const CatalogueRow& r = rows[static_cast<std::size_t>(i + 1)];
    EXPECT_EQ(r.x1, want[i].x1) << i;
    EXPECT_EQ(r.y1, want[i].y1) << i;
    EXPECT_EQ(r.x2, want[i].x1 + 69) << i;
    EXPECT_EQ(r.hit_y2, want[i].y1 + 69) << i;
  }
}

}  // namespace
