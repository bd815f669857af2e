#pragma once
// The multi-line sibling of the text field: an editable text broken at line
// feeds and word-wrapped at its rectangle's width, each line aligned left,
// centred or right and the block top, centred or bottom, with the field's
// cursor, selection and editing plus Up and Down. An edit that would need
// more lines than the rectangle shows (or more than 256) is undone.
#include <cstdint>
#include <vector>

#include "engine/ui/text_edit.h"

class TextBox : public TextEdit {
 public:
  // `align`: the low half 1 left, 2 centred, 3 right; the high half 0x10 top, 0x20 centred, 0x30 bottom.
  static constexpr std::uint8_t ALIGN_LEFT = 1, ALIGN_CENTRE = 2, ALIGN_RIGHT = 3;
  static constexpr std::uint8_t PLACE_TOP = 0x10, PLACE_CENTRE = 0x20, PLACE_BOTTOM = 0x30;
  // break_count is one byte.
  static constexpr std::int32_t MAX_BREAKS = 255;

  TextBox() = default;
  ~TextBox() { release(); }

  // The result of set_text.
  int create(std::int16_t bx1, std::int16_t by1, std::int16_t bx2, std::int16_t by2, const char* initial,
             std::int16_t max, const Font2D* text_font, Color text_colour, std::int16_t text_colour_op,
             std::int16_t text_alpha_op, std::int16_t text_filter, std::uint8_t flags, int scale);
  void release();
  void draw(std::uint8_t draw_text, std::uint8_t draw_cursor);
  int process_input(bool escape_clears);
  // At most max_length bytes and as many lines as fit; 1, or 0 when it was cut to fit.
  int set_text(const char* source);
  void focus() override;
  void unfocus() override;
  std::int16_t place_cursor(std::int32_t x, std::int32_t y) override { return char_at(x, y); }
  // Recomputes line_starts and break_count; false when the text needs more than MAX_BREAKS breaks.
  bool layout();
  std::int32_t cursor_x(std::int32_t pos) const;
  std::int32_t cursor_y(std::int32_t pos) const;
  // Sets and returns the cursor position under a screen point.
  std::int16_t char_at(std::int32_t x, std::int32_t y);
  // Lines of the laid-out text.
  std::int32_t line_count() const { return break_count + 1; }

  // Character positions at which the second, third, ... lines begin.
  std::vector<std::int16_t> line_starts;
  std::uint8_t break_count = 0;
  std::int16_t visible_lines = 0;

 private:
  std::int32_t box_width() const { return x2 - x1 + 1; }
  // Lines the box may hold: the visible ones, never more than one byte of breaks allows.
  std::int32_t line_limit() const;
  // Breaks the text from scratch into `starts`; every start, however many.
  void find_line_starts(std::vector<std::int32_t>& starts) const;
  std::int32_t next_line_start(std::int32_t start, std::int32_t n) const;
  std::int32_t line_of(std::int32_t pos) const;
  std::int32_t line_start(std::int32_t line) const;
  // The end of a line before its line feed, or the text's end.
  std::int32_t line_end(std::int32_t line) const;
  std::int32_t x_on_line(std::int32_t line, std::int32_t pos) const;
  std::int32_t line_step() const;
  int edit_key(bool escape_clears);
  int edit_step(std::int32_t key, std::uint16_t modifiers, bool escape_clears);
  void draw_line_text(std::int32_t line, std::int32_t y, std::int32_t X1, std::int32_t X2, std::int32_t d,
                      float sx, float sy) const;
  void draw_selection(std::int32_t X1, std::int32_t X2, std::int32_t d) const;
};

// The box holding the keyboard focus, or null (separate from the fields').
extern TextBox* focused_text_box;
extern std::uint32_t text_box_cursor_blink_start;
