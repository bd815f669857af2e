#pragma once
// The X server's own time of a pointer button or key event. SDL 2 stamps
// its events when it reads them, once a frame on a slow machine; the window
// system's message, which SDL passes on just before the event it makes of
// it (the X11 window watch asks SDL for those messages), carries the time the
// button or key really changed.
#include <SDL.h>

#include <cstdint>

namespace platform {

// True, with the server's time in ms, for an X11 button or key message.
bool x11_input_time(const SDL_Event& event, std::uint32_t& server_ms);

}  // namespace platform
