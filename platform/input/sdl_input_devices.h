#pragma once
// The input devices over SDL2. An event watch sees every SDL mouse and key
// event as it enters SDL's queue, whoever takes it out of the queue later,
// and turns it into buffered items; so the window's own event loop and the
// input never compete for events.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/input/input_devices.h"

namespace platform {

class SdlInputDevices : public InputDevices {
 public:
  SdlInputDevices() = default;
  ~SdlInputDevices() override { stop(); }
  SdlInputDevices(const SdlInputDevices&) = delete;
  SdlInputDevices& operator=(const SdlInputDevices&) = delete;

  // Starts SDL's event and joystick services and the event watch. In full
  // screen `window` holds the pointer while the mouse is acquired; in a
  // window (or without one) the pointer stays free and the movement items
  // follow it one to one.
  bool start(SDL_Window* window);
  void stop();

  bool acquire_mouse() override;
  bool acquire_keyboard() override;
  void unacquire_mouse() override;
  void unacquire_keyboard() override;
  int read_mouse(DeviceItem* items, int max) override;
  int read_keyboard(DeviceItem* items, int max) override;
  LockKeys lock_keys() override;
  void pointer_position(std::int32_t& x, std::int32_t& y) override;
  bool follows_system_pointer() override;
  std::uint32_t wheel_step() override { return WHEEL_STEP; }
  int controller_count() override;
  ControllerDevice* open_controller(int i) override;

  // One wheel notch in item units, as the system mouse reports it.
  static constexpr std::uint32_t WHEEL_STEP = 120;

  // Turns one SDL event into items; the event watch calls it.
  void accept_event(const SDL_Event& event);

 private:
  static int watch(void* self, SDL_Event* event);
  void add_item(std::deque<DeviceItem>& buffer, std::size_t limit, std::uint32_t object, std::uint32_t data,
                std::uint32_t time);
  // An event's time on the platform clock.
  std::uint32_t item_time(const SDL_Event& event);
  int take_items(std::deque<DeviceItem>& buffer, DeviceItem* items, int max);
  void accept_mouse(const SDL_Event& event, std::uint32_t time);
  void accept_motion(const SDL_MouseMotionEvent& motion, std::uint32_t time);
  void accept_key(const SDL_KeyboardEvent& key, std::uint32_t time);

  std::mutex mutex_;
  std::deque<DeviceItem> mouse_items_;
  std::deque<DeviceItem> key_items_;
  std::uint32_t sequence_ = 0;
  // The platform clock minus SDL's, taken once so that the time between two
  // events is SDL's own.
  std::uint32_t clock_offset_ = 0;
  bool clock_offset_known_ = false;
  // The X server's time of the button or key event SDL is about to pass on,
  // and the platform clock minus the server's, taken once.
  std::uint32_t server_time_ = 0, server_offset_ = 0;
  bool server_time_waiting_ = false, server_offset_known_ = false;
  bool mouse_acquired_ = false;
  bool keyboard_acquired_ = false;
  bool started_ = false;
  bool grabbed_ = false;
  bool pointer_known_ = false;
  SDL_Window* window_ = nullptr;
  // In a window: the pointer's picture pixel as the items have told it so far.
  std::int32_t pointer_x_ = 0, pointer_y_ = 0;
};

}  // namespace platform
