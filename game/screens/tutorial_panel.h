#pragma once
// The tutorial's instructions. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>

#include "game/screens/screen_panel.h"

class TutorialPanel : public ScreenPanel {
 public:
  // What the player has done that the tutorial's steps wait for.
  static constexpr std::uint8_t SCROLLED = 0x02, ROTATED = 0x04, TILTED = 0x08, DRAG_SCROLLED = 0x20,
                                EXHIBIT_SAVED = 0x40;
  std::uint8_t action_flags = 0;
  // Further steps' flags, set by the screens the lessons send the player to.
  std::uint8_t action_flags2 = 0;
  std::uint8_t action_flags3 = 0;
  // Lesson 2's progress bits (bit 3: the terrain editor's default tool released on its page 14).
  std::uint8_t lesson2_progress = 0;
  // Set while the system menu keeps the window minimised; cleared when it restores it.
  std::uint8_t minimised_by_menu = 0;

  // The window's own minimising comes with the tutorial's screen; until
  // then no window is ever expanded.
  bool is_expanded() const { return false; }
  void minimise() {}
  void restore() {}
};

extern TutorialPanel tutorial_panel;
