#include "game/screens/win_lose_screen.h"

#include "engine/render/screen_layout.h"
#include "game/screens/setup/sub_panel_release.h"

WinLoseScreen win_lose_screen;

int WinLoseScreen::init() {
  const auto& v = screen_layout.values;
  return Panel::init(static_cast<std::int16_t>(v[16]), static_cast<std::int16_t>(v[17]),
                     static_cast<std::int16_t>(v[20]), static_cast<std::int16_t>(v[21]), 0, 1, 0, 0, 1, 0);
}

void WinLoseScreen::show(int result, int mode, int flag) {
  requested_result = result;
  requested_mode = mode;
  requested_flag = flag;
  ++requests;
}

int WinLoseScreen::deinit_derived() {
  ok_button.release();
  release_in_reverse(bars);
  release_in_reverse(buttons);
  return 1;
}
