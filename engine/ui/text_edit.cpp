/*
 * Keeps an editable text in a fixed byte buffer while the cursor and the selection's anchor count
 * characters, so byte_of translates positions before bytes are touched. The frame's key comes from
 * frame_key and passes through common_key to delete_key or move_cursor, while mouse_select turns
 * presses into focus and selection through the virtual focus and place_cursor. Typed changes take
 * two steps: replace_selection builds a candidate outside the buffer, and store takes it once the
 * caller has accepted it. set_up allocates the buffer, so it comes before any editing.
 */
#include "engine/ui/text_edit.h"

#include <cstring>

#include "engine/app/input.h"
#include "engine/core/text_functions.h"
#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/view2d.h"

namespace {

std::int32_t char_count(const char* s) { return static_cast<std::int32_t>(text_functions.char_count(s)); }

// Bytes of the whole characters of `s` that fit in `n` bytes.
std::size_t whole_chars_within(const char* s, std::size_t n) {
  // A character is taken only if its last byte also fits: with n = 3, two single-byte letters and
  // a two-byte one give 2, not 3. The first test ends the walk if next does not advance.
  const char* p = s;
  while (*p) {
    const char* after = text_functions.next(p);
    if (after <= p || static_cast<std::size_t>(after - s) > n) break;
    p = after;
  }
  return static_cast<std::size_t>(p - s);
}

}  // namespace

void TextEdit::set_up(std::int16_t ex1, std::int16_t ey1, std::int16_t ex2, std::int16_t ey2,
                      std::int16_t max, const Font2D* text_font, Color text_colour,
                      std::int16_t text_colour_op, std::int16_t text_alpha_op, std::int16_t text_filter,
                      std::uint8_t text_align, int scale) {
  // The focus is given up before the state is reset, so the family's holder does not go on
  // pointing at an entry whose focused flag was cleared.
  if (focused) unfocus();
  x1 = ex1, y1 = ey1, x2 = ex2, y2 = ey2;
  font = text_font;
  colour = cursor_colour = text_colour;
  colour_op = text_colour_op;
  alpha_op = text_alpha_op;
  filter = text_filter;
  align = text_align;
  scale640 = scale ? 1 : 0;
  selecting = 0;
  cursor_pos = anchor = key_repeats = 0;
  allocate(max);
}

int TextEdit::mouse_select() {
  std::int32_t X1, Y1, X2, Y2;
  float sx, sy;
  mapped_rect(X1, Y1, X2, Y2, sx, sy);
  // A running drag comes before new presses. On release the cursor is still placed once more, so
  // the selection ends where the button came up; the anchor stays at the press.
  if (focused && selecting) {
    if (!input.button_held(1)) selecting = 0;
    place_cursor(input.mouse_x, input.mouse_y);
    return 1;
  }
  const int presses = input.press_count_in(X1, Y1, X2, Y2, 1);
  if (presses == 0) return 0;
  if (focused && presses >= 2) {
    cursor_to_end();
    return 1;
  }
  const bool was_focused = focused != 0;
  if (!was_focused) focus();
  place_cursor(input.press_x(1), input.press_y(1));
  anchor = cursor_pos;
  // The press that gives the focus only places the cursor; a drag can start only from a press on
  // an already focused entry.
  selecting = was_focused ? 1 : 0;
  return 1;
}

void TextEdit::allocate(std::int16_t max) {
  free_buffer();
  max_length = max < 0 ? 0 : max;
  // One byte more than the terminator of a single-byte text, so that a wide
  // text's two-byte terminator always fits after max_length bytes.
  text = new char[static_cast<std::size_t>(max_length) + 2]();
}

void TextEdit::free_buffer() {
  delete[] text;
  text = nullptr;
}

std::int32_t TextEdit::length() const { return text ? char_count(text) : 0; }

// Stops at the terminator, so a position past the end gives the text's byte length; a negative one
// gives 0.
std::size_t TextEdit::byte_of(std::int32_t pos) const {
  if (!text) return 0;
  const char* p = text;
  for (std::int32_t i = 0; i < pos && *p; ++i) p = text_functions.next(p);
  return static_cast<std::size_t>(p - text);
}

void TextEdit::copy_text(const char* source) {
  if (!text) return;
  const std::size_t n = source ? whole_chars_within(source, static_cast<std::size_t>(max_length)) : 0;
  // memmove because `source` may lie inside the buffer itself. A null source leaves an empty text.
  if (n) std::memmove(text, source, n);
  text[n] = text[n + 1] = 0;
}

void TextEdit::clear() {
  if (text) text[0] = 0;
  cursor_pos = anchor = 0;
}

void TextEdit::cursor_to_end() {
  cursor_pos = static_cast<std::int16_t>(length());
  anchor = 0;
}

void TextEdit::clamp_cursor() {
  const auto n = static_cast<std::int16_t>(length());
  if (cursor_pos > n) cursor_pos = n;
  if (anchor > n) anchor = n;
  if (cursor_pos < 0) cursor_pos = 0;
  if (anchor < 0) anchor = 0;
}

