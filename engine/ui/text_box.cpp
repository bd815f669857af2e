/*
 * Runs an editable text field that wraps over several lines. layout() turns the text into
 * line_starts, the character positions where the second and later lines begin, and cursor
 * placement, mouse hits, drawing and selection all read that table, so it must be rebuilt after
 * each change to the text. Positions count characters, and byte_of converts them before the buffer
 * is touched. Typing is tried first and judged afterwards: edit_key applies the key, lays the text
 * out again and restores the saved state if there are too many lines.
 */
#include "engine/ui/text_box.h"

#include <algorithm>
#include <string>

#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/core/text_functions.h"
#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/view2d.h"

TextBox* focused_text_box = nullptr;
std::uint32_t text_box_cursor_blink_start = 0;

namespace {

// A line feed is left out on purpose: next_line_start treats it as a forced break before it looks
// for blanks.
bool is_blank(int c) { return c == ' ' || c == '\t'; }

}  // namespace

int TextBox::create(std::int16_t bx1, std::int16_t by1, std::int16_t bx2, std::int16_t by2,
                    const char* initial, std::int16_t max, const Font2D* text_font, Color text_colour,
                    std::int16_t text_colour_op, std::int16_t text_alpha_op, std::int16_t text_filter,
                    std::uint8_t flags, int scale) {
  set_up(bx1, by1, bx2, by2, max, text_font, text_colour, text_colour_op, text_alpha_op, text_filter, flags,
         scale);
  // Comes after set_up, which fills the font and rectangle, and before set_text, which needs the
  // limit. A box 64 high with a font height of 14 holds 64 / (14 + 2) = 4 lines.
  visible_lines = static_cast<std::int16_t>((y2 - y1 + 1) / ((font ? font->height : 0) + 2));
  return set_text(initial);
}

void TextBox::release() {
  // The global must not keep pointing at a box that has given up its buffer.
  if (focused_text_box == this) focused_text_box = nullptr;
  focused = 0;
  line_starts.clear();
  break_count = 0;
  free_buffer();
}

void TextBox::focus() { take_focus(focused_text_box, this); }

void TextBox::unfocus() { drop_focus(focused_text_box); }

// At least one line is allowed even if the box is too low for one, and no more than the break
// table can describe.
std::int32_t TextBox::line_limit() const {
  return std::clamp<std::int32_t>(visible_lines, 1, MAX_BREAKS + 1);
}

// Returns 1 when the whole text was kept, and 0 when it was cut to the line limit or there is no
// buffer.
int TextBox::set_text(const char* source) {
  copy_text(source);
  if (!text) return 0;
  if (layout() && line_count() <= line_limit()) return 1;
  // The line feed that ended the last line kept would open one more line: it goes too.
  std::int32_t cut = line_starts[static_cast<std::size_t>(line_limit() - 1)];
  if (text_functions.char_at(text + byte_of(cut - 1)) == KEY_LINE_FEED) --cut;
  text[byte_of(cut)] = 0;
  // The table still describes the longer text, so it is built again after the cut.
  layout();
  return 0;
}

// ---- layout ----

std::int32_t TextBox::next_line_start(std::int32_t start, std::int32_t n) const {
  const char* base = text + byte_of(start);
  const char* p = base;
  for (std::int32_t i = start; i < n; ++i, p = text_functions.next(p)) {
    // A line feed as the last character still returns a start, equal to n, which opens an empty
    // last line for the cursor.
    if (text_functions.char_at(p) == KEY_LINE_FEED) return i + 1;
    if (width_of(base, i - start + 1, 1.0f) < box_width()) continue;
    // After the last blank whose line up to it fits, else after the longest beginning that fits.
    std::int32_t after_blank = -1;
    const char* q = base;
    for (std::int32_t j = start; j < i; ++j, q = text_functions.next(q))
      if (is_blank(text_functions.char_at(q)) && width_of(base, j - start + 1, 1.0f) < box_width())
        after_blank = j + 1;
    // In "hello world", if the line overflows inside "world", the next line starts at 6, after the
    // blank. With no usable blank the break falls before the character that overflowed, but at
    // least one character on, so a box narrower than one character still makes progress.
    const std::int32_t next = after_blank >= 0 ? after_blank : std::max(i, start + 1);
    // A next start equal to n arises when the last character alone is too wide; nothing follows
    // it, so no line is opened.
    return next < n ? next : -1;
  }
  return -1;
}

void TextBox::find_line_starts(std::vector<std::int32_t>& starts) const {
  const std::int32_t n = length();
  // One break more than a byte counts is enough to refuse the text.
  for (std::int32_t start = 0; static_cast<std::int32_t>(starts.size()) <= MAX_BREAKS;) {
    start = next_line_start(start, n);
    if (start < 0) break;
    starts.push_back(start);
  }
}

