/*
 * Filters SDL's raw X11 events down to left-button presses and releases; both outputs stay
 * untouched when it returns false.
 */
#include "tests/programs/server_click_times.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

bool server_left_button_time(const SDL_Event& event, bool& press, std::uint32_t& time_ms) {
  // SDL queues these events only after SDL_EventState enables SDL_SYSWMEVENT.
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if ((x.type != ButtonPress && x.type != ButtonRelease) || x.xbutton.button != Button1) return false;
  press = x.type == ButtonPress;
  // Server time is 32-bit milliseconds, wrapping after about 49.7 days, so narrowing Xlib's
  // unsigned long loses nothing.
  time_ms = static_cast<std::uint32_t>(x.xbutton.time);
  return true;
}