// In relative mode new_x2 and new_y2 are offsets too: 10..59 moved by 5 becomes 15..64 with -1,
// but 15..67 with 8.
void TextEdit::move(std::int16_t x, std::int16_t y, std::int16_t new_x2, std::int16_t new_y2, bool relative) {
  if (relative) {
    x1 = static_cast<std::int16_t>(x1 + x);
    y1 = static_cast<std::int16_t>(y1 + y);
    x2 = static_cast<std::int16_t>(x2 + (new_x2 == -1 ? x : new_x2));
    y2 = static_cast<std::int16_t>(y2 + (new_y2 == -1 ? y : new_y2));
    return;
  }
  // The size is taken before x1 and y1 are overwritten, or it would be measured from the new
  // corner.
  const std::int16_t w = static_cast<std::int16_t>(x2 - x1), h = static_cast<std::int16_t>(y2 - y1);
  x1 = x;
  y1 = y;
  x2 = new_x2 == -1 ? static_cast<std::int16_t>(x + w) : new_x2;
  y2 = new_y2 == -1 ? static_cast<std::int16_t>(y + h) : new_y2;
}

bool TextEdit::replace_selection(const char* insert, std::string& out) const {
  const char* t = get_text();
  const std::size_t from = byte_of(selection_start()), to = byte_of(selection_end());
  out.assign(t, from);
  out += insert;
  out.append(t + to);
  if (out.size() > static_cast<std::size_t>(max_length)) return false;
  const std::int32_t removed = selection_end() - selection_start();
  // Replacing two characters of "abcd" by "X" must leave 4 - 2 + 1 = 3. Another count means bytes
  // joined into a different character, and the cursor arithmetic would no longer hold.
  return char_count(out.c_str()) == length() - removed + char_count(insert);
}

void TextEdit::store(const std::string& edited) {
  if (!text || edited.size() > static_cast<std::size_t>(max_length)) return;
  std::memcpy(text, edited.c_str(), edited.size() + 1);
  text[edited.size() + 1] = 0;
}

std::int32_t TextEdit::frame_key(std::uint16_t& modifiers) {
  if (input.current.kind == EVENT_KEY_PRESS) {
    key_repeats = 1;
    modifiers = input.current.modifiers;
    return input.current.character;
  }
  const int repeats = input.key_repeat_count();
  // Each call consumes one repeat, so a count that jumped from 1 to 3 yields the held key on two
  // successive calls.
  if (repeats <= key_repeats || input.last_key_character == 0) return 0;
  key_repeats = static_cast<std::int16_t>(key_repeats + 1);
  modifiers = input.modifiers;
  return input.last_key_character;
}

void TextEdit::delete_key(std::int32_t key) {
  if (!text) return;
  const std::int32_t n = length();
  std::int32_t from = selection_start(), to = selection_end();
  // Without a selection the range grows by one character, after which both cases share the
  // removal: Backspace at 2 in "abcd" removes 1..2 and leaves "acd" with the cursor at 1.
  if (from == to) {
    if (key == KEY_BACKSPACE && from > 0)
      --from;
    else if (key == KEY_DELETE && to < n)
      ++to;
    else
      return;
  }
  const std::size_t b1 = byte_of(from), b2 = byte_of(to);
  std::memmove(text + b1, text + b2, std::strlen(text + b2) + 1);
  cursor_pos = anchor = static_cast<std::int16_t>(from);
}

bool TextEdit::common_key(std::int32_t key, bool shift, bool escape_clears) {
  switch (key) {
    case KEY_BACKSPACE:
    case KEY_DELETE:
      delete_key(key);
      return true;
    case KEY_LEFT:
      move_cursor(cursor_pos - 1, shift);
      return true;
    case KEY_RIGHT:
      move_cursor(cursor_pos + 1, shift);
      return true;
    case KEY_ESCAPE:
      // Escape counts as handled even when it clears nothing, so the caller still gets it as its
      // result.
      if (escape_clears) clear();
      return true;
    default:
      return false;
  }
}

void TextEdit::move_cursor(std::int32_t pos, bool shift) {
  const std::int32_t n = length();
  cursor_pos = static_cast<std::int16_t>(pos < 0 ? 0 : pos > n ? n : pos);
  if (!shift) anchor = cursor_pos;
}

void TextEdit::mapped_rect(std::int32_t& X1, std::int32_t& Y1, std::int32_t& X2, std::int32_t& Y2, float& sx,
                           float& sy) const {
  X1 = x1, Y1 = y1, X2 = x2, Y2 = y2;
  sx = sy = 1.0f;
  if (scale640) view_2d.scale_rect_from(x1, y1, x2, y2, sx, sy, X1, Y1, X2, Y2, 640, 480);
}

std::int32_t TextEdit::width_of(const char* from, std::int32_t count, float scale) const {
  if (!font || !from || count == 0) return 0;
  return font->text_width(from, count, 0, 0, scale);
}

bool TextEdit::blink_shown(std::uint32_t& start) {
  const std::uint32_t now = Util::time_ms();
  // The unsigned difference stays right when the millisecond clock wraps. A start in the future
  // gives a negative value and restarts the period, as does reaching 400.
  auto elapsed = static_cast<std::int32_t>(now - start);
  if (elapsed >= BLINK_MS || elapsed <= 0) {
    start = now;
    elapsed = 0;
  }
  return elapsed >= BLINK_SHOWN_MS;
}