bool TextBox::layout() {
  std::vector<std::int32_t> starts;
  if (text) find_line_starts(starts);
  // A refused text leaves one entry more than break_count here; set_text relies on it to find its
  // cut when the limit is MAX_BREAKS + 1 lines.
  line_starts.assign(starts.begin(), starts.end());
  const bool fits = static_cast<std::int32_t>(starts.size()) <= MAX_BREAKS;
  break_count = static_cast<std::uint8_t>(fits ? starts.size() : MAX_BREAKS);
  return fits;
}

std::int32_t TextBox::line_of(std::int32_t pos) const {
  std::int32_t i = 0;
  while (i < break_count && line_starts[static_cast<std::size_t>(i)] <= pos) ++i;
  return i;
}

std::int32_t TextBox::line_start(std::int32_t line) const {
  return line <= 0 ? 0 : line_starts[static_cast<std::size_t>(line - 1)];
}

// Leaves out the line feed that ended the line, but keeps the blank at which a line was wrapped.
std::int32_t TextBox::line_end(std::int32_t line) const {
  if (line >= break_count) return length();
  const std::int32_t next = line_starts[static_cast<std::size_t>(line)];
  return text_functions.char_at(text + byte_of(next - 1)) == KEY_LINE_FEED ? next - 1 : next;
}

// ---- positions ----

std::int32_t TextBox::line_step() const {
  std::int32_t X1, Y1, X2, Y2;
  float sx, sy;
  mapped_rect(X1, Y1, X2, Y2, sx, sy);
  return Util::round(static_cast<float>((font ? font->height : 0) + 2) * sy);
}

std::int32_t TextBox::x_on_line(std::int32_t line, std::int32_t pos) const {
  std::int32_t X1, Y1, X2, Y2;
  float sx, sy;
  mapped_rect(X1, Y1, X2, Y2, sx, sy);
  const std::int32_t s = line_start(line);
  const char* from = text + byte_of(s);
  const std::int32_t before = width_of(from, pos - s, sx);
  const std::int32_t all = width_of(from, line_end(line) - s, sx);
  switch (align & 0x0F) {
    case ALIGN_LEFT:
      return X1 + before;
    case ALIGN_CENTRE:
      return X1 + before + (X2 - X1 - all) / 2;
    case ALIGN_RIGHT:
      return X2 + before - all;
    default:
      return -1;
  }
}

std::int32_t TextBox::cursor_x(std::int32_t pos) const { return text ? x_on_line(line_of(pos), pos) : -1; }

std::int32_t TextBox::cursor_y(std::int32_t pos) const {
  std::int32_t X1, Y1, X2, Y2;
  float sx, sy;
  mapped_rect(X1, Y1, X2, Y2, sx, sy);
  const std::int32_t i = line_of(pos), L = line_count(), d = line_step();
  // The high four bits hold the vertical placing. For Y1 = 0, Y2 = 100 and two lines of 20, the
  // first line is at 0 for top, 30 for centre and 60 for bottom.
  switch (align & 0xF0) {
    case PLACE_TOP:
      return Y1 + d * i;
    case PLACE_CENTRE:
      return Y1 + d * i + (Y2 - Y1 - L * d) / 2;
    case PLACE_BOTTOM:
      return Y2 - (L - i) * d;
    default:
      return -1;
  }
}

std::int16_t TextBox::char_at(std::int32_t x, std::int32_t y) {
  if (!text) return cursor_pos = 0;
  std::int32_t line = 0;
  for (std::int32_t l = line_count() - 1; l >= 0; --l)
    if (cursor_y(line_start(l)) <= y) {
      line = l;
      break;
    }
  std::int32_t X1, Y1, X2, Y2;
  float sx, sy;
  mapped_rect(X1, Y1, X2, Y2, sx, sy);
  const std::int32_t s = line_start(line);
  // The end of a wrapped line is the next line's start, so its last place is one before.
  std::int32_t p = line < break_count ? line_starts[static_cast<std::size_t>(line)] - 1 : length();
  // Steps back to the last place that is not right of x, so a point inside a character lands
  // before it. An x of exactly X2 takes the line's last place without a search.
  if (x != X2)
    while (p > s && x < x_on_line(line, p)) --p;
  cursor_pos = static_cast<std::int16_t>(p);
  return cursor_pos;
}

// ---- input ----

int TextBox::process_input(bool escape_clears) {
  if (!is_active()) return 0;
  clamp_cursor();
  int result = edit_key(escape_clears);
  // The mouse is looked at only when the keyboard took nothing this frame.
  if (result == 0) result = mouse_select();
  if (result != 0) text_box_cursor_blink_start = Util::time_ms() - BLINK_SHOWN_MS;
  return result;
}

int TextBox::edit_key(bool escape_clears) {
  if (!focused || !text) return 0;
  std::uint16_t modifiers = 0;
  const std::int32_t key = frame_key(modifiers);
  if (key == 0) return 0;
  // Whether an edit fits is known only after wrapping it, so text, cursor and anchor are kept for
  // a full return.
  const std::string saved = text;
  const std::int16_t saved_cursor = cursor_pos, saved_anchor = anchor;
  const int result = edit_step(key, modifiers, escape_clears);
  if (!layout() || line_count() > line_limit()) {
    store(saved);
    cursor_pos = saved_cursor;
    anchor = saved_anchor;
    layout();
  }
  return result;
}

