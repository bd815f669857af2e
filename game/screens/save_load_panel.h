#pragma once
// The save and load screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>

#include "game/screens/screen_panel.h"

class GameFile;

class SaveLoadPanel : public ScreenPanel {
 public:
  static constexpr std::uint8_t SAVE = 0, LOAD = 1;
  using Panel::show;
  // Opens the screen for saving or for loading.
  void show(std::uint8_t new_mode) {
    mode = new_mode;
    Panel::show();
  }
  // The save list changed: the screen lists it again with `entry` (0 none) chosen.
  void refresh_list(const GameFile* entry);

  ListRect list_rect;  // where the mouse is on the list
  std::uint8_t mode = SAVE;
  std::int16_t selected_entry = 0;  // 1-based in game_file_array
  bool list_changed = false;
};

extern SaveLoadPanel save_load_panel;
