#pragma once
// The main menu over the live background zoo: new career, free game, load,
// options and exit. While it is open the camera turns slowly round the zoo's
// centre and a fixed set of display options is in force; the player's own
// values come back when it closes.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class MainMenu : public ScreenPanel {
 public:
  static constexpr int BUTTON_COUNT = 5;
  enum Choice { NEW_GAME, FREE_GAME, LOAD_GAME, OPTIONS, EXIT };
  // Offsets into the options record of the values the menu forces.
  static constexpr int OPTION_COUNT = 8;
  static constexpr int OPTION_OFFSETS[OPTION_COUNT] = {81, 82, 83, 86, 87, 88, 89, 90};
  static constexpr std::uint8_t FORCED_VALUES[OPTION_COUNT] = {1, 1, 1, 0, 1, 1, 1, 3};
  // One turn in about two minutes, on real time.
  static constexpr float TURN_MS_PER_RADIAN = 20000.0f;
  static constexpr float PITCH = 0.78f;
  static constexpr float HEADING_WRAP = 3.14259f;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;

  void show();
  void hide();

  std::int16_t notice_y = 0;
  Button buttons[BUTTON_COUNT];
  std::uint8_t options_saved = 0;
  std::uint8_t saved_options[OPTION_COUNT] = {};

 private:
  void run_choice(int choice);
};

extern MainMenu main_menu;

// The option byte at that offset of the options record (81 to 90).
std::uint8_t& option_byte(int offset);
