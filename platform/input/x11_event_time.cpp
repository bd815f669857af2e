/*
 * Takes the X server's timestamp out of the raw X11 message inside an SDL event; without X11
 * compiled in, every event gives false.
 */
#include "platform/input/x11_event_time.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VANTARRA_X11)
#include <X11/Xlib.h>
#endif

namespace platform {

bool x11_input_time(const SDL_Event& event, std::uint32_t& server_ms) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(VANTARRA_X11)
  // The subsystem must be checked before the message union is read as an X11 event. Every false
  // return leaves server_ms unwritten.
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  switch (x.type) {
    case ButtonPress:
    case ButtonRelease:
      server_ms = static_cast<std::uint32_t>(x.xbutton.time);
      return true;
    case KeyPress:
    case KeyRelease:
      server_ms = static_cast<std::uint32_t>(x.xkey.time);
      return true;
    default:
      return false;
  }
#else
  (void)event;
  (void)server_ms;
  return false;
#endif
}

}  // namespace platform
