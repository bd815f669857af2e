#pragma once
// Another program can destroy the game's X window under it (a window manager's
// forced close, `xdotool windowclose`). That is a close request like any
// other: the watch notices the window's destruction, and keeps the X errors
// that requests to the gone window cause from ending the program.
#include <SDL.h>

namespace platform {

// Puts the watch's X error handler in place before SDL's video starts, so
// that SDL, which puts back the handler it found when its video ends, puts
// back ours and not Xlib's (which ends the program on any X error).
void install_x11_error_handler();
// Starts watching `window` when it is an X11 window; nothing otherwise.
void watch_x11_window(SDL_Window* window);
// Stops watching before the program destroys the window itself.
void unwatch_x11_window();
// After the window's destruction: collects the X errors that requests to a
// window already gone still owe (they arrive late, at the next round trip)
// while the watch's handler is in place, then forgets the window.
void settle_x11_window();

// True when `event` (an SDL system event) tells that the watched window was
// destroyed, or once an X error showed it gone.
bool x11_window_destroyed(const SDL_Event& event);
bool take_x11_window_lost();

}  // namespace platform
