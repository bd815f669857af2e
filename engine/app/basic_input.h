#pragma once
// A small event queue fed from the window's events, serving the frame loop
// and the application keys until the full input module is connected.
#include <cstdint>

#include "engine/app/app_input.h"

class BasicInput : public AppInput {
 public:
  static constexpr int RING_SIZE = 20;  // holds at most 19 events

  struct Event {
    int kind = 0;  // 1-3 press of a mouse button, 4 key press, 6-8 release of a button, 9 key release
    std::uint16_t modifiers = 0;
    std::int32_t key = 0;
    bool keypad = false;
    std::uint32_t character = 0;
    std::int32_t x = 0, y = 0;
  };

  void window_event(const platform::WindowEvent& e) override;
  bool poll() override { return false; }
  void flush() override;
  bool next_event() override;
  int pressed(int button) const override;
  std::uint32_t current_character() const override { return current_.character; }
  bool chord(char letter, std::uint16_t flags) const override;
  void suspend() override { suspended_ = true; }
  void resume() override;
  bool cursor_visible() const override { return cursor_visible_; }
  void hide_cursor() override { cursor_visible_ = false; }
  void show_cursor() override { cursor_visible_ = true; }
  void set_mouse_position(int x, int y) override;

  const Event& current() const { return current_; }
  int mouse_x() const { return mouse_x_; }
  int mouse_y() const { return mouse_y_; }

 private:
  void push(const Event& e);

  Event ring_[RING_SIZE];
  int write_ = 0, read_ = 0;
  Event current_;
  bool suspended_ = false;
  bool cursor_visible_ = true;
  int mouse_x_ = 0, mouse_y_ = 0;
};
