#pragma once
// The draggable note windows: the animals' preferences, the consultant's
// notes and the scenario's goals. They stay where the player dropped them.
#include "game/screens/screen_panel.h"

class NotePanel : public ScreenPanel {
 public:
  static constexpr std::int16_t WIDTH = 209, HEIGHT = 322, GOAL_WIDTH = 565;

  // At (x, y), draggable, not returning home.
  int init_at(std::int16_t x, std::int16_t y, std::int16_t w) {
    return Panel::init(x, y, w, HEIGHT, 0, 1, 0, 1, 0, 0);
  }
  // The whole window is its handle until the screen gives it a title bar.
  bool is_on_drag_area() override { return true; }
};

extern NotePanel note_preference_panel;
extern NotePanel note_consultant_panel;
extern NotePanel note_goal_panel;
