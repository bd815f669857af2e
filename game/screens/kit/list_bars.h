#pragma once
// The screen kit's bars: the skin of a list's vertical scroll bar, the value
// bar of the animal, staff and visitor screens, and the list bar's range.
#include <cstdint>

#include "game/screens/kit/scroll_skins.h"

class HScrollBar;
class InterfaceLayout;

// Draw callback of a list's vertical bar: the standard vertical skin under
// the name the screens first knew it by.
inline bool draw_list_scrollbar(HScrollBar& bar) { return draw_vscroll_skin(bar); }
// Draw callback of a value bar (0..100): the part "Power" of the bar's layout
// (ANIMALIN when it names none) cut to the value, and the value as tooltip.
bool draw_power_bar(HScrollBar& bar);
// A value (0..100) as a part cut to its share of `full_width` from (x, y),
// `height` high: nothing at 0, the whole part from 100 up (larger values
// keep their number for the tooltip, not a longer bar).
void draw_value_part(std::int32_t x, std::int32_t y, const char* part, const InterfaceLayout& layout,
                     std::int32_t full_width, std::int32_t height, float value);
// The maximum of a list bar (visible count 2) over `rows` rows of which
// `shown` fit: rows - shown + 1, 0 when everything fits.
std::int32_t list_bar_maximum(std::int32_t rows, std::int32_t shown);
