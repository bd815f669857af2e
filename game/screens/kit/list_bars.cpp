#include "game/screens/kit/list_bars.h"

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
  const auto right = static_cast<std::int32_t>(static_cast<float>(bar.x1) + POWER_WIDTH * v + 1.0f);
  if (width > 0)
    view_2d.draw_part(bar.x1 + 1, bar.y1 + 1, "Power", layout, OPAQUE_WHITE_COLOUR, 0, 0, 0, 0, 0, width - 1,
                      POWER_HEIGHT - 1, 0, right, bar.y1 + POWER_HEIGHT);
  help_text.hover_text(bar.x1, bar.y1, bar.x2, bar.y2, Util::format_int(bar.value, 1), "");
  return true;
}

std::int32_t list_bar_maximum(std::int32_t rows, std::int32_t shown) { return rows > shown ? rows - shown + 1 : 0; }
