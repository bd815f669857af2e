#pragma once
// Another program can destroy the game's X window under it (a window manager's
// forced close, `xdotool windowclose`). That is a close request like any
// other: the watch notices the window's destruction, and keeps the X errors
// that requests to the gone window cause from ending the program.
#include <SDL.h>

namespace platform {

// Starts watching `window` when it is an X11 window; nothing otherwise.
void watch_x11_window(SDL_Window* window);
// Stops watching before the program destroys the window itself.
void unwatch_x11_window();

// True when `event` (an SDL system event) tells that the watched window was
// destroyed, or once an X error showed it gone.
bool x11_window_destroyed(const SDL_Event& event);
bool take_x11_window_lost();

}  // namespace platform
