#pragma once
// The free-game setup over the paused background zoo. So far only its Play
// button and Escape back to the main menu; Play starts a free game with the
// choices the screen holds after start-up: a small map, 50,000 in cash, half the subspecies at once, the
// first entrance, wall and terrain of the [FREEGAME] settings.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/flow/game.h"
#include "game/screens/screen_panel.h"

class FreeGamePanel : public ScreenPanel {
 public:
  static constexpr std::int32_t START_CASH = 50000;
  static constexpr std::int16_t START_SPECIES_PERCENT = 50;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override {}

  void show();
  void hide();
  // Starts the free game with the settings, behind the "starting a game" screen.
  void play();
  // Escape: the main menu again.
  void return_to_menu();
  // The 3-D preview drawn after the panels; nothing to show yet.
  void render_preview() {}

  // The choices after start-up: the first suggested name and the first
  // entrance, wall and terrain of [FREEGAME].
  static FreeGameSetup settings_after_start_up();

  FreeGameSetup settings;
  Button play_button;
};

extern FreeGamePanel free_game_panel;

// Play's button: its picture of the screen's layout and its label beside it.
int draw_free_game_nav_button(Button& button);
