#pragma once
// The engine services the application shell drives but which live in their
// own modules: renderer and its start-up, present and screen capture, frame
// statistics, texture housekeeping, error boxes, video capture and the media
// probe. Each module registers itself; until then nothing is done, the
// engine "starts" and the screen is that of layout 1.
#include <cstdint>

struct FrameStatistics;

class EngineHooks {
 public:
  virtual ~EngineHooks() = default;

  virtual bool startup() { return true; }  // engine_startup
  virtual void shutdown() {}               // engine_shutdown; safe after a failed start-up
  virtual void restore_device() {}         // on activation: reset a lost device
  virtual void present() {}                // draw_cursor_and_present
  virtual void save_screenshot() {}

  virtual void begin_frame_statistics() {}
  virtual void end_frame_statistics() {}
  // The renderer's counters of the last frame, for the profiler's report.
  virtual const FrameStatistics* frame_statistics() { return nullptr; }
  // Texture manager: purge_unused (2), then finish_loads (0).
  virtual void texture_housekeeping() {}

  // Around error boxes and system dialogs the renderer hands the screen to
  // the system and takes it back.
  virtual void before_error_box() {}
  virtual void after_error_box() {}
  virtual void begin_system_dialog() {}
  virtual void end_system_dialog() {}

  // Copies the presented frame bottom-up into the video writer and writes it
  // with this sample time; false when the frame was dropped.
  virtual bool capture_video_frame(std::uint32_t /*sample_ms*/) { return false; }
  // Releases the recorder's frame surface and closes the video writer.
  virtual void stop_video_recording() {}

  // The current screen layout's size.
  virtual int screen_width() { return 1024; }
  virtual int screen_height() { return 768; }

  // Whether the media layer can write video, manage profiles and read media.
  virtual bool probe_media() { return false; }
};

EngineHooks& engine_hooks();
void set_engine_hooks(EngineHooks* hooks);
