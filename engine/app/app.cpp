#include "engine/app/app.h"

#include "engine/app/engine_hooks.h"
#include "engine/app/game_hooks.h"
#include "engine/app/memory_profiler.h"

App app;

std::uint8_t recording_active = 0;
std::uint32_t video_frame_count = 0;

bool App::start() {
  memory_profiler.init();
  if (!EngineApp::start()) return false;
  load_resources();
  game_speed = 1.0f;
  saved_game_speed = 1.0f;
  running = 1;
  media_runtime_available = engine_hooks().probe_media() ? 1 : 0;
  return true;
}

bool App::create_window() {
  if (!window_system) return false;
  // The client area has the size of the current screen layout (1024 x 768 for
  // layout 1, the one in force before the engine starts).
  return window_system->create_window(APP_TITLE, engine_hooks().screen_width(),
                                      engine_hooks().screen_height());
}

void App::destroy_window() { AppWindow::destroy_window(); }

void App::restore_device() { EngineApp::restore_device(); }

void App::window_proc(const platform::WindowEvent& event) { EngineApp::window_proc(event); }

void App::shutdown() {
  if (recording_active) {
    engine_hooks().stop_video_recording();
    recording_active = 0;
  }
  if (!destroying) {
    // Destroying the window runs the rest from inside its destruction.
    destroy_window();
    return;
  }
  if (!started) return;
  quit_requested = 1;
  game_hooks().end_game();
  game_hooks().release_resources();
  game_hooks().deinit();
  set_mode(0);
  free_resources();
  EngineApp::shutdown();
  memory_profiler.release();
}
