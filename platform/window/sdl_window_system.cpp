/*
 * Drives one SDL window and turns SDL's events into WindowEvents, kept in the queue `pending_`.
 * Video starts with the first create_window and stays up until the destructor, even when the
 * window is destroyed in between. Peeking, taking and waiting look at the queue first and pump SDL
 * only when it is empty. Window creation and post_quit append to the same queue directly, so their
 * events keep their place among the translated ones.
 */
#include "platform/window/sdl_window_system.h"

#include <SDL.h>

#include "platform/app/quit_signals.h"
#include "platform/app/single_instance.h"
#include "platform/clock/clock.h"
#include "platform/window/x11_window_watch.h"

namespace platform {
namespace {

// Copies bit by bit because SDL's layout differs from the MOD_* one; modifiers without a MOD_*
// bit, such as the GUI keys, are dropped.
std::uint16_t modifier_word(Uint16 mod) {
  std::uint16_t m = 0;
  if (mod & KMOD_LSHIFT) m |= MOD_LSHIFT;
  if (mod & KMOD_RSHIFT) m |= MOD_RSHIFT;
  if (mod & KMOD_LCTRL) m |= MOD_LCTRL;
  if (mod & KMOD_RCTRL) m |= MOD_RCTRL;
  if (mod & KMOD_LALT) m |= MOD_LALT;
  if (mod & KMOD_RALT) m |= MOD_RALT;
  if (mod & KMOD_NUM) m |= MOD_NUM;
  if (mod & KMOD_CAPS) m |= MOD_CAPS;
  return m;
}

// SDL's keypad codes lie in two separate ranges plus the lone equals key. Enter is inside the
// first range; Num Lock is just below it and does not count.
bool is_keypad(SDL_Scancode s) {
  return (s >= SDL_SCANCODE_KP_DIVIDE && s <= SDL_SCANCODE_KP_PERIOD) || s == SDL_SCANCODE_KP_EQUALS ||
         (s >= SDL_SCANCODE_KP_00 && s <= SDL_SCANCODE_KP_HEXADECIMAL);
}

// SDL numbers the middle button 2 and the right one 3, the reverse of WindowEvent. The 0 for other
// buttons makes translate drop the event.
int button_number(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    default:
      return 0;
  }
}

// Decodes one UTF-8 sequence; returns its length (at least 1).
int decode_utf8(const unsigned char* s, std::uint32_t& cp) {
  if (s[0] < 0x80) {
    cp = s[0];
    return 1;
  }
  int len = (s[0] >= 0xF0) ? 4 : (s[0] >= 0xE0) ? 3 : (s[0] >= 0xC0) ? 2 : 1;
  // A continuation byte cannot start a character: it becomes U+FFFD and one byte is used up.
  if (len == 1) {
    cp = 0xFFFD;
    return 1;
  }
  // Keeps the lead byte's payload bits. For E2 82 AC, len is 3 and the mask 0x0F, giving 2; the
  // loop then makes 0x82 and 0x20AC, the euro sign.
  cp = s[0] & (0x7F >> len);
  for (int i = 1; i < len; ++i) {
    // The closing zero fails this test too, so a cut-off sequence is never read past its end.
    // Returning i leaves the offending byte to be decoded on its own next.
    if ((s[i] & 0xC0) != 0x80) {
      cp = 0xFFFD;
      return i;
    }
    cp = (cp << 6) | (s[i] & 0x3F);
  }
  return len;
}

}  // namespace

