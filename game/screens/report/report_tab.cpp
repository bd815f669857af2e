/*
 * Centres a report tab on the screen, opens and closes it, and formats money figures. Showing and
 * hiding read the container's open state at the moment of the call, so a tab slides only if the
 * container already counts as closed by then.
 */
#include "game/screens/report/report_tab.h"

#include <algorithm>

#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/ui/panel.h"
#include "game/screens/report/report_panel.h"

namespace {

constexpr std::uint32_t AT_ONCE = 0, FROM_BOTTOM = 2;

std::uint32_t tab_slide_mode() { return report_panel.is_open() ? AT_ONCE : FROM_BOTTOM; }

}  // namespace

void place_report_tab(Panel& tab) {
  // On a 1024 x 768 screen x1 = 393 / 2 = 196 and x2 = 196 + 630 = 826: x2 and y2 are inclusive.
  tab.x1 = tab.home_x = tab.rest_x = static_cast<std::int16_t>((screen_layout.width() - REPORT_WIDTH) / 2);
  tab.y1 = tab.home_y = tab.rest_y = static_cast<std::int16_t>((screen_layout.height() - REPORT_HEIGHT) / 2);
  tab.width = REPORT_WIDTH;
  tab.height = REPORT_HEIGHT;
  tab.x2 = static_cast<std::int16_t>(tab.x1 + REPORT_WIDTH - 1);
  tab.y2 = static_cast<std::int16_t>(tab.y1 + REPORT_HEIGHT - 1);
}

void show_report_tab(Panel& tab) {
  if (tab.is_open()) return;
  tab.slide_mode = tab_slide_mode();
  if (tab.slide_mode == AT_ONCE) {
    // A slide-out still running would otherwise leave it where it stopped.
    tab.slide_state = 0;
    place_report_tab(tab);
  }
  // Qualified, so a tab whose own show() calls here does not end up calling itself.
  tab.Panel::show();
}

void hide_report_tab(Panel& tab) {
  if (!tab.is_open()) return;
  tab.slide_mode = tab_slide_mode();
  // Closed at once, a slide-in still running must end too: the panel draws while it slides.
  if (tab.slide_mode == AT_ONCE) tab.slide_state = 0;
  tab.Panel::hide();
}

std::string report_money_text(float value) {
  constexpr std::int32_t MONEY = 2;
  // Clamped as double: float cannot hold 2147483647 and would round it up past what the cast can
  // take.
  const double held = std::clamp(static_cast<double>(value), -2147483647.0, 2147483647.0);
  return Util::format_int(static_cast<std::int32_t>(held), MONEY);
}
