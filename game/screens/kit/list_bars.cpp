/*
 * Draws value bars by cutting a layout picture to a share of its width, and works out the range of
 * a list's scroll bar. Both bar functions take a percentage and draw nothing when the cut width
 * truncates to zero. The slider version also sets a tooltip, while the plain one limits its value
 * first.
 */
#include "game/screens/kit/list_bars.h"

#include <algorithm>

#include "engine/core/util.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/view2d.h"

namespace {

constexpr std::int32_t POWER_WIDTH = 69, POWER_HEIGHT = 11;

}  // namespace

bool draw_power_bar(HScrollBar& bar) {
  const InterfaceLayout& layout = bar.layout ? *bar.layout : layout_animalin;
  const float v = static_cast<float>(bar.value) / 100.0f;
  const auto width = static_cast<std::int32_t>(POWER_WIDTH * v);
  // The source width and the right edge on screen are truncated separately. For x1 = 10 and value
  // 50 the width is 34 and the edge 45; a value of 1 gives width 0 and no picture.
  const auto right = static_cast<std::int32_t>(static_cast<float>(bar.x1) + POWER_WIDTH * v + 1.0f);
  if (width > 0)
    view_2d.draw_part(bar.x1 + 1, bar.y1 + 1, "Power", layout, OPAQUE_WHITE_COLOUR, 0, 0, 0, 0, 0, width - 1,
                      POWER_HEIGHT - 1, 0, right, bar.y1 + POWER_HEIGHT);
  help_text.hover_text(bar.x1, bar.y1, bar.x2, bar.y2, Util::format_int(bar.value, 1), "");
  return true;
}

void draw_value_part(std::int32_t x, std::int32_t y, const char* part, const InterfaceLayout& layout,
                     std::int32_t full_width, std::int32_t height, float value) {
  // Limits the share to 0..1, so 150 draws the full part and a negative value draws nothing.
  const float v = std::clamp(value / 100.0f, 0.0f, 1.0f);
  const auto width = static_cast<std::int32_t>(static_cast<float>(full_width) * v);
  if (width <= 0) return;
  const auto right = static_cast<std::int32_t>(static_cast<float>(x - 1) + static_cast<float>(full_width) * v + 1.0f);
  view_2d.draw_part(x, y, part, layout, OPAQUE_WHITE_COLOUR, 0, 0, 0, 0, 0, width - 1, height - 1, 0, right,
                    y + height - 1);
}

// 10 rows with 4 fitting give 7; 4 rows with 4 fitting give 0.
std::int32_t list_bar_maximum(std::int32_t rows, std::int32_t shown) { return rows > shown ? rows - shown + 1 : 0; }
