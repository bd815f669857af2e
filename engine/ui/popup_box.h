#pragma once
// The popup box: one modal box at a time over the screen, drawn by a routine
// of its opener, with up to three buttons. Its answer routine hears the
// player's answer: 1 the first button, 2 Enter, 3 the second button, 4 Esc,
// 5 the third button, 0 nothing; the box closes itself on 1, 3 and 5.
// This is the part custom boxes use; the text boxes join it with the
// interface toolkit. The buttons are real buttons drawn from the POPUPBOX
// layout: a tick for the first, a cross for the others.
#include <cstdint>

#include "engine/ui/button.h"

class Texture;

class PopupBox {
 public:
  // Draws the box's contents; 1 when it drew, 0 when it closed the box instead.
  using DrawRoutine = int (*)();
  // Hears an answer; its result is passed back by answer().
  using AnswerRoutine = int (*)(int answer);

  enum Answer : int { NONE = 0, BUTTON1 = 1, ENTER = 2, BUTTON2 = 3, ESC = 4, BUTTON3 = 5 };
  static constexpr int BUTTON_WIDTH = 80, BUTTON_HEIGHT = 22;

  // Sizes the box and centres it on a screen of that size.
  void set_size(std::int32_t width, std::int32_t height, std::int32_t screen_width, std::int32_t screen_height);
  // Opens the box with a draw routine of its opener and 1 to 3 buttons.
  void open_custom(DrawRoutine draw, int buttons);
  // Closes the box and clears its routines and user values.
  void close();
  bool is_open() const { return open_ != 0; }

  void set_answer_routine(AnswerRoutine routine) { answer_routine_ = routine; }
  void set_user_unit(std::int32_t value) { user_unit_ = value; }
  void set_user_record(const void* record) { user_record_ = record; }
  std::int32_t user_unit() const { return user_unit_; }
  const void* user_record() const { return user_record_; }

  // Runs the draw routine while open; its result, 0 when closed.
  int draw();
  // Draws button n (from 1) at the bottom of the box, centred in its slot.
  void draw_button(int n);
  // The input step: Enter, Esc or a click on a drawn button, passed to
  // answer(); the answer code, 0 for none.
  int process_input();
  Button& button(int n) { return buttons_[n - 1]; }
  // Passes the answer to the answer routine and closes on the button answers;
  // the routine's result, 0 without one.
  int answer(int code);

  std::int32_t x = 0, y = 0, width = 0, height = 0;
  std::int32_t button_count = 0;

 private:
  std::uint8_t open_ = 0;
  DrawRoutine draw_routine_ = nullptr;
  AnswerRoutine answer_routine_ = nullptr;
  std::int32_t user_unit_ = 0;
  const void* user_record_ = nullptr;
  Button buttons_[3];
  Texture* texture_ = nullptr;  // the POPUPBOX pictures, held while open
};

extern PopupBox popup_box;
