/*
 * Connects the application's hooks to the renderer, the input and the system's devices, mostly by
 * passing calls on. startup hands the window and the devices to the engine's global objects, and
 * shutdown takes them away in the opposite order. The device objects live here and must outlast
 * the engine's use of them.
 */
#include "engine/app/engine_services.h"

#include "engine/app/app.h"
#include "engine/app/app_input.h"
#include "engine/app/engine_startup.h"
#include "engine/app/input.h"
#include "engine/app/input_app_link.h"
#include "engine/media/video_capture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture_manager.h"
#include "platform/media/media_probe.h"

namespace {

EngineServices engine_services;

}  // namespace

bool EngineServices::startup() {
  // Without a window system the renderer is given a null window.
  auto* window = static_cast<SDL_Window*>(app.window_system ? app.window_system->native_handle() : nullptr);
  renderer.window = window;
  devices_started_ = input_devices_.start(window);
  // If the devices did not start, the engine gets null and Input::create reports it as fatal.
  set_engine_devices(devices_started_ ? &input_devices_ : nullptr, &cursor_device_);
  if (!engine_startup()) return false;
  // The application reaches the input only after the whole engine has started.
  set_app_input(&input_app_link);
  return true;
}

void EngineServices::shutdown() {
  // The link is cut first, so the application no longer calls into an input that is being taken
  // down. The devices follow last, because engine_shutdown still uses them to release the cursor
  // and the input.
  set_app_input(nullptr);
  engine_shutdown();
  cursor_device_.release();
  if (devices_started_) input_devices_.stop();
  devices_started_ = false;
}

void EngineServices::restore_device() {
  if (renderer.check_device() != 1) return;
  // Both surfaces let go of the old buffers before the renderer restores the device, then attach
  // to the buffers it has afterwards.
  back_buffer_surface.release();
  depth_surface.release();
  renderer.restore_device();
  if (renderer.back_buffer) back_buffer_surface.attach_surface(renderer.back_buffer);
  if (renderer.depth_surface) depth_surface.attach_surface(renderer.depth_surface);
}

void EngineServices::present() { draw_cursor_and_present(); }
// The leading :: picks the free function; without it the method would call itself.
void EngineServices::save_screenshot() { ::save_screenshot(); }
void EngineServices::begin_frame_statistics() { renderer.begin_frame_statistics(); }
void EngineServices::end_frame_statistics() { renderer.end_frame_statistics(); }
const FrameStatistics* EngineServices::frame_statistics() { return &renderer.last_frame; }

void EngineServices::texture_housekeeping() {
  texture_manager.purge_unused(2);
  texture_manager.finish_loads(0);
}

void EngineServices::before_error_box() {
  if (renderer.state < 2) return;
  // after_error_box tests the same conditions, so a lock suspended here is resumed there after the
  // present, provided the state has not changed in between.
  if (renderer.state >= 3 && back_buffer_surface.has_surface()) back_buffer_surface.suspend_lock();
  renderer.flip_to_first_buffer();
}

void EngineServices::after_error_box() {
  if (renderer.state < 2) return;
  renderer.present_counted();
  if (renderer.state >= 3 && back_buffer_surface.has_surface()) back_buffer_surface.resume_lock();
}

void EngineServices::begin_system_dialog() { ::begin_system_dialog(); }
void EngineServices::end_system_dialog() { ::end_system_dialog(); }
int EngineServices::screen_width() { return screen_layout.width(); }
int EngineServices::screen_height() { return screen_layout.height(); }
bool EngineServices::probe_media() { return platform::media_runtime_available(); }
bool EngineServices::capture_video_frame(std::uint32_t sample_ms) { return ::capture_video_frame(sample_ms); }
void EngineServices::stop_video_recording() { stop_video_capture(); }

void EngineServices::set_mouse_speed_factor(float factor) { input.set_mouse_speed_factor(factor); }
bool EngineServices::has_environment_bump() { return renderer.has_environment_bump(); }
bool EngineServices::has_cube_maps() { return renderer.has_cube_maps(); }

void register_engine_services() {
  // One object serves both interfaces, and being static it outlives the registration.
  set_engine_hooks(&engine_services);
  set_config_hooks(&engine_services);
}
