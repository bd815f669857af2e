/*
 * Ties the engine and the input to the window's life-cycle. Keys, text and mouse buttons go to the
 * input, while other window events stay with AppWindow. Activation restores the device and resumes
 * input; deactivation suspends it.
 */
#include "engine/app/engine_app.h"

#include "engine/app/app_input.h"
#include "engine/app/engine_hooks.h"

using platform::WindowEventKind;

EngineApp::EngineApp() : work_block(std::make_unique<std::uint8_t[]>(WORK_BLOCK_SIZE)) {}

// The engine starts only once the window is up, because && stops at the first failure.
bool EngineApp::start() { return AppWindow::start() && engine_hooks().startup(); }

void EngineApp::shutdown() {
  quit_requested = 1;
  // The engine goes down while the window it draws in is still there.
  engine_hooks().shutdown();
  AppWindow::shutdown();
}

void EngineApp::window_proc(const platform::WindowEvent& event) {
  switch (event.kind) {
    case WindowEventKind::key_down:
    case WindowEventKind::key_up:
    case WindowEventKind::text:
    case WindowEventKind::mouse_down:
    case WindowEventKind::mouse_up:
      app_input().window_event(event);
      return;
    default:
      AppWindow::window_proc(event);
  }
}

void EngineApp::activate() {
  AppWindow::activate();
  restore_device();
  app_input().resume();
  app_input().reselect_cursor();
}

void EngineApp::deactivate() {
  AppWindow::deactivate();
  app_input().suspend();
}

void EngineApp::restore_device() { engine_hooks().restore_device(); }
