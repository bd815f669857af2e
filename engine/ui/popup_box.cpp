#include "engine/ui/popup_box.h"

#include "engine/ui/view2d.h"

PopupBox popup_box;

void PopupBox::set_size(std::int32_t w, std::int32_t h, std::int32_t screen_width, std::int32_t screen_height) {
  width = w, height = h;
  x = (screen_width - w) / 2;
  y = (screen_height - h) / 2;
}

void PopupBox::open_custom(DrawRoutine draw, int buttons) {
  draw_routine_ = draw;
  answer_routine_ = nullptr;
  button_count = buttons < 1 ? 1 : buttons > 3 ? 3 : buttons;
  open_ = 1;
}

void PopupBox::close() {
  open_ = 0;
  draw_routine_ = nullptr;
  answer_routine_ = nullptr;
  user_unit_ = 0;
  user_record_ = nullptr;
}

int PopupBox::draw() { return open_ && draw_routine_ ? draw_routine_() : 0; }

void PopupBox::draw_button(int n) {
  if (n < 1 || n > button_count) return;
  // The buttons share the bottom edge, spread evenly.
  const std::int32_t gap = (width - button_count * BUTTON_WIDTH) / (button_count + 1);
  const std::int32_t bx = x + gap + (n - 1) * (BUTTON_WIDTH + gap);
  const std::int32_t by = y + height - BUTTON_HEIGHT - 12;
  view_2d.draw_rect(bx, by, bx + BUTTON_WIDTH - 1, by + BUTTON_HEIGHT - 1, Color::from_argb(0xFF3A5A28u));
  view_2d.draw_line(bx, by, bx + BUTTON_WIDTH - 1, by, OPAQUE_WHITE_COLOUR, OPAQUE_WHITE_COLOUR);
}

int PopupBox::answer(int code) {
  const int result = answer_routine_ ? answer_routine_(code) : 0;
  if (open_ && (code == BUTTON1 || code == BUTTON2 || code == BUTTON3)) close();
  return result;
}
