#pragma once
// The program's one top-level window and its event stream. The SDL version
// drives a real window; tests give the application a scripted fake.
#include <cstdint>
#include <string>

#include "platform/window/window_event.h"

namespace platform {

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Creates the window with a client area of width x height, shows it and
  // gives it the keyboard focus. False when the window cannot be made.
  virtual bool create_window(const std::string& title, int width, int height) = 0;
  virtual void destroy_window() = 0;
  virtual bool has_window() const = 0;
  // The system's own window object (owner of message boxes), or null.
  virtual void* native_handle() const = 0;
  virtual void set_title(const std::string& title) = 0;
  virtual void minimize() = 0;
  // Restores the window and brings it to the front where the window system allows.
  virtual void raise() = 0;

  // True when an event waits (it is not taken).
  virtual bool peek_event() = 0;
  // Takes the next waiting event; false when none waits.
  virtual bool take_event(WindowEvent& event) = 0;
  // Sleeps until an event waits or `timeout_ms` passed; true when an event waits.
  virtual bool wait_event(std::uint32_t timeout_ms) = 0;
  // Queues a quit event, as a destroyed main window does.
  virtual void post_quit() = 0;
};

}  // namespace platform
