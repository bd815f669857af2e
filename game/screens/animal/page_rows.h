#pragma once
// The rows of the animal and adoption panels' pages: which rows the page's
// scroll position shows and where, and the pieces every page draws.
#include <cstdint>

inline constexpr std::int32_t POWER_FILL_WIDTH = 69, POWER_FILL_HEIGHT = 11;

// Row r (from 0) is shown when 1 <= r + 1 - first <= shown; its top is
// (r - first) pitches below the first row at y1 + 268.
struct PageRows {
  std::int32_t x1, y1;
  std::int32_t first;
  std::int32_t shown;
  std::int32_t pitch;
  bool visible(std::int32_t r) const { return r + 1 - first >= 1 && r + 1 - first <= shown; }
  std::int32_t top(std::int32_t r) const { return y1 + 268 + (r - first) * pitch; }
};

// A label in the pages' colour with its tooltip (title the label, body the
// keyed help text of that index): word-wrapped in a box `box` wide when it
// is wider, else on one line (cut at `right` unless -1) with a tooltip
// `tip_height` high.
void draw_page_label(const char* text, const char* help_key, std::int32_t index, std::int32_t x, std::int32_t y,
                     std::int32_t box, std::int32_t right, std::int32_t tip_height);
// The value bar's frame of a row at y.
void draw_page_bar_frame(std::int32_t x1, std::int32_t y);
// The left w pixels of a bar picture ("Power", "OPower") at (x, y).
void draw_power_fill(const char* part, std::int32_t x, std::int32_t y, std::int32_t w);
// How much of the bar a value (0..100, more is full) fills.
std::int32_t power_width(float value);
// The page's title in the page frame.
void draw_page_title(std::int32_t x1, std::int32_t y1, const char* title);
