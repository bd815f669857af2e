#pragma once
// The in-game system menu: a column of entries at the lower right of the
// screen for the game options, saving and loading games and exhibit
// designs, restarting the scenario, the career screen, the main menu and
// quitting. The entries that end the running game ask first whether to save;
// saving first opens the save screen with the leaving step as its follow-up.
// Slides in from the right edge.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class OptionMenu : public ScreenPanel {
 public:
  // Entry ids: each picks its icon and its T_OPMENU caption.
  enum : std::int32_t {
    ID_OPTIONS = 2,
    ID_SAVE_GAME = 3,
    ID_LOAD_GAME = 4,
    ID_MAIN_MENU = 5,
    ID_QUIT = 6,
    ID_SPARE = 7,
    ID_SAVE_EXHIBIT = 8,
    ID_LOAD_EXHIBIT = 9,
    ID_RESTART = 10,
    ID_NEXT = 14,
    ID_CAREER = 18,
  };
  static constexpr std::int16_t WIDTH = 217, RIGHT_MARGIN = 222, BOTTOM_MARGIN = 45, FULL_HEIGHT = 370;
  static constexpr std::int16_t ENTRY_X = 32, ENTRY_WIDTH = 145, ENTRY_HEIGHT = 32;
  // The height given up outside a scenario and in a decided one.
  static constexpr std::int16_t CUT_OUTSIDE_SCENARIO = 62, CUT_DECIDED = 37;

  // Slides in from the right edge.
  int init() { return Panel::init(-1, -1, 0, 0, 0, 1, 0, 0, 1, 3); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void relayout() override;

  void show();
  void hide();
  // The entry's bars, icon and caption in the button's state.
  static int draw_entry(Button& entry);
  // The questions' answers: 1 saves first (goes ahead during a tutorial), 5 goes ahead.
  static void on_restart_answer(std::uint8_t answer);
  static void on_career_answer(std::uint8_t answer);
  static void on_main_menu_answer(std::uint8_t answer);
  static void on_quit_answer(std::uint8_t answer);

  // The panel's height for the running game.
  static std::int16_t menu_height();
  // Save, load and the exhibit entries greyed while a tutorial runs; a new
  // world sets them too, as the quick keys follow them.
  void set_tutorial_states();

  // In the order of their fields; the quick keys read save_button and load_button.
  Button options_button, save_button, load_button, save_exhibit_button, load_exhibit_button, restart_button,
      main_menu_button, quit_button, spare_button, next_button, career_button, close_button;

 private:
  void set_visibility();
  bool process_entries();
  void choose_options();
};

extern OptionMenu option_menu;