int TextBox::edit_step(std::int32_t key, std::uint16_t modifiers, bool escape_clears) {
  const bool shift = (modifiers & MOD_SHIFT) != 0;
  if ((key >= 32 && key <= 255) || key == KEY_LINE_FEED || key == KEY_ENTER) {
    // Returns 0, so an Enter with no line left for it is not reported as taken, unlike a character
    // that does not fit.
    if (key == KEY_ENTER && line_count() >= visible_lines) return 0;
    char insert[4] = {};
    text_functions.put_char(insert, key == KEY_ENTER ? KEY_LINE_FEED : key);
    std::string edited;
    if (!replace_selection(insert, edited)) return key;  // refused, but the key is taken
    // Worked out while the cursor and anchor still mark the old selection; one character went in,
    // so the new place is one past its start.
    const auto at = static_cast<std::int16_t>(selection_start() + 1);
    store(edited);
    cursor_pos = anchor = at;
    return key;
  }
  const std::int32_t line = line_of(cursor_pos);
  const std::int32_t step = (font ? font->height : 0) + 2;
  if (common_key(key, shift, escape_clears)) return key;
  switch (key) {
    case KEY_HOME:
      move_cursor(line_start(line), shift);
      return key;
    case KEY_END:
      move_cursor(line < break_count ? line_starts[static_cast<std::size_t>(line)] - 1 : length(), shift);
      return key;
    case KEY_UP:
    case KEY_DOWN:
      char_at(cursor_x(cursor_pos), cursor_y(cursor_pos) + (key == KEY_UP ? -step : step));
      // With shift held the anchor stays behind and the selection stretches to the new cursor
      // place.
      if (!shift) anchor = cursor_pos;
      return key;
    default:
      return 0;
  }
}

// ---- drawing ----

void TextBox::draw_line_text(std::int32_t line, std::int32_t y, std::int32_t X1, std::int32_t X2,
                             std::int32_t d, float sx, float sy) const {
  const std::size_t from = byte_of(line_start(line)), to = byte_of(line_end(line));
  const std::string part(text + from, to - from);
  switch (align & 0x0F) {
    case ALIGN_LEFT:
      font->draw_text(X1, y, part.c_str(), colour, X2, 0, colour_op, alpha_op, filter, sx, sy, -1, 0);
      break;
    case ALIGN_CENTRE:
      font->draw_text_centred(X1, y, X2, y + d - 1, part.c_str(), colour, 0, colour_op, alpha_op, filter, sx,
                              sy);
      break;
    case ALIGN_RIGHT:
      font->draw_text_right(X2, y, part.c_str(), colour, 0, colour_op, alpha_op, filter, sx, sy);
      break;
    default:
      break;
  }
}

void TextBox::draw_selection(std::int32_t X1, std::int32_t X2, std::int32_t d) const {
  const std::int32_t from = selection_start(), to = selection_end();
  for (std::int32_t line = line_of(from); line <= line_of(to) && line < line_count(); ++line) {
    // Each line gets its own piece of the selection, clipped to that line: the first begins at the
    // selection's start and the last stops at its end.
    const std::int32_t a = std::max(from, line_start(line)), b = std::min(to, line_end(line));
    // The mark is an underline on the bottom pixel row of the line, not a filled block.
    const std::int32_t y = cursor_y(line_start(line)) + d - 1;
    const std::int32_t xa = std::max(X1, x_on_line(line, a)), xb = std::min(X2, x_on_line(line, b));
    if (xb >= xa) view_2d.draw_line(xa, y, xb, y, cursor_colour, cursor_colour);
  }
}

void TextBox::draw(std::uint8_t draw_text, std::uint8_t draw_cursor) {
  if (!visible || !text) return;
  // The cursor must lie inside the text before it is turned into a line and pixels below.
  clamp_cursor();
  std::int32_t X1, Y1, X2, Y2;
  float sx, sy;
  mapped_rect(X1, Y1, X2, Y2, sx, sy);
  const std::int32_t d = line_step();
  if (draw_text && font)
    for (std::int32_t line = 0; line < line_count(); ++line)
      draw_line_text(line, cursor_y(line_start(line)), X1, X2, d, sx, sy);
  // The text shows without focus, but the cursor and the selection do not.
  if (!focused) return;
  if (blink_shown(text_box_cursor_blink_start) && draw_cursor) {
    const std::int32_t cx = cursor_x(cursor_pos), cy = cursor_y(cursor_pos);
    if (cx >= X1 && cx <= X2) view_2d.draw_line(cx, cy, cx, cy + d - 1, cursor_colour, cursor_colour);
  }
  if (selection_length() != 0) draw_selection(X1, X2, d);
}
