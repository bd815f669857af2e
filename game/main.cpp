// The program's entry. It reads no command line and no environment of its
// own; the game's modules register their hooks with the application first.
#include "engine/app/win_main.h"
#include "game/flow/game_start.h"
#include "platform/app/quit_signals.h"
#include "platform/window/sdl_window_system.h"

int main() {
  platform::hold_quit_signals();
  register_game_hooks();
  platform::SdlWindowSystem window_system;
  return win_main(window_system);
}
