#pragma once
// Serves the application shell's input interface from the full input and
// cursor; the start-up registers it with set_app_input once `input` is created.
#include "engine/app/app_input.h"

class InputAppLink : public AppInput {
 public:
  bool poll() override;
  void flush() override;
  bool next_event() override;
  int pressed(int button) const override;
  std::uint32_t current_character() const override;
  bool chord(char letter, std::uint16_t flags) const override;
  void end_frame_movement() override;
  void suspend() override;
  void resume() override;
  bool cursor_visible() const override;
  void hide_cursor() override;
  void show_cursor() override;
  void set_mouse_position(int x, int y) override;
  void reselect_cursor() override;
};

extern InputAppLink input_app_link;
