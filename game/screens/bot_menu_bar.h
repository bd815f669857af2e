#pragma once
// The bottom menu bar along the foot of the screen while a game runs. So far
// its strip, the add-item button (opens and closes the facility catalogue)
// and the undo button, and the speed control the application's keys use.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class BotMenuBar : public ScreenPanel {
 public:
  static constexpr std::int16_t BAR_HEIGHT = 39;

  // Standard, but open from the start.
  int init() { return Panel::init(-1, -1, 0, 0, 0, 1, 1, 0, 1, 0); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;

  // Level 0 pauses a running game and resumes a paused one (unless
  // keep_paused); 1 to 3 set the speed, 4 starts the fast run.
  void set_speed(std::int32_t level, std::uint8_t keep_paused);
  // The undo button's tooltip names the held command's action.
  void update_undo_tooltip();

  Button add_item_button;
  Button undo_button;
  std::int16_t left_part_right = 0;

 private:
  void draw_strip() const;
};

extern BotMenuBar bot_menu_bar;
