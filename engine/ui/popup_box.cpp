#include "engine/ui/popup_box.h"

#include "engine/app/input.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/interface_layouts.h"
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
  for (Button& b : buttons_) b.release();
  if (texture_) texture_manager.release(texture_);
  texture_ = nullptr;
}

int PopupBox::draw() { return open_ && draw_routine_ ? draw_routine_() : 0; }

void PopupBox::draw_button(int n) {
  if (n < 1 || n > button_count) return;
  // The buttons share the bottom edge, spread evenly.
  const std::int32_t gap = (width - button_count * BUTTON_WIDTH) / (button_count + 1);
  const std::int32_t bx = x + gap + (n - 1) * (BUTTON_WIDTH + gap);
  const std::int32_t by = y + height - BUTTON_HEIGHT - 12;
  if (!texture_) texture_ = texture_manager.load("popupbox", TextureManager::LOAD_2D);
  Button& b = buttons_[n - 1];
  const bool tick = n == 1;
  if (!b.created && !b.create(0, 0, &layout_popupbox, tick ? "TickU" : "WrongU", tick ? "TickD" : "WrongD",
                              tick ? "TickO" : "WrongO", tick ? "TickDi" : "WrongDi", 1, 0, 0, 1, 1))
    return;
  const std::int32_t w = b.x2 - b.x1 + 1, h = b.y2 - b.y1 + 1;
  b.move(static_cast<std::int16_t>(bx + (BUTTON_WIDTH - w) / 2),
         static_cast<std::int16_t>(by + (BUTTON_HEIGHT - h) / 2), -1, -1, false);
  b.draw();
}

int PopupBox::process_input() {
  if (!open_) return NONE;
  int code = NONE;
  if (input.key_pressed(13))
    code = ENTER;
  else if (input.key_pressed(27))
    code = ESC;
  for (int n = 1; n <= button_count && code == NONE; ++n)
    if (buttons_[n - 1].process_input() == 1) code = n == 1 ? BUTTON1 : n == 2 ? BUTTON2 : BUTTON3;
  if (code != NONE) answer(code);
  return code;
}

int PopupBox::answer(int code) {
  const int result = answer_routine_ ? answer_routine_(code) : 0;
  if (open_ && (code == BUTTON1 || code == BUTTON2 || code == BUTTON3)) close();
  return result;
}
