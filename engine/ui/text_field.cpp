/*
 * Runs a one-line text entry whose text must fit both the byte buffer and the field's width.
 * process_input first decides whether the focus is lost, then offers the frame to edit_key and, if
 * no key was handled, to the mouse. Typed characters are tried on a copy and stored only if they
 * fit, while set_text shortens what it is given. cursor_x maps a position to the screen and
 * char_at inverts it, so drawing and clicking agree. The focus holder and the blink start are
 * shared by the fields.
 */
#include "engine/ui/text_field.h"

#include <cstring>
#include <string>

#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/core/text_functions.h"
#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/view2d.h"

TextField* focused_text_field = nullptr;
std::uint32_t text_cursor_blink_start = 0;

void TextField::create(std::int16_t x, std::int16_t y, std::int16_t right, const char* initial,
                       std::int16_t max, const Font2D* text_font, Color text_colour,
                       std::int16_t text_colour_op, std::int16_t text_alpha_op, std::int16_t text_filter,
                       std::uint8_t text_align, int scale) {
  // The bottom is inclusive: y = 100 with a line span of 16 gives 115.
  const auto bottom = static_cast<std::int16_t>(y + (text_font ? text_font->line_span : 0) - 1);
  set_up(x, y, right, bottom, max, text_font, text_colour, text_colour_op, text_alpha_op, text_filter,
         text_align, scale);
  // The text comes after set_up because cutting it needs the new buffer, font and width.
  if (initial) set_text(initial);
}

void TextField::create_in_rect(std::int16_t rx1, std::int16_t ry1, std::int16_t rx2, std::int16_t ry2,
                               const char* initial, std::int16_t max, const Font2D* text_font,
                               Color text_colour, std::int16_t text_colour_op, std::int16_t text_alpha_op,
                               std::int16_t text_filter, std::uint8_t flags, int scale) {
  const std::int32_t span = text_font ? text_font->line_span : 0;
  std::int32_t top = 0;  // no placement flag: the screen's top, as the layouts never ask
  // For a rectangle from 100 to 139 and a span of 16, the line's top is 100 at the top, 100 + (40
  // - 16) / 2 = 112 centred and 124 at the bottom.
  switch (flags & 0xF0) {
    case PLACE_TOP:
      top = ry1;
      break;
    case PLACE_CENTRE:
      top = ry1 + (ry2 - ry1 + 1 - span) / 2;
      break;
    case PLACE_BOTTOM:
      top = ry2 - span + 1;
      break;
    default:
      break;
  }
  create(rx1, static_cast<std::int16_t>(top), rx2, nullptr, max, text_font, text_colour, text_colour_op,
         text_alpha_op, text_filter, static_cast<std::uint8_t>(flags & 0x0F), scale);
  // create ended the field one line below its top; it now reaches the rectangle's bottom, which is
  // also where the cursor ends, the selection line lies and presses still count.
  y2 = ry2;
  if (initial) set_text(initial);
}

// The holder is cleared only if it is this field, so destroying an unfocused field leaves
// another's focus alone. free_buffer nulls the pointer, so a second release does no harm.
void TextField::release() {
  if (focused_text_field == this) focused_text_field = nullptr;
  focused = 0;
  free_buffer();
}

void TextField::focus() { take_focus(focused_text_field, this); }

void TextField::unfocus() { drop_focus(focused_text_field); }

// Measured at scale 1 against the stored width, so what can be typed does not depend on the
// screen's scaling. The comparison is strict: a field 100 wide takes at most 99.
bool TextField::fits(const char* candidate) const { return width_of(candidate, -1, 1.0f) < field_width(); }

void TextField::set_text(const char* source) {
  copy_text(source);
  if (!text) return;
  // Drop trailing characters until the text fits the field.
  for (std::int32_t n = length(); n > 0 && !fits(text); --n) text[byte_of(n - 1)] = 0;
}

std::int32_t TextField::cursor_x(std::int32_t pos) const {
  std::int32_t X1, Y1, X2, Y2;
  float sx, sy;
  mapped_rect(X1, Y1, X2, Y2, sx, sy);
  // With X1 = 100, X2 = 200, a text 40 wide and 10 of it before `pos`, the result is 110
  // left-aligned, 140 centred and 170 right-aligned.
  const std::int32_t before = width_of(get_text(), pos, sx);
  switch (align) {
    case ALIGN_LEFT:
      return X1 + before;
    case ALIGN_CENTRE:
      return X1 + before + (X2 - X1 - width_of(get_text(), -1, sx)) / 2;
    case ALIGN_RIGHT:
      return X2 + before - width_of(get_text(), -1, sx);
    default:
      return -1;
  }
}

