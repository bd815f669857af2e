#pragma once
// The window system over SDL2: one window, SDL's event queue, and SDL's own
// SIGINT/SIGTERM handling, which turns those signals into quit events.
#include <deque>

#include "platform/window/window_system.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class SdlWindowSystem : public WindowSystem {
 public:
  SdlWindowSystem() = default;
  ~SdlWindowSystem() override;
  SdlWindowSystem(const SdlWindowSystem&) = delete;
  SdlWindowSystem& operator=(const SdlWindowSystem&) = delete;

  bool create_window(const std::string& title, int width, int height) override;
  void destroy_window() override;
  bool has_window() const override { return window_ != nullptr; }
  void* native_handle() const override { return window_; }
  void set_title(const std::string& title) override;
  void minimize() override;
  void raise() override;

  bool peek_event() override;
  bool take_event(WindowEvent& event) override;
  bool wait_event(std::uint32_t timeout_ms) override;
  void post_quit() override;

 private:
  bool init_video();
  // Moves SDL's waiting events into `pending_`, dropping those of no interest.
  void pump();
  void translate(const SDL_Event& e);
  void serve_raise_request();

  SDL_Window* window_ = nullptr;
  bool video_ready_ = false;
  std::deque<WindowEvent> pending_;
};

}  // namespace platform
