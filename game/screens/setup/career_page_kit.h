#pragma once
// What the career animals and awards pages share: their frame of five tall
// pieces with the leaf, a list of twelve row buttons of which eleven show at
// a time under a list bar, and the drop-down list of their filter.
#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"

class Panel;

// The frame Fm0-Fm4 of CPANELIN over the page's full height and the leaf.
void draw_career_page_frame(const Panel& page);

// Twelve row buttons and their bar. A record keeps its stripe while the list
// scrolls: the buttons alternate from a base chosen by the first position,
// so an even list position always shows "ListLG" and an odd one "ListDG".
struct CareerPageList {
  static constexpr int BUTTONS = 12, VISIBLE = 11, ROW_STEP = 20, ROW_HEIGHT = 20;

  void create(std::int16_t row_width, const char* tooltip);
  void release();
  // The bar's range 1 to `count` (at least 1) at its first position.
  void reset(int count);
  // The first button of the visible rows: 1 when the bar's value is even.
  int base() const { return bar.value % 2 == 0 ? 1 : 0; }
  // Lays the visible rows from (x, y): position t + i on button base + i,
  // enabled with the position as its id when it is within `count`.
  void lay_out(std::int32_t x, std::int32_t y, int count, int selected_position);
  // The position a press on an enabled row chose (that row pressed, the
  // others not); 0 when no row was pressed.
  int press();
  // The position a row was double clicked on; 0 when none.
  int double_click();

  Button rows[BUTTONS];
  VScrollBar bar;
};

// A drop-down of entries (0 the all entry, else a filter value) leaving out
// the current filter, over a box from (x, y) whose entries stand 20 apart.
struct CareerFilterMenu {
  // The entries shown: 0 and the values, less the current one.
  static std::vector<std::int16_t> entries(const std::vector<std::int16_t>& values, std::int16_t current);
  // The entry under (mx, my) in a box whose first entry covers (x + 2, y + 10)
  // to (x + 170, y + 29); -1 when none.
  static int entry_at(std::int32_t x, std::int32_t y, std::size_t count, std::int32_t mx, std::int32_t my);
  // The box of `values` entries (n = the values' count): (x, y) to (x + 173, y + 15 + 20 n).
  static void draw(std::int32_t x, std::int32_t y, std::size_t values, const std::vector<std::int16_t>& shown,
                   const char* (*name)(std::int16_t));

  // A left press on the open menu of `values` in the box from (x, y): true
  // when it fell in the box, `choice` then the entry's value or -1.
  bool hit(std::int32_t x, std::int32_t y, const std::vector<std::int16_t>& values, std::int16_t current);

  std::uint8_t open = 0;
  std::int16_t choice = 0;  // -1 inside the box on no entry, 0 the all entry, else a value
};