std::int16_t TextField::char_at(std::int32_t x) {
  // Walks back from the end to the last position not right of x: with positions at 100, 110 and
  // 120, a click at 117 gives 1. The anchor is left alone, which dragging relies on.
  std::int32_t p = length();
  while (p >= 1 && x < cursor_x(p)) --p;
  cursor_pos = static_cast<std::int16_t>(p);
  return cursor_pos;
}

void TextField::draw(std::uint8_t draw_text, std::uint8_t draw_cursor) {
  if (!visible) return;
  // set_text does not move the cursor, so a shorter text may have left it or the anchor past the
  // end.
  clamp_cursor();
  std::int32_t X1, Y1, X2, Y2;
  float sx, sy;
  mapped_rect(X1, Y1, X2, Y2, sx, sy);
  if (draw_text && font) {
    if (align == ALIGN_LEFT)
      font->draw_text(X1, Y1, get_text(), colour, X2, 0, colour_op, alpha_op, filter, sx, sy, -1, 0);
    else if (align == ALIGN_CENTRE)
      font->draw_text_centred(X1, Y1, X2, Y2, get_text(), colour, 0, colour_op, alpha_op, filter, sx, sy);
    else if (align == ALIGN_RIGHT)
      font->draw_text_right(X2, Y1, get_text(), colour, 0, colour_op, alpha_op, filter, sx, sy);
  }
  if (!focused) return;
  // blink_shown is called first so that the period advances even when the caller wants no cursor
  // drawn.
  if (blink_shown(text_cursor_blink_start) && draw_cursor) {
    const std::int32_t cx = cursor_x(cursor_pos);
    if (cx >= X1 && cx <= X2) view_2d.draw_line(cx, Y1, cx, Y2, cursor_colour, cursor_colour);
  }
  if (selection_length() != 0)
    view_2d.draw_line(cursor_x(selection_start()), Y2, cursor_x(selection_end()), Y2, cursor_colour,
                      cursor_colour);
}

int TextField::process_input(bool escape_clears) {
  if (!is_active()) return 0;
  clamp_cursor();
  if (focused) {
    std::int32_t X1, Y1, X2, Y2;
    float sx, sy;
    mapped_rect(X1, Y1, X2, Y2, sx, sy);
    // A press outside ends the focus before any key is read, so that frame's key does not reach
    // the text.
    const bool left_outside = input.pressed(1) && !input.press_count_in(X1, Y1, X2, Y2, 1);
    if (input.pressed(2) || left_outside) {
      unfocus();
      return 0;
    }
  }
  int result = edit_key(escape_clears);
  if (result == 0) result = mouse_select();
  // Setting the start 200 ms back puts the blink at the beginning of its shown half.
  if (result != 0) text_cursor_blink_start = Util::time_ms() - BLINK_SHOWN_MS;  // the cursor shows at once
  return result;
}

void TextField::type_character(std::int32_t character) {
  char insert[4] = {};
  text_functions.put_char(insert, character);
  std::string edited;
  // A refused character leaves the text, cursor and selection as they were.
  if (!replace_selection(insert, edited) || !fits(edited.c_str())) return;
  const auto at = static_cast<std::int16_t>(selection_start() + 1);
  store(edited);
  cursor_pos = anchor = at;
}

int TextField::edit_key(bool escape_clears) {
  if (!focused || !text) return 0;
  std::uint16_t modifiers = 0;
  const std::int32_t key = frame_key(modifiers);
  const bool shift = (modifiers & MOD_SHIFT) != 0;
  // The navigation codes start at 0x4700 and Backspace, Enter and Escape lie below 32, so this
  // range takes none of them. The key is returned even if the character was refused.
  if (key >= 32 && key <= 255) {
    type_character(key);
    return key;
  }
  if (common_key(key, shift, escape_clears)) return key;
  switch (key) {
    case KEY_HOME:
      move_cursor(0, shift);
      return key;
    case KEY_END:
      move_cursor(length(), shift);
      return key;
    case KEY_ENTER:
      // Enter keeps the text and only gives up the focus; the returned key lets the owner react.
      unfocus();
      return key;
    default:
      return 0;
  }
}
