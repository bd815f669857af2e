#pragma once
// The bottom layer of the application object: the main window and its
// messages. EngineApp adds the engine, App the game's resources and the
// frame loop.
#include <cstdint>
#include <string>

#include "platform/window/window_event.h"
#include "platform/window/window_system.h"

constexpr const char* APP_TITLE = "Vantarra";

class AppWindow {
 public:
  AppWindow() = default;
  virtual ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  virtual void shutdown();
  // Handles one message of the window.
  virtual void window_proc(const platform::WindowEvent& event);
  virtual bool create_window() { return false; }
  virtual void destroy_window();
  virtual void deactivate();
  virtual void activate();

  // Creates the window; on success the application counts as started.
  bool start();
  void set_title(const std::string& title);

  // The window system the application runs on (set before start).
  platform::WindowSystem* window_system = nullptr;

  std::uint8_t window = 0;          // nonzero while the main window exists
  std::uint8_t active = 0;          // last activation reported
  std::uint8_t suspended = 0;       // 1 after deactivation until the next activation
  std::uint8_t started = 0;         // from a successful start until shut-down
  std::uint8_t quit_requested = 0;  // asks the frame loop to end
  std::uint8_t redraw = 0;          // the window needs drawing
  std::uint8_t destroying = 0;      // 1 while the window's destruction is handled

 protected:
  // What the window's destruction runs: shut-down, then the quit message.
  void on_destroy();
};
