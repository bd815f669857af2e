#pragma once
// The job description of one staff kind, beside the staff and hiring panels:
// the kind's picture, its name and its scrolled description text.
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

class StaffInfoPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 279, Y = 31, WIDTH = 515, HEIGHT = 315;
  static constexpr std::int32_t TEXT_X1 = 241, TEXT_Y1 = 68, TEXT_X2 = 467, TEXT_Y2 = 276;
  static constexpr std::int32_t SHOWN_LINES = 13;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  void show_kind(std::int16_t kind);
  void hide();
  // The description bar's maximum over a text of `lines` lines.
  static std::int32_t description_bar_maximum(std::int32_t lines) { return lines > SHOWN_LINES ? lines - 12 : 0; }

  std::int16_t shown_kind = 0;
  Button close_button;
  VScrollBar description_bar;
};

extern StaffInfoPanel staff_info_panel;
