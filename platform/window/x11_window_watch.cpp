#include "platform/window/x11_window_watch.h"

#include <SDL_syswm.h>

#include <atomic>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VANTARRA_X11)
#include <X11/Xlib.h>
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VANTARRA_X11)
namespace {

std::atomic<unsigned long> watched_window{0};
Display* watched_display = nullptr;
// Set once the window is known gone; stays set, since the requests that
// still name it (drawing, its own destruction) fail for the rest of the run.
std::atomic<bool> window_gone{false};
std::atomic<bool> loss_reported{false};
XErrorHandler previous_handler = nullptr;
bool handler_installed = false;

int on_x_error(Display* display, XErrorEvent* error) {
  const unsigned long window = watched_window;
  if (window_gone || (window != 0 && error->resourceid == window)) {
    window_gone = true;
    return 0;
  }
  // Anything else goes where it went before (SDL's handling, then Xlib's).
  return previous_handler ? previous_handler(display, error) : 0;
}

}  // namespace

void install_x11_error_handler() {
  if (handler_installed) return;
  previous_handler = XSetErrorHandler(on_x_error);
  handler_installed = true;
}

void watch_x11_window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched_window = info.info.x11.window;
  watched_display = info.info.x11.display;
  window_gone = false;
  loss_reported = false;
  install_x11_error_handler();
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void unwatch_x11_window() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
}

void settle_x11_window() {
  if (watched_display && handler_installed) {
    const XErrorHandler current = XSetErrorHandler(on_x_error);
    XSync(watched_display, False);
    if (current != on_x_error) XSetErrorHandler(current);
  }
  watched_display = nullptr;
  // A window that was gone stays named: SDL's video end may still send a
  // request for it.
  if (!window_gone) watched_window = 0;
}

bool x11_window_destroyed(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
    return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  const unsigned long window = watched_window;
  if (x.type != DestroyNotify || window == 0 || x.xdestroywindow.window != window) return false;
  window_gone = true;
  loss_reported = true;
  return true;
}

bool take_x11_window_lost() {
  if (!window_gone || loss_reported) return false;
  loss_reported = true;
  return true;
}

#else

void install_x11_error_handler() {}
void watch_x11_window(SDL_Window*) {}
void unwatch_x11_window() {}
void settle_x11_window() {}
bool x11_window_destroyed(const SDL_Event&) { return false; }
bool take_x11_window_lost() { return false; }

#endif

}  // namespace platform
