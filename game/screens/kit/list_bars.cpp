#include "game/screens/kit/list_bars.h"

#include <string>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/view2d.h"

namespace {

constexpr std::int32_t END = 8;           // the track's and the thumb's end pieces
constexpr std::int32_t SHORT_THUMB = 16;  // below this the thumb has no middle
constexpr std::int32_t POWER_WIDTH = 69, POWER_HEIGHT = 11;

// "d" while dragged, "o" under the mouse, "u" otherwise.
char thumb_state(const HScrollBar& bar) {
  if (bar.dragging) return 'd';
  return input.mouse_in_rect(bar.x1, bar.y1, bar.x2, bar.y2) ? 'o' : 'u';
}

void draw_track(const HScrollBar& bar, const InterfaceLayout& layout) {
  view_2d.draw_part(bar.x1, bar.y1, "VSBarBg0", layout);
  view_2d.draw_part(bar.x1, bar.y1 + END, "VSBarBg1", layout, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0,
                    -1, bar.y2 - END - 1);
  view_2d.draw_part(bar.x1, bar.y2 - END, "VSBarBg2", layout);
}

}  // namespace

bool draw_list_scrollbar(HScrollBar& bar) {
  const InterfaceLayout& layout = bar.layout ? *bar.layout : layout_common;
  draw_track(bar, layout);
  const char state = thumb_state(bar);
  const std::string top = std::string("vsbarT") + state, centre = std::string("vsbarC") + state,
                    bottom = std::string("vsbarB") + state;
  const std::int32_t s = bar.thumb_start(), e = bar.thumb_end();
  if (e - s >= SHORT_THUMB) {
    view_2d.draw_part(bar.x1, s, top.c_str(), layout);
    view_2d.draw_part(bar.x1, s + END, centre.c_str(), layout, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0,
                      -1, e - END);
    view_2d.draw_part(bar.x1, e - END, bottom.c_str(), layout);
    return true;
  }
  std::int32_t m = (s + e) / 2;
  if (m - END < bar.y1)
    m = bar.y1 + END;
  else if (m + END > bar.y2)
    m = bar.y2 - END;
  view_2d.draw_part(bar.x1, m - END, top.c_str(), layout);
  view_2d.draw_part(bar.x1, m, bottom.c_str(), layout);
  return true;
}

bool draw_power_bar(HScrollBar& bar) {
  const InterfaceLayout& layout = bar.layout ? *bar.layout : layout_animalin;
  const float v = static_cast<float>(bar.value) / 100.0f;
  const auto width = static_cast<std::int32_t>(POWER_WIDTH * v);
  const auto right = static_cast<std::int32_t>(static_cast<float>(bar.x1) + POWER_WIDTH * v + 1.0f);
  if (width > 0)
    view_2d.draw_part(bar.x1 + 1, bar.y1 + 1, "Power", layout, OPAQUE_WHITE_COLOUR, 0, 0, 0, 0, 0, width - 1,
                      POWER_HEIGHT - 1, 0, right, bar.y1 + POWER_HEIGHT);
  help_text.hover_text(bar.x1, bar.y1, bar.x2, bar.y2, Util::format_int(bar.value, 1), "");
  return true;
}

std::int32_t list_bar_maximum(std::int32_t rows, std::int32_t shown) { return rows > shown ? rows - shown + 1 : 0; }
