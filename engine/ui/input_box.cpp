/*
 * Extends the popup box with a text field and keeps the field in step with it. open sets the
 * prompt, buttons, sizes and starting text; on_moved places the field whenever the box is
 * repositioned. Input goes to the popup part first and to the field only if that part did not use
 * it, and a closed box empties the field.
 */
#include "engine/ui/input_box.h"

#include <algorithm>

#include "engine/app/input.h"
#include "engine/ui/font2d.h"
#include "engine/ui/view2d.h"

InputBox input_box;

namespace {

std::int16_t i16(std::int32_t v) { return static_cast<std::int16_t>(v); }

std::int32_t font_height(const Font2D* f) { return f ? f->height : 0; }

}  // namespace

// The base comes first because the field is created from the box's corners.
int InputBox::init() {
  if (!PopupBox::init()) return 0;
  text_field.create_in_rect(x1, y1, x2, y2, nullptr, MAX_TEXT, &font_verdana_10, OPAQUE_WHITE_COLOUR, 1, 2, 1,
                            TextField::PLACE_CENTRE | TextField::ALIGN_CENTRE, 0);
  return 1;
}

int InputBox::deinit_derived() {
  PopupBox::deinit_derived();
  text_field.release();
  return 1;
}

void InputBox::open(const Font2D* prompt_font, const char* prompt, AnswerCallback answer,
                    const Font2D* field_font, const char* initial_text, int button_set,
                    std::int16_t extra_width, std::int16_t prompt_h, Color prompt_colour,
                    std::int16_t field_h, Color field_colour) {
  show();
  ++openings;
  font = prompt_font;
  set_message(prompt);
  answer_callback = answer;
  draw_callback = nullptr;
  // The second cross never shows here.
  alt_button.hide();
  if (button_set == 1 || button_set == 2) {
    ok_button.show();
    ok_button.set_draw_callback(nullptr);
  } else {
    ok_button.hide();
  }
  if (button_set == 2)
    cancel_button.show();
  else
    cancel_button.hide();

  // An extra width of 0 gives 300 and one of 400 gives 460, limited to the screen width less one.
  const std::int32_t w = std::clamp(std::max(extra_width + 60, 300), 0, view_2d.screen_width() - 1);
  // The field's font of the previous opening still sizes the box, as it always has.
  const std::int32_t f = font_height(text_field.font);
  const std::int32_t fh = std::max<std::int32_t>(field_h, font_height(field_font));
  const std::int32_t h = std::clamp(std::max(prompt_h + fh + 90, f + 90), 0, view_2d.screen_height() - 1);
  // on_moved places the field from these two heights, so they must be current before the box is
  // sized.
  prompt_height = i16(std::max<std::int32_t>(prompt_h, 20));
  field_height = i16(std::max(fh, f));
  size_box(w, h);
  text_colour = prompt_colour;

  text_field.font = field_font;
  text_field.colour = text_field.cursor_colour = field_colour;
  text_field.set_text(initial_text);
  text_field.cursor_to_end();
  text_field.focus();
}

void InputBox::clear_text() {
  text_field.set_text("");
  text_field.unfocus();
}

// The field sits 30 in from each side and 30 below the prompt: y1 100 and a prompt height of 20
// put its top at 150.
void InputBox::on_moved() {
  PopupBox::on_moved();
  const auto top = i16(y1 + prompt_height + 30);
  text_field.move(i16(x1 + 30), top, i16(x2 - 30), i16(top + field_height), false);
}

// A press on the field belongs to the text, so it must not start dragging the box.
bool InputBox::is_on_drag_area() {
  if (input.mouse_in_rect(text_field.x1, text_field.y1, text_field.x2, text_field.y2)) return false;
  return PopupBox::is_on_drag_area();
}

int InputBox::process_input_derived(bool handled) {
  if (handled) return 0;
  int result = PopupBox::process_input_derived(false);
  if (result == 0) {
    // The field keeps the focus while the box is open, whatever the mouse did around it.
    const bool had_focus = text_field.focused != 0;
    if (text_field.process_input(false) != 0) result = 1;
    if (had_focus && !text_field.focused && is_open()) text_field.focus();
  }
  // Checked last, whichever part took the input, so a box closed during this call keeps neither
  // text nor focus.
  if (!is_open()) clear_text();
  return result;
}

int InputBox::draw_derived() {
  load_texture();
  draw_background(y2 - 36, false);
  ok_button.draw();
  cancel_button.draw();
  // The prompt's rectangle ends exactly where on_moved starts the field, so the two formulas must
  // change together.
  if (font && !message.empty())
    font->draw_text_box(x1 + 30, y1 + 30, x2 - 30, y1 + prompt_height + 30, message.c_str(), text_colour, 2,
                        0, 1, 2, 0, 1.0f, 1.0f, 2);
  text_field.draw(1, 1);
  return 1;
}