SdlWindowSystem::~SdlWindowSystem() {
  destroy_window();
  if (video_ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowSystem::init_video() {
  if (!video_ready_) {
    install_x11_error_handler();
    // After a failure the flag stays false, so the next create_window tries again.
    video_ready_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // SDL now turns SIGTERM and SIGINT into quit events.
    if (video_ready_) release_quit_signals();
  }
  return video_ready_;
}

bool SdlWindowSystem::create_window(const std::string& title, int width, int height) {
  if (window_ || !init_video()) return false;
  // The client area starts at the screen's top left corner; no sizing border.
  // The graphics device draws into it through OpenGL. It stays a window: the
  // device scales its picture into whatever size the window has.
  window_ = SDL_CreateWindow(title.c_str(), 0, 0, width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
  if (!window_) return false;
  watch_x11_window(window_);
  SDL_RaiseWindow(window_);
  // Making the new window the active one is an activation, whether or not
  // the window system reports it.
  WindowEvent e;
  // SDL may report the same focus gain as well, so the caller can see two in a row.
  e.kind = WindowEventKind::focus_gained;
  e.time = time_ms();
  pending_.push_back(e);
  return true;
}

void SdlWindowSystem::destroy_window() {
  if (!window_) return;
  unwatch_x11_window();
  SDL_DestroyWindow(window_);
  settle_x11_window();
  window_ = nullptr;
}

void SdlWindowSystem::set_title(const std::string& title) {
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindowSystem::minimize() {
  if (window_) SDL_MinimizeWindow(window_);
}

void SdlWindowSystem::raise() {
  if (!window_) return;
  SDL_RestoreWindow(window_);
  SDL_RaiseWindow(window_);
}

// Called from pump, so a request is served only once the caller has emptied the queue.
void SdlWindowSystem::serve_raise_request() {
  if (take_raise_request()) raise();
}

// Appends what the event means to `pending_`; an early return drops it. The time is that of
// translation, not SDL's own timestamp.
void SdlWindowSystem::translate(const SDL_Event& e) {
  WindowEvent w;
  w.time = time_ms();
  switch (e.type) {
    case SDL_QUIT:
      w.kind = WindowEventKind::quit;
      break;
    case SDL_SYSWMEVENT:
      // The window destroyed by another program: a close like the others.
      if (!x11_window_destroyed(e)) return;
      w.kind = WindowEventKind::close;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          w.kind = WindowEventKind::close;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          w.kind = WindowEventKind::focus_gained;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          w.kind = WindowEventKind::focus_lost;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          w.kind = WindowEventKind::exposed;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          w.kind = WindowEventKind::minimized;
          break;
        case SDL_WINDOWEVENT_RESTORED:
          w.kind = WindowEventKind::restored;
          break;
        default:
          return;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      w.kind = e.type == SDL_KEYDOWN ? WindowEventKind::key_down : WindowEventKind::key_up;
      w.key = e.key.keysym.sym;
      w.scan_code = e.key.keysym.scancode;
      w.keypad = is_keypad(e.key.keysym.scancode);
      w.modifiers = modifier_word(e.key.keysym.mod);
      if (e.key.repeat) return;  // key repeat is the input layer's own business
      break;
    case SDL_TEXTINPUT: {
      auto* s = reinterpret_cast<const unsigned char*>(e.text.text);
      w.kind = WindowEventKind::text;
      // SDL's text and mouse button events carry no modifiers, so the current state is used.
      w.modifiers = modifier_word(static_cast<Uint16>(SDL_GetModState()));
      // One SDL text event can hold several characters; each becomes its own event with the same
      // time and modifiers.
      while (*s) {
        s += decode_utf8(s, w.character);
        pending_.push_back(w);
      }
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      w.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventKind::mouse_down : WindowEventKind::mouse_up;
      w.button = button_number(e.button.button);
      if (w.button == 0) return;
      w.x = e.button.x;
      w.y = e.button.y;
      w.modifiers = modifier_word(static_cast<Uint16>(SDL_GetModState()));
      break;
    default:
      return;
  }
  pending_.push_back(w);
}

void SdlWindowSystem::pump() {
  if (!video_ready_) return;
  serve_raise_request();
  SDL_Event e;
  while (SDL_PollEvent(&e)) translate(e);
  // A loss noticed only through an X error has no SDL event, so the close is made here. It comes
  // after the polling loop because a destruction translated there is already marked as reported
  // and must not give a second close.
  if (window_ && take_x11_window_lost()) {
    WindowEvent lost;
    lost.kind = WindowEventKind::close;
    lost.time = time_ms();
    pending_.push_back(lost);
  }
}

bool SdlWindowSystem::peek_event() {
  if (pending_.empty()) pump();
  return !pending_.empty();
}

bool SdlWindowSystem::take_event(WindowEvent& event) {
  if (!peek_event()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

bool SdlWindowSystem::wait_event(std::uint32_t timeout_ms) {
  if (peek_event()) return true;
  if (!video_ready_) {
    // Without video, SDL can deliver nothing, so the whole timeout is slept.
    sleep_ms(timeout_ms);
    return false;
  }
  if (timeout_ms == 0) return false;
  // SDL wakes for any event, also those of no interest; the caller then
  // finds nothing and waits again with what is left of its time.
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(timeout_ms)) == 1;
}

void SdlWindowSystem::post_quit() {
  WindowEvent e;
  e.kind = WindowEventKind::quit;
  e.time = time_ms();
  pending_.push_back(e);
}

}  // namespace platform
