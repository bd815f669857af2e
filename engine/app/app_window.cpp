#include "engine/app/app_window.h"

using platform::WindowEventKind;

AppWindow::~AppWindow() { AppWindow::shutdown(); }

void AppWindow::shutdown() { started = 0; }

bool AppWindow::start() {
  destroying = 0;
  if (!create_window()) return false;
  window = 1;
  started = 1;
  return true;
}

void AppWindow::set_title(const std::string& title) {
  if (window_system) window_system->set_title(title);
}

void AppWindow::window_proc(const platform::WindowEvent& event) {
  switch (event.kind) {
    case WindowEventKind::close:
      // Closing the window destroys it, which shuts the application down.
      destroy_window();
      break;
    case WindowEventKind::exposed:
      redraw = 1;
      break;
    case WindowEventKind::focus_gained:
      active = 1;
      activate();
      redraw = 1;
      break;
    case WindowEventKind::focus_lost:
    case WindowEventKind::minimized:
      active = 0;
      deactivate();
      break;
    default:
      break;
  }
}

void AppWindow::on_destroy() {
  window = 0;
  destroying = 1;
  shutdown();
  destroying = 0;
  if (window_system) window_system->post_quit();
}

void AppWindow::destroy_window() {
  if (window && window_system) {
    // As in the system's destroy message, the shut-down runs while the window
    // still exists: the graphics device lets go of it before it goes.
    on_destroy();
    window_system->destroy_window();
  }
  started = 0;
}

void AppWindow::activate() { suspended = 0; }

void AppWindow::deactivate() {
  if (!suspended) suspended = 1;
}
