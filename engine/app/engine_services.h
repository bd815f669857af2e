#pragma once
// The engine as the application shell drives it: start-up on the
// application's window with the system's input and cursor devices,
// shut-down, device restoration, the frame's end and housekeeping, error
// boxes, the screen recorder's frames and the media probe. Registered by
// the program before it starts.
#include "engine/app/config.h"
#include "engine/app/engine_hooks.h"
#include "platform/input/sdl_cursor_device.h"
#include "platform/input/sdl_input_devices.h"

class EngineServices : public EngineHooks, public ConfigHooks {
 public:
  bool startup() override;
  void shutdown() override;
  void restore_device() override;
  void present() override;
  void save_screenshot() override;
  void begin_frame_statistics() override;
  void end_frame_statistics() override;
  const FrameStatistics* frame_statistics() override;
  void texture_housekeeping() override;
  void before_error_box() override;
  void after_error_box() override;
  void begin_system_dialog() override;
  void end_system_dialog() override;
  int screen_width() override;
  int screen_height() override;
  bool probe_media() override;
  bool capture_video_frame(std::uint32_t sample_ms) override;
  void stop_video_recording() override;

  void set_mouse_speed_factor(float factor) override;
  bool has_environment_bump() override;
  bool has_cube_maps() override;

 private:
  platform::SdlInputDevices input_devices_;
  platform::SdlCursorDevice cursor_device_;
  bool devices_started_ = false;
};

// Registers the engine services with the application and the options.
void register_engine_services();
