#pragma once
// What the system menu's questions and the save screen's follow-up do once
// the player goes ahead: start the scenario again, end the game for the main
// menu, quit the program or open the career screen. Both screens carry the
// same four actions, numbered as the save screen stores them.
#include <cstdint>

class Panel;

enum LeaveAction : std::uint8_t {
  LEAVE_NONE = 0,
  LEAVE_RESTART = 1,
  LEAVE_MAIN_MENU = 2,
  LEAVE_QUIT = 3,
  LEAVE_CAREER = 4,
};

// The loading screen's phases of starting a scenario, quitting and going to the main menu.
inline constexpr int LOADING_SCENARIO = 5, LOADING_QUIT = 6, LOADING_MAIN_MENU = 7;
// The loading screen in the phase with its first two frames drawn, before the work starts.
void begin_loading_phase(int phase);
// The panel is closed without its slide: gone from the next frame on.
void hide_at_once(Panel& panel);
// Runs the action (LEAVE_NONE and unknown values do nothing). Restart, main
// menu and quit show their loading screen phase first.
void run_leave_action(std::uint8_t action);
